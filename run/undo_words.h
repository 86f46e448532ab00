#pragma once
// Undo in the desktop programs' words: what the last conversion was, as the
// question before undoing it and the undo button's tooltip name it, and what
// an undo put back. Texts are UTF-8; lines end in "\n".
#include <filesystem>
#include <optional>
#include <string>

#include "tabulix/undo.h"

namespace velmora {

// What an undo in `xtemp` would put back now, for the undo buttons: nothing
// when there is nothing to undo or the record cannot be read (the undo
// itself then says what is wrong, if asked).
std::optional<UndoSummary> WhatUndoWouldPutBack(const std::filesystem::path& xtemp);

// "la exportación a Tabulix de «centro.xml» del 13/12/2026 10:42", or "la
// importación a ITACA en «ResultadoTabulixcentro.xml» del …": the run's own
// description with each file named by its name alone, and the local date and
// time it went through, to the minute.
std::string UndoPhrase(const UndoSummary& conversion);

// "¿Deshacer la exportación a Tabulix de «centro.xml» del 13/12/2026 10:42?"
std::string UndoQuestion(const UndoSummary& conversion);

// "Deshace la exportación a Tabulix de «centro.xml» del 13/12/2026 10:42"
std::string UndoTooltip(const UndoSummary& conversion);

// What UndoLast did in `xtemp`: its notice (`aviso`) first, then the
// conversion undone, the tables put back by what they hold, and the result
// document put back or removed; or that there was nothing (more) to undo.
std::string UndoneText(const std::optional<UndoSummary>& undone, const std::string& aviso,
                       const std::filesystem::path& xtemp);

}  // namespace velmora
