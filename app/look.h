#pragma once
// Fonts and colours shared by the windows. The windows were drawn for
// "MS Sans Serif" and Arial at 96 dots per inch; where those fonts are missing
// the nearest sans-serif face that the system has takes their place.
#include <QColor>
#include <QFont>
#include <QRect>

#include "ui/box.h"
#include "ui/colores.h"

class QWidget;

namespace velmora {

// Sizes are in pixels, as the windows were drawn (8 points = 11 pixels).
QFont FontMsSansSerif(int pixels, bool bold = false);
QFont FontArial(int pixels, bool bold = false);

// Sets a widget's text colour (labels over the gradient panels).
void SetTextColor(QWidget* widget, const QColor& color);

// A colour of the drawing (ui/colors.h).
inline QColor ToQColor(ui::Rgb rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// A place of the drawing, in pixels as the windows were drawn.
inline QRect ToQRect(ui::Box box) {
  return QRect(box.left, box.top, box.width, box.height);
}

namespace colors {
inline const QColor kRed = ToQColor(ui::colors::kRed);
inline const QColor kMaroon = ToQColor(ui::colors::kMaroon);
inline const QColor kBlue = ToQColor(ui::colors::kBlue);
inline const QColor kWhite = ToQColor(ui::colors::kWhite);
inline const QColor kYellow = ToQColor(ui::colors::kYellow);
inline const QColor kSkyBlue = ToQColor(ui::colors::kSkyBlue);
inline const QColor kHalfStart = ToQColor(ui::colors::kHalfStart);
inline const QColor kHalfEnd = ToQColor(ui::colors::kHalfEnd);
inline const QColor kFooterStart = ToQColor(ui::colors::kFooterStart);
inline const QColor kFooterMiddle = ToQColor(ui::colors::kFooterMiddle);
inline const QColor kFooterEnd = ToQColor(ui::colors::kFooterEnd);
// The inactive caption text colour of the Windows desktop the dialogs were
// drawn on; Qt has no such role, so it is fixed here.
inline const QColor kInactiveTitleText(0xD8, 0xE4, 0xF8);
}  // namespace colors

}  // namespace velmora
