// The table engine's main paths: create, append, read back, edit, delete,
// pack, locate, names and numbers, on tables it writes itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/text/text.h"
#include "tests/formats/dbf/dbf_test_util.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using velmora::testing::DbfTempFolder;
using velmora::testing::ReadWholeFile;

// Seven fields whose stored widths add up to a 59-byte record: 1 flag + 10 + 10 + 12 (Float) + 11
// (Integer) + 1 (Logical) + 10 + 4; ABREV_ITACA has eleven characters and is stored cut to
// ABREV_ITAC.
const std::vector<FieldDef> kAsigFields = {
    {"CASIG", FieldKind::Text, 10},      {"CPROF", FieldKind::Text, 10},
    {"HORAS", FieldKind::Float},         {"ORDEN", FieldKind::Integer},
    {"ACTIVA", FieldKind::Logical},      {"ASIG_ITACA", FieldKind::Text, 10},
    {"ABREV_ITACA", FieldKind::Text, 4},
};

// A table with rows (CASIG, CPROF, ORDEN), everything else left blank.
std::filesystem::path MakeTable(
    const DbfTempFolder& dir, const std::vector<std::tuple<std::string, std::string, int>>& rows) {
  // Create replaces any table at this path, so each call starts empty; every row is posted before
  // the next Append, and Close writes the file.
  const auto file = dir / "ASIGT.DBF";
  Table::Create(file, kAsigFields);
  Table t(file, OpenMode::Exclusive);
  for (const auto& [casig, cprof, orden] : rows) {
    t.Append();
    t.SetString("CASIG", casig);
    t.SetString("CPROF", cprof);
    t.SetInteger("ORDEN", orden);
    t.Post();
  }
  t.Close();
  return file;
}

// Walks the live rows only, so deleted records leave gaps in the list until a Pack.
std::vector<long> RecNos(Table& t) {
  std::vector<long> out;
  for (t.First(); !t.Eof(); t.Next()) out.push_back(t.RecNo());
  return out;
}

