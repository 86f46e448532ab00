/*
 * Gives the DPI a window is shown at and scales the drawing's 96-DPI lengths and fonts to it.
 * Fonts are scaled once for each design font and DPI and cached, and LayOutAt walks the whole
 * child tree so that each control places itself again from the box it kept.
 */
#include "win32/dpi.h"

#include <map>
#include <utility>

#include "win32/controls.h"

namespace velmora::win {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// Windows 10 1607 and later; older systems scale the whole screen alike.
GetDpiForWindowFn GetDpiForWindowOfSystem() {
  // Looked up once at run time, so the program still starts on systems whose user32 has no
  // GetDpiForWindow.
  static const GetDpiForWindowFn function = [] {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return GetDpiForWindowFn{nullptr};
    return reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
  }();
  return function;
}

}  // namespace

UINT DpiOf(HWND window) {
  if (const GetDpiForWindowFn function = GetDpiForWindowOfSystem()) {
    // A null window, or a 0 result, falls back to the screen's DPI.
    const UINT dpi = window != nullptr ? function(window) : 0;
    if (dpi != 0) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // If the screen gives no usable value, the drawing's 96 DPI is used.
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

int Scale(int value, UINT dpi) {
  // MulDiv rounds to the nearest whole number, e.g. 100 at 144 DPI becomes 150.
  return MulDiv(value, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

HFONT FontAt(HFONT design, UINT dpi) {
  // At 96 DPI the design font is used as it is, and nothing is created or cached.
  if (design == nullptr || dpi == kDesignDpi) return design;
  static std::map<std::pair<HFONT, UINT>, HFONT> fonts;
  const auto key = std::make_pair(design, dpi);
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  LOGFONTW font{};
  // If the font cannot be read, the design font is returned unscaled and nothing is cached.
  if (GetObjectW(design, sizeof(font), &font) == 0) return design;
  font.lfHeight = Scale(font.lfHeight, dpi);
  font.lfWidth = Scale(font.lfWidth, dpi);
  HFONT scaled = CreateFontIndirectW(&font);
  if (scaled == nullptr) return design;
  fonts.emplace(key, scaled);
  return scaled;
}

void LayOutAt(HWND window, UINT dpi) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    PlaceAt(child, dpi);
    // Recurses, because controls sit inside panels, which are children of the window themselves.
    LayOutAt(child, dpi);
  }
}

void MoveToSuggested(HWND window, LPARAM suggested) {
  const RECT* r = reinterpret_cast<const RECT*>(suggested);
  SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace velmora::win
