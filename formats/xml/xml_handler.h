#pragma once
// What a reader of an XML document receives: its elements as they come, with
// no tree, and their attributes in document order.
#include <span>
#include <string_view>

namespace velmora {

// The text an attribute's value arrives in: UTF-8, or the core's CP1252
// (a character that CP1252 lacks becomes "?").
enum class XmlValueText { Utf8, Cp1252 };

struct XmlAttribute {
  std::string_view name;   // as written (names are ASCII or UTF-8)
  std::string_view value;  // entities expanded, line ends normalized
};

class XmlHandler {
 public:
  // Names and values are valid until the call returns.
  virtual void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) = 0;
  virtual void EndElement() = 0;
  // The document is read again from its start: whatever the elements given
  // so far built goes.
  virtual void Restart() = 0;

 protected:
  ~XmlHandler() = default;
};

}  // namespace velmora