TEST(DbfTable, WritesDbase3FileThatReadsBack) {
  DbfTempFolder dir;
  const auto file = dir / "ASIGT.DBF";
  Table::Create(file, kAsigFields);
  {
    Table t(file, OpenMode::Exclusive);
    // A new table opens at the end, with no current row.
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecordCount(), 0);
    t.Append();
    t.SetString("CASIG", Cp("Música"));
    t.SetFloat("HORAS", 4);
    t.SetInteger("ORDEN", -17);
    t.SetBool("ACTIVA", true);
    t.SetString("ASIG_ITACA", "ABCDEFGHIJKL");  // cut to 10
    t.Post();
    t.Append();
    t.SetString("CASIG", "  X ");
    t.SetFloat("HORAS", 2.5);
    t.SetBool("ACTIVA", false);
    t.Append();  // posts the row above; this one is posted by Close
    t.SetString("CPROF", Cp("€"));
    t.Close();
  }

  const std::string bytes = ReadWholeFile(file);
  ASSERT_GT(bytes.size(), 32u);
  // Byte 0 is the version, 0x03 for dBASE III.
  EXPECT_EQ(bytes[0], 0x03);
  EXPECT_EQ(bytes[29], 0x03);  // language driver: Windows ANSI
  // Bytes 4 to 7 hold the record count little-endian; three rows fit in the low byte.
  EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 3u);
  // 32 + 7 * 32 + 1 = 257 bytes, the last being the 0x0D terminator.
  const std::size_t headerLength = 32 + 32 * kAsigFields.size() + 1;
  EXPECT_EQ(bytes[headerLength - 1], 0x0D);
  EXPECT_EQ(bytes.back(), 0x1A);
  const std::size_t recordLength = 1 + 10 + 10 + 12 + 11 + 1 + 10 + 4;
  // 257 + 3 * 59 + 1 = 435 bytes, the final byte being the end mark.
  EXPECT_EQ(bytes.size(), headerLength + 3 * recordLength + 1);
  const std::string first = bytes.substr(headerLength, recordLength);
  // A blank deletion flag, then each field at its full width: text left-aligned and blank-padded,
  // numbers right-aligned with the Float's two decimals, T for true, and the cut ASIG_ITACA.
  EXPECT_EQ(first, " " + Cp("Música") + "    " + std::string(10, ' ') + "        4.00" +
                       "        -17" + "T" + "ABCDEFGHIJ" + "    ");
  const std::string third = bytes.substr(headerLength + 2 * recordLength, recordLength);
  // Only CPROF was set on the third row, so its value follows the flag and the 10-byte CASIG, and
  // everything after it is blank.
  EXPECT_EQ(third, std::string(11, ' ') + Cp("€") + std::string(recordLength - 12, ' '));

  Table t(file, OpenMode::Shared);
  ASSERT_EQ(t.Fields().size(), kAsigFields.size());
  // A Float field is written as N 12 with 2 decimals; an Integer as N 11.
  EXPECT_EQ(t.Fields()[2].type, 'N');
  EXPECT_EQ(t.Fields()[2].length, 12);
  EXPECT_EQ(t.Fields()[2].decimals, 2);
  EXPECT_EQ(t.Fields()[3].length, 11);
  // Field names come back as stored, cut to ten characters.
  EXPECT_EQ(t.Fields()[6].name, "ABREV_ITAC");
  EXPECT_EQ(t.RecordCount(), 3);
  // Opening makes the first live row current.
  EXPECT_EQ(t.RecNo(), 1);
  EXPECT_EQ(t.AsString("CASIG"), Cp("Música"));
  EXPECT_EQ(t.AsFloat("HORAS"), 4.0);
  EXPECT_EQ(t.AsInteger("HORAS"), 4);
  // AsString gives a numeric field's text without its leading blanks.
  EXPECT_EQ(t.AsString("HORAS"), "4.00");
  EXPECT_EQ(t.AsInteger("ORDEN"), -17);
  EXPECT_TRUE(t.AsBool("ACTIVA"));
  EXPECT_EQ(t.AsString("ASIG_ITACA"), "ABCDEFGHIJ");
  t.Next();
  EXPECT_EQ(t.AsString("CASIG"), "  X");  // trailing blanks only
  EXPECT_EQ(t.AsFloat("HORAS"), 2.5);
  EXPECT_EQ(t.AsInteger("HORAS"), 3);  // a numeric field gives its nearest integer
  // A numeric field that was never set reads as empty text.
  EXPECT_EQ(t.AsString("ORDEN"), "");
  EXPECT_EQ(t.AsInteger("ORDEN"), 0);  // never set: blank, reads as 0
  EXPECT_FALSE(t.AsBool("ACTIVA"));
  t.Next();
  EXPECT_EQ(t.AsString("CPROF"), Cp("€"));
  EXPECT_EQ(t.AsString("ACTIVA"), "");
  t.Next();
  EXPECT_TRUE(t.Eof());
  // Past the last row, RecNo is 0.
  EXPECT_EQ(t.RecNo(), 0);
}

TEST(DbfTable, CreateRejectsBadDefinitions) {
  DbfTempFolder dir;
  const auto file = dir / "MALA.DBF";
  // Rejected in turn: no fields, a text of width 0, a text of width 255, a field without a name,
  // and two names that are the same once cut to ten characters and compared without case.
  const std::vector<std::vector<FieldDef>> cases = {
      {},
      {{"A", FieldKind::Text, 0}},
      {{"A", FieldKind::Text, 255}},
      {{"", FieldKind::Integer}},
      {{"SESION_ORDEN", FieldKind::Integer}, {"sesion_ord", FieldKind::Text, 2}},
  };
  for (const auto& fields : cases) {
    try {
      Table::Create(file, fields);
      ADD_FAILURE() << "created with " << fields.size() << " fields";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr("MALA.DBF"));
    }
  }
  // A rejected definition leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(DbfTable, CreateReplacesAnExistingTable) {
  DbfTempFolder dir;
  const auto file = MakeTable(dir, {{"A", "P", 1}});
  // Create over an existing table replaces both its fields and its rows.
  Table::Create(file, {{"OTRO", FieldKind::Text, 3}});
  Table t(file, OpenMode::Exclusive);
  EXPECT_EQ(t.RecordCount(), 0);
  ASSERT_EQ(t.Fields().size(), 1u);
  EXPECT_EQ(t.Fields()[0].name, "OTRO");
}

