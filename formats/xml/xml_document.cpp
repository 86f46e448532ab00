/*
 * Builds an XML file to be written: FromProlog copies a source's top-level nodes, encoding and
 * UTF-8 byte-order mark. ReplaceRoot then appends a fresh root after them. The returned XmlOut
 * handles add children and attributes, with values converted from CP1252 or taken as UTF-8. Bytes
 * serializes through pugixml, always as UTF-8 with two-space indent. It then re-encodes the result
 * into the encoding named by the copied declaration, and Save writes that atomically.
 */
#include "formats/xml/xml_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <utility>

#include "formats/error.h"
#include "formats/files/atomic_write.h"
#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "formats/text/unicode.h"
#include "formats/xml/xml_encoding.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// XmlOut keeps its node as an untyped pointer. This turns it back into a pugixml handle and drops
// const, since callers go on to change the node.
pugi::xml_node NodeOf(const void* node) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node)));
}

// The top-level nodes of the source other than its root, in their order,
// as the start of the result.
void CopyTopNodes(const std::vector<XmlTopNode>& nodes, pugi::xml_document& out) {
  // Meaning of the string fields depends on the kind. A declaration has version, encoding and
  // standalone. A doctype or comment has its text. An instruction has a name and a value.
  for (const XmlTopNode& n : nodes) {
    switch (n.kind) {
      case XmlTopNode::Kind::Declaration: {
        pugi::xml_node d = out.append_child(pugi::node_declaration);
        d.append_attribute("version") = n.first.c_str();
        // Empty attributes are left out rather than written empty.
        if (!n.second.empty()) d.append_attribute("encoding") = n.second.c_str();
        if (!n.third.empty()) d.append_attribute("standalone") = n.third.c_str();
        break;
      }
      case XmlTopNode::Kind::Doctype:
        out.append_child(pugi::node_doctype).set_value(n.first.c_str());
        break;
      case XmlTopNode::Kind::Comment:
        out.append_child(pugi::node_comment).set_value(n.first.c_str());
        break;
      case XmlTopNode::Kind::Instruction: {
        pugi::xml_node pi = out.append_child(pugi::node_pi);
        pi.set_name(n.first.c_str());
        pi.set_value(n.second.c_str());
        break;
      }
    }
  }
}

// Only the first declaration among the top-level nodes counts. Without a declaration, or without
// an encoding in it, the result is UTF-8. EncodingFromName receives the UTF-16 variant in the
// source's byte order; every source other than UTF-16BE counts as little-endian. Whatever it
// returns is passed through, and no value makes Bytes throw.
std::optional<XmlEncoding> DeclaredSaveEncoding(const pugi::xml_document& doc, XmlEncoding source) {
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_declaration) continue;
    const pugi::xml_attribute enc = n.attribute("encoding");
    if (!enc) return XmlEncoding::Utf8;
    const XmlEncoding utf16 =
        source == XmlEncoding::Utf16BE ? XmlEncoding::Utf16BE : XmlEncoding::Utf16LE;
    return EncodingFromName(enc.value(), utf16);
  }
  return XmlEncoding::Utf8;
}

// A NUL-terminated copy of a text, as pugixml takes names and values: on
// the stack when it is short.
class Terminated {
 public:
  // A text shorter than 64 bytes leaves room for its NUL in small_.
  explicit Terminated(std::string_view text) {
    if (text.size() < sizeof small_) {
      text.copy(small_, text.size());
      small_[text.size()] = '\0';
      data_ = small_;
    } else {
      large_.assign(text);
      data_ = large_.c_str();
    }
  }
  // Copying is deleted because data_ may point into the object's own small_, so a copy would point
  // into the original.
  Terminated(const Terminated&) = delete;
  Terminated& operator=(const Terminated&) = delete;
  const char* c_str() const { return data_; }

 private:
  char small_[64];
  std::string large_;
  const char* data_;
};

// Collects everything pugixml writes into one string.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

// XML 1.0 cannot carry the control characters other than tab, LF and CR,
// not even as references: such a byte is written as "?".
std::string XmlSafeUtf8(std::string_view cp1252) {
  // Control bytes are replaced before the CP1252 conversion. For example, "A\x01B" becomes "A?B",
  // while tab, LF and CR stay.
  std::string safe(cp1252);
  for (char& c : safe) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '?';
  }
  return Cp1252ToUtf8(safe);
}

}  // namespace

