// Tables held in memory for a run: nothing reaches the folder before the
// commit, and what the commit writes is what the engine writes without a set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/dbf/table_set.h"
#include "formats/error.h"
#include "tests/formats/dbf/dbf_test_util.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using velmora::testing::DbfTempFolder;
using velmora::testing::ReadWholeFile;
using velmora::testing::WriteWholeFile;

const std::vector<FieldDef> kFields = {{"CODIGO", FieldKind::Text, 6},
                                       {"HORAS", FieldKind::Float, 0},
                                       {"TAREA", FieldKind::Logical, 0}};

// Fills PROFT, just created, with two rows, then adds a third row after
// opening it again: the way the steps build a table. `open` opens it.
template <class Open>
void FillTable(Open open) {
  {
    Table t = open(OpenMode::Exclusive);
    for (const char* code : {"A1", "B2"}) {
      t.Append();
      t.SetString("CODIGO", code);
      t.SetFloat("HORAS", 2.5);
      t.SetBool("TAREA", true);
    }
    t.Close();
  }
  Table t = open(OpenMode::Shared);
  t.Append();
  t.SetString("CODIGO", "C3");
  t.Close();
}

// PROFT deleted, created and filled in the folder's files.
void BuildTable(const std::filesystem::path& folder) {
  DeleteTableFiles(folder, "PROFT");
  const auto file = TableFile(folder, "PROFT");
  Table::Create(file, kFields);
  FillTable([&](OpenMode mode) { return Table(file, mode); });
}

// The same in a set.
void BuildTable(TableSet& set) {
  set.Delete("PROFT");
  set.Create("PROFT", kFields);
  FillTable([&](OpenMode mode) { return set.Open("PROFT", mode); });
}

// The bytes of a table but the date of its last change (header bytes 1 to 3).
std::string WithoutDate(std::string bytes) {
  if (bytes.size() > 3) bytes.replace(1, 3, "???");
  return bytes;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TableSet, NothingReachesTheFolderBeforeTheCommitThenTheSameBytes) {
  DbfTempFolder plain, held;
  BuildTable(plain.Path());
  for (const auto* dir : {&plain, &held}) {
    WriteWholeFile(*dir / "proft.dbf", "old table");
    WriteWholeFile(*dir / "Proft.mdx", "old index");
  }
  BuildTable(plain.Path());
  {
    TableSet set(held.Path());
    BuildTable(set);
    EXPECT_EQ(set.File("proft"), held / "PROFT.DBF");
    EXPECT_EQ(ReadWholeFile(held / "proft.dbf"), "old table");
    EXPECT_EQ(Names(held.Path()), (std::vector<std::string>{"Proft.mdx", "proft.dbf"}));
    {
      Table t = set.Open("PROFT", OpenMode::Exclusive);
      EXPECT_EQ(t.RecordCount(), 3);
    }
    set.Commit();
  }
  EXPECT_EQ(Names(held.Path()), std::vector<std::string>{"PROFT.DBF"});
  EXPECT_EQ(WithoutDate(ReadWholeFile(held / "PROFT.DBF")),
            WithoutDate(ReadWholeFile(plain / "PROFT.DBF")));
}

TEST(TableSet, WithoutACommitEveryFileStaysAsItWas) {
  DbfTempFolder dir;
  BuildTable(dir.Path());
  const std::string before = ReadWholeFile(dir / "PROFT.DBF");
  {
    TableSet set(dir.Path());
    BuildTable(set);
    set.Delete("PROFT");
    EXPECT_THAT([&] { set.Open("PROFT", OpenMode::Shared); },
                ::testing::ThrowsMessage<Error>(HasSubstr("no existe la tabla")));
    set.Create("NUEVA", kFields);
  }
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"PROFT.DBF"});
  EXPECT_EQ(ReadWholeFile(dir / "PROFT.DBF"), before);
}

TEST(TableSet, ATableReadFromItsFileIsWrittenAtTheCommitOnlyWhenChanged) {
  DbfTempFolder dir;
  BuildTable(dir.Path());
  WriteWholeFile(dir / "PROFT.MDX", "index");
  Table::Create(dir / "OTRA.DBF", kFields);
  const std::string proft = ReadWholeFile(dir / "PROFT.DBF");
  const std::string otra = ReadWholeFile(dir / "OTRA.DBF");
  TableSet set(dir.Path());
  {
    Table t = set.Open("PROFT", OpenMode::Exclusive);
    t.Locate("CODIGO", "B2");
    t.Delete();
    t.Close();
    set.Open("otra.dbf", OpenMode::Exclusive).Close();
  }
  EXPECT_EQ(ReadWholeFile(dir / "PROFT.DBF"), proft);
  set.Commit();
  Table t(dir / "PROFT.DBF", OpenMode::Shared);
  EXPECT_EQ(t.RecordCount(), 2);
  EXPECT_EQ(ReadWholeFile(dir / "OTRA.DBF"), otra);
  EXPECT_TRUE(std::filesystem::exists(dir / "PROFT.MDX"));  // not deleted, only changed
}

// Only what goes through the set stays in memory: the same table opened by
// its path, and tables created or deleted so, are the folder's files, even
// in the set's folder while the set is open.
TEST(TableSet, WhatGoesThroughTheSetOnlyAndATableLentOnceAtATime) {
  DbfTempFolder dir;
  BuildTable(dir.Path());
  TableSet set(dir.Path());
  BuildTable(set);
  {
    Table inSet = set.Open("PROFT", OpenMode::Exclusive);
    inSet.Append();
    inSet.SetString("CODIGO", "D4");
    inSet.Close();
  }
  EXPECT_EQ(set.Open("PROFT", OpenMode::Shared).RecordCount(), 4);
  EXPECT_EQ(Table(dir / "PROFT.DBF", OpenMode::Shared).RecordCount(), 3);
  Table::Create(dir / "FUERA.DBF", kFields);
  EXPECT_TRUE(std::filesystem::exists(dir / "FUERA.DBF"));
  DeleteTableFiles(dir.Path(), "FUERA");
  EXPECT_FALSE(std::filesystem::exists(dir / "FUERA.DBF"));
  set.Create("DENTRO", kFields);
  EXPECT_FALSE(std::filesystem::exists(dir / "DENTRO.DBF"));

  Table open = set.Open("DENTRO", OpenMode::Shared);
  EXPECT_THAT([&] { set.Open("dentro.dbf", OpenMode::Shared); },
              ::testing::ThrowsMessage<Error>(HasSubstr("está abierta")));
  EXPECT_THAT([&] { set.Delete("DENTRO"); },
              ::testing::ThrowsMessage<Error>(HasSubstr("está abierta")));
  EXPECT_THAT([&] { set.Commit(); }, ::testing::ThrowsMessage<Error>(HasSubstr("sigue abierta")));
  open.Close();
  set.Commit();
  EXPECT_TRUE(std::filesystem::exists(dir / "DENTRO.DBF"));
  EXPECT_EQ(Table(dir / "PROFT.DBF", OpenMode::Shared).RecordCount(), 4);
}

}  // namespace
}  // namespace velmora
