/*
 * Shows the help pages in one browser window per owner, kept as a direct child of that owner. Open
 * reuses that child or replaces it when it shows another folder, then Show loads the page, places
 * the window on its first showing and brings it to the front. The buttons drive the browser's
 * history, and the title follows each page's document title. WA_DeleteOnClose deletes the window
 * on closing, so the next Open builds a new one.
 */
#include "app/help_window.h"

#include <algorithm>

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/accessible.h"
#include "ayuda/temas_ayuda.h"

namespace velmora {

HelpWindow* HelpWindow::Open(QWidget* owner, const QString& folder, const QString& page) {
  // Only the owner's own help window is found, not one belonging to a dialog under it.
  auto* window = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (window == nullptr || window->folder_ != folder) {
    // With no window this deletes nothing; a window of another folder is replaced by a new one.
    delete window;
    window = new HelpWindow(owner, folder);
  }
  window->Show(page);
  return window;
}

HelpWindow::HelpWindow(QWidget* owner, const QString& folder)
    : QWidget(owner, Qt::Window), folder_(folder) {
  setObjectName("Ayuda");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Ayuda de Velmora");
  InstallAccessibleRoles();

  auto* contents = new QPushButton("Í&ndice", this);
  contents->setObjectName("AyudaIndice");
  auto* back = new QPushButton("< A&trás", this);
  back->setObjectName("AyudaAtras");
  auto* forward = new QPushButton("A&delante >", this);
  forward->setObjectName("AyudaAdelante");
  back->setEnabled(false);
  forward->setEnabled(false);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("AyudaPaginas");
  browser_->setOpenExternalLinks(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);

  // Escape closes the help, as it closes a dialog.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  connect(contents, &QPushButton::clicked, this,
          [this] { Show(QString::fromUtf8(kHelpStartPage.data(), kHelpStartPage.size())); });
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  // The back and forward buttons are enabled only while the browser's history has a page in that
  // direction.
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? "Ayuda de Velmora" : "Ayuda de Velmora: " + title);
  });
}

void HelpWindow::Show(const QString& page) {
  browser_->setSource(QUrl::fromLocalFile(QDir(folder_).filePath(page)));
  // The window is placed only while hidden, so a visible window the user has moved keeps its
  // place.
  if (!isVisible()) PlaceOnScreen();
  show();
  raise();
  activateWindow();
}

void HelpWindow::PlaceOnScreen() {
  // Its size, but never more than most of the screen it opens on (at 150 %
  // on a small screen the size alone is taller than the screen), centred on
  // the window it belongs to, and whole on the screen.
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    resize(kSize);
    return;
  }
  const QRect area = screen->availableGeometry();
  // The frame and caption the window manager adds, as far as known before
  // the window is shown.
  const QSize frame = frameGeometry().size() - geometry().size();
  // For example, an available area of 853 × 450 with no frame yet gives at most 767 × 405, so the
  // window opens at 720 × 405.
  const QSize most(area.width() * 9 / 10 - frame.width(), area.height() * 9 / 10 - frame.height());
  resize(kSize.boundedTo(most));
  const QPoint centre =
      owner != nullptr && owner->isVisible() ? owner->frameGeometry().center() : area.center();
  QRect outer(QPoint(0, 0), size() + frame);
  outer.moveCenter(centre);
  // QRect's right() is left + width − 1, hence the +1, so the window's last column may reach the
  // area's edge.
  outer.moveLeft(std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width()));
  outer.moveTop(std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height()));
  move(outer.topLeft());
}

}  // namespace velmora
