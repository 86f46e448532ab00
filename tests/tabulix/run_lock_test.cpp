// One run at a time in a working folder, on every system: a second holder
// stops at once and names the folder; the lock file goes with the last holder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "formats/error.h"
#include "tabulix/run_lock.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

TEST(RunLock, ASecondRunStopsAndTheFolderIsFreeAfterwards) {
  TempFolder carpeta;
  std::optional<RunLock> primera(std::in_place, carpeta.Path());
  EXPECT_TRUE(fs::exists(carpeta.Path() / kLockFile));
  try {
    RunLock segunda(carpeta.Path());
    ADD_FAILURE() << "dos conversiones a la vez en una carpeta";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Otra conversión de Velmora está trabajando en la "
                                               "carpeta «" +
                                               carpeta.Path().string() + "»"));
  }
  primera.reset();
  { RunLock otra(carpeta.Path()); }
  EXPECT_TRUE(fs::is_empty(carpeta.Path()));
}

}  // namespace
}  // namespace velmora::testing
