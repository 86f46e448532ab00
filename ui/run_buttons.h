#pragma once
// The clicks on the main window's run buttons, in both desktop programs: a
// request made from the window, the run, and its outcome taken back into the
// window: the chooser's choice, the result code, the buttons, and in run
// mode 2 the window closed.
#include "run/run_request.h"
#include "ui/desktop_dialogs.h"
#include "ui/main_window_state.h"

namespace velmora {

// ITACA to Tabulix. Errors are velmora::Error, after the window has taken
// what the run settled before it stopped (the chooser's choice).
RunOutcome BExportarClick(MainWindowState& state, DesktopDialogs& dialogs);

// Tabulix to ITACA, likewise.
RunOutcome BImportarClick(MainWindowState& state, DesktopDialogs& dialogs);

}  // namespace velmora
