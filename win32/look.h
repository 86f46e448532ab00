#pragma once
// Fonts and colours shared by the windows. They were drawn for "MS Sans Serif"
// and Arial at 96 dots per inch; sizes are in pixels (8 points = 11 pixels).
// The controls take them at their window's DPI (FontAt, dpi.h).
#include <windows.h>

#include "ui/colores.h"

namespace velmora::win {

HFONT FontMsSansSerif(int pixels, bool bold = false);
HFONT FontArial(int pixels, bool bold = false);

// A colour of the drawing (ui/colores.h).
constexpr COLORREF ToColorRef(ui::Rgb rgb) {
  return RGB(rgb.red, rgb.green, rgb.blue);
}

namespace colores {
inline constexpr COLORREF kNegro = ToColorRef(ui::colores::kNegro);
inline constexpr COLORREF kRojo = ToColorRef(ui::colores::kRojo);
inline constexpr COLORREF kGranate = ToColorRef(ui::colores::kGranate);
inline constexpr COLORREF kAzul = ToColorRef(ui::colores::kAzul);
inline constexpr COLORREF kBlanco = ToColorRef(ui::colores::kBlanco);
inline constexpr COLORREF kAmarillo = ToColorRef(ui::colores::kAmarillo);
inline constexpr COLORREF kAzulCielo = ToColorRef(ui::colores::kAzulCielo);
inline constexpr COLORREF kMitadInicio = ToColorRef(ui::colores::kMitadInicio);
inline constexpr COLORREF kMitadFin = ToColorRef(ui::colores::kMitadFin);
inline constexpr COLORREF kPieInicio = ToColorRef(ui::colores::kPieInicio);
inline constexpr COLORREF kPieMedio = ToColorRef(ui::colores::kPieMedio);
inline constexpr COLORREF kPieFin = ToColorRef(ui::colores::kPieFin);
}  // namespace colores

// The system's inactive caption text colour, the end of the dialogs' gradient.
COLORREF TextoTituloInactivo();

}  // namespace velmora::win
