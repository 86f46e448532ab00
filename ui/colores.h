#pragma once
// The colours the windows were drawn with: the labels' texts and the
// gradients of the main window's halves and foot.
namespace velmora::ui {

struct Rgb {
  unsigned char red, green, blue;
};

namespace colors {
inline constexpr Rgb kBlack{0x00, 0x00, 0x00};
inline constexpr Rgb kRed{0xFF, 0x00, 0x00};
inline constexpr Rgb kMaroon{0x80, 0x00, 0x00};
inline constexpr Rgb kBlue{0x00, 0x00, 0xFF};
inline constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
inline constexpr Rgb kYellow{0xFF, 0xFF, 0x00};
// Sky blue, as Windows names it: the start of the dialogs' gradient.
inline constexpr Rgb kSkyBlue{0xA6, 0xCA, 0xF0};
// The main window's halves: from kHalfStart through white to kHalfEnd.
inline constexpr Rgb kHalfStart{0xF9, 0xD3, 0x7D};
inline constexpr Rgb kHalfEnd{0xFF, 0xEE, 0xDD};
// The main window's foot.
inline constexpr Rgb kFooterStart{0xC2, 0xCD, 0xFE};
inline constexpr Rgb kFooterMiddle{0xCF, 0xF2, 0xFE};
inline constexpr Rgb kFooterEnd{0xCC, 0xD8, 0xE6};
}  // namespace colors

}  // namespace velmora::ui
