#pragma once
// Undoing the last conversion that went through: the tables it replaced come
// back byte for byte from the undo record it kept, and so does the result
// document it replaced (the one it wrote goes when there was none before).
// The record goes with it, so a second undo finds nothing to undo. The undo
// takes the folder's run lock, and is itself journaled: one that is killed is
// finished by the next run or undo.
//
// For a program's undo button: LastConversion says what would be undone
// (description and time) without changing anything; UndoLast does it.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct UndoSummary {
  std::string descripcion;                         // what the run was (UTF-8)
  std::time_t fecha = 0;                           // when it ended
  std::vector<std::string> tablas;                 // the tables put back as they were
  std::optional<std::filesystem::path> resultado;  // the result document undone
  bool resultadoAnterior = false;                  // it was put back (false: it was removed)
};

// What an undo would put back now; nothing when there is nothing to undo.
// Reads only, without the run lock.
std::optional<UndoSummary> LastConversion(const std::filesystem::path& xtemp);

// Undoes the last run that went through and says what it was; nothing when
// there is nothing to undo. Before that it mends what a killed run or undo
// left, and `aviso` (when given) receives the notice of it; a killed run that
// was put back as before it is all the undo there is, and nothing more is
// undone. Errors (a missing folder, one that cannot be written, another run
// working in it, a table in use by another program) are raised with nothing
// changed.
std::optional<UndoSummary> UndoLast(const std::filesystem::path& xtemp,
                                    std::string* aviso = nullptr);

}  // namespace velmora
