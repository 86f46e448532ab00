#pragma once
// Text at the edges of the Windows program: Windows speaks UTF-16; the core's
// messages are UTF-8 and its values CP1252.
#include <windows.h>

#include <string>
#include <string_view>

#include "ui/version.h"

namespace velmora::win {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// CP1252 values (template codes, the language text, the hours list).
std::wstring WideFromCp(std::string_view cp1252);
std::string CpFromWide(std::wstring_view wide);

// The title of the program's messages and of the final report.
inline const std::wstring kApplicationTitle = Wide(ui::kApplicationTitle);

// The caption or text of a window or control.
std::wstring WindowText(HWND window);

}  // namespace velmora::win
