// The outcome Tabulix reads: Transformado in [Transformadores] of
// "Tabulix.ini", the rest of the file as it was.
#include "ui/tabulix_ini.h"

#include <gtest/gtest.h>

#include "tests/support/carpeta_temporal.h"
#include "tests/support/file_contents.h"
#include "tests/support/tabulix_ini.h"

namespace velmora::ui {
namespace {

TEST(TabulixIni, TheResultCodeGoesToTransformadoAndNothingElseChanges) {
  testing::CarpetaTemporal dir;
  const auto ini = dir / "Tabulix.ini";
  for (const int code : {0, 1, -1}) {
    testing::WriteWholeFile(ini, testing::kIniTabulix);
    WriteResultCode(ini, code);
    EXPECT_EQ(testing::ReadWholeFile(ini), testing::IniTabulixCon(std::to_string(code)));
  }
}

}  // namespace
}  // namespace velmora::ui
