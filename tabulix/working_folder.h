#pragma once
// Where Tabulix keeps its tables: the --xtemp option, else VELMORA_XTEMP, else
// $WINEPREFIX/drive_c/XTEMP, else ~/.wine/drive_c/XTEMP (Tabulix under Wine).
// On Windows C:\XTEMP takes the place of the last two.
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::cli {

std::filesystem::path CarpetaTrabajo(const std::optional<std::string>& opcion);

// A folder given as the document, or a file given as the working folder, is
// an Error that says so; a path that does not exist is left to the run.
void ComprobarRutas(const std::filesystem::path& documento, const std::filesystem::path& xtemp);

}  // namespace velmora::cli
