// The table engine against another program's flock locks on a table, the
// way a second POSIX process holds it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "tests/formats/dbf/dbf_test_util.h"

namespace velmora {
namespace {

using velmora::testing::CreateTextTable;
using velmora::testing::DbfTempFolder;

TEST(DbfTableErrors, LockedByAnotherProgram) {
  DbfTempFolder dir;
  const auto file = dir / "MODELO.DBF";
  CreateTextTable(file, {"NOMBRE", FieldKind::Text, 6}, {"FILA1", "FILA2"});
  const int fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);

  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_TRUE(IsTableInUse(file));
  for (OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
    try {
      Table t(file, mode);
      ADD_FAILURE() << "opened a locked table";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "la tabla «" + file.string() + "» está en uso por otro programa");
    }
  }
  EXPECT_THROW(Table::Create(file, {{"A", FieldKind::Text, 1}}), Error);
  EXPECT_THROW(DeleteTableFiles(dir.Path(), "MODELO"), Error);
  EXPECT_TRUE(std::filesystem::exists(file));

  // Readers may share a table; a writer may not join them.
  ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
  {
    Table reader(file, OpenMode::Shared);
    EXPECT_EQ(reader.RecordCount(), 2);
    EXPECT_THROW(Table(file, OpenMode::Exclusive), Error);
  }
  ::close(fd);
  EXPECT_FALSE(IsTableInUse(file));
}

}  // namespace
}  // namespace velmora
