// Rows read and written by their declared fields, found once by name: a table
// that another version wrote, its fields in another order and one missing,
// reads and writes the same, and the missing field is the error of its name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "tabulix/tables.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using velmora::testing::TempFolder;

std::string ErrorOf(const auto& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "(sin error)";
}

TEST(DeclaredRows, FindTheirFieldsInAnotherOrderAndNameAMissingOneAsItsName) {
  TempFolder dir;
  const auto file = TableFile(dir.Path(), "AULAT");
  Table::Create(file, {{"ABREV_ITACA", FieldKind::Text, 12}, {"ABREV", FieldKind::Text, 10}});
  {
    aulat::Table aulas(file, OpenMode::Exclusive);
    for (const char* abrev : {"A101", "A102"}) {
      aulas.Append();
      aulas.SetString(aulat::ABREV, abrev);
      aulas.SetString(aulat::ABREV_ITACA, std::string("AULA-INF-") + abrev);
    }
    aulas.Close();
  }
  Table tabla(file, OpenMode::Exclusive);
  EXPECT_EQ(tabla.AsString("ABREV"), "A101");
  EXPECT_EQ(tabla.AsString("ABREV_ITACA"), "AULA-INF-A10");  // the 12 characters of the file

  aulat::Rows filas(tabla);
  EXPECT_EQ(filas.FieldSize(aulat::ABREV_ITACA), 12);
  ASSERT_TRUE(filas.Locate({aulat::ABREV_ITACA, aulat::ABREV}, {"AULA-INF-A102", "A102"}));
  EXPECT_EQ(filas.RecNo(), 2);
  EXPECT_EQ(filas.View(aulat::ABREV), "A102");

  EXPECT_FALSE(filas.Has(aulat::NOMBRE));
  const std::string porNombre = ErrorOf([&] { tabla.AsString("NOMBRE"); });
  EXPECT_THAT(porNombre, HasSubstr("no tiene el campo «NOMBRE»"));
  EXPECT_EQ(ErrorOf([&] { filas.AsString(aulat::NOMBRE); }), porNombre);
  EXPECT_EQ(ErrorOf([&] { filas.SetString(aulat::NOMBRE, "x"); }), porNombre);
  EXPECT_EQ(ErrorOf([&] { filas.Locate(aulat::NOMBRE, "x"); }), porNombre);
}

}  // namespace
}  // namespace velmora
