#pragma once
// The read side of the ITACA document: a conforming parse (expat) of the
// document's UTF-8 text into a compact, read-only tree of elements and their
// attributes. Text content is not kept: nothing reads it. The top-level nodes
// other than the root (XML declaration, document type, comments, processing
// instructions) are handed to a sink in document order, for the result.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/xml_prolog.h"

namespace velmora {

struct XmlTreeAttribute {
  const char* name;   // NUL-terminated UTF-8
  const char* value;  // NUL-terminated UTF-8, entities expanded
};

struct XmlTreeElement {
  static constexpr std::uint32_t kNone = UINT32_MAX;
  const char* name;
  std::uint32_t firstAttribute;  // index into XmlTree::attributes
  std::uint32_t attributeCount;
  std::uint32_t firstChild = kNone;   // index into XmlTree::elements
  std::uint32_t nextSibling = kNone;  // index into XmlTree::elements
};

class XmlTree {
 public:
  // Parses `utf8` (without byte-order mark). A document that is not
  // well-formed XML 1.0 is an Error naming `fileText` with line and column.
  // Entities declared in the document are expanded, within a bound against
  // expansion bombs; external entities are never read.
  static XmlTree Parse(std::string_view utf8, const std::string& fileText);
  // Reads and parses a file (see ParseXmlFile); its prolog goes to `prolog`.
  static XmlTree ParseFile(const std::filesystem::path& file, const std::string& fileText,
                           XmlProlog& prolog);

  XmlTree() = default;
  XmlTree(XmlTree&&) noexcept = default;
  XmlTree& operator=(XmlTree&&) noexcept = default;

  // Element 0 is the root.
  const XmlTreeElement& Element(std::uint32_t i) const { return elements_[i]; }
  const XmlTreeAttribute* Attributes(const XmlTreeElement& e) const {
    return attributes_.data() + e.firstAttribute;
  }
  bool Empty() const { return elements_.empty(); }
  const std::vector<XmlTopNode>& TopNodes() const { return topNodes_; }

 private:
  friend struct XmlTreeBuilder;
  // Names and values live in blocks that never move.
  const char* Keep(const char* text);

  std::vector<XmlTreeElement> elements_;
  std::vector<XmlTreeAttribute> attributes_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* blockNext_ = nullptr;
  std::size_t blockLeft_ = 0;
  std::vector<XmlTopNode> topNodes_;
};

}  // namespace velmora
