/*
 * Runs ReadCentro end to end on files in a temporary folder. It checks that one small document
 * gives the same CP1252 text in UTF-8, in UTF-16 and in each accepted 8-bit encoding. It also
 * checks that malformed or unsupported files raise an Error whose message quotes the file path in
 * «» and usually a line and column, and that a missing file and a folder are reported. The
 * ItacaCollections fixture reads one shared document in SetUp; its tests check collection order,
 * how attributes become CP1252, and how Need and Trimmed report an absent attribute by path and
 * file.
 */
#include "itaca/centro_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "formats/error.h"
#include "formats/text/text.h"
#include "tests/formats/xml/xml_test_util.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using testing::WriteWholeFile;
using testing::XmlTempFolder;

// The message of the Error that reading these bytes gives.
std::string LoadError(const XmlTempFolder& dir, const std::string& bytes,
                      const std::string& name = "doc.xml") {
  WriteWholeFile(dir / name, bytes);
  try {
    // Only Error is caught; if the read succeeds the function returns "(no error)", so each later
    // substring check fails and prints that text.
    ReadCentro(dir / name);
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

// ---- encodings ----

// One small document, with a course name and a euro sign, in every encoding
// an ITACA file may come in.
std::string Doc8(const std::string& declaration, const std::string& name,
                 const std::string& symbol) {
  // An empty declaration gives a file with no XML declaration. The name and symbol go in as raw
  // bytes, so the caller must pass them already in the encoding the declaration names.
  return declaration +
         "\n<!-- exportado de ITACA -->\n<centro codigo=\"46000001\">\n  <contenidos>\n"
         "    <contenido codigo=\"EF\" nombre_cas=\"" +
         name + "\" nombre_val=\"" + symbol + "\"/>\n  </contenidos>\n</centro>\n";
}

// The text is fixed. The cases turn it into bytes with Utf16Bytes, whose second flag picks
// big-endian and whose third adds a byte-order mark.
std::u16string Doc16(const std::u16string& declaration) {
  return declaration +
         u"\n<!-- exportado de ITACA -->\n<centro codigo=\"46000001\">\n  <contenidos>\n"
         u"    <contenido codigo=\"EF\" nombre_cas=\"Educació Física\" nombre_val=\"€\"/>\n"
         u"  </contenidos>\n</centro>\n";
}

struct EncodingCase {
  const char* label;
  std::string bytes;
  // For example "latin1" is reported as "ISO-8859-1" and "CP1252" as "windows-1252", so aliases
  // must be normalised.
  std::string encoding;  // as EncodingName() names it
  std::string symbol;    // the second name, a symbol, as CP1252
};

TEST(ItacaDocument, ReadsEveryEncodingAsTheSameCp1252Text) {
  // ó and í as the single bytes F3 and ED. This is the same in Latin-1, Latin-9 and CP1252, so
  // every 8-bit case can share it.
  const std::string latin1Name = "Educaci\xF3 F\xEDsica";
  const std::u16string decl16 = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
  const EncodingCase cases[] = {
      {"UTF-8", Doc8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Educació Física", "€"), "UTF-8",
       "\x80"},
      {"UTF-8 with BOM",
       "\xEF\xBB\xBF" + Doc8("<?xml version=\"1.0\" encoding=\"utf-8\"?>", "Educació Física", "€"),
       "UTF-8", "\x80"},
      {"UTF-8, no declaration", Doc8("", "Educació Física", "€"), "UTF-8", "\x80"},
      {"UTF-8 BOM, no declaration", "\xEF\xBB\xBF" + Doc8("", "Educació Física", "€"), "UTF-8",
       "\x80"},
      {"UTF-16LE", testing::Utf16Bytes(Doc16(decl16), false, true), "UTF-16LE", "\x80"},
      {"UTF-16BE", testing::Utf16Bytes(Doc16(decl16), true, true), "UTF-16BE", "\x80"},
      {"UTF-16LE without BOM", testing::Utf16Bytes(Doc16(decl16), false, false), "UTF-16LE",
       "\x80"},
      {"UTF-16BE without BOM", testing::Utf16Bytes(Doc16(decl16), true, false), "UTF-16BE", "\x80"},
      // ISO-8859-1 has no euro: its byte A4 is the currency sign, which CP1252 has too.
      {"ISO-8859-1", Doc8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", latin1Name, "\xA4"),
       "ISO-8859-1", "\xA4"},
      {"latin1", Doc8("<?xml version='1.0' encoding='latin1'?>", latin1Name, "\xA4"), "ISO-8859-1",
       "\xA4"},
      // ISO-8859-15 puts the euro at A4; CP1252 at 80.
      {"ISO-8859-15", Doc8("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", latin1Name, "\xA4"),
       "ISO-8859-15", "\x80"},
      {"Latin9", Doc8("<?xml version=\"1.0\" encoding=\"Latin9\"?>", latin1Name, "\xA4"),
       "ISO-8859-15", "\x80"},
      {"windows-1252",
       Doc8("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", latin1Name, "\x80"),
       "windows-1252", "\x80"},
      {"CP1252", Doc8("<?xml version=\"1.0\"  encoding = \"CP1252\" ?>", latin1Name, "\x80"),
       "windows-1252", "\x80"},
  };
  XmlTempFolder dir;
  // All cases reuse one file name, so each write replaces the last. SCOPED_TRACE puts the case
  // label on any failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WriteWholeFile(dir / "doc.xml", c.bytes);
    const Centro doc = ReadCentro(dir / "doc.xml");
    EXPECT_EQ(EncodingName(doc.prolog.encoding), c.encoding);
    ASSERT_EQ(doc.contenidos.size(), 1u);
    EXPECT_EQ(doc.contenidos[0].nombre_cas.Raw(), Cp("Educació Física"));
    // The Cp-converted literal and the explicit bytes must agree, which pins the expected CP1252
    // bytes.
    EXPECT_EQ(doc.contenidos[0].nombre_cas.Raw(), "Educaci\xF3 F\xEDsica");
    EXPECT_EQ(doc.contenidos[0].nombre_val.Raw(), c.symbol);
    EXPECT_EQ(doc.centro.codigo.Raw(), "46000001");
  }
}

// ---- documents that cannot be read ----

struct BadCase {
  const char* label;
  std::string bytes;
  std::vector<std::string> parts;  // the message holds each of these
};

// Lines and columns start at 1, and columns count characters. In "<a b=\"ñàé\"></b>" the
// mismatched b of </b> is character 14, though in UTF-8 bytes it would be 17. In the file declared
// UTF-8, the 38-character declaration plus the 11 characters of <centro a=" put the bad byte at
// column 50.
TEST(ItacaDocument, BadDocumentsGiveAClearError) {
  const BadCase cases[] = {
      {"unclosed element",
       "<?xml version=\"1.0\"?>\n<centro>\n  <docentes>\n</centro>\n",
       {"no es un XML bien formado", "(línea 4, columna 3)"}},
      {"unclosed element, CRLF",
       "<?xml version=\"1.0\"?>\r\n<centro>\r\n  <docentes>\r\n</centro>\r\n",
       {"(línea 4, columna 3)"}},
      {"columns count characters, not bytes",
       "<centro>\n<a b=\"ñàé\"></b>\n</centro>",
       {"(línea 2, columna 14)"}},
      {"the same in ISO-8859-1",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<centro>\n<a b=\"\xF1\xE0\xE9\"></b>\n"
       "</centro>",
       {"(línea 3, columna 14)"}},
      {"bad attribute",
       "<centro>\n  <a b=1/>\n</centro>",
       {"un valor de atributo no va entre comillas", "(línea 2, columna 8)"}},
      {"unterminated comment",
       "<centro/>\n<!-- sin cerrar",
       {"un comentario no se cierra", "(línea 2, columna 1)"}},
      {"empty file", "", {"no contiene ningún elemento", "(línea 1, columna 1)"}},
      {"two roots", "<centro/>\n<centro/>\n", {"más de un elemento raíz", "(línea 2, columna 1)"}},
      {"Latin-1 bytes in an undeclared file",
       "<centro>\n<a b=\"Educaci\xF3\"/>\n</centro>",
       {"UTF-8 válido", "(línea 2, columna 14)"}},
      {"Latin-1 bytes in a file declared UTF-8",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><centro a=\"\xE9\"/>",
       {"UTF-8 válido", "(línea 1, columna 50)"}},
      {"an entity only an unread external document type could define",
       "<!DOCTYPE centro SYSTEM \"centro.dtd\">\n<centro a=\"&amp;&#65;\" b=\"x&e;y\"/>",
       {"la entidad «e» no está definida en el documento", "(línea 2, columna 28)"}},
      {"an entity that a parameter entity could define",
       "<!DOCTYPE centro [<!ENTITY % p SYSTEM \"p.ent\"> %p;]>\n<centro a=\"&e;\"/>",
       {"la entidad «e» no está definida en el documento", "(línea 2, columna 12)"}},
      {"wrong root",
       "<?xml version=\"1.0\"?>\n<escuela/>\n",
       {"no es un documento de ITACA", "«escuela»", "«centro»"}},
      {"Shift_JIS",
       "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><centro/>",
       {"codificación «Shift_JIS»", "no se admite"}},
      {"EBCDIC", "\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95", {"«EBCDIC»"}},
      {"UTF-32",
       testing::Utf16Bytes(u"<\0c\0", false, false) + std::string(4, '\0'),
       {"«UTF-32LE»"}},
      {"UTF-16 declared in an 8-bit file",
       "<?xml version=\"1.0\" encoding=\"UTF-16\"?><centro/>",
       {"«UTF-16»", "no está escrito en UTF-16"}},
      {"UTF-16 file declaring an unknown encoding",
       testing::Utf16Bytes(u"<?xml version=\"1.0\" encoding=\"KOI8-R\"?><centro/>", false, true),
       {"«KOI8-R»"}},
  };
  XmlTempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string message = LoadError(dir, c.bytes);
    // Every message names the file, quoted between « and ».
    EXPECT_THAT(message, HasSubstr("«" + (dir / "doc.xml").string() + "»"));
    for (const auto& part : c.parts) EXPECT_THAT(message, HasSubstr(part));
  }
}

