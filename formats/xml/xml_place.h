#pragma once
// Where a fault lies in an XML document's text, and the error that says so.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace velmora {

// Line and column (in characters, from 1) of a byte offset in UTF-8 text.
// CR LF, LF and a lone CR each end a line, as XML reads them.
std::pair<std::size_t, std::size_t> LineColumn(std::string_view text, std::size_t offset);

// «El archivo «...» no es un XML bien formado: <what> (línea L, columna C)».
[[noreturn]] void ThrowNotWellFormed(const std::string& fileText, const std::string& what,
                                     std::string_view text, std::size_t offset);

}  // namespace velmora
