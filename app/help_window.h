#pragma once
// The help window: the manual's HTML pages (the folder "ayuda" beside the
// program) in a browser of their own, with the contents, back and forward.
// It belongs to the window from which help was asked, so it stays usable
// while that window is a modal dialog, and closes with it.
#include <QSize>
#include <QWidget>

class QTextBrowser;

namespace velmora {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows `page` (a file of the pages' folder) in the help window of
  // `owner`, made on first use.
  static HelpWindow* Open(QWidget* owner, const QString& folder, const QString& page);

  QTextBrowser* Browser() const { return browser_; }

  // The size it opens at when the screen has room for it.
  static constexpr QSize kSize{720, 560};

 private:
  HelpWindow(QWidget* owner, const QString& folder);
  void Show(const QString& page);
  void PlaceOnScreen();

  QString folder_;
  QTextBrowser* browser_;
};

}  // namespace velmora
