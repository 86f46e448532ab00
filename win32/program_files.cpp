/*
 * Builds the manual's path from the program's folder and the help file's name.
 */
#include "win32/program_files.h"

#include "formats/files/platform.h"
#include "ui/help_file.h"

namespace velmora::win {

std::filesystem::path HelpFilePath() {
  return platform::ProgramFolder() / ui::HelpFileName();
}

}  // namespace velmora::win
