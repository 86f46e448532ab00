// Bad tables, locks and failed writes: each an Error naming the file, never a
// crash, never a half-written table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "tests/formats/dbf/dbf_test_util.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using velmora::testing::CreateTextTable;
using velmora::testing::DbfTempFolder;
using velmora::testing::ReadWholeFile;
using velmora::testing::WriteWholeFile;

// A valid table of two fields (C 6, N 11) and three rows, the second deleted.
std::string ValidTableBytes(const DbfTempFolder& dir) {
  // Built by the engine itself, so the bytes follow its own layout; each Append posts the row
  // before it and Close posts the last, so all three rows reach the file.
  const auto file = dir / "MODELO.DBF";
  Table::Create(file, {{"NOMBRE", FieldKind::Text, 6}, {"NUM", FieldKind::Integer}});
  Table t(file, OpenMode::Exclusive);
  for (int i = 1; i <= 3; ++i) {
    t.Append();
    t.SetString("NOMBRE", "FILA" + std::to_string(i));
    t.SetInteger("NUM", i);
  }
  // First then Next lands on record 2; Delete only marks it, so the file still holds three records
  // while RecordCount reports two, which later tests rely on.
  t.First();
  t.Next();
  t.Delete();
  t.Close();
  return ReadWholeFile(file);
}

// The 32-byte prefix, one 32-byte descriptor per field (two here) and the 0x0D terminator give 97;
// a record is the deletion flag plus the field widths, 1 + 6 + 11 = 18, the integer field being 11
// wide.
constexpr std::size_t kHeaderLength = 32 + 2 * 32 + 1;
constexpr std::size_t kRecordLength = 1 + 6 + 11;

// Opening must fail with an Error that names the file.
void ExpectOpenFails(const std::filesystem::path& file, const std::string& what,
                     const std::string& why = "") {
  // Any exception other than Error escapes and fails the test on its own; only a successful open
  // or an Error without the expected text is reported here.
  try {
    Table t(file, OpenMode::Exclusive);
    ADD_FAILURE() << what << ": opened";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr(file.filename().string())) << what;
    if (!why.empty()) {
      EXPECT_THAT(e.what(), HasSubstr(why)) << what;
    }
  }
}

// Reads every field of every row; a value may fail to convert, nothing else.
void ReadEverything(Table& t) {
  // All four conversions share one try, so the first that throws skips the rest for that field;
  // what matters is that no read crashes or throws anything but Error.
  for (t.First(); !t.Eof(); t.Next()) {
    for (const FieldInfo& f : t.Fields()) {
      try {
        (void)t.AsString(f.name);
        (void)t.AsFloat(f.name);
        (void)t.AsInteger(f.name);
        (void)t.AsBool(f.name);
      } catch (const Error&) {
      }
    }
  }
}

TEST(DbfTableErrors, MissingTable) {
  DbfTempFolder dir;
  // The message must carry the full path between «», not just the file name that ExpectOpenFails
  // checks.
  ExpectOpenFails(dir / "NOHAY.DBF", "missing",
                  "no existe la tabla «" + (dir / "NOHAY.DBF").string() + "»");
  ExpectOpenFails(dir / "NOHAY" / "X.DBF", "missing folder", "no existe la tabla");
  // A file that does not exist is not reported as in use.
  EXPECT_FALSE(IsTableInUse(dir / "NOHAY.DBF"));
}

