// The table engine leaves a table it did not change as the very same file:
// the inode shows it was not replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "formats/dbf/dbf_table.h"
#include "tests/formats/dbf/dbf_test_util.h"

namespace velmora {
namespace {

using velmora::testing::CreateTextTable;
using velmora::testing::DbfTempFolder;

TEST(DbfTable, UnchangedTableIsNotWrittenBack) {
  DbfTempFolder dir;
  const auto file = dir / "ASIGT.DBF";
  CreateTextTable(file, {"CASIG", FieldKind::Text, 10}, {"A"});
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  {
    Table t(file, OpenMode::Exclusive);
    t.Edit();
    t.SetString("CASIG", "A");  // same bytes
    t.Post();
    (void)t.Locate("CASIG", "A");
    t.Close();
    t.Close();  // closing twice does nothing
    EXPECT_FALSE(t.IsOpen());
  }
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
}

}  // namespace
}  // namespace velmora
