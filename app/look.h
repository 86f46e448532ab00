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

// A colour of the drawing (ui/colores.h).
inline QColor ToQColor(ui::Rgb rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// A place of the drawing, in pixels as the windows were drawn.
inline QRect ToQRect(ui::Box box) {
  return QRect(box.left, box.top, box.width, box.height);
}

namespace colores {
inline const QColor kRojo = ToQColor(ui::colores::kRojo);
inline const QColor kGranate = ToQColor(ui::colores::kGranate);
inline const QColor kAzul = ToQColor(ui::colores::kAzul);
inline const QColor kBlanco = ToQColor(ui::colores::kBlanco);
inline const QColor kAmarillo = ToQColor(ui::colores::kAmarillo);
inline const QColor kAzulCielo = ToQColor(ui::colores::kAzulCielo);
inline const QColor kMitadInicio = ToQColor(ui::colores::kMitadInicio);
inline const QColor kMitadFin = ToQColor(ui::colores::kMitadFin);
inline const QColor kPieInicio = ToQColor(ui::colores::kPieInicio);
inline const QColor kPieMedio = ToQColor(ui::colores::kPieMedio);
inline const QColor kPieFin = ToQColor(ui::colores::kPieFin);
// The inactive caption text colour of the Windows desktop the dialogs were
// drawn on; Qt has no such role, so it is fixed here.
inline const QColor kTextoTituloInactivo(0xD8, 0xE4, 0xF8);
}  // namespace colores

}  // namespace velmora
