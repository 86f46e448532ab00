#pragma once
// Fonts and colours shared by the windows. They were drawn for "MS Sans Serif"
// and Arial at 96 dots per inch; sizes are in pixels (8 points = 11 pixels).
// The controls take them at their window's DPI (FontAt, dpi.h).
#include <windows.h>

#include "ui/colores.h"

namespace velmora::win {

HFONT FontMsSansSerif(int pixels, bool bold = false);
HFONT FontArial(int pixels, bool bold = false);

// A colour of the drawing (ui/colors.h).
constexpr COLORREF ToColorRef(ui::Rgb rgb) {
  return RGB(rgb.red, rgb.green, rgb.blue);
}

namespace colors {
inline constexpr COLORREF kBlack = ToColorRef(ui::colors::kBlack);
inline constexpr COLORREF kRed = ToColorRef(ui::colors::kRed);
inline constexpr COLORREF kMaroon = ToColorRef(ui::colors::kMaroon);
inline constexpr COLORREF kBlue = ToColorRef(ui::colors::kBlue);
inline constexpr COLORREF kWhite = ToColorRef(ui::colors::kWhite);
inline constexpr COLORREF kYellow = ToColorRef(ui::colors::kYellow);
inline constexpr COLORREF kSkyBlue = ToColorRef(ui::colors::kSkyBlue);
inline constexpr COLORREF kHalfStart = ToColorRef(ui::colors::kHalfStart);
inline constexpr COLORREF kHalfEnd = ToColorRef(ui::colors::kHalfEnd);
inline constexpr COLORREF kFooterStart = ToColorRef(ui::colors::kFooterStart);
inline constexpr COLORREF kFooterMiddle = ToColorRef(ui::colors::kFooterMiddle);
inline constexpr COLORREF kFooterEnd = ToColorRef(ui::colors::kFooterEnd);
}  // namespace colors

// The system's inactive caption text colour, the end of the dialogs' gradient.
COLORREF InactiveTitleText();

}  // namespace velmora::win
