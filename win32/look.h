#pragma once
// Fonts and colours shared by the windows. They were drawn for "MS Sans Serif"
// and Arial at 96 dots per inch; sizes are in pixels (8 points = 11 pixels).
// The controls take them at their window's DPI (FontAt, dpi.h).
#include <windows.h>

namespace velmora::win {

HFONT FontMsSansSerif(int pixels, bool bold = false);
HFONT FontArial(int pixels, bool bold = false);

namespace colores {
inline constexpr COLORREF kNegro = RGB(0x00, 0x00, 0x00);
inline constexpr COLORREF kRojo = RGB(0xFF, 0x00, 0x00);
inline constexpr COLORREF kGranate = RGB(0x80, 0x00, 0x00);
inline constexpr COLORREF kAzul = RGB(0x00, 0x00, 0xFF);
inline constexpr COLORREF kBlanco = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kAmarillo = RGB(0xFF, 0xFF, 0x00);
inline constexpr COLORREF kAzulCielo = RGB(0xA6, 0xCA, 0xF0);  // sky blue, as Windows names it
inline constexpr COLORREF kMitadInicio = RGB(0xF9, 0xD3, 0x7D);
inline constexpr COLORREF kMitadFin = RGB(0xFF, 0xEE, 0xDD);
inline constexpr COLORREF kPieInicio = RGB(0xC2, 0xCD, 0xFE);
inline constexpr COLORREF kPieMedio = RGB(0xCF, 0xF2, 0xFE);
inline constexpr COLORREF kPieFin = RGB(0xCC, 0xD8, 0xE6);
}  // namespace colores

// The system's inactive caption text colour, the end of the dialogs' gradient.
COLORREF TextoTituloInactivo();

}  // namespace velmora::win
