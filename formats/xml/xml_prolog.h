#pragma once
// What a document holds around its root element: the top-level nodes other
// than the root (XML declaration, document type, comments, processing
// instructions) in document order, and how its bytes were encoded. A document
// written in place of another keeps them.
#include <string>
#include <vector>

#include "formats/xml/xml_encoding.h"

namespace velmora {

// A top-level node that is not the root element.
struct XmlTopNode {
  enum class Kind { Declaration, Doctype, Comment, Instruction };
  Kind kind;
  // Declaration: version, encoding (empty when absent), standalone (empty
  // when absent). Doctype: the text between "<!DOCTYPE " and the last ">".
  // Comment: the text. Instruction: target, data.
  std::string first, second, third;
};

struct XmlProlog {
  std::vector<XmlTopNode> topNodes;
  XmlEncoding encoding = XmlEncoding::Utf8;  // as detected
  bool utf8ByteOrderMark = false;            // a UTF-8 file that began with one
};

}  // namespace velmora
