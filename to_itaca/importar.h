#pragma once
// The Tabulix to ITACA run (the click on BImportar).
#include "run/dialogs.h"
#include "run/run_state.h"

namespace velmora {

void BImportarClick(RunState& state, Dialogs& dialogs);

}  // namespace velmora