TEST(ItacaDocument, MissingOrUnreadableFile) {
  XmlTempFolder dir;
  try {
    ReadCentro(dir / "no_existe.xml");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("No existe el archivo"));
    EXPECT_THAT(e.what(), HasSubstr("no_existe.xml"));
  }
  // A folder whose name looks like a document must give its own message, not the missing-file one.
  std::filesystem::create_directory(dir / "carpeta.xml");
  try {
    ReadCentro(dir / "carpeta.xml");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("carpeta.xml» es una carpeta, no un documento de ITACA"));
  }
}

// ---- collections and attributes ----

class ItacaCollections : public ::testing::Test {
 protected:
  void SetUp() override {
    // The document mixes cases the reader must handle: padded values, a comment and a foreign
    // element among the docentes, an attribute differing only in case, entity and character
    // references, a docente nested one level deeper, a wrongly-cased container, and a second
    // docentes container with a newline and a tab inside a value.
    WriteWholeFile(dir_ / "x.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<centro codigo=\"46\">\n"
                  "  <docentes>\n"
                  "    <docente documento=\"  11A \" nombre=\"Łucja Núñez\"/>\n"
                  "    <!-- a comment among the elements -->\n"
                  "    <otro documento=\"X\"/>\n"
                  "    <docente nombre=\"sin documento\" Documento=\"otro nombre\"/>\n"
                  "    <docente documento=\"A&amp;B &#233; &#x20AC;\" apellido1=\"\"/>\n"
                  "    <grupo><docente documento=\"deeper, not read\"/></grupo>\n"
                  "  </docentes>\n"
                  "  <Docentes><docente documento=\"names are case-sensitive\"/></Docentes>\n"
                  "  <docentes>\n"
                  "    <docente documento=\"second collection\" apellido2=\"a\nb\tc\"/>\n"
                  "  </docentes>\n"
                  "</centro>\n");
    // Built in SetUp, so each test gets a fresh read of the same file.
    doc_ = std::make_unique<Centro>(ReadCentro(dir_ / "x.xml"));
  }
  XmlTempFolder dir_;
  std::unique_ptr<Centro> doc_;
};

