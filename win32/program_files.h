#pragma once
// Where the Windows program finds its manual ("ITACA.chm"). "Tabulix.ini" is
// TabulixIniPath() (ui/tabulix_ini.h); the working folder of Tabulix's tables
// is WorkingFolder() (tabulix/working_folder.h).
#include <filesystem>

namespace velmora::win {

std::filesystem::path HelpFilePath();

}  // namespace velmora::win
