// Independent witnesses: what the engine writes, GDAL and dbfread read the
// same; what python-dbf and GDAL write, the engine reads the same.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "formats/dbf/dbf_table.h"
#include "formats/text/text.h"
#include "tests/formats/dbf/dbf_test_util.h"
#include "tests/formats/dbf/other_programs_tables.h"

namespace velmora {
namespace {

using velmora::testing::DbfTempFolder;
using velmora::testing::RunCommand;
using velmora::testing::ShellQuote;

// A Python with dbfread and python-dbf (the Debian packages), or empty.
const std::string& WitnessPython() {
  // Runs once per process: tries the absolute interpreter first, then whatever `python3` the PATH
  // gives, and keeps the first whose import of both dbfread and dbf exits with status 0, with the
  // import error discarded.
  static const std::string python = [] {
    for (std::string candidate : {"/usr/bin/python3", "python3"}) {
      if (RunCommand(candidate + " -c 'import dbfread, dbf' 2>/dev/null").status == 0)
        return candidate;
    }
    // Empty means no witness; REQUIRE_PYTHON then skips the test instead of failing it.
    return std::string();
  }();
  return python;
}

bool HaveGdal() {
  // Probed once; a nonzero exit, including a shell that cannot find ogr2ogr, counts as no GDAL.
  static const bool have = RunCommand("ogr2ogr --version >/dev/null 2>&1").status == 0;
  return have;
}

// Expands to a plain if in the test body, so GTEST_SKIP returns from that body; used inside a
// helper it would only leave the helper.
#define REQUIRE_PYTHON() \
  if (WitnessPython().empty()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed"
#define REQUIRE_GDAL() \
  if (!HaveGdal()) GTEST_SKIP() << "GDAL (ogr2ogr) is not installed"

// Keeps empty parts, including a trailing one that getline drops: "a\x1f\x1f" gives {"a", "", ""},
// while "" gives no parts at all.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) out.push_back(part);
  // Needed for rows whose last value is empty, such as an unset abbreviation, or the row would
  // come back one value short.
  if (!s.empty() && s.back() == sep) out.emplace_back();
  return out;
}

// Rows of values as dbfread gives them: one line a row, values separated by
// \x1f; None as "<null>", booleans as T and F, numbers as Python prints them.
// The encoding is the one dbfread takes from the file's language driver.
std::vector<std::vector<std::string>> ReadWithDbfread(const std::filesystem::path& file,
                                                      std::string* fieldNames = nullptr) {
  // The first output line is the encoding, then the field names; every later line is one record
  // through show().
  const std::string script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1])
def show(v):
    if v is None: return '<null>'
    if isinstance(v, bool): return 'T' if v else 'F'
    return str(v)
out = sys.stdout
out.write(t.encoding + '\x1f' + '\x1f'.join(t.field_names) + '\n')
for r in t:
    out.write('\x1f'.join(show(v) for v in r.values()) + '\n')
)";
  // PYTHONIOENCODING makes Python print UTF-8 whatever the locale, so the values compare directly
  // with the UTF-8 strings in Row.
  const auto result = RunCommand("PYTHONIOENCODING=utf-8 " + WitnessPython() + " -c " +
                                 ShellQuote(script) + " " + ShellQuote(file.string()));
  EXPECT_EQ(result.status, 0) << result.output;
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Split(result.output, '\n')) {
    // Skips the empty part after the final newline; a record line is never empty, since five
    // values always give four separators.
    if (line.empty()) continue;
    rows.push_back(Split(line, '\x1f'));
  }
  // A failed run yields no rows, and the caller's size assertion reports it.
  if (rows.empty()) return rows;
  if (fieldNames) {
    *fieldNames = "";
    // Starts at 1 to skip the encoding; each name is followed by ';', giving "A;B;".
    for (std::size_t i = 1; i < rows[0].size(); ++i) *fieldNames += rows[0][i] + ";";
  }
  // Also checked for the Visual FoxPro file, so python-dbf must mark that table as cp1252 too.
  EXPECT_EQ(rows[0][0], "cp1252");
  rows.erase(rows.begin());
  return rows;
}

