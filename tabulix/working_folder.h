#pragma once
// Where Tabulix keeps its tables: the --xtemp option, else VELMORA_XTEMP, else
// $WINEPREFIX/drive_c/XTEMP, else ~/.wine/drive_c/XTEMP (Tabulix under Wine).
// On Windows C:\XTEMP takes the place of the last two.
#include <filesystem>
#include <optional>
#include <string>

namespace velmora {

// `option` is the folder the user named (UTF-8), if any.
std::filesystem::path WorkingFolder(const std::optional<std::string>& option = std::nullopt);

// A folder given as the document, or a working folder that is missing or is
// a file, is an Error that says so; a missing document is left to the run,
// which has its own message for it.
void CheckRunPaths(const std::filesystem::path& document, const std::filesystem::path& xtemp);

// The working folder is there and is a folder; else an Error naming it.
void CheckWorkingFolder(const std::filesystem::path& xtemp);

}  // namespace velmora
