// A table's files under any mix of capitals: what the table set, the
// deletion of a table and the run's journal all find through FilesOfTable.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "formats/files/atomic_write.h"
#include "formats/files/platform.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(FilesOfTable, EverySpellingOfTheDataAndTheIndexAndNothingElse) {
  TempFolder dir;
  // One spelling of each: on Windows two spellings are one file.
  for (const char* name : {"Proft.Dbf", "PROFT", "PROFTX.DBF", "PROFT.DBF.bak", "PROFT.MDX.DBF",
                           ".PROFT.DBF.velmora-x8Fk2a", "CURSOST.DBF"})
    WriteFileAtomically(dir / name, "x");
  fs::create_directory(dir / "proft.MDX");  // entries of any kind

  const platform::TableFiles files = platform::FilesOfTable(dir.Path(), "PROFT");
  EXPECT_EQ(files.data, std::vector<fs::path>{dir / "Proft.Dbf"});
  EXPECT_EQ(files.index, std::vector<fs::path>{dir / "proft.MDX"});
  EXPECT_EQ(files.All(), (std::vector<fs::path>{dir / "Proft.Dbf", dir / "proft.MDX"}));
  EXPECT_EQ(platform::FilesOfTable(dir.Path(), "proft").All(), files.All());

  EXPECT_TRUE(platform::FilesOfTable(dir / "missing", "PROFT").All().empty());
}

TEST(FilesOfTable, IsFileOfTableTakesTheSameNames) {
  for (const char* name : {"PROFT.DBF", "proft.dbf", "Proft.Mdx"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(platform::IsFileOfTable(name, "PROFT"));
    EXPECT_TRUE(platform::IsFileOfTable(name, "proft"));
  }
  for (const char* name :
       {"PROFT", "PROFT.DBF.bak", "PROFTX.DBF", "PROFT.MDX.DBF", "CURSOST.DBF"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(platform::IsFileOfTable(name, "PROFT"));
  }
}

}  // namespace
}  // namespace velmora
