#include "win32/program_files.h"

#include "formats/files/platform.h"

namespace velmora::win {

std::filesystem::path HelpFilePath() {
  return platform::ProgramFolder() / L"ITACA.chm";
}

}  // namespace velmora::win
