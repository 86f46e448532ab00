#pragma once
// Velmora's own strict reader of XML documents, for the documents ITACA
// writes: elements, attributes, the five predefined entities, character
// references, comments, processing instructions, the XML declaration, a
// document type without internal subset, and text between elements. It checks
// every well-formedness rule that applies to these. Anything else (an
// internal subset, a reference to a declared entity, a name beyond ASCII, a
// CDATA section, an unusual declaration) it leaves whole to expat, which
// stays the reference and gives every error message: a document the scanner
// refuses is read again by expat, which says where and why.
#include <optional>
#include <string_view>
#include <vector>

#include "formats/text/unicode.h"
#include "formats/xml/xml_handler.h"
#include "formats/xml/xml_prolog.h"

namespace velmora {

enum class XmlScan {
  Accepted,     // well-formed: every element and top-level node was handed on
  Refused,      // not well-formed
  Unsupported,  // holds something the scanner leaves to expat
};

// Scans `text`: valid UTF-8 when `singleByte` is none, else bytes of that
// set. The elements go to `handler` as they come (a refused or unsupported
// document may have handed some on), the top-level nodes other than the root
// to `topNodes`, in UTF-8 as expat gives them.
XmlScan ScanXml(std::string_view text, std::optional<SingleByteSet> singleByte, XmlValueText values,
                XmlHandler& handler, std::vector<XmlTopNode>& topNodes);

}  // namespace velmora
