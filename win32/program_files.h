#pragma once
// Where the Windows program finds its files: the working folder of Tabulix's
// tables, and the files beside the program ("Tabulix.ini", "ITACA.chm").
#include <filesystem>

namespace velmora::win {

// C:\XTEMP; the environment variable VELMORA_XTEMP names another folder.
std::filesystem::path WorkingFolder();

std::filesystem::path ProgramFolder();
std::filesystem::path SettingsFilePath();
std::filesystem::path HelpFilePath();

}  // namespace velmora::win
