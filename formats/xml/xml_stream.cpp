#include "formats/xml/xml_stream.h"

// expat is built with its DTD support (it expands the document's entities);
// the declarations of its guard against expansion bombs need this to show.
#ifndef XML_DTD
#define XML_DTD 1
#endif
#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <new>
#include <set>

#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "formats/text/unicode.h"
#include "formats/xml/xml_place.h"
#include "formats/xml/xml_scanner.h"

namespace velmora {

namespace {

// Entities may grow a document a hundredfold at most, once their expansion
// passes 1 MiB: a real document uses a few short ones, a bomb hits the bound
// within milliseconds.
constexpr float kMaximumAmplification = 100.0f;
constexpr unsigned long long kAmplificationThreshold = 1ull << 20;
// expat copies what it is given into a buffer of its own: given in pieces,
// the document is never held twice.
constexpr int kChunk = 256 * 1024;

bool IsNameByte(char c) {
  return c != '\0' && std::strchr(" \t\r\n=/>;&\"'", c) == nullptr;
}

// The XML name that starts at `offset` (after `skip` bytes), for a message.
std::string NameAt(std::string_view text, std::size_t offset, std::size_t skip = 0) {
  std::size_t i = std::min(offset + skip, text.size());
  const std::size_t start = i;
  while (i < text.size() && i - start < 60 && IsNameByte(text[i])) ++i;
  return std::string(text.substr(start, i - start));
}

// The character reference that starts at `offset` (&#0;), for a message.
std::string ReferenceAt(std::string_view text, std::size_t offset) {
  const std::string_view ref = text.substr(std::min(offset, text.size()), 12);
  return std::string(ref.substr(0, ref.find(';') + 1));
}

bool At(std::string_view text, std::size_t offset, std::string_view what) {
  return offset <= text.size() && text.substr(offset, what.size()) == what;
}

// The first reference in text[from, end) to an entity that is neither
// predefined nor declared by the document, or npos.
std::size_t UndefinedReference(std::string_view text, std::size_t from, std::size_t end,
                               const std::set<std::string, std::less<>>& declared) {
  static constexpr std::string_view kPredefined[] = {"amp", "lt", "gt", "quot", "apos"};
  end = std::min(end, text.size());
  for (std::size_t i = text.find('&', from); i < end; i = text.find('&', i + 1)) {
    if (i + 1 < text.size() && text[i + 1] == '#') continue;
    const std::string name = NameAt(text, i, 1);
    const bool predefined =
        std::find(std::begin(kPredefined), std::end(kPredefined), name) != std::end(kPredefined);
    if (!predefined && !declared.contains(name)) return i;
  }
  return std::string_view::npos;
}

// Where to place the error: expat points at the tag whose attribute holds an
// undefined entity, and just past a bare "&"; the reader is shown the
// reference or the "&" itself.
std::size_t Place(XML_Error code, std::string_view text, std::size_t offset,
                  const std::set<std::string, std::less<>>& declared) {
  if (offset >= text.size()) return offset;
  if (code == XML_ERROR_INVALID_TOKEN && offset > 0 && text[offset - 1] == '&') return offset - 1;
  if (code != XML_ERROR_UNDEFINED_ENTITY || text[offset] != '<') return offset;
  const std::size_t at = UndefinedReference(text, offset, text.find('>', offset), declared);
  return at == std::string_view::npos ? offset : at;
}

// The Spanish reason of a parse error, made precise with the text at the
// place expat points to where that helps.
std::string Reason(XML_Error code, std::string_view text, std::size_t offset) {
  const unsigned char here = offset < text.size() ? static_cast<unsigned char>(text[offset]) : 0;
  switch (code) {
    case XML_ERROR_NO_MEMORY:
      return "no hay memoria suficiente";
    case XML_ERROR_NO_ELEMENTS:
      return "no contiene ningún elemento";
    case XML_ERROR_INVALID_TOKEN:
      if (offset < text.size() && here < 0x20 && here != '\t' && here != '\n' && here != '\r')
        return "hay un carácter de control, que XML no admite";
      if (here == '<') return "hay un «<» fuera de una etiqueta (en un valor se escribe &lt;)";
      if (here == '&' || (offset > 0 && text[offset - 1] == '&'))
        return "hay un «&» suelto (en un valor se escribe &amp;)";
      if (offset > 0 && text[offset - 1] == '=') return "un valor de atributo no va entre comillas";
      return "hay un carácter o una marca que XML no admite aquí";
    case XML_ERROR_UNCLOSED_TOKEN:
      if (At(text, offset, "<!--")) return "un comentario no se cierra";
      return "el archivo acaba antes de cerrar una marca";
    case XML_ERROR_PARTIAL_CHAR:
      return "el archivo acaba en mitad de un carácter";
    case XML_ERROR_TAG_MISMATCH:
      return "la etiqueta de cierre no corresponde a la de apertura o falta un cierre";
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
      return "el atributo «" + NameAt(text, offset) + "» está repetido en el mismo elemento";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
      if (here == '<' && offset + 1 < text.size() && IsNameByte(text[offset + 1]) &&
          text[offset + 1] != '!' && text[offset + 1] != '?')
        return "hay más de un elemento raíz";
      return "hay texto después del elemento raíz";
    case XML_ERROR_PARAM_ENTITY_REF:
      return "hay una referencia a una entidad de parámetro donde no se admite";
    case XML_ERROR_UNDEFINED_ENTITY:
      return "la entidad «" + NameAt(text, offset, 1) + "» no está definida";  // at its "&"
    case XML_ERROR_RECURSIVE_ENTITY_REF:
      return "una entidad se contiene a sí misma";
    case XML_ERROR_ASYNC_ENTITY:
      return "el texto de una entidad no está bien formado";
    case XML_ERROR_BAD_CHAR_REF:
      return "la referencia «" + ReferenceAt(text, offset) +
             "» es de un carácter que XML no admite";
    case XML_ERROR_BINARY_ENTITY_REF:
      return "se usa la entidad no analizada «" + NameAt(text, offset, 1) + "»";
    case XML_ERROR_ATTRIBUTE_EXTERNAL_ENTITY_REF:
      return "un valor usa la entidad externa «" + NameAt(text, offset, 1) + "», que no se lee";
    case XML_ERROR_MISPLACED_XML_PI:
      return "la declaración XML no está al principio del archivo";
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING:
      return "la codificación no corresponde a la declarada";
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
      return "una sección CDATA no se cierra";
    case XML_ERROR_XML_DECL:
      return "la declaración XML está mal formada";
    case XML_ERROR_PUBLICID:
      return "el identificador público de la declaración de tipo no es válido";
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH:
      return "sus entidades se expanden más allá de lo admitido";
    default:
      return "error de sintaxis";
  }
}

}  // namespace

// Hands expat's events on. No exception may cross expat's C frames: a
// failure stops the parser and is thrown again after it returns.
struct XmlStream {
  XmlStream(XmlHandler& h, std::vector<XmlTopNode>& nodes, XmlValueText v)
      : handler(h), topNodes(nodes), values(v) {}
  XmlHandler& handler;
  std::vector<XmlTopNode>& topNodes;
  XmlValueText values;
  std::vector<XmlAttribute> attributes;
  std::vector<std::string> converted;  // CP1252 values beyond ASCII
  std::exception_ptr failure;
  XML_Parser parser = nullptr;
  std::string_view text;
  std::size_t depth = 0;  // open elements
  XML_Index doctypeStart = -1;
  bool inDoctype = false;
  // A document type with an external subset or a parameter entity, which
  // are never read: expat then drops a reference to an entity it does not
  // know from an attribute without a word, and the builder refuses it instead.
  bool unreadDeclarations = false;
  std::size_t undefinedAt = std::string_view::npos;
  std::set<std::string, std::less<>> entities;  // general entities the document declares

