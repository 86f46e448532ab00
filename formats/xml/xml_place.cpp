/*
 * Turns a byte offset into the line and column a reader sees, and builds from them the error for a
 * document that is not well formed.
 */
#include "formats/xml/xml_place.h"

#include "formats/error.h"

namespace velmora {

std::pair<std::size_t, std::size_t> LineColumn(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++line;
      lineStart = i + 1;
    }
  }
  std::size_t column = 1;
  for (std::size_t i = lineStart; i < offset; ++i) {
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so every character counts
    // once.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  }
  return {line, column};
}

void ThrowNotWellFormed(const std::string& fileText, const std::string& what, std::string_view text,
                        std::size_t offset) {
  const auto [line, column] = LineColumn(text, offset);
  throw Error("El archivo «" + fileText + "» no es un XML bien formado: " + what + " (línea " +
              std::to_string(line) + ", columna " + std::to_string(column) + ")");
}

}  // namespace velmora
