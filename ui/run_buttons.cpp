#include "ui/run_buttons.h"

#include "run/run_frame.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"

namespace velmora {
namespace {

// What the run settled becomes the window's: a run that ends before the
// chooser hands them back the values it was given.
void Take(MainWindowState& state, const RunOutcome& outcome) {
  state.plantilla = outcome.plantilla;
  state.turno = outcome.turno;
  state.horas = outcome.horas;
  state.idioma = outcome.idioma;
  state.report = outcome.report;
}

RunOutcome Click(MainWindowState& state, DesktopDialogs& dialogs, Conversion convert) {
  RunRequest request;
  request.xtemp = state.xtemp;
  request.idioma = state.idioma;
  request.plantillaAnterior = state.plantilla;
  request.turnoAnterior = state.turno;
  request.horasAnteriores = state.horas;
  request.clock = state.clock;

  RunOutcome outcome;
  try {
    RunTellingMend(convert, request, dialogs, outcome);
  } catch (...) {
    // The run stops where it is; the result code and the buttons stay.
    Take(state, outcome);
    throw;
  }
  Take(state, outcome);
  switch (outcome.end) {
    case RunEnd::Finished:
      state.resultCode = 1;
      state.buttonsEnabled = false;
      if (state.runMode == 2) dialogs.CloseMainWindow();
      break;
    case RunEnd::InputMissing:
      if (state.runMode == 2) {
        state.resultCode = -1;
        dialogs.CloseMainWindow();
      }
      break;
    case RunEnd::Cancelled:
      break;
  }
  return outcome;
}

}  // namespace

RunOutcome BExportarClick(MainWindowState& state, DesktopDialogs& dialogs) {
  return Click(state, dialogs, &ConvertToTabulix);
}

RunOutcome BImportarClick(MainWindowState& state, DesktopDialogs& dialogs) {
  return Click(state, dialogs, &ConvertToItaca);
}

}  // namespace velmora