struct XmlDocument::Impl {
  // The result: the source's top-level nodes but its root, then the new root.
  pugi::xml_document doc;
  // This is the encoding of the source. The declaration, not this field, decides the output
  // encoding.
  XmlEncoding encoding = XmlEncoding::Utf8;
  // Used only when the output is UTF-8.
  bool utf8ByteOrderMark = false;
};

// ---- XmlOut ----

XmlOut XmlOut::AppendChild(std::string_view name) {
  // std::string supplies the NUL-terminated name that pugixml reads.
  pugi::xml_node child = NodeOf(node_).append_child(std::string(name).c_str());
  return XmlOut(child.internal_object());
}

void XmlOut::SetAttribute(std::string_view name, std::string_view cp1252Value) {
  pugi::xml_node node = NodeOf(node_);
  const Terminated key(name);
  // An existing attribute of that name is reused, so a name appears at most once and setting it
  // again replaces the value.
  pugi::xml_attribute a = node.attribute(key.c_str());
  if (!a) a = node.append_attribute(key.c_str());
  // Printable ASCII, the common case, is its own UTF-8 and safe as it is.
  const bool plain = std::all_of(cp1252Value.begin(), cp1252Value.end(), [](char c) {
    // A tab is below 0x20, so a value with one takes the converting path, which keeps it.
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80;
  });
  if (plain) {
    a.set_value(Terminated(cp1252Value).c_str());
  } else {
    a.set_value(XmlSafeUtf8(cp1252Value).c_str());
  }
}

// Bytes from 0x80 up are copied as they are. Every byte of a multi-byte UTF-8 sequence is at least
// 0x80, so replacing the low control bytes never splits a character.
void XmlOut::SetAttributeUtf8(std::string_view name, std::string_view utf8Value) {
  pugi::xml_node node = NodeOf(node_);
  const Terminated key(name);
  pugi::xml_attribute a = node.attribute(key.c_str());
  if (!a) a = node.append_attribute(key.c_str());
  // The same control characters as above, which XML cannot carry.
  std::string safe(utf8Value);
  for (char& c : safe) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '?';
  }
  a.set_value(safe.c_str());
}

// ---- XmlDocument ----

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// These are defaulted here, where Impl is complete, as std::unique_ptr needs. A moved-from
// document holds a null impl_.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

// The top nodes go in first, so the root that ReplaceRoot appends comes after them, as in the
// source.
XmlDocument XmlDocument::FromProlog(const XmlProlog& prolog) {
  XmlDocument result;
  Impl& impl = *result.impl_;
  impl.encoding = prolog.encoding;
  impl.utf8ByteOrderMark = prolog.utf8ByteOrderMark;
  CopyTopNodes(prolog.topNodes, impl.doc);
  return result;
}

XmlOut XmlDocument::ReplaceRoot(std::string_view name) {
  pugi::xml_document& doc = impl_->doc;
  // Only the element is removed. Comments and instructions copied at the top level stay in place.
  if (pugi::xml_node root = doc.document_element()) doc.remove_child(root);
  pugi::xml_node fresh = doc.append_child(std::string(name).c_str());
  return XmlOut(fresh.internal_object());
}

// Bytes throws before anything is written, so an unsupported encoding leaves the file untouched.
void XmlDocument::Save(const fs::path& file) const {
  WriteFileAtomically(file, Bytes(file));
}

// file is used only for the error message.
std::string XmlDocument::Bytes(const fs::path& file) const {
  const std::optional<XmlEncoding> encoding = DeclaredSaveEncoding(impl_->doc, impl_->encoding);
  if (!encoding) {
    throw Error("No se puede escribir en «" + PathText(file) +
                "»: su declaración XML nombra una codificación que no se admite");
  }
  StringWriter writer;
  // UTF-8, the common case, is written as pugixml gives it, without a copy.
  const bool utf8 = *encoding == XmlEncoding::Utf8;
  // The mark is placed first, and save appends after it.
  if (utf8 && impl_->utf8ByteOrderMark) writer.text = "\xEF\xBB\xBF";
  // format_no_declaration only stops pugixml from adding its own declaration. The copied
  // declaration node is written like any other child.
  impl_->doc.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration,
                  pugi::encoding_utf8);
  if (utf8) return std::move(writer.text);
  // Every other encoding is produced from the UTF-8 text. The byte-order-mark flag plays no part
  // here.
  return EncodeXmlText(writer.text, *encoding, false);
}

}  // namespace velmora
