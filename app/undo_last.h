#pragma once
// Undoing the last conversion from a window, as both undo buttons do it (the
// final report's "Deshacer esta conversión" and the main window's
// "Deshacer…"): the question naming what will be put back (No by default),
// the undo under the hourglass, then a message saying what came back, or the
// error.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tabulix/undo.h"

class QMessageBox;
class QWidget;

namespace velmora {

enum class UndoOutcome {
  Declined,  // the question was answered No or closed: nothing changed
  Nothing,   // there was nothing (more) to undo
  Undone,    // the last conversion was put back
  Failed,    // the undo stopped with an error, shown: nothing changed
};

// The message that tells what an undo did (`text`, UTF-8), or its error.
std::unique_ptr<QMessageBox> NewUndoMessage(const std::string& text, QWidget* owner,
                                            bool error = false);

// Asks, undoes the last conversion in `xtemp` and says what it did, in
// message boxes owned by `owner`.
UndoOutcome UndoLastConversion(QWidget* owner, const std::filesystem::path& xtemp);

}  // namespace velmora
