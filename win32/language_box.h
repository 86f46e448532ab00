#pragma once
// The language box of the main window and the template chooser: its text is
// taken whatever its letter case and accents; any other text is refused with
// a message, and the box gets the focus back.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora::win {

// The language the box names, as the core holds it; nothing after telling
// the user that the text is no language.
std::optional<std::string> TakeLanguage(HWND owner, HWND box);

// The box's items (ui/idiomas.h).
std::vector<std::wstring> LanguageItems();

}  // namespace velmora::win
