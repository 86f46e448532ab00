/*
 * Drives an undo from a window. WhatUndoWouldPutBack decides whether there is anything to undo, a
 * confirmation box defaulting to No asks, UndoLast runs under the hourglass, and one message box
 * reports what came back or the error. Each path returns its own UndoOutcome.
 */
#include "app/undo_last.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "formats/error.h"
#include "run/undo_words.h"

namespace velmora {
namespace {

// The hourglass while the tables are put back, also when it fails.
class WaitCursor {
 public:
  // The destructor also runs when UndoLast throws, so the cursor is restored before the error box
  // appears; copying is deleted so a restore can never run twice.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

void Tell(QWidget* owner, const std::string& text, bool error = false) {
  NewUndoMessage(text, owner, error)->exec();
}

}  // namespace

std::unique_ptr<QMessageBox> NewUndoMessage(const std::string& utf8, QWidget* owner, bool error) {
  QString text = FromUtf8(utf8);
  // Normalizes line ends and drops trailing newlines, so "Hecho\r\n\r\n" shows as "Hecho", with no
  // blank tail in the box.
  text.replace("\r\n", "\n");
  while (text.endsWith('\n')) text.chop(1);
  return std::make_unique<QMessageBox>(error ? QMessageBox::Critical : QMessageBox::Information,
                                       kApplicationTitle, text, QMessageBox::Ok, owner);
}

UndoOutcome UndoLastConversion(QWidget* owner, const std::filesystem::path& xtemp) {
  const std::optional<UndoSummary> ultima = WhatUndoWouldPutBack(xtemp);
  // Nothing to undo: says so and returns without asking.
  if (!ultima) {
    Tell(owner, UndoneText(std::nullopt, "", xtemp));
    return UndoOutcome::Nothing;
  }
  {
    // The box lives in its own scope and is destroyed before the undo starts.
    const std::unique_ptr<QMessageBox> box =
        NewConfirmationBox(UndoQuestion(*ultima), owner, /*defaultYes=*/false);
    box->exec();
    // Escape and the close box answer neither: nothing is undone.
    QAbstractButton* clicked = box->clickedButton();
    // Only a button with the Yes role goes on.
    if (clicked == nullptr || box->buttonRole(clicked) != QMessageBox::YesRole) {
      return UndoOutcome::Declined;
    }
  }
  std::string aviso;
  std::optional<UndoSummary> hecho;
  try {
    // Scoped to the try block, so the hourglass is gone before either catch shows its message.
    const WaitCursor hourglass;
    hecho = UndoLast(xtemp, &aviso);
  } catch (const Error& e) {
    Tell(owner, e.what(), /*error=*/true);
    return UndoOutcome::Failed;
  } catch (const std::exception& e) {
    Tell(owner, std::string("Error inesperado: ") + e.what(), /*error=*/true);
    return UndoOutcome::Failed;
  }
  Tell(owner, UndoneText(hecho, aviso, xtemp));
  // UndoLast may still put nothing back after the earlier check; the message is shown either way,
  // and the outcome is Nothing.
  return hecho ? UndoOutcome::Undone : UndoOutcome::Nothing;
}

}  // namespace velmora
