#pragma once
// The program's name and version as the windows show them.
#include <string>

namespace velmora::ui {

// The title of the programs' messages and of the final report.
inline constexpr const char* kApplicationTitle = "Velmora";

// The foot of the main window: "Velmora para TB22 V-" and the project's
// version (UTF-8).
std::string VersionLabel();

}  // namespace velmora::ui
