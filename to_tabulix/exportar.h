#pragma once
// The ITACA to Tabulix run: the document, the template, the checks that keep
// a failed run from touching any table, then the ten steps in their fixed
// order.
#include "run/dialogs.h"
#include "run/run_request.h"

namespace velmora {

// Runs the conversion. Errors are velmora::Error and leave every table as it
// was when they come from the checks made before the first table is touched.
RunOutcome ConvertToTabulix(const RunRequest& request, Dialogs& dialogs);

// The same, filling `outcome` as the run settles things (the document, the
// chooser's template, hours and language), so that a caller sees them also
// when the run stops on an error.
void ConvertToTabulix(const RunRequest& request, Dialogs& dialogs, RunOutcome& outcome);

}  // namespace velmora
