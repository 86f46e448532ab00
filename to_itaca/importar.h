#pragma once
// The Tabulix to ITACA run: the solution read with the tables of the last
// export, written as a new ITACA document beside the source.
#include "run/dialogs.h"
#include "run/run_request.h"

namespace velmora {

RunOutcome ConvertToItaca(const RunRequest& request, Dialogs& dialogs);

// The same, filling `outcome` as the run settles things (the document, the
// chooser's template and hours, the school year), so that a caller sees them
// also when the run stops on an error.
void ConvertToItaca(const RunRequest& request, Dialogs& dialogs, RunOutcome& outcome);

}  // namespace velmora
