/*
 * Keeps a help number as a widget property and finds the number that applies to a widget by
 * walking up its parents to its window. ShowHelp picks between the HTML pages, shown in
 * HelpWindow, and "ITACA.chm", opened by the replaceable viewer or the system's. InstallHelpKey
 * binds F1 in a window to that search for the focused widget. The viewer lives in a function-local
 * static that stays empty until SetHelpViewer fills it.
 */
#include "app/help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QShortcut>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include "app/application.h"
#include "app/help_window.h"
#include "app/program_files.h"
#include "app/qt_text.h"
#include "ayuda/temas_ayuda.h"
#include "ui/help_file.h"

namespace velmora {
namespace {

constexpr const char* kHelpContextProperty = "helpContext";

QString PageOf(int context) {
  const std::string_view page = HelpPageOf(context);
  // The size is passed explicitly because a string_view need not end in a null character.
  return QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size()));
}

bool SystemViewer(const QString& file, int context) {
#ifdef Q_OS_WIN
  // The HTML Help viewer opens the topic's page, from the list that also
  // makes the file's own context map.
  return QProcess::startDetached("hh.exe",
                                 {QDir::toNativeSeparators(file) + "::/" + PageOf(context)});
#else
  (void)context;  // the viewers of other systems open the file at its start
  // The result tells only whether the viewer could be started, not whether the topic was shown.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
#endif
}

HelpViewer& Viewer() {
  static HelpViewer viewer;
  return viewer;
}

QString Shown(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

}  // namespace

void SetHelpContext(QWidget* widget, int context) {
  widget->setProperty(kHelpContextProperty, context);
}

int HelpContextOf(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QVariant value = w->property(kHelpContextProperty);
    // A number of 0 counts as none, so a widget set to 0 defers to its parent.
    if (value.isValid() && value.toInt() != 0) return value.toInt();
    // The walk stops at the window, so a dialog never takes the number of the window that owns it.
    if (w->isWindow()) break;
  }
  return kHelpContents;
}

void ShowHelp(QWidget* parent, int context) {
  const QString file = HelpFilePath();
  const QString pages = HelpPagesFolder();
  const bool hasFile = QFileInfo(file).isFile();
  // The check is for this topic's own page, so a topic whose page is missing falls back to
  // "ITACA.chm".
  const bool hasPages = QFileInfo(QDir(pages).filePath(PageOf(context))).isFile();
#ifdef Q_OS_WIN
  // Windows has a viewer for "ITACA.chm"; the pages are the second choice.
  const bool pagesFirst = !hasFile;
#else
  // CHM viewers are rarely installed elsewhere: the pages come first.
  const bool pagesFirst = hasPages;
#endif
  if (hasPages && pagesFirst) {
    HelpWindow::Open(parent, pages, PageOf(context));
    return;
  }
  if (!hasFile) {
    QMessageBox::warning(parent, kApplicationTitle,
                         QString("No se encuentra la ayuda: ni el archivo «ITACA.chm» ni sus "
                                 "páginas.\nSe ha buscado en:\n%1\n%2")
                             .arg(Shown(file), Shown(pages)));
    return;
  }
  const HelpViewer& viewer = Viewer();
  // An empty std::function tests false, which brings back the system's viewer.
  const bool opened = viewer ? viewer(file, context) : SystemViewer(file, context);
  if (!opened) {
    QMessageBox::warning(parent, kApplicationTitle,
                         FromUtf8(ui::MensajeAyudaNoAbierta(Shown(file).toStdString())));
  }
}

void InstallHelpKey(QWidget* window, int windowTopic) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
  // F1 acts only while this window is the active one.
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, window, [window, windowTopic] {
    const QWidget* focused = window->focusWidget();
    if (focused == nullptr) focused = window;
    // The focused widget's own number, 0 when it has none, lets TopicInWindow tell an own topic
    // from an inherited one.
    const int own = focused->property(kHelpContextProperty).toInt();
    ShowHelp(window, TopicInWindow(own, HelpContextOf(focused), windowTopic));
  });
}

void SetHelpViewer(HelpViewer viewer) {
  Viewer() = std::move(viewer);
}

}  // namespace velmora
