#pragma once
// The windows were drawn at 96 dots per inch. At any other scale their
// geometry and fonts grow with the window's own DPI (the program is per-
// monitor aware): controls are made and placed in the units of the drawing,
// and each remembers its box and font there, so that a window moved to a
// screen of another scale lays itself out again.
#include <windows.h>

namespace velmora::win {

inline constexpr UINT kDesignDpi = 96;

// The window's DPI: GetDpiForWindow where the system has it, else the
// screen's LOGPIXELSY.
UINT DpiOf(HWND window);

// A length of the drawing at `dpi`.
int Scale(int value, UINT dpi);

// A font of the drawing (made for 96 DPI) at `dpi`; the same font at 96.
// Fonts live as long as the program.
HFONT FontAt(HFONT design, UINT dpi);

// Lays out again every control below `window` that remembers its box or
// font, at `dpi`.
void LayOutAt(HWND window, UINT dpi);

// For WM_DPICHANGED: moves the window to the rectangle Windows suggests.
void MoveToSuggested(HWND window, LPARAM suggested);

}  // namespace velmora::win
