#include "run/run_frame.h"

#include <string>
#include <system_error>

namespace velmora {

namespace {

bool IsExistingFile(const std::filesystem::path& file) {
  std::error_code ec;
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

}  // namespace

bool ChooseExistingDocument(RunState& state, Dialogs& dialogs, std::string_view missing,
                            const std::vector<std::filesystem::path>& needed) {
  auto chosen = dialogs.ChooseXmlFile();
  if (!chosen) return false;
  state.documentPath = *chosen;
  bool found = IsExistingFile(state.documentPath);
  for (const auto& file : needed) found = found && IsExistingFile(file);
  if (found) return true;
  dialogs.Inform(std::string(missing));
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