TEST(DbfTable, DeleteMakesNextRowCurrentAndPackRenumbers) {
  DbfTempFolder dir;
  const auto file =
      MakeTable(dir, {{"A", "", 1}, {"B", "", 2}, {"C", "", 3}, {"D", "", 4}, {"E", "", 5}});
  Table t(file, OpenMode::Exclusive);
  // Deleting B (record 2) makes the next live row, C, current.
  ASSERT_TRUE(t.Locate("CASIG", "B"));
  t.Delete();
  EXPECT_EQ(t.RecNo(), 3);
  EXPECT_EQ(t.AsString("CASIG"), "C");
  t.Delete();
  EXPECT_EQ(t.AsString("CASIG"), "D");
  ASSERT_TRUE(t.Locate("CASIG", "E"));
  t.Delete();  // the last row: end of table
  EXPECT_TRUE(t.Eof());
  // RecordCount counts live rows only: 5 minus the 3 deleted.
  EXPECT_EQ(t.RecordCount(), 2);
  EXPECT_EQ(RecNos(t), (std::vector<long>{1, 4}));
  // A deleted row is no longer found by Locate.
  EXPECT_FALSE(t.Locate("CASIG", "C"));

  // A new row takes the next number; numbers hold until the pack.
  t.Append();
  t.SetString("CASIG", "F");
  // The number is given at Append: 6, one past the highest record, even though record 5 is
  // deleted.
  EXPECT_EQ(t.RecNo(), 6);
  t.Post();
  EXPECT_EQ(t.RecNo(), 6);
  EXPECT_EQ(RecNos(t), (std::vector<long>{1, 4, 6}));

  ASSERT_TRUE(t.Locate("CASIG", "D"));
  t.Pack();
  EXPECT_EQ(t.RecNo(), 2);  // the same row, renumbered
  EXPECT_EQ(t.AsString("CASIG"), "D");
  EXPECT_EQ(RecNos(t), (std::vector<long>{1, 2, 3}));
  ASSERT_TRUE(t.Locate("CASIG", "F"));
  EXPECT_EQ(t.RecNo(), 3);
  t.Close();

  Table again(file, OpenMode::Shared);
  std::vector<std::string> names;
  for (again.First(); !again.Eof(); again.Next()) names.push_back(again.AsString("CASIG"));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "D", "F"}));
  // After Pack the file holds only the three live records: 257 + 3 * 59 + 1 bytes.
  EXPECT_EQ(ReadWholeFile(file).size(), 32u + 32 * kAsigFields.size() + 1 + 3 * 59 + 1);
}

TEST(DbfTable, RewrittenTableNoLongerClaimsAnIndex) {
  DbfTempFolder dir;
  const auto file = MakeTable(dir, {{"A", "", 1}});
  std::string bytes = ReadWholeFile(file);
  bytes[28] = 0x01;  // as dBASE IV marks a production .MDX
  velmora::testing::WriteWholeFile(file, bytes);
  {
    Table t(file, OpenMode::Exclusive);
    // A real change, so that Close writes the table back instead of leaving the file as it was.
    t.SetString("CASIG", "B");
    t.Close();
  }
  EXPECT_EQ(ReadWholeFile(file)[28], 0);  // the .MDX would be stale
}

TEST(DbfTable, DeletedRowsStayInFileUntilPack) {
  DbfTempFolder dir;
  const auto file = MakeTable(dir, {{"A", "", 1}, {"B", "", 2}});
  {
    Table t(file, OpenMode::Exclusive);
    // Deletes record 1, the row that is current after opening.
    t.Delete();
    t.Close();
  }
  Table t(file, OpenMode::Exclusive);
  EXPECT_EQ(t.RecordCount(), 1);
  // Reopening skips the deleted record, and without a Pack the live row keeps record number 2.
  EXPECT_EQ(t.RecNo(), 2);
  EXPECT_EQ(t.AsString("CASIG"), "B");
}

