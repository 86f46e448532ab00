#pragma once
// ITACA documents for the tests, built as text: the declaration, the root
// <centro> on a line of its own, then the body the test gives. The body's
// first line is the document's third, whatever the root carries.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::testing {

// An element's attributes, in order (UTF-8).
using AttributeList = std::vector<std::pair<std::string, std::string>>;

// The attributes of the root of a test school.
inline constexpr std::string_view kTestCentro =
    R"(codigo="46000001" denominacion="IES Prueba" curso="2010" version="1")";

// The text with &, < and " written as XML entities, for an attribute value.
inline std::string EscapeXml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// <name a="..." b="..."/>
inline std::string Element(std::string_view name, const AttributeList& atributos) {
  std::string xml = "<" + std::string(name);
  for (const auto& [nombre, valor] : atributos)
    xml += " " + nombre + "=\"" + EscapeXml(valor) + "\"";
  return xml + "/>";
}

// <plural><singular a="..."/>...</plural> and a line break.
inline std::string Collection(std::string_view plural, std::string_view singular,
                              const std::vector<AttributeList>& elementos) {
  std::string xml = "<" + std::string(plural) + ">";
  for (const auto& atributos : elementos) xml += Element(singular, atributos);
  return xml + "</" + std::string(plural) + ">\n";
}

// The whole document, in UTF-8.
inline std::string ItacaDocument(std::string_view body,
                                 std::string_view rootAttributes = kTestCentro) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<centro " + std::string(rootAttributes) +
         ">\n" + std::string(body) + "</centro>\n";
}

}  // namespace velmora::testing
