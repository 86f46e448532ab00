#pragma once
// Before the ITACA to Tabulix run deletes its first table: the working folder
// is there and no table that the run replaces is held open by another program
// (Tabulix itself, most often).
#include <filesystem>

namespace velmora {

// Throws an Error naming the folder, or every table in use. The tables are
// those of TablesTheRunWrites (tables.h).
void CheckTablesFree(const std::filesystem::path& xtemp);

}  // namespace velmora