TEST_F(ItacaCollections, EveryContainerInDocumentOrder) {
  const std::vector<Docente>& list = doc_->docentes;
  // Three docentes come from the first container, not otro and not the one inside grupo, and one
  // comes from the second container. The Docentes container is skipped.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].documento.Raw(), "  11A ");
  EXPECT_FALSE(list[1].documento.Has());  // «Documento» is another attribute
  EXPECT_EQ(list[3].documento.Raw(), "second collection");
  // The position runs on across containers, so the only docente of the second container is
  // docente[4].
  EXPECT_EQ(Where<Docente>(list[3].position), "/centro/docentes/docente[4]");
  EXPECT_TRUE(doc_->aulas.empty());
}

TEST_F(ItacaCollections, AttributesAsCp1252Text) {
  const std::vector<Docente>& list = doc_->docentes;
  EXPECT_EQ(list[0].documento.Trimmed(), "11A");
  // The literal is split because "\xF1ez" would read the e as part of the hex escape. ú and ñ
  // become FA and F1.
  EXPECT_EQ(list[0].nombre.Raw(),
            "?ucja N\xFA\xF1"
            "ez");                                      // no Ł in CP1252
  // &amp; gives &, &#233; gives E9, and the euro from &#x20AC; becomes the CP1252 byte 80.
  EXPECT_EQ(list[2].documento.Raw(), "A&B \xE9 \x80");  // references resolved
  EXPECT_EQ(list[2].apellido1.Raw(), "");
  // An attribute written as empty still counts as present; an absent one does not, which is what
  // the next line checks.
  EXPECT_TRUE(list[2].apellido1.Has());
  EXPECT_FALSE(list[2].apellido2.Has());
  // Attribute-value normalization has already turned the newline and the tab into spaces before
  // the reader sees them.
  EXPECT_EQ(list[3].apellido2.Raw(), "a b c");  // XML's own normalization of line ends and tabs
}

TEST_F(ItacaCollections, AMissingAttributeNamesPathPositionAndFile) {
  const std::vector<Docente>& list = doc_->docentes;
  try {
    (void)doc_->Need(list[1], &Docente::documento);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Falta el atributo «documento» en /centro/docentes/docente[2]"
              " (archivo «" +
                  (dir_ / "x.xml").string() + "»)");
  }
  // Trimmed through the document throws the same way when the attribute is absent; when it is
  // present it returns the value with its spaces removed.
  EXPECT_THROW((void)doc_->Trimmed(list[1], &Docente::documento), Error);
  EXPECT_EQ(doc_->Trimmed(list[0], &Docente::documento), "11A");
}

}  // namespace
}  // namespace velmora
