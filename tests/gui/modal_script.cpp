/*
 * Answers the modal windows a GUI test opens, in the order the test expects them. A timer polls
 * every kTickMs for the active modal widget. Each new one is recorded, watched for hiding and
 * passed to Handle. Message boxes titled "Confirmación" take the queued confirmations first; any
 * other modal takes the next Step added with Then. A Step returns empty text on success or an
 * error, and errors are collected while the offending window is closed so the test goes on. The
 * script must exist before the code under test opens its first modal.
 */
#include "modal_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "app/report_dialog.h"

namespace velmora::gui {
namespace {

constexpr int kTickMs = 10;
constexpr int kStuckTicks = 3000;  // 30 seconds with the same window unanswered

// Cancels a window the way a user would: the message box's escape button if it has one, otherwise
// the dialog's reject, and close as a last resort.
void CloseModal(QWidget* modal) {
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    if (QAbstractButton* escape = box->escapeButton()) {
      escape->click();
      return;
    }
  }
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
    return;
  }
  modal->close();
}

}  // namespace

// Polling starts at construction and runs whenever an event loop turns, including the loop inside
// a modal's exec.
ModalScript::ModalScript() {
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &ModalScript::Poll);
  timer_.start();
}

ModalScript::~ModalScript() = default;

// Steps are used first in, first out, and the returned reference lets calls be chained.
ModalScript& ModalScript::Then(const QString& what, Step step) {
  steps_.push_back({what, std::move(step)});
  return *this;
}

QStringList ModalScript::Pending() const {
  QStringList pending;
  for (const Entry& e : steps_) pending << e.what;
  return pending;
}

// Empty only when no step failed and Done() holds; otherwise the errors, then a line naming the
// steps not yet used.
QString ModalScript::Problems() const {
  QStringList all = errors_;
  if (!Done()) all << "pendiente: " + Pending().join(", ");
  return all.join('\n');
}

// Once a widget hides it is forgotten, along with any that were deleted, so the same dialog shown
// again counts as a new window. Returning false lets the hide go on.
bool ModalScript::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide) {
    handled_.removeIf([watched](const QPointer<QWidget>& w) { return w.isNull() || w == watched; });
    watched->removeEventFilter(this);
  }
  return false;
}

void ModalScript::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  // A window still shown after being handled is not handled again; it only adds to the stuck
  // count.
  if (handled_.contains(modal)) {
    // Still open after its step: a step may leave it open on purpose, but
    // not for ever.
    if (++stuckTicks_ > kStuckTicks) {
      // The count restarts after each failure, so a window that stays stuck is reported once every
      // 30 seconds rather than on every tick.
      Fail("ventana sin responder: " + Describe(modal), modal);
      stuckTicks_ = 0;
    }
    return;
  }
  stuckTicks_ = 0;
  handled_ << modal;
  // The filter goes on before Handle, because the step may hide the window at once.
  modal->installEventFilter(this);
  seen_ << Describe(modal);
  Handle(modal);
}

void ModalScript::Handle(QWidget* modal) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  // Confirmations do not use up steps. Each one records the question and whether a wait cursor was
  // showing, and an empty answer presses Escape.
  if (box != nullptr && box->windowTitle() == QString::fromUtf8("Confirmación") &&
      !confirmations.isEmpty()) {
    const QString answer = confirmations.takeFirst();
    questions << box->text();
    hourglassAtQuestions << (QApplication::overrideCursor() != nullptr &&
                             QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    if (answer.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Escape);
      return;
    }
    if (QAbstractButton* button = FindButton(box, answer)) {
      button->click();
    } else {
      Fail("sin botón " + answer + ": " + Describe(modal), modal);
    }
    return;
  }
  if (steps_.empty()) {
    Fail("ventana inesperada: " + Describe(modal), modal);
    return;
  }
  // The step is taken off the queue before it runs, so a modal it opens in turn gets the next step
  // and not this one.
  Entry entry = std::move(steps_.front());
  steps_.pop_front();
  const QString error = entry.step(modal);
  if (!error.isEmpty()) Fail(entry.what + ": " + error, modal);
}

// Closing the window lets its exec return, so one failure does not leave the test blocked.
void ModalScript::Fail(const QString& error, QWidget* modal) {
  errors_ << error;
  if (modal != nullptr && modal->isVisible()) CloseModal(modal);
}

QString Describe(const QWidget* modal) {
  // Class name and title, plus the message text for message boxes, so errors say which window was
  // meant.
  QString text = QString("%1 «%2»").arg(modal->metaObject()->className(), modal->windowTitle());
  if (auto* box = qobject_cast<const QMessageBox*>(modal)) text += " «" + box->text() + "»";
  return text;
}

QAbstractButton* FindButton(QWidget* window, const QString& text) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    // The text must match exactly, mnemonic '&' included, and hidden buttons are passed over.
    if (button->text() == text && button->isVisible()) return button;
  }
  return nullptr;
}

ModalScript::Step AnswerMessage(const QString& title, const QString& contains,
                                const QString& button, QString* text) {
  // The captured pointers must outlive the step. The text is stored before any check, so the
  // caller sees it even when the check fails.
  return [=](QWidget* modal) -> QString {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) return "se esperaba un mensaje, no " + Describe(modal);
    if (text != nullptr) *text = box->text();
    if (box->windowTitle() != title) return "título " + box->windowTitle();
    if (!box->text().contains(contains)) return "texto " + box->text();
    QAbstractButton* b = FindButton(box, button);
    if (b == nullptr) return "sin botón " + button;
    b->click();
    return {};
  };
}

ModalScript::Step AnswerReport(QString* summary, QString* report) {
  return [=](QWidget* modal) -> QString {
    auto* dialog = qobject_cast<ReportDialog*>(modal);
    if (dialog == nullptr) return "se esperaba el informe final, no " + Describe(modal);
    if (summary != nullptr) *summary = dialog->Summary();
    if (report != nullptr) *report = dialog->ReportText();
    if (dialog->windowTitle() != "Velmora") return "título " + dialog->windowTitle();
    if (dialog->Message() != "Proceso finalizado") return "mensaje " + dialog->Message();
    // The button's text includes its mnemonic, as FindButton compares texts exactly.
    QAbstractButton* ok = FindButton(dialog, "&Aceptar");
    if (ok == nullptr) return "sin botón Aceptar";
    ok->click();
    return {};
  };
}

ModalScript::Step AnswerFile(const QString& file) {
  return [=](QWidget* modal) -> QString {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) return "se esperaba el diálogo de archivo, no " + Describe(modal);
    // An empty file name cancels the dialog, as a user who dismisses it would.
    if (file.isEmpty()) {
      dialog->reject();
      return {};
    }
    dialog->selectFile(file);
    // selectFile leaves the name box alone while it has the focus: type the
    // path there, as a user would.
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(file);
    static_cast<QDialog*>(dialog)->accept();  // as the open button does
    return {};
  };
}

ModalScript::Step OnDialog(const QString& objectName, std::function<QString(QWidget*)> action) {
  return [=](QWidget* modal) -> QString {
    // Windows are matched by objectName, and `action` runs only on the expected one.
    if (modal->objectName() != objectName) {
      return "se esperaba " + objectName + ", no " + Describe(modal);
    }
    return action(modal);
  };
}

}  // namespace velmora::gui
