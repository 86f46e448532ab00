/*
 * Tests WriteSettingsValue, which sets one key of one section in an INI file and leaves every
 * other byte as it was. Each case writes a starting file, or none, into a fresh temporary folder,
 * sets the key to "1" and compares the whole file afterwards. The folder's listing then shows that
 * no temporary file was left beside it. Later tests take a UTF-16 file, a read-only file, a
 * missing folder, a folder standing where the file should be, and a value that holds a line break.
 */
#include "formats/ini/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "formats/error.h"
#include "tests/formats/xml/xml_test_util.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ReadWholeFile;
using testing::WriteWholeFile;
using testing::XmlTempFolder;

// One case: before is the file's starting bytes, with nullopt meaning no file at all, and after is
// the exact bytes expected once the key holds "1".
struct SettingsCase {
  const char* label;
  std::optional<std::string> before;  // none: no file
  std::string section;
  std::string key;
  std::string after;
};

// Taken together, the cases show that section and key names match whatever their case and
// surrounding blanks. A missing key goes after the section's last key, ahead of the blank lines
// and comments that follow it, and a missing section is appended at the end. Each file keeps its
// own line ending, while a new file gets CRLF.
TEST(SettingsFile, WritesOneValueAndKeepsEveryOtherByte) {
  const SettingsCase cases[] = {
      {"missing file: created with CRLF", std::nullopt, "Transformadores", "Transformado",
       "[Transformadores]\r\nTransformado=1\r\n"},
      {"empty file", "", "Transformadores", "Transformado",
       "[Transformadores]\r\nTransformado=1\r\n"},
      {"key present, other case", "[Transformadores]\r\nTransformado=0\r\n", "TRANSFORMADORES",
       "transformado", "[Transformadores]\r\nTransformado=1\r\n"},
      {"blanks around names and value",
       "  [ Transformadores ]  \r\n  Transformado = -1 \r\nOtra=2\r\n", "Transformadores",
       "Transformado", "  [ Transformadores ]  \r\n  Transformado = 1\r\nOtra=2\r\n"},
      {"key missing: after the section's last key",
       "[Transformadores]\r\nOtra=5\r\n\r\n; nota\r\n[Demas]\r\nX=1\r\n", "Transformadores",
       "Transformado",
       "[Transformadores]\r\nOtra=5\r\nTransformado=1\r\n\r\n; nota\r\n[Demas]\r\nX=1\r\n"},
      {"key missing, section without keys", "[Transformadores]\r\n; nada\r\n[Demas]\r\nX=1\r\n",
       "Transformadores", "Transformado",
       "[Transformadores]\r\nTransformado=1\r\n; nada\r\n[Demas]\r\nX=1\r\n"},
      {"key missing in the last section, no final line break", "[Transformadores]\r\nOtra=5",
       "Transformadores", "Transformado", "[Transformadores]\r\nOtra=5\r\nTransformado=1"},
      {"section missing: appended at the end",
       "; Tabulix\r\n# ajustes\r\n[Rutas]\r\nDatos=C:\\XTEMP\r\n\r\n", "Transformadores",
       "Transformado",
       "; Tabulix\r\n# ajustes\r\n[Rutas]\r\nDatos=C:\\XTEMP\r\n\r\n"
       "[Transformadores]\r\nTransformado=1\r\n"},
      {"section missing, no final line break", "[Rutas]\r\nDatos=C:\\XTEMP", "Transformadores",
       "Transformado", "[Rutas]\r\nDatos=C:\\XTEMP\r\n[Transformadores]\r\nTransformado=1\r\n"},
      {"LF file stays LF", "[Rutas]\nDatos=x\n[Transformadores]\nOtra=1\n", "Transformadores",
       "Transformado", "[Rutas]\nDatos=x\n[Transformadores]\nOtra=1\nTransformado=1\n"},
      {"LF file, section missing", "[Rutas]\nDatos=x\n", "Transformadores", "Transformado",
       "[Rutas]\nDatos=x\n[Transformadores]\nTransformado=1\n"},
      {"the same key in another section is not ours", "[Rutas]\r\nTransformado=7\r\n",
       "Transformadores", "Transformado",
       "[Rutas]\r\nTransformado=7\r\n[Transformadores]\r\nTransformado=1\r\n"},
      {"commented key and longer key are not ours",
       "[Transformadores]\r\n; Transformado=3\r\nTransformadoX=4\r\n", "Transformadores",
       "Transformado",
       "[Transformadores]\r\n; Transformado=3\r\nTransformadoX=4\r\nTransformado=1\r\n"},
      {"the first of two sections of that name",
       "[Transformadores]\r\nA=1\r\n[Otra]\r\n[transformadores]\r\nTransformado=9\r\n",
       "Transformadores", "Transformado",
       "[Transformadores]\r\nA=1\r\nTransformado=1\r\n[Otra]\r\n[transformadores]\r\n"
       "Transformado=9\r\n"},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Transformadores]\r\nTransformado=0\r\n",
       "Transformadores", "Transformado", "\xEF\xBB\xBF[Transformadores]\r\nTransformado=1\r\n"},
      {"other bytes untouched",
       "[A]\r\nk=caf\xE9\t \r\n\r\n\r\n[Transformadores]\r\nTransformado=0", "Transformadores",
       "Transformado", "[A]\r\nk=caf\xE9\t \r\n\r\n\r\n[Transformadores]\r\nTransformado=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    XmlTempFolder dir;
    const fs::path ini = dir / "Tabulix.ini";
    // With no starting bytes the path is left absent, so the writer has to create the file.
    if (c.before) WriteWholeFile(ini, *c.before);
    WriteSettingsValue(ini, c.section, c.key, "1");
    EXPECT_EQ(ReadWholeFile(ini), c.after);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Tabulix.ini"});  // no temporary left
  }
}

