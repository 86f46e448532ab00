// The outcome Tabulix reads: Transformado in [Transformadores] of
// "Tabulix.ini", the rest of the file as it was.
#include "ui/tabulix_ini.h"

#include <gtest/gtest.h>

#include "tests/support/file_contents.h"
#include "tests/support/tabulix_ini.h"
#include "tests/support/temp_folder.h"

namespace velmora::ui {
namespace {

TEST(TabulixIni, TheResultCodeGoesToTransformadoAndNothingElseChanges) {
  testing::TempFolder dir;
  const auto ini = dir / "Tabulix.ini";
  for (const int code : {0, 1, -1}) {
    testing::WriteWholeFile(ini, testing::kTabulixIni);
    WriteResultCode(ini, code);
    EXPECT_EQ(testing::ReadWholeFile(ini), testing::TabulixIniWith(std::to_string(code)));
  }
}

}  // namespace
}  // namespace velmora::ui
