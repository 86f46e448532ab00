#pragma once
// The colours the windows were drawn with: the labels' texts and the
// gradients of the main window's halves and foot.
namespace velmora::ui {

struct Rgb {
  unsigned char red, green, blue;
};

namespace colores {
inline constexpr Rgb kNegro{0x00, 0x00, 0x00};
inline constexpr Rgb kRojo{0xFF, 0x00, 0x00};
inline constexpr Rgb kGranate{0x80, 0x00, 0x00};
inline constexpr Rgb kAzul{0x00, 0x00, 0xFF};
inline constexpr Rgb kBlanco{0xFF, 0xFF, 0xFF};
inline constexpr Rgb kAmarillo{0xFF, 0xFF, 0x00};
// Sky blue, as Windows names it: the start of the dialogs' gradient.
inline constexpr Rgb kAzulCielo{0xA6, 0xCA, 0xF0};
// The main window's halves: from kMitadInicio through white to kMitadFin.
inline constexpr Rgb kMitadInicio{0xF9, 0xD3, 0x7D};
inline constexpr Rgb kMitadFin{0xFF, 0xEE, 0xDD};
// The main window's foot.
inline constexpr Rgb kPieInicio{0xC2, 0xCD, 0xFE};
inline constexpr Rgb kPieMedio{0xCF, 0xF2, 0xFE};
inline constexpr Rgb kPieFin{0xCC, 0xD8, 0xE6};
}  // namespace colores

}  // namespace velmora::ui