TEST(DbfTable, ChangesArePostedWhenTheRowChanges) {
  DbfTempFolder dir;
  const auto file = MakeTable(dir, {{"A", "", 1}, {"B", "", 2}, {"C", "", 3}});
  Table t(file, OpenMode::Exclusive);
  t.SetString("CPROF", "P1");  // begins editing the first row
  EXPECT_EQ(t.AsString("CPROF"), "P1");
  t.Next();  // posts it
  t.Post();  // nothing pending: nothing happens
  EXPECT_EQ(t.RecNo(), 2);
  // Locate sees the posted value and moves back to record 1.
  ASSERT_TRUE(t.Locate("CPROF", "P1"));
  EXPECT_EQ(t.RecNo(), 1);

  t.Edit();
  // HORAS was never set, so it reads as 0 and becomes 1.
  t.SetFloat("HORAS", t.AsFloat("HORAS") + 1);
  ASSERT_TRUE(t.Locate("CASIG", "C"));  // posts before it looks
  t.SetString("CPROF", "P1");
  // Locate posts record 3 first, then finds the lowest record with P1, which is 1, not 3.
  ASSERT_TRUE(t.Locate("CPROF", "P1"));
  EXPECT_EQ(t.RecNo(), 1);
  // Record 1 is current again; First posts P2 there, so P1 is left only on record 3.
  t.SetString("CPROF", "P2");
  t.First();
  ASSERT_TRUE(t.Locate("CPROF", "P1"));
  EXPECT_EQ(t.RecNo(), 3);
  t.SetString("CPROF", "");  // posted by Close
  t.Close();

  Table again(file, OpenMode::Shared);
  EXPECT_EQ(again.AsString("CPROF"), "P2");
  // The HORAS change from the explicit Edit survived, posted by the Locate that followed it.
  EXPECT_EQ(again.AsFloat("HORAS"), 1.0);
  EXPECT_FALSE(again.Locate("CPROF", "P1"));
  EXPECT_TRUE(again.Locate("CPROF", ""));
  // Records 2 and 3 both have an empty CPROF now; the lower one is found.
  EXPECT_EQ(again.RecNo(), 2);
}

TEST(DbfTable, LocateComparesValuesAsTheFieldStoresThem) {
  DbfTempFolder dir;
  const auto file = MakeTable(dir, {{"ABCDEFGHIJ", "X", 1},
                                    {"", "X", 20},
                                    {"abc", "Y", 3},
                                    {"ABC", "Y", 4},
                                    {" ABC", "Y", 5},
                                    {"ABC", "Z", 20}});
  Table t(file, OpenMode::Exclusive);
  struct Case {
    std::string fields;
    std::vector<std::string> values;
    long recNo;  // 0: not found
  };
  // Each value is cut to the field's width and its trailing blanks dropped before comparing, so
  // ABCDEFGHIJKLMN matches the stored ABCDEFGHIJ but the shorter ABCDEFGHI does not; field lists
  // split on ';', with names in any case and blanks around them ignored; numbers compare as
  // trimmed text, so ORDEN 20 finds record 2 before record 6.
  const std::vector<Case> cases = {
      {"CASIG", {"ABCDEFGHIJKLMN"}, 1},  // longer than the field: cut as stored
      {"CASIG", {"ABCDEFGHI"}, 0},
      {"CASIG", {""}, 2},
      {"CASIG", {"   "}, 2},
      {"CASIG", {"ABC"}, 4},  // case-sensitive
      {"CASIG", {"ABC  "}, 4},
      {"CASIG", {" ABC"}, 5},  // leading blanks count
      {"CASIG;CPROF", {"ABC", "Z"}, 6},
      {"casig ; cprof", {"ABC", "Y"}, 4},
      {"CPROF;CASIG", {"Y", "ABC"}, 4},
      {"CASIG;CPROF", {"ABC", "X"}, 0},
      {"ORDEN", {"20"}, 2},  // numbers compare as their text
      {"ORDEN", {" 20 "}, 2},
      {"ORDEN;CPROF", {"20", "Z"}, 6},
      {"HORAS", {""}, 1},
  };
  for (const Case& c : cases) {
    t.First();
    t.Next();  // row 2 current before each search
    EXPECT_EQ(t.Locate(c.fields, c.values), c.recNo != 0) << c.fields << " " << c.values[0];
    // A miss leaves the current row where it was, at record 2.
    EXPECT_EQ(t.RecNo(), c.recNo != 0 ? c.recNo : 2) << c.fields << " " << c.values[0];
  }
  // Not found at the end of the table: still at the end.
  while (!t.Eof()) t.Next();
  EXPECT_FALSE(t.Locate("CASIG", "nada"));
  EXPECT_TRUE(t.Eof());

  // The number of values must match the number of fields.
  EXPECT_THROW(t.Locate("CASIG;CPROF", std::vector<std::string>{"ABC"}), Error);
  // Any unknown field in the list is an Error.
  EXPECT_THROW(t.Locate("CASIG;NADA", std::vector<std::string>{"ABC", "X"}), Error);
}

