#pragma once
// What the program's small fixed dialogs share: their frame and the
// sky-blue panel behind their controls.
#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

#include "app/gradient_panel.h"

namespace velmora {

// A title bar with the close box only, MS Sans Serif, a fixed size, and the
// help of topic 1. It opens centred on its owner, the main window (on the
// screen without one), inside the screen.
void SetUpFixedDialog(QDialog* dialog, const char* name, const QString& title, QSize size);

// The sky-blue gradient panel (object name "Draw3D4", help topic 3).
GradientPanel* MakeDialogPanel(QWidget* dialog, const QRect& geometry);

}  // namespace velmora