TEST(DbfTableErrors, CorruptHeaders) {
  DbfTempFolder dir;
  const std::string valid = ValidTableBytes(dir);
  // 97 + 3 * 18 + 1 = 152: the deleted row is still in the file, and the last byte is the end
  // mark.
  ASSERT_EQ(valid.size(), kHeaderLength + 3 * kRecordLength + 1);
  struct Case {
    std::string what;
    std::function<void(std::string&)> damage;
    std::string why;
  };
  // Writes a 16-bit little-endian value, as the header stores its lengths at offsets 8 (header)
  // and 10 (record); 5000 becomes 0x88 followed by 0x13.
  auto set16 = [](std::string& b, std::size_t at, unsigned v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
  };
  // Offsets used below: byte 0 is the version, bytes 4 to 7 the record count, 32 the first
  // descriptor's name and 32 + 16 its length; a header length of 32 + 40 ends eight bytes into the
  // second descriptor, so no 0x0D stands at its end, and lowering the count to 2 leaves one full
  // record beyond it.
  const std::vector<Case> cases = {
      {"empty file", [](std::string& b) { b.clear(); }, "demasiado corto"},
      {"only part of the header", [](std::string& b) { b.resize(20); }, "demasiado corto"},
      {"dBASE 7", [](std::string& b) { b[0] = 0x04; }, "versión"},
      {"text file", [](std::string& b) { b = "NOMBRE;NUM\nFILA1;1\n" + std::string(40, 'x'); },
       "versión"},
      {"header longer than the file", [&](std::string& b) { set16(b, 8, 5000); }, "cabecera"},
      {"header shorter than its prefix", [&](std::string& b) { set16(b, 8, 20); }, "cabecera"},
      {"header ends inside a descriptor", [&](std::string& b) { set16(b, 8, 32 + 40); }, "0x0D"},
      {"no terminator", [](std::string& b) { b[kHeaderLength - 1] = ' '; }, "0x0D"},
      {"no fields", [&](std::string& b) { b[32] = 0x0D; }, "no tiene campos"},
      {"record length too short", [&](std::string& b) { set16(b, 10, kRecordLength - 1); },
       "longitud de registro"},
      {"field of length 0", [](std::string& b) { b[32 + 16] = 0; }, "longitud 0"},
      {"field without a name", [](std::string& b) { b[32] = 0; }, "no tiene nombre"},
      {"truncated", [](std::string& b) { b.resize(b.size() - 5); }, "truncado"},
      {"truncated to the header", [](std::string& b) { b.resize(kHeaderLength); }, "truncado"},
      {"record count short of the rows", [](std::string& b) { b[4] = static_cast<char>(b[4] - 1); },
       "registros más"},
      {"huge record count",
       [](std::string& b) { b[4] = b[5] = b[6] = b[7] = static_cast<char>(0xFF); }, "truncado"},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy of the valid bytes, so the damage of one case never carries
    // into the next.
    std::string bytes = valid;
    c.damage(bytes);
    const auto file = dir / "DANADA.DBF";
    WriteWholeFile(file, bytes);
    ExpectOpenFails(file, c.what, c.why);
    EXPECT_EQ(ReadWholeFile(file), bytes) << c.what;  // never touched
    EXPECT_FALSE(IsTableInUse(file)) << c.what;       // the lock went with the error
  }
}

TEST(DbfTableErrors, VersionBytes) {
  DbfTempFolder dir;
  const std::string valid = ValidTableBytes(dir);
  const auto file = dir / "VERSION.DBF";
  // dBASE III, IV and 5 with and without memo, FoxPro, Visual FoxPro.
  for (int version : {0x03, 0x83, 0x8B, 0xCB, 0x43, 0x63, 0xF5, 0xFB, 0x30, 0x31, 0x32}) {
    std::string bytes = valid;
    // Only the version byte changes; the rest is the engine's own layout, so every accepted
    // version must read the same two live rows.
    bytes[0] = static_cast<char>(version);
    WriteWholeFile(file, bytes);
    Table t(file, OpenMode::Shared);
    EXPECT_EQ(t.RecordCount(), 2) << version;
  }
  // dBASE 7 has another layout of field descriptors; the rest is not dBASE.
  for (int version : {0x00, 0x02, 0x04, 0x8C, 0x1A, 0xFF}) {
    std::string bytes = valid;
    bytes[0] = static_cast<char>(version);
    WriteWholeFile(file, bytes);
    ExpectOpenFails(file, "version " + std::to_string(version), "versión");
  }
}

// Stray bytes shorter than a record are no row the count leaves out.
TEST(DbfTableErrors, StrayBytesAndMissingEndMarkAreFine) {
  DbfTempFolder dir;
  const std::string valid = ValidTableBytes(dir);
  // The first adds 16 '#' bytes after the end mark, fewer than one 18-byte record; the second
  // drops the final 0x1A end mark.
  for (const std::string& bytes :
       {valid + std::string(kRecordLength - 2, '#'), valid.substr(0, valid.size() - 1)}) {
    const auto file = dir / "LARGA.DBF";
    WriteWholeFile(file, bytes);
    Table t(file, OpenMode::Exclusive);
    EXPECT_EQ(t.RecordCount(), 2);
    // Row 3 comes after the deleted row 2 and keeps its number, so neither change shifts or hides
    // a record.
    ASSERT_TRUE(t.Locate("NOMBRE", "FILA3"));
    EXPECT_EQ(t.RecNo(), 3);
  }
}

TEST(DbfTableErrors, GarbageNeverCrashes) {
  DbfTempFolder dir;
  const std::string valid = ValidTableBytes(dir);
  // A fixed seed makes every round repeat from run to run.
  std::mt19937 rng(7);
  const auto file = dir / "RUIDO.DBF";
  int opened = 0;
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    // One round in four is pure noise of up to 299 bytes; every eighth round also gets a valid
    // version byte, so the noise reaches the checks after it.
    if (round % 4 == 0) {
      bytes.resize(rng() % 300);
      for (char& c : bytes) c = static_cast<char>(rng());
      if (!bytes.empty() && round % 8 == 0) bytes[0] = 0x03;
    } else {
      // The other rounds damage the valid table in one to six bytes.
      bytes = valid;
      const int flips = 1 + static_cast<int>(rng() % 6);
      for (int i = 0; i < flips; ++i) {
        // Mostly the header, where damage changes the layout.
        const std::size_t at = rng() % (rng() % 2 ? kHeaderLength : bytes.size());
        bytes[at] = static_cast<char>(rng());
      }
      // Every fifth round outside the pure-noise ones is also cut to a shorter random length,
      // possibly zero.
      if (round % 5 == 0) bytes.resize(rng() % bytes.size());
    }
    WriteWholeFile(file, bytes);
    try {
      Table t(file, OpenMode::Exclusive);
      ++opened;
      // A table that opens must read through with nothing worse than conversion errors.
      ReadEverything(t);
      (void)t.Locate(t.Fields().front().name, "FILA1");
    } catch (const Error& e) {
      // Every failure, from the open or from a read, must be an Error that names the file.
      EXPECT_THAT(e.what(), HasSubstr("RUIDO.DBF")) << "round " << round;
    }
  }
  EXPECT_GT(opened, 0);  // some damage leaves a readable table
}

