#pragma once
// Tables written by other programs, and what the engine must read in them.
// The same checks run on the copies kept in tests/fixtures/other_programs
// (everywhere) and, where the programs are installed, on tables they write
// afresh (tests/formats/dbf_witness_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/text/text.h"

namespace velmora::testing {

inline std::filesystem::path OtherProgramsFixture(const std::string& name) {
  return std::filesystem::path(VELMORA_FIXTURES) / "other_programs" / name;
}

inline std::vector<std::string> Column(Table& t, const std::string& field) {
  std::vector<std::string> out;
  for (t.First(); !t.Eof(); t.Next()) out.push_back(t.AsString(field));
  return out;
}

// python-dbf, dBASE III with a memo: soluc.dbf (+ soluc.dbt) in `folder`,
// a file name in small letters, one of three rows deleted and not packed.
inline void ExpectDbase3WithMemo(const std::filesystem::path& folder) {
  const auto file = TableFile(folder, "SOLUC");
  // The file in small letters is found (on Windows, under any spelling).
  ASSERT_TRUE(std::filesystem::equivalent(file, folder / "soluc.dbf"));
  Table t(file, OpenMode::Shared);
  ASSERT_EQ(t.Fields().size(), 7u);
  EXPECT_EQ(t.Fields()[4].type, 'D');
  EXPECT_EQ(t.Fields()[6].type, 'M');
  EXPECT_EQ(t.RecordCount(), 2);
  EXPECT_EQ(Column(t, "ASIG"), (std::vector<std::string>{Cp("MÚS"), "EF"}));
  t.First();
  EXPECT_EQ(t.RecNo(), 1);
  EXPECT_EQ(t.AsString("TAREA"), "*479");
  EXPECT_EQ(t.AsInteger("DIA"), 1);
  EXPECT_EQ(t.AsInteger("HORA"), 3);
  EXPECT_EQ(t.AsString("HORA"), "3.00");
  EXPECT_EQ(t.AsString("FECHA"), "20240108");
  EXPECT_TRUE(t.AsBool("HECHO"));
  EXPECT_EQ(t.AsString("NOTA"), "");
  t.Next();
  EXPECT_EQ(t.RecNo(), 3);
  EXPECT_EQ(t.AsInteger("DIA"), 5);
  EXPECT_EQ(t.AsFloat("HORA"), 1.5);
  EXPECT_EQ(t.AsString("FECHA"), "");
  EXPECT_FALSE(t.AsBool("HECHO"));
  EXPECT_TRUE(t.Locate("ASIG", Cp("MÚS")));
  EXPECT_EQ(t.RecNo(), 1);
  EXPECT_FALSE(t.Locate("ASIG", "BORRADA"));
}

// python-dbf, Visual FoxPro: VF.dbf (+ VF.fpt). Reads it, then changes a row
// and packs the table; the caller checks what is left.
inline void ExpectVisualFoxProReadAndRewritten(const std::filesystem::path& file) {
  Table t(file, OpenMode::Exclusive);
  ASSERT_EQ(t.Fields().size(), 5u);
  EXPECT_EQ(t.Fields()[1].type, 'I');
  EXPECT_EQ(t.Fields()[2].type, 'F');
  EXPECT_EQ(Column(t, "NOMBRE"), (std::vector<std::string>{Cp("Música"), Cp("€ final")}));
  EXPECT_EQ(Column(t, "CANT"), (std::vector<std::string>{"-20", "123456"}));
  EXPECT_EQ(Column(t, "PESO"), (std::vector<std::string>{"1.500", "-3.125"}));
  ASSERT_TRUE(t.Locate("CANT", "123456"));
  EXPECT_EQ(t.RecNo(), 3);
  EXPECT_EQ(t.AsInteger("CANT"), 123456);
  EXPECT_EQ(t.AsFloat("PESO"), -3.125);
  EXPECT_EQ(t.AsInteger("PRECIO"), 10);

  // Changes keep the rest of the file as Visual FoxPro wrote it.
  t.SetString("NOMBRE", Cp("Educació"));
  t.SetInteger("CANT", -7);
  t.SetFloat("PESO", 2.5);
  t.Pack();
  t.Close();
}

// GDAL (ogr2ogr from a CSV, then a row deleted without repacking):
// aulas.dbf in `folder`, its field names in small letters.
inline void ExpectGdalTable(const std::filesystem::path& folder) {
  Table t(TableFile(folder, "AULAS"), OpenMode::Shared);
  ASSERT_EQ(t.Fields().size(), 4u);
  EXPECT_EQ(t.Fields()[1].type, 'D');
  EXPECT_TRUE(t.HasField("NOMBRE"));  // written in lower case
  EXPECT_EQ(t.RecordCount(), 3);
  EXPECT_EQ(Column(t, "nombre"),
            (std::vector<std::string>{Cp("Educació Física"), Cp("“Música”, €"), ""}));
  EXPECT_EQ(Column(t, "FECHA"), (std::vector<std::string>{"20240301", "20240303", ""}));
  t.First();
  t.Next();
  EXPECT_EQ(t.RecNo(), 3);
  EXPECT_EQ(t.AsInteger("CANT"), -3);
  EXPECT_EQ(t.AsFloat("PESO"), -1.125);
  t.Next();
  EXPECT_EQ(t.AsInteger("CANT"), 0);
  EXPECT_EQ(t.AsFloat("PESO"), 0.0);
}

}  // namespace velmora::testing