  static XmlStream& Of(void* data) { return *static_cast<XmlStream*>(data); }

  template <typename F>
  void Guarded(F&& f) {
    try {
      f();
    } catch (...) {
      if (!failure) failure = std::current_exception();
      XML_StopParser(parser, XML_FALSE);
    }
  }

  bool AtTop() const { return depth == 0 && !inDoctype; }

  // expat's attributes (name, value, ..., null) in the text asked for.
  std::span<const XmlAttribute> Attributes(const XML_Char** atts) {
    attributes.clear();
    std::size_t count = 0;
    while (atts[2 * count] != nullptr) ++count;
    // Sized before any value is taken: a string moved by a later growth
    // would leave the earlier values dangling.
    if (values == XmlValueText::Cp1252 && converted.size() < count) converted.resize(count);
    std::size_t n = 0;
    for (const XML_Char** a = atts; *a != nullptr; a += 2) {
      std::string_view value = a[1];
      if (values == XmlValueText::Cp1252) {
        unsigned char high = 0;
        for (const char c : value) high |= static_cast<unsigned char>(c);
        if (high >= 0x80) {
          converted[n] = Utf8ToCp1252(value);
          value = converted[n++];
        }
      }
      attributes.push_back({a[0], value});
    }
    return attributes;
  }