// Our own open table holds its lock until it is closed.
TEST(DbfTableErrors, LockedByThisProgram) {
  DbfTempFolder dir;
  (void)ValidTableBytes(dir);
  const auto file = dir / "MODELO.DBF";
  EXPECT_FALSE(IsTableInUse(file));
  // An exclusive open takes the lock for as long as the table stays open.
  Table mine(file, OpenMode::Exclusive);
  EXPECT_TRUE(IsTableInUse(file));
  // Even a shared open is refused while this process holds the table exclusively.
  EXPECT_THROW(Table(file, OpenMode::Shared), Error);
  mine.Close();
  EXPECT_FALSE(IsTableInUse(file));
  {
    // A shared open also counts as in use.
    Table shared(file, OpenMode::Shared);
    EXPECT_TRUE(IsTableInUse(file));
  }  // the destructor releases it too
  EXPECT_FALSE(IsTableInUse(file));
}

TEST(DbfTableWriteBack, FileIsCompleteAfterClose) {
  DbfTempFolder dir;
  const auto file = dir / "ASIGT.DBF";
  // HORAS is a Float field, stored 12 wide, so each record is 1 + 10 + 12 = 23 bytes.
  Table::Create(file, {{"CASIG", FieldKind::Text, 10}, {"HORAS", FieldKind::Float}});
  Table t(file, OpenMode::Exclusive);
  for (int i = 0; i < 1000; ++i) {
    t.Append();
    t.SetString("CASIG", "A" + std::to_string(i));
    t.SetFloat("HORAS", i);
  }
  t.Close();
  const std::string bytes = ReadWholeFile(file);
  // 97 bytes of header, 1000 records of 23 and the end mark: 23098 bytes.
  EXPECT_EQ(bytes.size(), 32u + 2 * 32 + 1 + 1000 * (1 + 10 + 12) + 1);
  // The last byte is the 0x1A end mark.
  EXPECT_EQ(bytes.back(), 0x1A);
  // Nothing else was left in the folder.
  std::vector<std::string> names;
  // Any working file used while writing back must be gone; the listing should hold a single name,
  // so its order does not matter.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"ASIGT.DBF"});
}

TEST(DbfTableWriteBack, FailedWriteKeepsTheTableAndSaysSo) {
  DbfTempFolder dir;
  const auto folder = dir / "XTEMP";
  std::filesystem::create_directories(folder);
  const auto file = folder / "PROFT.DBF";
  CreateTextTable(file, {"ABREV", FieldKind::Text, 10}, {"ANTES"});
  const std::string before = ReadWholeFile(file);

  Table t(file, OpenMode::Exclusive);
  // Edits the first row; Append then posts it and adds another, so Close has changes to write
  // back.
  t.SetString("ABREV", "DESPUES");
  t.Append();
  // The folder goes away under the open table and a plain file takes its
  // place: nothing can be written there (this holds for root too).
  const auto moved = dir / "MOVIDA";
  // The open table's folder is moved aside and a plain file is put at its old path.
  std::filesystem::rename(folder, moved);
  WriteWholeFile(folder, "no soy una carpeta");
  try {
    // Close must fail with an Error naming the table.
    t.Close();
    FAIL() << "closed without writing";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("PROFT.DBF"));
    EXPECT_THAT(e.what(), HasSubstr("no se pudo guardar"));
  }
  // A failed Close still closes the table.
  EXPECT_FALSE(t.IsOpen());
  // The moved file holds its old bytes: the failed save left neither the change nor a partial
  // write.
  EXPECT_EQ(ReadWholeFile(moved / "PROFT.DBF"), before);
  // The lock is released even though the save failed.
  EXPECT_FALSE(IsTableInUse(moved / "PROFT.DBF"));

  // Creating there fails the same way.
  try {
    // The path runs through the plain file, so Create cannot write and must name the table in its
    // Error.
    Table::Create(folder / "AULAT.DBF", {{"ABREV", FieldKind::Text, 10}});
    FAIL() << "created in a file";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("AULAT.DBF"));
  }
}

}  // namespace
}  // namespace velmora