// CSV as ogr2ogr writes it (quotes doubled inside quoted values).
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  // `any` tells a line holding an empty value (a lone "" or a trailing comma) from a blank line,
  // which yields no row.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string value;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote is one literal quote; a newline there stays part of the
      // value.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        value += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        value += c;
      }
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ',') {
      row.push_back(value);
      value.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      // CRLF counts as one line end, not as a line end followed by an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      // "a," sets `any` at the comma, so the row is {"a", ""} and not {"a"}.
      if (any || !value.empty()) {
        row.push_back(value);
        rows.push_back(row);
      }
      row.clear();
      value.clear();
      any = false;
    } else {
      value += c;
      any = true;
    }
  }
  // The last line is kept even without a final newline.
  if (any || !value.empty()) {
    row.push_back(value);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::vector<std::string>> ReadWithGdal(const std::filesystem::path& file) {
  // /vsistdout/ sends the CSV to standard output; its first row is the header, hence the extra row
  // callers expect.
  const auto result =
      RunCommand("ogr2ogr -f CSV /vsistdout/ " + ShellQuote(file.string()) + " 2>/dev/null");
  EXPECT_EQ(result.status, 0);
  return ParseCsv(result.output);
}

// One row of the table the engine writes, in UTF-8 as the witnesses give it.
struct Row {
  std::string nombre;
  std::optional<long long> orden;
  std::optional<double> horas;
  std::optional<bool> activa;
  std::string abrev;  // as set; stored cut to 10
};

// The cut is made on the cp1252 form, where each character is one byte: "ABCDEFGHIJKL" is stored
// as "ABCDEFGHIJ", and "MÚS" stays whole.
std::string StoredAbrev(const Row& r) {
  return Cp1252ToUtf8(Left(Cp(r.abrev), 10));
}

// The field is created as ABREV_ITACA; both witnesses see its name cut to ten characters.
const std::vector<std::string> kNames = {"NOMBRE", "ORDEN", "HORAS", "ACTIVA", "ABREV_ITAC"};

void ExpectWitnessesRead(const std::filesystem::path& file, const std::vector<Row>& rows) {
  SCOPED_TRACE(file.string());
  std::string names;
  const auto seen = ReadWithDbfread(file, &names);
  EXPECT_EQ(names, "NOMBRE;ORDEN;HORAS;ACTIVA;ABREV_ITAC;");
  ASSERT_EQ(seen.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("dbfread, row " + std::to_string(i + 1));
    const Row& r = rows[i];
    ASSERT_EQ(seen[i].size(), 5u);
    EXPECT_EQ(seen[i][0], r.nombre);
    EXPECT_EQ(seen[i][1], r.orden ? std::to_string(*r.orden) : "<null>");
    // Floats are compared as numbers, since Python prints 4 as "4.0".
    if (r.horas)
      EXPECT_DOUBLE_EQ(std::stod(seen[i][2]), *r.horas);
    else
      EXPECT_EQ(seen[i][2], "<null>");
    EXPECT_EQ(seen[i][3], r.activa ? (*r.activa ? "T" : "F") : "<null>");
    EXPECT_EQ(seen[i][4], StoredAbrev(r));
  }

  // GDAL shows a null as an empty value instead of dbfread's "<null>".
  const auto csv = ReadWithGdal(file);
  ASSERT_EQ(csv.size(), rows.size() + 1);
  EXPECT_EQ(csv[0], kNames);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("GDAL, row " + std::to_string(i + 1));
    const Row& r = rows[i];
    const auto& v = csv[i + 1];
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], r.nombre);
    EXPECT_EQ(v[1], r.orden ? std::to_string(*r.orden) : "");
    if (r.horas)
      EXPECT_DOUBLE_EQ(std::stod(v[2]), *r.horas);
    else
      EXPECT_EQ(v[2], "");
    EXPECT_EQ(v[3], r.activa ? (*r.activa ? "T" : "F") : "");
    EXPECT_EQ(v[4], StoredAbrev(r));
  }
}

