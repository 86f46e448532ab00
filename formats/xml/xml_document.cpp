#include "formats/xml/xml_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <utility>

#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "formats/text/unicode.h"
#include "formats/xml/xml_encoding.h"
#include "formats/xml/xml_place.h"
#include "formats/xml/xml_tree.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRootName = "centro";

pugi::xml_node NodeOf(const void* node) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node)));
}

// The top-level nodes of the source other than its root, in their order,
// as the start of the result.
void CopyTopNodes(const std::vector<XmlTopNode>& nodes, pugi::xml_document& out) {
  for (const XmlTopNode& n : nodes) {
    switch (n.kind) {
      case XmlTopNode::Kind::Declaration: {
        pugi::xml_node d = out.append_child(pugi::node_declaration);
        d.append_attribute("version") = n.first.c_str();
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

// Whether a stored name (NUL-terminated) is `name`, without measuring it first.
bool SameName(const char* stored, std::string_view name) {
  for (char c : name) {
    if (*stored == '\0' || *stored != c) return false;
    ++stored;
  }
  return *stored == '\0';
}

// The value of the element's attribute `name`, or null when it has none.
// The search starts from `hint` (a position among the element's attributes)
// and goes round; `hint` becomes the position after the one found, as the
// steps read an element's attributes mostly in the document's order.
const char* FindValue(const XmlTree& tree, std::uint32_t node, std::string_view name,
                      std::uint32_t& hint) {
  const XmlTreeElement& e = tree.Element(node);
  const XmlTreeAttribute* attributes = tree.Attributes(e);
  const std::uint32_t n = e.attributeCount;
  std::uint32_t i = hint < n ? hint : 0;
  for (std::uint32_t seen = 0; seen < n; ++seen) {
    if (SameName(attributes[i].name, name)) {
      hint = i + 1;
      return attributes[i].value;
    }
    if (++i == n) i = 0;
  }
  return nullptr;
}

[[noreturn]] void MissingAttribute(std::string_view name, const std::string& where,
                                   const std::string* file) {
  throw Error("Falta el atributo «" + std::string(name) + "» en " + where + " (archivo «" +
              (file ? *file : std::string()) + "»)");
}

// An attribute's UTF-8 value as CP1252 text, without its leading and
// trailing blanks when `trim`. Plain ASCII, the common case, is the same
// bytes. (A blank is one byte in UTF-8 as in CP1252, and never part of a
// longer character: trimming before the conversion gives the same text.)
std::string ToCp1252(const char* value, bool trim) {
  const char* p = value;
  if (trim)
    while (*p == ' ') ++p;
  const char* const begin = p;
  const char* end = p;
  unsigned char high = 0;
  for (; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (!trim || c != ' ') end = p + 1;
    high |= c;
  }
  const std::string_view text(begin, static_cast<std::size_t>(end - begin));
  return high < 0x80 ? std::string(text) : Utf8ToCp1252(text);
}

// A NUL-terminated copy of a text, as pugixml takes names and values: on
// the stack when it is short.
class Terminated {
 public:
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
  Terminated(const Terminated&) = delete;
  Terminated& operator=(const Terminated&) = delete;
  const char* c_str() const { return data_; }

 private:
  char small_[64];
  std::string large_;
  const char* data_;
};

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

// XML 1.0 cannot carry the control characters other than tab, LF and CR,
// not even as references: such a byte is written as "?".
std::string XmlSafeUtf8(std::string_view cp1252) {
  std::string safe(cp1252);
  for (char& c : safe) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '?';
  }
  return Cp1252ToUtf8(safe);
}

}  // namespace

struct XmlDocument::Impl {
  XmlTree tree;
  // The result: the source's top-level nodes but its root, then the new root.
  pugi::xml_document doc;
  fs::path file;
  std::shared_ptr<const std::string> fileText;
  XmlEncoding encoding = XmlEncoding::Utf8;
  std::string encodingName;
  bool utf8ByteOrderMark = false;
};

// ---- XmlElement ----

XmlElement::XmlElement(const XmlTree* tree, std::uint32_t node,
                       std::shared_ptr<const std::string> path, std::size_t index)
    : tree_(tree), node_(node), path_(std::move(path)), index_(index) {}

std::string XmlElement::Attr(std::string_view name) const {
  const char* value = FindValue(*tree_, node_, name, hint_);
  if (value == nullptr) MissingAttribute(name, Where(), file_.get());
  return ToCp1252(value, false);
}

std::string XmlElement::Trimmed(std::string_view name) const {
  const char* value = FindValue(*tree_, node_, name, hint_);
  if (value == nullptr) MissingAttribute(name, Where(), file_.get());
  return ToCp1252(value, true);
}

bool XmlElement::Has(std::string_view name) const {
  return FindValue(*tree_, node_, name, hint_) != nullptr;
}

std::string XmlElement::Where() const {
  return (path_ ? *path_ : std::string()) + "[" + std::to_string(index_ + 1) + "]";
}

// ---- XmlNodeList ----

XmlElement XmlNodeList::Item(std::size_t index) const {
  if (index >= nodes_.size()) {
    throw Error("No hay elemento " + std::to_string(index + 1) + " en " + *path_ + " (hay " +
                std::to_string(nodes_.size()) + ")");
  }
  XmlElement e(tree_, nodes_[index], path_, index);
  e.file_ = file_;
  return e;
}

// ---- XmlOut ----

XmlOut XmlOut::AppendChild(std::string_view name) {
  pugi::xml_node child = NodeOf(node_).append_child(std::string(name).c_str());
  return XmlOut(child.internal_object());
}

void XmlOut::SetAttribute(std::string_view name, std::string_view cp1252Value) {
  pugi::xml_node node = NodeOf(node_);
  const Terminated key(name);
  pugi::xml_attribute a = node.attribute(key.c_str());
  if (!a) a = node.append_attribute(key.c_str());
  // Printable ASCII, the common case, is its own UTF-8 and safe as it is.
  const bool plain = std::all_of(cp1252Value.begin(), cp1252Value.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80;
  });
  if (plain) {
    a.set_value(Terminated(cp1252Value).c_str());
  } else {
    a.set_value(XmlSafeUtf8(cp1252Value).c_str());
  }
}

// ---- XmlDocument ----

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::Load(const fs::path& file) {
  const std::string fileText = PathText(file);
  XmlDocument result;
  Impl& impl = *result.impl_;
  XmlProlog prolog;
  impl.tree = XmlTree::ParseFile(file, fileText, prolog);
  const char* rootName = impl.tree.Element(0).name;
  if (std::string_view(rootName) != kRootName) ThrowWrongRoot(fileText, rootName);
  result.Begin(file, prolog);
  return result;
}

XmlDocument XmlDocument::WrittenOver(const fs::path& file, const XmlProlog& prolog) {
  XmlDocument result;
  result.Begin(file, prolog);
  return result;
}

void XmlDocument::Begin(const fs::path& file, const XmlProlog& prolog) {
  Impl& impl = *impl_;
  impl.file = file;
  impl.fileText = std::make_shared<const std::string>(PathText(file));
  impl.encoding = prolog.encoding;
  impl.encodingName = EncodingName(prolog.encoding);
  impl.utf8ByteOrderMark = prolog.utf8ByteOrderMark;
  CopyTopNodes(prolog.topNodes, impl.doc);
}

void ThrowWrongRoot(const std::string& fileText, std::string_view rootName) {
  throw Error("El archivo «" + fileText + "» no es un documento de ITACA: su elemento raíz es «" +
              std::string(rootName) + "» y debería ser «" + kRootName + "»");
}

const fs::path& XmlDocument::File() const {
  return impl_->file;
}

const std::string& XmlDocument::Encoding() const {
  return impl_->encodingName;
}

XmlNodeList XmlDocument::Select(std::string_view path) const {
  if (path.empty() || path.front() != '/') {
    throw Error("La ruta «" + std::string(path) + "» no es una ruta absoluta de elementos");
  }
  const XmlTree& tree = impl_->tree;
  // The document itself is the parent of the root; kNone stands for it.
  std::vector<std::uint32_t> current{XmlTreeElement::kNone};
  std::vector<std::uint32_t> next;
  std::size_t pos = 1;
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view name = path.substr(pos, slash - pos);
    if (name.empty()) {
      throw Error("La ruta «" + std::string(path) + "» no es una ruta absoluta de elementos");
    }
    // Children of distinct parents, parents in document order: the result
    // stays in document order.
    next.clear();
    for (const std::uint32_t parent : current) {
      std::uint32_t child = parent == XmlTreeElement::kNone ? 0 : tree.Element(parent).firstChild;
      for (; child != XmlTreeElement::kNone; child = tree.Element(child).nextSibling) {
        if (SameName(tree.Element(child).name, name)) next.push_back(child);
      }
    }
    current.swap(next);
    pos = slash + 1;
  }
  XmlNodeList list;
  list.tree_ = &tree;
  list.nodes_ = std::move(current);
  list.path_ = std::make_shared<const std::string>(path);
  list.file_ = impl_->fileText;
  return list;
}

XmlOut XmlDocument::ReplaceRoot(std::string_view name) {
  pugi::xml_document& doc = impl_->doc;
  if (pugi::xml_node root = doc.document_element()) doc.remove_child(root);
  pugi::xml_node fresh = doc.append_child(std::string(name).c_str());
  return XmlOut(fresh.internal_object());
}

void XmlDocument::Save(const fs::path& file) const {
  const std::optional<XmlEncoding> encoding = DeclaredSaveEncoding(impl_->doc, impl_->encoding);
  if (!encoding) {
    throw Error("No se puede escribir en «" + PathText(file) +
                "»: su declaración XML nombra una codificación que no se admite");
  }
  StringWriter writer;
  // UTF-8, the common case, is written as pugixml gives it, without a copy.
  const bool utf8 = *encoding == XmlEncoding::Utf8;
  if (utf8 && impl_->utf8ByteOrderMark) writer.text = "\xEF\xBB\xBF";
  impl_->doc.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration,
                  pugi::encoding_utf8);
  if (utf8) {
    ReplaceFileBytes(file, writer.text);
  } else {
    ReplaceFileBytes(file, EncodeXmlText(writer.text, *encoding, false));
  }
}

}  // namespace velmora