TEST(SettingsFile, AUtf16FileStaysUtf16) {
  XmlTempFolder dir;
  const fs::path ini = dir / "Tabulix.ini";
  // The starting file and the expected bytes are built by the same helper with the same flags, so
  // the appended section has to come out in the file's own encoding and CRLF endings.
  WriteWholeFile(ini, testing::Utf16Bytes(u"[Rutas]\r\nCarpeta=Educació\r\n", false, true));
  WriteSettingsValue(ini, "Transformadores", "Transformado", "-1");
  EXPECT_EQ(
      ReadWholeFile(ini),
      testing::Utf16Bytes(
          u"[Rutas]\r\nCarpeta=Educació\r\n[Transformadores]\r\nTransformado=-1\r\n", false, true));
}

TEST(SettingsFile, AFileThatCannotBeWrittenIsAnErrorAndStaysAsItWas) {
  XmlTempFolder dir;
  const fs::path ini = dir / "Tabulix.ini";
  const std::string before = "[Transformadores]\r\nTransformado=0\r\n";
  WriteWholeFile(ini, before);
  // With write permission removed for everyone, the error has to name the path between guillemets
  // and say "solo lectura". The file must also stay byte for byte as it was, with no temporary
  // left beside it.
  fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    WriteSettingsValue(ini, "Transformadores", "Transformado", "1");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("No se puede escribir en «" + ini.string() + "»: "));
    EXPECT_THAT(e.what(), HasSubstr("solo lectura"));
  }
  EXPECT_EQ(ReadWholeFile(ini), before);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Tabulix.ini"});

  // A file whose folder does not exist fails with the same message prefix.
  const fs::path nowhere = dir / "no_existe" / "Tabulix.ini";
  try {
    WriteSettingsValue(nowhere, "Transformadores", "Transformado", "1");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("No se puede escribir en «" + nowhere.string() + "»: "));
  }
  // A directory bearing the file's name is refused too.
  fs::create_directory(dir / "carpeta.ini");
  EXPECT_THROW(WriteSettingsValue(dir / "carpeta.ini", "Transformadores", "Transformado", "1"),
               Error);
}

TEST(SettingsFile, ALineBreakInAValueIsRefused) {
  XmlTempFolder dir;
  // The value carries CRLF followed by a section header, which would otherwise start a section of
  // its own. It is refused before any file is created.
  EXPECT_THROW(
      WriteSettingsValue(dir / "Tabulix.ini", "Transformadores", "Transformado", "1\r\n[Otra]"),
      Error);
  EXPECT_FALSE(fs::exists(dir / "Tabulix.ini"));
}

}  // namespace
}  // namespace velmora