TEST(DbfTableWitness, WhatTheEngineWritesGdalAndDbfreadReadTheSame) {
  REQUIRE_PYTHON();
  REQUIRE_GDAL();
  DbfTempFolder dir;
  const auto file = dir / "MATERIAS.DBF";
  Table::Create(file, {{"NOMBRE", FieldKind::Text, 30},
                       {"ORDEN", FieldKind::Integer},
                       {"HORAS", FieldKind::Float},
                       {"ACTIVA", FieldKind::Logical},
                       {"ABREV_ITACA", FieldKind::Text, 10}});
  // The rows cover the smallest 32-bit integer, an 11-digit integer, cp1252 characters outside
  // Latin-1, commas and quotes that GDAL must quote in CSV, unset fields and an abbreviation
  // longer than ten.
  std::vector<Row> rows = {
      {"Educació Física", 1, 4, true, "EF"},
      {"Música", -2147483648LL, 2.5, false, "MÚS"},
      {"a borrar", 3, 1, true, "X"},
      {"€ “comillas”, y \"dobles\"", 99999999999LL, 0.25, std::nullopt, "ABCDEFGHIJKL"},
      {"", 5, std::nullopt, std::nullopt, ""},
      {"‰ otra a borrar", std::nullopt, 999999999.99, false, "Ñ"},
  };
  {
    Table t(file, OpenMode::Exclusive);
    for (const Row& r : rows) {
      t.Append();
      // Empty text is left unset; both witnesses give "" either way.
      if (!r.nombre.empty()) t.SetString("NOMBRE", Cp(r.nombre));
      if (r.orden) t.SetInteger("ORDEN", *r.orden);
      if (r.horas) t.SetFloat("HORAS", *r.horas);
      if (r.activa) t.SetBool("ACTIVA", *r.activa);
      if (!r.abrev.empty()) t.SetString("ABREV_ITACA", Cp(r.abrev));
    }
    t.Post();
    ASSERT_TRUE(t.Locate("NOMBRE", Cp("a borrar")));
    t.Delete();
    // The empty value finds the one row whose ORDEN was never set, the sixth.
    ASSERT_TRUE(t.Locate("ORDEN", ""));
    t.Delete();
    t.Close();
  }
  // The higher index is erased first, so index 2 still names the third row.
  rows.erase(rows.begin() + 5);
  rows.erase(rows.begin() + 2);
  // Deleted rows still in the file: the witnesses skip them too.
  ExpectWitnessesRead(file, rows);

  {
    Table t(file, OpenMode::Exclusive);
    ASSERT_TRUE(t.Locate("ORDEN", "1"));
    t.Delete();
    // Pack physically removes the rows deleted here and before, leaving three records.
    t.Pack();
    t.Close();
  }
  rows.erase(rows.begin());
  ExpectWitnessesRead(file, rows);
  const std::string bytes = velmora::testing::ReadWholeFile(file);
  // Header 32, five field descriptors of 32, a terminator byte, three records of 65 bytes
  // (deletion flag, 30, 11, 12, 1, 10) and an end byte: 389.
  EXPECT_EQ(bytes.size(), 32u + 5 * 32 + 1 + 3 * (1 + 30 + 11 + 12 + 1 + 10) + 1);
}

// Runs a Python script with python-dbf that writes tables into `dir`.
using velmora::testing::Column;

// The tables of tests/fixtures/other_programs written afresh by python-dbf
// and GDAL, read as the kept copies are read.
TEST(DbfTableWitness, ReadsWhatPythonDbfAndGdalWriteNow) {
  REQUIRE_PYTHON();
  REQUIRE_GDAL();
  DbfTempFolder dir;
  // Standard error is merged into the output so that a failing script shows why in the assertion.
  const auto made =
      RunCommand(ShellQuote(velmora::testing::OtherProgramsFixture("make.sh").string()) + " " +
                 ShellQuote(dir.Path().string()) + " 2>&1");
  ASSERT_EQ(made.status, 0) << made.output;
  {
    SCOPED_TRACE("python-dbf, dBASE III with a memo");
    // The first header byte, the version, shows which format python-dbf wrote.
    ASSERT_EQ(velmora::testing::ReadWholeFile(dir / "python_dbf_db3" / "soluc.dbf")[0], '\x83');
    velmora::testing::ExpectDbase3WithMemo(dir / "python_dbf_db3");
  }
  {
    SCOPED_TRACE("python-dbf, Visual FoxPro");
    const auto vfp = dir / "python_dbf_vfp" / "VF.dbf";
    ASSERT_EQ(velmora::testing::ReadWholeFile(vfp)[0], '\x30');
    velmora::testing::ExpectVisualFoxProReadAndRewritten(vfp);
    // The helper has changed a row and packed the file; dbfread reads what it left.
    const auto rows = ReadWithDbfread(vfp);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Música", "-20", "1.5", "2.25", "memo uno"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Educació", "-7", "2.5", "10.0", "memo tres"}));
  }
  {
    SCOPED_TRACE("GDAL");
    velmora::testing::ExpectGdalTable(dir / "gdal");
  }
}

}  // namespace
}  // namespace velmora
