#pragma once
// What both runs do around their work: the document, the hourglass while
// the tables are worked on, the final message and the outcome.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "run/dialogs.h"
#include "run/run_data.h"
#include "run/run_request.h"

namespace velmora {

// The run's document: the request's, else the one chosen in the open dialog.
// A cancelled dialog ends the run quietly (RunEnd::Cancelled): the last run's
// document is not taken again behind the user's back. When the document or
// one of `needed` is not there, tells the user `missing`; when one is there
// but is no file that can be read (a folder, a pipe...), tells what it is;
// either way the run ends (RunEnd::InputMissing). Nothing when the run goes on.
std::optional<RunEnd> TakeDocument(RunData& run, const RunRequest& request, Dialogs& dialogs,
                                   std::string_view missing,
                                   const std::vector<std::filesystem::path>& needed = {});

// What the run has settled so far, into its outcome.
void Settle(const RunData& run, RunOutcome& outcome);

// A run's start: its outcome emptied, its data made from the request.
RunData StartRun(const RunRequest& request, RunOutcome& outcome);

// A run that fills its outcome as it goes, with the outcome as its value.
using Conversion = void (*)(const RunRequest&, Dialogs&, RunOutcome&);
RunOutcome OutcomeOf(Conversion convert, const RunRequest& request, Dialogs& dialogs);
// Runs `convert`; an Error it stops with after it mended the folder also
// says what the mend did.
void RunTellingMend(Conversion convert, const RunRequest& request, Dialogs& dialogs,
                    RunOutcome& outcome);

// The hourglass from construction until Off() or destruction, also when a
// step fails.
class Hourglass {
 public:
  explicit Hourglass(Dialogs& dialogs);
  ~Hourglass();
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
  void Off();

 private:
  Dialogs& dialogs_;
  bool on_ = true;
};

// A finished run: "Proceso finalizado" with the report, and the outcome.
void FinishRun(RunData& run, Dialogs& dialogs, RunOutcome& outcome);

}  // namespace velmora