TEST(DbfTable, FieldNamesIgnoreCaseAndFindTheCutName) {
  DbfTempFolder dir;
  const auto file = MakeTable(dir, {{"A", "", 1}});
  Table t(file, OpenMode::Exclusive);
  // Names match without regard to case, and a name longer than ten characters matches the field
  // stored cut to ten.
  EXPECT_TRUE(t.HasField("ABREV_ITACA"));
  EXPECT_TRUE(t.HasField("abrev_itac"));
  EXPECT_TRUE(t.HasField("Asig_Itaca"));
  // A shorter name is no match, even one that the stored name begins with.
  EXPECT_FALSE(t.HasField("ABREV"));
  EXPECT_FALSE(t.HasField("ABREV_ITA"));
  t.SetString("abrev_itaca", "ABCDEF");
  // The value is cut to the field's width of 4.
  EXPECT_EQ(t.AsString("ABREV_ITAC"), "ABCD");
  // The searched value is cut to 4 as well, to ABCD, and so it matches.
  EXPECT_TRUE(t.Locate("ABREV_ITACA", "ABCDXYZ"));
  try {
    (void)t.AsString("NOEXISTE");
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("ASIGT.DBF"));
    // The message names both the table file and the field between «».
    EXPECT_THAT(e.what(), HasSubstr("«NOEXISTE»"));
  }
  EXPECT_THROW(t.SetInteger("NOEXISTE", 1), Error);
  EXPECT_THROW(t.Locate("NOEXISTE", "1"), Error);
}