  static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** atts) {
    XmlStream& b = Of(data);
    if (b.unreadDeclarations) {
      const XML_Index index = XML_GetCurrentByteIndex(b.parser);
      const int count = XML_GetCurrentByteCount(b.parser);
      if (index >= 0 && count > 0) {
        const auto from = static_cast<std::size_t>(index);
        b.undefinedAt =
            UndefinedReference(b.text, from, from + static_cast<std::size_t>(count), b.entities);
        if (b.undefinedAt != std::string_view::npos) {
          XML_StopParser(b.parser, XML_FALSE);
          return;
        }
      }
    }
    ++b.depth;
    b.Guarded([&] { b.handler.StartElement(name, b.Attributes(atts)); });
  }

  static void XMLCALL End(void* data, const XML_Char*) {
    XmlStream& b = Of(data);
    // After a stop in its start, expat still ends an empty element.
    if (b.depth == 0) return;
    --b.depth;
    if (!b.failure) b.Guarded([&] { b.handler.EndElement(); });
  }

  static void XMLCALL Declaration(void* data, const XML_Char* version, const XML_Char* encoding,
                                  int standalone) {
    XmlStream& b = Of(data);
    b.Guarded([&] {
      b.topNodes.push_back({XmlTopNode::Kind::Declaration, version ? version : "",
                            encoding ? encoding : "",
                            standalone < 0 ? "" : (standalone ? "yes" : "no")});
    });
  }

  static void XMLCALL StartDoctype(void* data, const XML_Char*, const XML_Char* sysid,
                                   const XML_Char*, int) {
    XmlStream& b = Of(data);
    b.unreadDeclarations = sysid != nullptr;
    // expat reports the declaration once it has read its name and
    // identifiers: its start is the last "<!DOCTYPE" before that.
    const XML_Index index = XML_GetCurrentByteIndex(b.parser);
    const std::size_t start = index < 0
                                  ? std::string_view::npos
                                  : b.text.rfind("<!DOCTYPE", static_cast<std::size_t>(index));
    b.doctypeStart = start == std::string_view::npos ? -1 : static_cast<XML_Index>(start);
    b.inDoctype = true;
  }

  // The document type is kept as written, internal subset included.
  static void XMLCALL EndDoctype(void* data) {
    XmlStream& b = Of(data);
    b.inDoctype = false;
    const XML_Index endIndex = XML_GetCurrentByteIndex(b.parser);
    if (b.doctypeStart < 0 || endIndex < b.doctypeStart) return;
    const std::string_view text = b.text;
    std::size_t close = text.find('>', static_cast<std::size_t>(endIndex));
    if (close == std::string_view::npos) close = text.size();
    std::size_t from = static_cast<std::size_t>(b.doctypeStart) + std::strlen("<!DOCTYPE");
    while (from < close && std::strchr(" \t\r\n", text[from]) != nullptr) ++from;
    b.Guarded([&] {
      b.topNodes.push_back(
          {XmlTopNode::Kind::Doctype, std::string(text.substr(from, close - from)), "", ""});
    });
  }

