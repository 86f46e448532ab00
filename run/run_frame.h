#pragma once
// What both runs do around their work: the document's choice, the hourglass
// while the tables are worked on, the result code and the closing.
#include <filesystem>
#include <string_view>
#include <vector>

#include "run/dialogs.h"
#include "run/run_state.h"

namespace velmora {

// Shows the open dialog; a file chosen there becomes the run's document. A
// cancelled dialog ends the run quietly: the last run's document is not taken
// again behind the user's back. When the document or one of `needed` is not
// there, tells the user `missing`; when one is there but is no file that can
// be read (a folder, a pipe...), tells what it is. Either way, in run mode 2
// it sets the result code -1 and closes the main window; the run then stops.
bool ChooseExistingDocument(RunState& state, Dialogs& dialogs, std::string_view missing,
                            const std::vector<std::filesystem::path>& needed = {});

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

// A finished run: result code 1, "Proceso finalizado" with the report, the
// run buttons off, and in run mode 2 the main window closed.
void FinishRun(RunState& state, Dialogs& dialogs);

}  // namespace velmora
