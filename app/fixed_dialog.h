#pragma once
// What the program's small fixed dialogs share: their frame and the
// sky-blue panel behind their controls.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "app/gradient_panel.h"

namespace velmora {

// A title bar with the close box only, MS Sans Serif, a fixed size at a fixed
// place, and the help of topic 1.
void SetUpFixedDialog(QDialog* dialog, const char* name, const QString& title, QSize size,
                      QPoint place);

// The sky-blue gradient panel (object name "Draw3D4", help topic 3).
GradientPanel* MakeDialogPanel(QWidget* dialog, const QRect& geometry);

}  // namespace velmora
