/*
 * Frames both runs. StartRun empties the outcome and builds the run's data from the request.
 * TakeDocument fixes the document and checks it before any work, and Hourglass covers the table
 * work. FinishRun settles the choices, shows the report and moves it into the outcome. Settle
 * copies the document, template, shift, hours and language into the outcome; StartRun calls it at
 * once and FinishRun again at the end.
 */
#include "run/run_frame.h"

#include <string>

#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "tabulix/run_lock.h"

namespace velmora {

std::optional<RunEnd> TakeDocument(RunData& run, const RunRequest& request, Dialogs& dialogs,
                                   std::string_view missing,
                                   const std::vector<std::filesystem::path>& needed) {
  std::optional<std::filesystem::path> chosen = request.document;
  if (!chosen) chosen = dialogs.ChooseXmlFile();
  if (!chosen) return RunEnd::Cancelled;
  run.document = *chosen;
  // A path where nothing is gets the run's own message; something there that
  // is no file (a folder, a pipe, a device, a link that loops) is named with
  // what it is, since "does not exist" would send the user looking for it.
  std::string message;
  // The document is checked first, then each needed path in order. A missing one stops the loop at
  // once and wins over an unreadable one found before it, while only the first unreadable file's
  // message is kept.
  std::vector<std::filesystem::path> files{run.document};
  files.insert(files.end(), needed.begin(), needed.end());
  for (const auto& file : files) {
    std::string why;
    const FileState found = InspectFile(file, why);
    if (found == FileState::Missing) {
      message = missing;
      break;
    }
    if (found == FileState::Unreadable && message.empty())
      message = "No se puede leer «" + PathText(file) + "»: " + why + ".";
  }
  if (message.empty()) return std::nullopt;
  dialogs.Inform(message);
  return RunEnd::InputMissing;
}

RunData StartRun(const RunRequest& request, RunOutcome& outcome) {
  outcome = RunOutcome{};
  RunData run(request);
  Settle(run, outcome);
  return run;
}

RunOutcome OutcomeOf(Conversion convert, const RunRequest& request, Dialogs& dialogs) {
  RunOutcome outcome;
  RunTellingMend(convert, request, dialogs, outcome);
  return outcome;
}

void RunTellingMend(Conversion convert, const RunRequest& request, Dialogs& dialogs,
                    RunOutcome& outcome) {
  try {
    convert(request, dialogs, outcome);
  } catch (const Error& e) {
    // Without a mend there is nothing to add, so the same Error goes on unchanged.
    if (outcome.reparacion.empty()) throw;
    throw Error(WithMendNotice(e.what(), outcome.reparacion));
  }
}

void Settle(const RunData& run, RunOutcome& outcome) {
  outcome.document = run.document;
  outcome.plantilla = run.plantilla;
  outcome.turno = run.turno;
  outcome.horas = run.horas;
  outcome.idioma = run.idioma;
}

Hourglass::Hourglass(Dialogs& dialogs) : dialogs_(dialogs) {
  dialogs_.SetHourglass(true);
}

Hourglass::~Hourglass() {
  // Off may throw through the dialogs, and a destructor that lets an exception out calls
  // std::terminate.
  try {
    Off();
  } catch (...) {
  }
}

void Hourglass::Off() {
  if (on_) dialogs_.SetHourglass(false);
  on_ = false;
}

void FinishRun(RunData& run, Dialogs& dialogs, RunOutcome& outcome) {
  Settle(run, outcome);
  dialogs.Inform("Proceso finalizado", &run.report);
  outcome.report = std::move(run.report);
  outcome.end = RunEnd::Finished;
}

}  // namespace velmora
