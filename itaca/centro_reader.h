#pragma once
// Reads an ITACA document into a Centro in one pass: the parser's elements go
// straight into the collections, with no tree, and each attribute the runs
// read is converted to CP1252 once.
#include <filesystem>

#include "itaca/centro.h"

namespace velmora {

// Errors: missing file, a folder, unreadable file, unsupported encoding, not
// well-formed (line and column), root element not `centro`.
Centro ReadCentro(const std::filesystem::path& file);

}  // namespace velmora
