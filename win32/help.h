#pragma once
// Help: "ITACA.chm" beside the program, opened by the HTML Help viewer at a
// topic's context number. Each control may carry a context number (its
// context help id); F1 opens the topic of the control it is pressed on, or of
// its nearest parent that has one.
#include <windows.h>

namespace velmora::win {

inline constexpr DWORD kAyudaContenido = 0;  // the help file's first page
inline constexpr DWORD kAyudaInforme = 4;    // the final report's page

void SetHelpContext(HWND window, DWORD context);
// The window's own number, else its nearest parent's (within this program),
// else 0.
DWORD HelpContextOf(HWND window);

// The outermost window of this program that holds `window`.
HWND OwnTopWindow(HWND window);

// Opens the help file at a topic. A missing file, or a viewer that cannot
// show it, is told in a message box owned by `owner`.
void ShowHelp(HWND owner, DWORD context);

}  // namespace velmora::win
