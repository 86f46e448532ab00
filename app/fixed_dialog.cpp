/*
 * Gives the small dialogs their common frame and panel. SetUpFixedDialog sets the name, a title
 * bar with only the close box, the font, the fixed size and topic IDH_VENTANAS. MakeDialogPanel
 * adds the gradient panel and copies the dialog's title into the panel's accessible name, so the
 * title must be set first.
 */
#include "app/fixed_dialog.h"

#include "app/help.h"
#include "app/look.h"

namespace velmora {

void SetUpFixedDialog(QDialog* dialog, const char* name, const QString& title, QSize size) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  dialog->setFont(FontMsSansSerif(11));
  dialog->setFixedSize(size);
  SetHelpContext(dialog, IDH_VENTANAS);
}

GradientPanel* MakeDialogPanel(QWidget* dialog, const QRect& geometry) {
  auto* panel =
      new GradientPanel(colors::kSkyBlue, colors::kWhite, colors::kInactiveTitleText, dialog);
  panel->setObjectName("Draw3D4");
  panel->setAccessibleName(dialog->windowTitle());  // the panel has no title of its own
  panel->setGeometry(geometry);
  SetHelpContext(panel, IDH_PANELES_Y_BOTONES);
  return panel;
}

}  // namespace velmora