  static void XMLCALL Entity(void* data, const XML_Char* name, int parameter, const XML_Char*, int,
                             const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    XmlStream& b = Of(data);
    if (parameter) {
      b.unreadDeclarations = true;
    } else {
      b.Guarded([&] { b.entities.insert(name); });
    }
  }

  static void XMLCALL Comment(void* data, const XML_Char* comment) {
    XmlStream& b = Of(data);
    if (!b.AtTop()) return;
    b.Guarded([&] { b.topNodes.push_back({XmlTopNode::Kind::Comment, comment, "", ""}); });
  }

  static void XMLCALL Instruction(void* data, const XML_Char* target, const XML_Char* pi) {
    XmlStream& b = Of(data);
    if (!b.AtTop()) return;
    b.Guarded([&] {
      b.topNodes.push_back({XmlTopNode::Kind::Instruction, target, pi ? pi : "", ""});
    });
  }
};

void ParseXml(std::string_view utf8, const std::string& fileText, XmlHandler& handler,
              std::vector<XmlTopNode>& topNodes, XmlValueText values) {
  // The text is UTF-8 whatever its declaration says: the caller converted it.
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                      &XML_ParserFree);
  if (!parser) throw std::bad_alloc();
  XML_Parser p = parser.get();
  XmlStream builder(handler, topNodes, values);
  builder.parser = p;
  builder.text = utf8;
  XML_SetUserData(p, &builder);
  XML_SetElementHandler(p, &XmlStream::Start, &XmlStream::End);
  XML_SetXmlDeclHandler(p, &XmlStream::Declaration);
  XML_SetDoctypeDeclHandler(p, &XmlStream::StartDoctype, &XmlStream::EndDoctype);
  XML_SetCommentHandler(p, &XmlStream::Comment);
  XML_SetEntityDeclHandler(p, &XmlStream::Entity);
  XML_SetProcessingInstructionHandler(p, &XmlStream::Instruction);
  // No external entity or external document type is ever read.
  XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
  XML_SetBillionLaughsAttackProtectionMaximumAmplification(p, kMaximumAmplification);
  XML_SetBillionLaughsAttackProtectionActivationThreshold(p, kAmplificationThreshold);

  std::string_view rest = utf8;
  XML_Status status = XML_STATUS_OK;
  do {
    const auto chunk = static_cast<int>(std::min<std::size_t>(rest.size(), kChunk));
    const bool last = static_cast<std::size_t>(chunk) == rest.size();
    status = XML_Parse(p, rest.data(), chunk, last ? XML_TRUE : XML_FALSE);
    rest.remove_prefix(static_cast<std::size_t>(chunk));
    if (last) break;
  } while (status == XML_STATUS_OK);

  if (builder.failure) std::rethrow_exception(builder.failure);
  if (builder.undefinedAt != std::string_view::npos) {
    const std::size_t at = builder.undefinedAt;
    ThrowNotWellFormed(
        fileText,
        "la entidad «" + NameAt(utf8, at, 1) +
            "» no está definida en el documento (las definiciones externas no se leen)",
        utf8, at);
  }
  if (status != XML_STATUS_OK) {
    const XML_Index index = XML_GetCurrentByteIndex(p);
    const XML_Error code = XML_GetErrorCode(p);
    const std::size_t offset =
        Place(code, utf8, index < 0 ? 0 : static_cast<std::size_t>(index), builder.entities);
    ThrowNotWellFormed(fileText, Reason(code, utf8, offset), utf8, offset);
  }
}

