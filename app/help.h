#pragma once
// Help: the manual beside the program, as "ITACA.chm" and as the HTML pages
// of the folder "ayuda". Each component may carry a help context number; F1
// opens the topic of the focused component (or of the nearest parent that
// has one).
#include <QString>
#include <functional>

#include "ayuda/temas_ayuda.h"  // the topics' numbers (IDH_...)

class QWidget;

namespace velmora {

// Context 0 asks for the help file's contents.
inline constexpr int kHelpContents = 0;
// The final report's page.
inline constexpr int kHelpReport = IDH_INFORME;

void SetHelpContext(QWidget* widget, int context);
// The widget's own number, else its nearest parent's, else 0.
int HelpContextOf(const QWidget* widget);

// Opens the manual at a topic: the pages in the help window of `parent`
// (on Windows only when "ITACA.chm" is missing), else "ITACA.chm" in the
// system's viewer. A manual found in neither form, or a viewer that cannot
// be started, is told in a message box owned by `parent`.
void ShowHelp(QWidget* parent, int context);

// F1 anywhere in `window` opens the topic of the focused component. In a
// window with a page of its own (`windowTopic`, an IDH_ number of
// ayuda/temas_ayuda.h), a component without a topic of its own, or with the
// window's (context 1), opens the window's page (TopicInWindow).
void InstallHelpKey(QWidget* window, int windowTopic = kHelpContents);

// What opens "ITACA.chm"; returns false when it could not. Tests replace it;
// an empty function brings back the system's viewer.
using HelpViewer = std::function<bool(const QString& file, int context)>;
void SetHelpViewer(HelpViewer viewer);

}  // namespace velmora
