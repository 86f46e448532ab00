#pragma once
// What a screen reader hears of the windows: each control named by what it
// does, a box by the label before it, a panel by its title, and each window
// read as a window.
#include <QString>

class QLabel;
class QWidget;

namespace velmora {

// `label` names `control` and takes the keyboard to it with its key ("&R").
void NameByLabel(QLabel* label, QWidget* control);

// A label's text as read: without the '&' that marks its key.
QString WithoutKeyMark(const QString& text);

// The windows (top-level widgets of the program) read as windows, and the
// gradient panels as panels, not as anonymous fillers. Installed once.
void InstallAccessibleRoles();

}  // namespace velmora