namespace {

// Bytes that are not UTF-8 in a file read as UTF-8, with why it was read so.
// A UTF-8 byte-order mark decides over the declaration; when the two
// disagree, the declaration was most likely right and the mark was added by
// an editor, and the user is told of both.
[[noreturn]] void ThrowInvalidUtf8(const std::string& fileText, const DecodedXml& decoded,
                                   std::string_view text, std::size_t bad) {
  std::string why = "hay bytes que no son UTF-8 válido";
  if (!decoded.declared) {
    why += " (el archivo no declara su codificación y se lee como UTF-8)";
  } else if (decoded.byteOrderMark &&
             EncodingFromName(*decoded.declared, XmlEncoding::Utf16LE) != XmlEncoding::Utf8) {
    std::string declared = *decoded.declared;  // from the file: printable ASCII only
    for (char& c : declared) {
      if (c < 0x20 || c > 0x7E) c = '?';
    }
    why += " (la marca de orden de bytes del principio dice UTF-8 y la declaración dice «" +
           declared + "»: la marca y la declaración no coinciden)";
  }
  ThrowNotWellFormed(fileText, why, text, bad);
}

// The UTF-8 text of a UTF-8 document: after its byte-order mark, and valid.
std::string_view CheckedUtf8(std::string_view bytes, const DecodedXml& decoded,
                             const std::string& fileText) {
  const std::string_view text = bytes.substr(decoded.byteOrderMark ? 3 : 0);
  const std::size_t bad = FindInvalidUtf8(text);
  if (bad != std::string::npos) ThrowInvalidUtf8(fileText, decoded, text, bad);
  return text;
}

XmlProlog PrologOf(const DecodedXml& decoded) {
  XmlProlog prolog;
  prolog.encoding = decoded.encoding;
  prolog.utf8ByteOrderMark = decoded.byteOrderMark && decoded.encoding == XmlEncoding::Utf8;
  return prolog;
}

}  // namespace

XmlProlog ParseXmlFile(const std::filesystem::path& file, const std::string& fileText,
                       XmlHandler& handler, XmlValueText values) {
  const ByteBuffer bytes = ReadFileBuffer(file);
  return ParseXmlBytes(bytes.view(), fileText, handler, values);
}

XmlProlog ParseXmlBytes(std::string_view bytes, const std::string& fileText, XmlHandler& handler,
                        XmlValueText values) {
  // A UTF-8 or single-byte file is scanned where it was read; a UTF-16 file
  // in its UTF-8 conversion.
  const DecodedXml decoded = DetectXmlEncoding(bytes, fileText, false);
  const std::optional<SingleByteSet> singleByte = ReadingSet(decoded.encoding);
  std::string_view text = decoded.utf8;
  if (singleByte) {
    text = bytes;
  } else if (decoded.encoding == XmlEncoding::Utf8) {
    text = CheckedUtf8(bytes, decoded, fileText);
  }
  XmlProlog prolog = PrologOf(decoded);
  if (ScanXml(text, singleByte, values, handler, prolog.topNodes) == XmlScan::Accepted) {
    return prolog;
  }
  // Refused, or beyond the scanner: expat reads it all again, and says why
  // when it refuses it too.
  prolog.topNodes.clear();
  handler.Restart();
  std::string utf8;
  if (singleByte) {
    utf8 = DetectXmlEncoding(bytes, fileText).utf8;
    text = utf8;
  }
  ParseXml(text, fileText, handler, prolog.topNodes, values);
  return prolog;
}

XmlProlog ParseXmlBytesWithExpat(std::string_view bytes, const std::string& fileText,
                                 XmlHandler& handler, XmlValueText values) {
  const DecodedXml decoded = DetectXmlEncoding(bytes, fileText);
  std::string_view text = decoded.utf8;
  if (decoded.encoding == XmlEncoding::Utf8) text = CheckedUtf8(bytes, decoded, fileText);
  XmlProlog prolog = PrologOf(decoded);
  ParseXml(text, fileText, handler, prolog.topNodes, values);
  return prolog;
}

}  // namespace velmora