TEST(DbfTable, NumbersConvertOrNameTheValue) {
  DbfTempFolder dir;
  const auto file = dir / "NUM.DBF";
  Table::Create(file, {{"TEXTO", FieldKind::Text, 12},
                       {"ENTERO", FieldKind::Integer},
                       {"REAL", FieldKind::Float},
                       {"LOGICO", FieldKind::Logical}});
  // The new row is current, so the reads and writes below all act on record 1.
  Table t(file, OpenMode::Exclusive);
  t.Append();
  // A text field read as a number: nullopt where the read must fail.
  struct Read {
    std::string text;
    std::optional<long long> integer;
    std::optional<double> real;
  };
  // Blank reads as 0, and blanks around a number are allowed; a whole-number read must have no
  // fraction, though 3.0 and 1e3 qualify; a comma, nan, a lone sign or a lone dot fail either way.
  const std::vector<Read> reads = {
      {"", 0, 0},
      {" 42 ", 42, 42},
      {"-7", -7, -7},
      {"+3", 3, 3},
      {"2.50", std::nullopt, 2.5},  // a text must hold a whole number
      {"3.0", 3, 3},
      {"1e3", 1000, 1000},
      {"12a", std::nullopt, std::nullopt},
      {"4,5", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},
  };
  for (const Read& r : reads) {
    t.SetString("TEXTO", r.text);
    if (r.integer) {
      EXPECT_EQ(t.AsInteger("TEXTO"), *r.integer) << r.text;
    } else {
      try {
        (void)t.AsInteger("TEXTO");
        ADD_FAILURE() << r.text;
      } catch (const Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("«TEXTO»"));
        EXPECT_THAT(e.what(), HasSubstr("NUM.DBF"));
        // The message quotes the failing value itself, along with the record number.
        EXPECT_THAT(e.what(), HasSubstr("«" + r.text + "»"));
        EXPECT_THAT(e.what(), HasSubstr("registro 1"));
      }
    }
    if (r.real)
      EXPECT_EQ(t.AsFloat("TEXTO"), *r.real) << r.text;
    else
      EXPECT_THROW((void)t.AsFloat("TEXTO"), Error) << r.text;
  }

  // Numbers are written right-aligned with the field's decimals.
  struct Write {
    double value;
    std::string text;  // as AsString gives it; empty: does not fit
  };
  // REAL is N 12.2: values round to two decimals and must fit in twelve characters, so
  // 999999999.99 fits, while 1e9 (1000000000.00) and -999999999 (-999999999.00) would need
  // thirteen; NaN and infinity are refused.
  const std::vector<Write> writes = {
      {4, "4.00"},
      {0.125, "0.13"},
      {-0.001, "0.00"},  // no minus sign on a zero
      {999999999.99, "999999999.99"},
      {1e9, ""},
      {-99999999.99, "-99999999.99"},
      {-999999999, ""},
      {std::nan(""), ""},
      {HUGE_VAL, ""},
  };
  for (const Write& w : writes) {
    if (w.text.empty()) {
      EXPECT_THROW(t.SetFloat("REAL", w.value), Error) << w.value;
    } else {
      t.SetFloat("REAL", w.value);
      EXPECT_EQ(t.AsString("REAL"), w.text) << w.value;
    }
  }
  // ENTERO is 11 wide: -2147483648 and 99999999999 each take exactly eleven characters.
  t.SetInteger("ENTERO", -2147483648LL);
  EXPECT_EQ(t.AsInteger("ENTERO"), -2147483648LL);
  t.SetInteger("ENTERO", 99999999999LL);
  EXPECT_EQ(t.AsString("ENTERO"), "99999999999");
  try {
    // Twelve digits do not fit; the message gives both the value and the field.
    t.SetInteger("ENTERO", 100000000000LL);
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("100000000000"));
    EXPECT_THAT(e.what(), HasSubstr("«ENTERO»"));
  }
  // A float written to an integer field rounds to the nearest whole number, so 2.5 becomes 3.
  t.SetFloat("ENTERO", 2.5);
  EXPECT_EQ(t.AsString("ENTERO"), "3");
  t.SetString("ENTERO", " 12 ");
  EXPECT_EQ(t.AsString("ENTERO"), "12");
  // Text written to a numeric field is read as a number and stored in the field's format, so 7
  // becomes 7.00; empty text leaves the field blank.
  t.SetString("REAL", "7");
  EXPECT_EQ(t.AsString("REAL"), "7.00");
  t.SetString("REAL", "");
  EXPECT_EQ(t.AsString("REAL"), "");
  // A numeric field refuses text that is not a number.
  EXPECT_THROW(t.SetString("ENTERO", "doce"), Error);
  // An integer written to a text field is stored as its digits.
  t.SetInteger("TEXTO", 123);
  EXPECT_EQ(t.AsString("TEXTO"), "123");
  EXPECT_THROW(t.SetInteger("LOGICO", 1), Error);
  // A logical field takes S as true; F stays F and reads as false.
  t.SetString("LOGICO", "S");
  EXPECT_TRUE(t.AsBool("LOGICO"));
  t.SetString("LOGICO", "F");
  EXPECT_FALSE(t.AsBool("LOGICO"));
  EXPECT_EQ(t.AsString("LOGICO"), "F");
  // A logical field cannot be read as a number.
  EXPECT_THROW(t.AsInteger("LOGICO"), Error);
}

