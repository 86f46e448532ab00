#include "run/run_frame.h"

#include <string>

#include "formats/files/file_bytes.h"

namespace velmora {

bool ChooseExistingDocument(RunState& state, Dialogs& dialogs, std::string_view missing,
                            const std::vector<std::filesystem::path>& needed) {
  auto chosen = dialogs.ChooseXmlFile();
  if (!chosen) return false;
  state.documentPath = *chosen;
  // A path where nothing is gets the run's own message; something there that
  // is no file (a folder, a pipe, a device, a link that loops) is named with
  // what it is, since "does not exist" would send the user looking for it.
  std::string message;
  std::vector<std::filesystem::path> files{state.documentPath};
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
  if (message.empty()) return true;
  dialogs.Inform(message);
  if (state.runMode == 2) {
    state.resultCode = -1;
    dialogs.CloseMainWindow();
  }
  return false;
}

Hourglass::Hourglass(Dialogs& dialogs) : dialogs_(dialogs) {
  dialogs_.SetHourglass(true);
}

Hourglass::~Hourglass() {
  try {
    Off();
  } catch (...) {
  }
}

void Hourglass::Off() {
  if (on_) dialogs_.SetHourglass(false);
  on_ = false;
}

void FinishRun(RunState& state, Dialogs& dialogs) {
  state.resultCode = 1;
  dialogs.Inform("Proceso finalizado", &state.report);
  state.buttonsEnabled = false;
  if (state.runMode == 2) dialogs.CloseMainWindow();
}

}  // namespace velmora
