#pragma once
// A strict parse of an XML document, its elements handed to a handler as they
// come, with no tree: Velmora's own scanner (xml_scanner.h) reads the common
// documents, expat everything else, and expat judges every document the
// scanner refuses, so that each error is expat's, with its line and column.
// Entities declared in the document are expanded, within a bound against
// expansion bombs; external entities are never read. The document is given to
// expat in pieces, so that it is never held twice. The top-level nodes other
// than the root are gathered for a document that will be written in place of
// this one.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/xml_handler.h"
#include "formats/xml/xml_prolog.h"

namespace velmora {

// Parses `utf8` (without byte-order mark) with expat alone. A document that
// is not well-formed XML 1.0 is an Error naming `fileText` with line and
// column. An exception thrown by the handler stops the parse and goes on to
// the caller.
void ParseXml(std::string_view utf8, const std::string& fileText, XmlHandler& handler,
              std::vector<XmlTopNode>& topNodes, XmlValueText values = XmlValueText::Utf8);

// Reads `file` and parses it. The encoding is detected from the byte-order
// mark and the XML declaration (UTF-8 with or without BOM, UTF-16,
// ISO-8859-1, ISO-8859-15, windows-1252; anything else is an error). Errors:
// unreadable file, unsupported encoding, not well-formed (line and column).
XmlProlog ParseXmlFile(const std::filesystem::path& file, const std::string& fileText,
                       XmlHandler& handler, XmlValueText values = XmlValueText::Utf8);
// The same, on the file's bytes as read. A single-byte document is scanned
// as it is, without a conversion of the whole; UTF-16 is converted once.
XmlProlog ParseXmlBytes(std::string_view bytes, const std::string& fileText, XmlHandler& handler,
                        XmlValueText values = XmlValueText::Utf8);
// The same with expat alone: the reference the scanner is judged against.
XmlProlog ParseXmlBytesWithExpat(std::string_view bytes, const std::string& fileText,
                                 XmlHandler& handler, XmlValueText values = XmlValueText::Utf8);

}  // namespace velmora
