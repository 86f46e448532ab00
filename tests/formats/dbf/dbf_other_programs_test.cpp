// The tables that other programs wrote, as kept in tests/fixtures: read here
// on every system, also where python-dbf and GDAL are missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/formats/dbf/other_programs_tables.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {
namespace {

// A copy of a fixture's folder, so that a test may write to it.
void CopyFixture(const std::string& name, const std::filesystem::path& to) {
  std::filesystem::copy(OtherProgramsFixture(name), to, std::filesystem::copy_options::recursive);
}

TEST(DbfOtherPrograms, TheKeptTablesReadAsTheirProgramsWroteThem) {
  TempFolder dir;
  CopyFixture("python_dbf_db3", dir / "db3");
  CopyFixture("python_dbf_vfp", dir / "vfp");
  CopyFixture("gdal", dir / "gdal");
  {
    SCOPED_TRACE("python-dbf, dBASE III with a memo");
    ExpectDbase3WithMemo(dir / "db3");
  }
  {
    SCOPED_TRACE("python-dbf, Visual FoxPro");
    ExpectVisualFoxProReadAndRewritten(dir / "vfp" / "VF.dbf");
    // The row found last, the third, took the changes.
    Table t(dir / "vfp" / "VF.dbf", OpenMode::Shared);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(Column(t, "NOMBRE"), (std::vector<std::string>{Cp("Música"), Cp("Educació")}));
    EXPECT_EQ(Column(t, "CANT"), (std::vector<std::string>{"-20", "-7"}));
  }
  {
    SCOPED_TRACE("GDAL");
    ExpectGdalTable(dir / "gdal");
  }
}

}  // namespace
}  // namespace velmora::testing
