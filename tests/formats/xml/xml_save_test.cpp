/*
 * Checks that an XmlDocument built from a source file keeps that file's encoding, byte-order mark
 * and top-level nodes when its root is replaced and it is saved. Source loads the file through
 * XmlRead and FromProlog, BuildResult swaps in a new root as the export does, and Save writes the
 * result. Each result is then read back with XmlRead and given to xmllint as an outside check.
 * Further tests cover attribute order and escaping, failed saves that must leave the old file as
 * it was, and the permissions of replaced and new results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "formats/error.h"
#include "formats/text/text.h"
#include "formats/xml/xml_document.h"
#include "tests/formats/xml/xml_test_util.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ReadWholeFile;
using ::testing::StartsWith;
using testing::WriteWholeFile;
using testing::XmlTempFolder;

// Has no declaration, so each case puts its own in front. It holds a comment, a DOCTYPE whose
// internal subset declares the entity the root uses, and nodes after the root, so the save has
// every kind of top-level node to keep.
constexpr const char* kSource =
    "<!-- antes de la declaración no puede haber nada; esto va después -->\n"
    "<!DOCTYPE centro [\n<!ENTITY ies \"IES\"> <!-- en el subconjunto interno -->\n]>\n"
    "<centro codigo=\"46000001\" denominacion=\"&ies; Velmora\" version=\"2.1\">\n"
    "  <docentes><docente documento=\"1\"/></docentes>\n"
    "</centro>\n"
    "<!-- después de la raíz -->\n"
    "<?velmora origen?>\n";

// The result to be written over `file`, read as the import reads its source.
XmlDocument Source(const fs::path& file) {
  // The prolog that XmlRead returns carries the top-level nodes and the encoding, and Save reuses
  // both.
  return XmlDocument::FromProlog(testing::XmlRead(file));
}

// Replaces the root the way the result export does.
void BuildResult(XmlDocument& doc) {
  // The old root's children go with it, which is why the reloaded result must have no docentes.
  XmlOut root = doc.ReplaceRoot("centro");
  root.SetAttribute("codigo", "46000001");
  root.SetAttribute("denominacion", Cp("IES Velmora – Educació"));  // en dash: not in Latin-1
  root.SetAttribute("curso", "2024");
  root.SetAttribute("fecha_exportacion", "01/09/2024 08:30:00");
  root.SetAttribute("version", "2.1");
  XmlOut grupos = root.AppendChild("horarios_grupo");
  XmlOut sesion = grupos.AppendChild("horario_grupo");
  sesion.SetAttribute("plantilla", "P1");
  sesion.SetAttribute("dia_semana", "L");
  // Holds characters that need escaping in a value; the expected text shows the result: < and & as
  // references, " as &quot;, > left as it is.
  sesion.SetAttribute("contenido", Cp("Física € <&> \"x\""));
  // An empty value must still be written, as idioma="".
  sesion.SetAttribute("idioma", "");
  root.AppendChild("horarios_ocupaciones");
}

struct SaveCase {
  const char* label;
  std::string source;       // the whole source file
  std::string encoding;     // Encoding() of the reloaded result
  std::string firstBytes;   // the result starts with these
  std::string declaration;  // the result's declaration, as UTF-8 text
};

// Serves both to build the sources and as the declaration the result is expected to start with.
std::string WithDeclaration(const std::string& encoding) {
  return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n";
}

// Folds two-byte UTF-8 sequences led by 0xC3 into single Latin-1 bytes and copies every other byte
// unchanged. For example, 0xC3 0xA9 gives (0xA9 & 0x3F) | 0xC0 = 0x29 | 0xC0 = 0xE9.
std::string Latin1(const std::string& utf8) {
  std::string out;  // our sample texts only hold Latin-1 characters
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b == 0xC3) {
      // Consumes the continuation byte as well, so the loop steps past both bytes of the pair.
      out += static_cast<char>((static_cast<unsigned char>(utf8[++i]) & 0x3F) | 0xC0);
    } else {
      out += utf8[i];
    }
  }
  return out;
}

TEST(XmlSave, SavesInTheEncodingTheDeclarationNames) {
  // Turned into bytes by Utf16Bytes with a BOM, once in each byte order; its declaration names
  // UTF-16 and it has no DOCTYPE.
  const std::u16string source16 =
      u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
      u"<!-- antes de la declaración no puede haber nada; esto va después -->\n"
      u"<centro codigo=\"46000001\" denominacion=\"IES Velmora\" version=\"2.1\">\n"
      u"  <docentes><docente documento=\"1\"/></docentes>\n"
      u"</centro>\n"
      u"<!-- después de la raíz -->\n"
      u"<?velmora origen?>\n";
  // firstBytes shows that a source's BOM is kept and that no declaration is added when the source
  // had none. The UTF-16 results carry the BOM of the source's byte order and still declare plain
  // "UTF-16", while reading them back reports the byte order.
  const SaveCase cases[] = {
      {"UTF-8", WithDeclaration("UTF-8") + kSource, "UTF-8", "<?xml", WithDeclaration("UTF-8")},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + WithDeclaration("UTF-8") + kSource, "UTF-8",
       "\xEF\xBB\xBF<?xml", WithDeclaration("UTF-8")},
      {"no declaration", kSource, "UTF-8", "<!--", ""},
      {"UTF-16LE", testing::Utf16Bytes(source16, false, true), "UTF-16LE",
       std::string("\xFF\xFE<\0?\0", 6), WithDeclaration("UTF-16")},
      {"UTF-16BE", testing::Utf16Bytes(source16, true, true), "UTF-16BE",
       std::string("\xFE\xFF\0<\0?", 6), WithDeclaration("UTF-16")},
      {"ISO-8859-1", WithDeclaration("ISO-8859-1") + Latin1(kSource), "ISO-8859-1", "<?xml",
       WithDeclaration("ISO-8859-1")},
      {"ISO-8859-15", WithDeclaration("ISO-8859-15") + Latin1(kSource), "ISO-8859-15", "<?xml",
       WithDeclaration("ISO-8859-15")},
      {"windows-1252", WithDeclaration("windows-1252") + Latin1(kSource), "windows-1252", "<?xml",
       WithDeclaration("windows-1252")},
  };
  // Each case gets a new folder, so no result from an earlier case can be read by mistake.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    XmlTempFolder dir;
    WriteWholeFile(dir / "origen.xml", c.source);
    XmlDocument doc = Source(dir / "origen.xml");
    BuildResult(doc);
    const fs::path out = dir / "ResultadoTabulixorigen.xml";
    doc.Save(out);

    const std::string bytes = ReadWholeFile(out);
    EXPECT_THAT(bytes, StartsWith(c.firstBytes));
    EXPECT_TRUE(testing::XmllintAccepts(out));

    testing::XmlRecorder again;
    // The encoding the reader detects in the saved bytes, and not what Save was asked for, has to
    // match the source's.
    EXPECT_EQ(EncodingName(testing::XmlRead(out, &again).encoding), c.encoding);
    ASSERT_FALSE(again.elements.empty());
    // The recorder holds values as UTF-8 whatever the file's encoding, so one expected text serves
    // every case.
    EXPECT_EQ(again.elements[0].attributes["denominacion"], "IES Velmora – Educació");
    const std::vector<testing::XmlRecorded> sesiones = again.Named("horario_grupo");
    ASSERT_EQ(sesiones.size(), 1u);
    EXPECT_EQ(sesiones[0].attributes.at("contenido"), "Física € <&> \"x\"");
    EXPECT_EQ(sesiones[0].attributes.at("idioma"), "");
    EXPECT_EQ(again.Named("horarios_ocupaciones").size(), 1u);
    EXPECT_EQ(again.Named("docentes").size(), 0u);

    // A single-byte file carries what its set lacks as character references.
    if (c.encoding == "ISO-8859-1") {
      // The ó fits in ISO-8859-1 and stays a single byte. The en dash and the euro do not fit, so
      // they must come out as decimal character references.
      EXPECT_THAT(bytes, HasSubstr("Educaci\xF3"));
      EXPECT_THAT(bytes, HasSubstr("&#8211;"));
      EXPECT_THAT(bytes, HasSubstr("&#8364;"));
    }
    // In ISO-8859-15 the euro is a single byte, but the en dash still needs a reference.
    if (c.encoding == "ISO-8859-15") {
      EXPECT_THAT(bytes, HasSubstr("&#8211;"));
      EXPECT_THAT(bytes, HasSubstr("F\xEDsica \xA4"));
    }
    // windows-1252 holds both the en dash and the euro, so neither needs a reference.
    if (c.encoding == "windows-1252") {
      EXPECT_THAT(bytes, HasSubstr("\x96 Educaci\xF3"));
      EXPECT_THAT(bytes, HasSubstr("F\xEDsica \x80"));
    }
  }
}

TEST(XmlSave, KeepsTheTopLevelNodesAndAppendsTheNewRootLast) {
  XmlTempFolder dir;
  WriteWholeFile(dir / "origen.xml", WithDeclaration("UTF-8") + kSource);
  XmlDocument doc = Source(dir / "origen.xml");
  BuildResult(doc);
  doc.Save(dir / "r.xml");
  const std::string text = ReadWholeFile(dir / "r.xml");

  // Top-level nodes keep their source order, the DOCTYPE with its internal subset kept as written,
  // and the new root comes after all of them. Attributes appear in the order they were first set,
  // children are indented two spaces, and empty elements end in " />".
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- antes de la declaración no puede haber nada; esto va después -->\n"
      "<!DOCTYPE centro [\n<!ENTITY ies \"IES\"> <!-- en el subconjunto interno -->\n]>\n"
      "<!-- después de la raíz -->\n"
      "<?velmora origen?>\n"
      "<centro codigo=\"46000001\" denominacion=\"IES Velmora – Educació\" curso=\"2024\" "
      "fecha_exportacion=\"01/09/2024 08:30:00\" version=\"2.1\">\n"
      "  <horarios_grupo>\n"
      "    <horario_grupo plantilla=\"P1\" dia_semana=\"L\" contenido=\"Física € &lt;&amp;> "
      "&quot;x&quot;\" idioma=\"\" />\n"
      "  </horarios_grupo>\n"
      "  <horarios_ocupaciones />\n"
      "</centro>\n";
  EXPECT_EQ(text, expected);
}

TEST(XmlSave, SettingAnAttributeAgainKeepsItsPlace) {
  XmlTempFolder dir;
  WriteWholeFile(dir / "o.xml", "<centro/>");
  XmlDocument doc = Source(dir / "o.xml");
  XmlOut root = doc.ReplaceRoot("centro");
  root.SetAttribute("a", "1");
  root.SetAttribute("b", "2");
  // Changes the value but not its position: "a" stays ahead of "b".
  root.SetAttribute("a", "3");
  // The control character cannot be stored in XML, so it is written as '?'. Tab and newline become
  // references, which keeps a reader's value normalisation from turning them into blanks.
  root.SetAttribute("c",
                    "con\x01"
                    "control\ty\nsalto");
  doc.Save(dir / "r.xml");
  EXPECT_EQ(ReadWholeFile(dir / "r.xml"),
            "<centro a=\"3\" b=\"2\" c=\"con?control&#09;y&#10;salto\" />\n");
  EXPECT_TRUE(testing::XmllintAccepts(dir / "r.xml"));
  testing::XmlRecorder again;
  testing::XmlRead(dir / "r.xml", &again);
  // Reading the file back yields the real tab and newline, showing the references survive the
  // round trip.
  EXPECT_EQ(again.elements.at(0).attributes["c"], "con?control\ty\nsalto");
}

TEST(XmlSave, AFailedSaveLeavesTheOldFile) {
  XmlTempFolder dir;
  WriteWholeFile(dir / "o.xml", "<centro/>");
  XmlDocument doc = Source(dir / "o.xml");
  BuildResult(doc);

  // A read-only result from an earlier run.
  const fs::path old = dir / "r.xml";
  WriteWholeFile(old, "anterior");
  // Owner, group and others may only read, so writing over the file must fail.
  fs::permissions(old, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    doc.Save(old);
    FAIL() << "no error";
  } catch (const Error& e) {
    // The message names the path between « » and says the file is read-only.
    EXPECT_THAT(e.what(), HasSubstr("No se puede escribir en «" + old.string() + "»"));
    EXPECT_THAT(e.what(), HasSubstr("solo lectura"));
  }
  // The failed save must not have touched the old content.
  EXPECT_EQ(ReadWholeFile(old), "anterior");

  // A folder that does not exist.
  const fs::path nowhere = dir / "no_existe" / "r.xml";
  try {
    doc.Save(nowhere);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("No se puede escribir en «" + nowhere.string() + "»"));
  }
  // A folder in the target's place.
  fs::create_directory(dir / "carpeta.xml");
  // A folder standing where the file should go must also raise Error and not be replaced.
  EXPECT_THROW(doc.Save(dir / "carpeta.xml"), Error);

  // No temporary file is left behind.
  auto names = dir.Names();
  std::sort(names.begin(), names.end());
  // Exactly these three names remain, so none of the failed saves left a stray file in the folder.
  EXPECT_EQ(names, (std::vector<std::string>{"carpeta.xml", "o.xml", "r.xml"}));

  // A writable old result is replaced whole, keeping its permissions.
  fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write);
  doc.Save(old);
  testing::XmlRecorder again;
  testing::XmlRead(old, &again);
  EXPECT_EQ(again.Named("horarios_grupo").size(), 1u);
  // The replaced file must keep the permissions the old one had rather than take new ones.
  EXPECT_EQ(fs::status(old).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(XmlSave, ANewResultGetsTheSamePermissionsAsAnyNewFile) {
  XmlTempFolder dir;
  WriteWholeFile(dir / "o.xml", "<centro/>");
  // The result did not exist before, so it should get the same default permissions that
  // WriteWholeFile gave the source.
  Source(dir / "o.xml").Save(dir / "r.xml");
  EXPECT_EQ(fs::status(dir / "r.xml").permissions(), fs::status(dir / "o.xml").permissions());
}

}  // namespace
}  // namespace velmora
