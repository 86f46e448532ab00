#pragma once
// A document written in place of another: it starts with the source's
// prolog (XML declaration, document type, comments, processing instructions,
// as the parser gathered them) and gets a new root element, which pugixml
// builds and writes.
//
// ReplaceRoot appends a new root element as the last top-level node, after
// the source's other top-level nodes, which keep their order. Save writes
// the document in the encoding that its XML declaration names (UTF-8 when
// there is none), to a temporary file in the same folder renamed over the
// target.
//
// Every failure is a velmora::Error with a Spanish message that names the
// file.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "formats/xml/xml_prolog.h"

namespace velmora {

// An element being built in the result document.
class XmlOut {
 public:
  // Appends a child element and returns it.
  XmlOut AppendChild(std::string_view name);
  // Sets an attribute from CP1252 text; attributes keep the order of the calls.
  void SetAttribute(std::string_view name, std::string_view cp1252Value);
  // Sets an attribute from UTF-8 text, which may hold characters CP1252
  // lacks. Saved in a single-byte encoding that lacks one, the character is
  // written as a character reference (&#937;).
  void SetAttributeUtf8(std::string_view name, std::string_view utf8Value);

 private:
  friend class XmlDocument;
  explicit XmlOut(void* node) : node_(node) {}
  void* node_;  // pugi::xml_node_struct*
};

class XmlDocument {
 public:
  // A document that starts with the prolog of the source it replaces and
  // has no root yet.
  static XmlDocument FromProlog(const XmlProlog& prolog);

  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  ~XmlDocument();

  // Replaces the root element by a new, empty element `name` (see above).
  XmlOut ReplaceRoot(std::string_view name);

  // Saves in the declared encoding through a temporary file and a rename.
  void Save(const std::filesystem::path& file) const;
  // The bytes Save writes to `file` (named by a failure's message).
  std::string Bytes(const std::filesystem::path& file) const;

 private:
  XmlDocument();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora
