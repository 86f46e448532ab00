#pragma once
// Before the Tabulix to ITACA run writes anything: the pieces of the round
// trip belong together. The tables were written for the chosen template and
// from this school's document, and SOLUC was solved after they were written.
#include <filesystem>
#include <optional>
#include <string>

#include "run/dialogs.h"
#include "run/run_data.h"
#include "tabulix/velmora_table.h"

namespace velmora {

// What the working folder says of the export its tables came from, read once
// by the run, after it has taken the folder, and handed to the steps.
struct EarlierExport {
  std::optional<LastExport> ultima;      // VELMORA; nothing when the tables lack it
  std::optional<std::string> plantilla;  // the template the tables were written for
};

EarlierExport ReadEarlierExport(const std::filesystem::path& xtemp);

// Throws an Error that says which piece does not belong; a document whose
// bytes changed since the export is only noted in the report, and so is a
// hash kept by an earlier version, which cannot be compared, and damaged
// notes of the codes cut, which the run does not use. An older
// SOLUC is asked about (default No); any answer but Yes stops the run.
// `codigoCentro` and `huella` are the document's, as the run read it.
void CheckRoundTrip(const RunData& state, const EarlierExport& anterior,
                    const std::string& codigoCentro, const std::string& huella, Dialogs& dialogs,
                    Report& report);

}  // namespace velmora
