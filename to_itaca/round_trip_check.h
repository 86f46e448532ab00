#pragma once
// Before the Tabulix to ITACA run writes anything: the pieces of the round
// trip belong together. The tables were written for the chosen template and
// from this school's document, and SOLUC was solved after they were written.
#include <string>

#include "run/dialogs.h"
#include "run/run_state.h"

namespace velmora {

// Throws an Error that says which piece does not belong; a document whose
// bytes changed since the export is only noted in the report, and so is a
// hash kept by an earlier version, which cannot be compared. An older
// SOLUC is asked about (default No); any answer but Yes stops the run.
// `codigoCentro` and `huella` are the document's, as the run read it.
void ComprobarExportacion(const RunState& state, const std::string& codigoCentro,
                          const std::string& huella, Dialogs& dialogs, Report& report);

}  // namespace velmora
