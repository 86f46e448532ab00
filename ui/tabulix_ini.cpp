/*
 * Works out where Tabulix.ini lives, in the folder VELMORA_INI_DIR names or else the program's
 * folder, and writes the result code there as decimal text.
 */
#include "ui/tabulix_ini.h"

#include <string>

#include "formats/files/platform.h"
#include "formats/ini/settings_file.h"

namespace velmora::ui {

std::filesystem::path TabulixIniPath() {
  const std::filesystem::path folder =
      platform::EnvironmentPath("VELMORA_INI_DIR").value_or(platform::ProgramFolder());
  return folder / "Tabulix.ini";
}

void WriteResultCode(const std::filesystem::path& ini, int resultCode) {
  WriteSettingsValue(ini, "Transformadores", "Transformado", std::to_string(resultCode));
}

}  // namespace velmora::ui