TEST(DbfTable, NoCurrentRowIsAnError) {
  DbfTempFolder dir;
  const auto file = MakeTable(dir, {});
  Table t(file, OpenMode::Exclusive);
  // A table without rows opens at the end, where reading, writing, Delete and Edit have no row to
  // act on.
  ASSERT_TRUE(t.Eof());
  EXPECT_THROW((void)t.AsString("CASIG"), Error);
  EXPECT_THROW(t.SetString("CASIG", "A"), Error);
  EXPECT_THROW(t.Delete(), Error);
  EXPECT_THROW(t.Edit(), Error);
  t.Append();
  t.Delete();  // drops the new row
  EXPECT_TRUE(t.Eof());
  EXPECT_EQ(t.RecordCount(), 0);
  t.Close();
  // After Close, every call that needs the table is an Error.
  EXPECT_THROW(t.First(), Error);
  EXPECT_THROW((void)t.RecNo(), Error);
}

TEST(DbfTable, MovedTableKeepsItsState) {
  DbfTempFolder dir;
  const auto file = MakeTable(dir, {{"A", "", 1}, {"B", "", 2}});
  Table::Create(dir / "OTRA.DBF", {{"A", FieldKind::Text, 1}});
  Table a(file, OpenMode::Exclusive);
  a.Next();
  // Moving takes the open file, its lock and the current row (record 2), and leaves the source
  // closed.
  Table b(std::move(a));
  EXPECT_FALSE(a.IsOpen());
  EXPECT_THROW(a.First(), Error);  // a moved-from table: an error, not a crash
  EXPECT_EQ(b.AsString("CASIG"), "B");
  // A pending edit that must travel with the next move.
  b.SetString("CASIG", "Z");
  Table other(dir / "OTRA.DBF", OpenMode::Exclusive);
  // Move assignment closes OTRA.DBF, which other held, and takes over b's file, row and pending
  // edit.
  other = std::move(b);
  EXPECT_EQ(other.Path(), file);
  EXPECT_EQ(other.AsString("CASIG"), "Z");
  other.Close();
  // OTRA.DBF's lock went away when other was assigned over.
  EXPECT_FALSE(IsTableInUse(dir / "OTRA.DBF"));
  Table again(file, OpenMode::Shared);
  again.Next();
  // The pending Z reached the file through other's Close.
  EXPECT_EQ(again.AsString("CASIG"), "Z");
}

TEST(DbfTableFiles, FindsAndDeletesTablesInAnyCase) {
  DbfTempFolder dir;
  // A lower-case table, a companion with the same base name and another extension, and a longer
  // name that begins with the same letters.
  Table::Create(dir / "soluc.dbf", {{"A", FieldKind::Text, 1}});
  velmora::testing::WriteWholeFile(dir / "Soluc.Mdx", "x");
  velmora::testing::WriteWholeFile(dir / "SOLUCION.DBF", "x");
  // The table's own file, in the case the folder holds it; a folder that
  // ignores case may also give it back in the case asked for.
  const auto isSoluc = [&](const std::filesystem::path& found) {
    std::string name = found.filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return found.parent_path() == dir.Path() && name == "soluc.dbf" &&
           std::filesystem::exists(found);
  };
  // TableFile finds an existing table whatever its case, with or without .DBF in the name asked
  // for.
  EXPECT_PRED1(isSoluc, TableFile(dir.Path(), "SOLUC"));
  EXPECT_PRED1(isSoluc, TableFile(dir.Path(), "SOLUC.DBF"));
  // Where no file exists, it gives the name with .DBF added inside the folder given, even a folder
  // that does not exist.
  EXPECT_EQ(TableFile(dir.Path(), "PROFT"), dir / "PROFT.DBF");
  EXPECT_EQ(TableFile(dir.Path() / "nada", "PROFT"), dir.Path() / "nada" / "PROFT.DBF");

  // Removes the table and its companion with another extension, in any case, but leaves
  // SOLUCION.DBF.
  DeleteTableFiles(dir.Path(), "SOLUC");
  EXPECT_FALSE(std::filesystem::exists(dir / "soluc.dbf"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Soluc.Mdx"));
  EXPECT_TRUE(std::filesystem::exists(dir / "SOLUCION.DBF"));
  DeleteTableFiles(dir.Path(), "SOLUC");  // nothing left: nothing to do
  // A missing folder is not an Error.
  DeleteTableFiles(dir.Path() / "nada", "SOLUC");
}

}  // namespace
}  // namespace velmora
