#pragma once
// Where the Windows program finds the files beside it ("Tabulix.ini",
// "ITACA.chm"). The working folder of Tabulix's tables is WorkingFolder()
// (tabulix/working_folder.h).
#include <filesystem>

namespace velmora::win {

std::filesystem::path SettingsFilePath();
std::filesystem::path HelpFilePath();

}  // namespace velmora::win
