// Documents that no conforming XML reader accepts stop the run before any
// table is touched; entities that the document declares are expanded; a
// Latin-1 file typed on Windows keeps its curly quotes.
#include <gmock/gmock.h>

#include <cstdlib>

#include "exportar_escuela.h"
#include "exportar_util.h"
#include "tests/formats/xml/xml_test_util.h"

namespace velmora::testing::exportar {
namespace {

using ::testing::HasSubstr;

// Checks how the export reads its XML input: malformed documents are refused with an error that
// gives the file, the fault and its line and column; entities declared in the document are
// expanded; and a file declared ISO-8859-1 is read as windows-1252. ConPrimerDocente builds a
// two-teacher school whose first teacher tag is written by hand. kDocente is that tag without its
// ending, so each case can append the faulty part. Where xmllint is installed, each refused
// document must also be refused by it, and the entity document accepted by it.
const std::string kDocentes =
    Collection("docentes", "docente",
               {Docente("García", "Pérez", "Ana", "11A"), Docente("Mas", "Roig", "Pau", "22B")});

// The teachers of a well-formed school, with `docente` as the first one's tag.
std::string ConPrimerDocente(const std::string& docente, const std::string& antes = "",
                             const std::string& despues = "") {
  std::string colecciones = kDocentes;
  // The first "<docente " and the "/>" that ends it are replaced whole by the caller's tag,
  // leaving the second teacher as generated.
  const std::size_t inicio = colecciones.find("<docente ");
  const std::size_t fin = colecciones.find("/>", inicio) + 2;
  colecciones.replace(inicio, fin - inicio, docente);
  std::string doc = ItacaDocument(WithCentro(colecciones));
  // `antes` goes right before the root element, after the XML declaration, which is where a
  // DOCTYPE must sit. `despues` is appended after the whole document, so it lands after the root.
  doc.insert(doc.find("<centro"), antes);
  return doc + despues;
}

// The tag is left open, with no "/>", so each case adds its extra attributes and the closing
// itself.
const std::string kDocente =
    "<docente apellido1=\"García\" apellido2=\"\" nombre=\"Ana\" tipo_docente=\"P\" "
    "fecha_ingreso=\"\" ensenanza=\"ESO\" documento=\"11A\"";

bool HayXmllint() {
  // std::system returns 0 only when xmllint runs and exits with success, and its output is
  // discarded. Without xmllint the extra checks are skipped rather than failing.
  return std::system("xmllint --version >/dev/null 2>&1") == 0;
}

TEST(StrictDocument, MalformedDocumentsAreRefusedBeforeAnyTable) {
  struct Caso {
    const char* nombre;
    std::string documento;
    std::string mensaje;  // part of the error, with its place
  };
  // Six entities each refer 16 times to the one before it, so &f; would expand to 40 × 16^5 =
  // 41,943,040 characters. The reader is expected to stop that with its own error.
  const std::string bomba =
      "<!DOCTYPE centro [\n<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
      "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n]>\n";
  const std::vector<Caso> casos = {
      {"a repeated attribute", ConPrimerDocente(kDocente + " documento=\"99Z\"/>"),
       "el atributo «documento» está repetido en el mismo elemento (línea 3, columna 131)"},
      {"an undefined entity", ConPrimerDocente(kDocente + " nombre_corto=\"&esc;\"/>"),
       "la entidad «esc» no está definida (línea 3, columna 145)"},
      {"a bare ampersand", ConPrimerDocente(kDocente + " nota=\"Ana & Pau\"/>"),
       "«&» suelto (en un valor se escribe &amp;) (línea 3, columna 141)"},
      {"a bare less-than", ConPrimerDocente(kDocente + " nota=\"a<b\"/>"),
       "«<» fuera de una etiqueta (en un valor se escribe &lt;) (línea 3, columna 138)"},
      {"a reference to a forbidden character", ConPrimerDocente(kDocente + " nota=\"a&#0;b\"/>"),
       "la referencia «&#0;» es de un carácter que XML no admite (línea 3, columna 138)"},
      {"a control character", ConPrimerDocente(kDocente + " nota=\"a\x01z\"/>"),
       "carácter de control, que XML no admite (línea 3, columna 138)"},
      {"text after the root", ConPrimerDocente(kDocente + "/>", "", "fin\n"),
       "hay texto después del elemento raíz (línea 5, columna 1)"},
      {"a second root", ConPrimerDocente(kDocente + "/>", "", "<centro/>\n"),
       "hay más de un elemento raíz (línea 5, columna 1)"},
      {"a declaration that is not at the start", "\n" + ConPrimerDocente(kDocente + "/>"),
       "la declaración XML no está al principio del archivo (línea 2, columna 1)"},
      {"an expansion bomb", ConPrimerDocente(kDocente + " nota=\"&f;\"/>", bomba),
       "sus entidades se expanden más allá de lo admitido"},
  };
  const bool xmllint = HayXmllint();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    const auto doc = escuela.Root() / "ies.xml";
    TestRun c;
    // RefusedRun returns the error text of a run that stops; the tables are not looked at.
    const std::string error = RefusedRun(c, escuela, doc, caso.documento);
    // Every refusal names the file between « » and calls it not well-formed, before the
    // fault-specific part that follows.
    EXPECT_THAT(error, HasSubstr("«" + doc.string() + "» no es un XML bien formado"));
    EXPECT_THAT(error, HasSubstr(caso.mensaje));
    if (xmllint) {
      EXPECT_FALSE(XmllintAccepts(doc)) << "xmllint accepts it";
    }
  }
}

TEST(StrictDocument, DeclaredEntitiesAreExpanded) {
  School escuela;
  const auto doc = escuela.Root() / "ies.xml";
  // &esc; comes from the inline DOCTYPE, while &amp; and &#x20AC; are a predefined entity and a
  // character reference. All three must come out as characters in NOMBRE, as in "Escrivà , &Ana€".
  WriteWholeFile(doc, ConPrimerDocente(
                          "<docente apellido1=\"&esc;\" apellido2=\"\" nombre=\"&amp;Ana&#x20AC;\" "
                          "tipo_docente=\"P\" fecha_ingreso=\"\" ensenanza=\"ESO\" "
                          "documento=\"11A\"/>",
                          "<!DOCTYPE centro [\n<!ENTITY esc \"Escrivà\">\n]>\n"));
  if (HayXmllint()) {
    EXPECT_TRUE(XmllintAccepts(doc));
  }
  TestRun c;
  RunExport(c, escuela, doc);
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "PROFT", "NOMBRE"),
            (std::vector<std::string>{"Escrivà , &Ana€", "Mas Roig, Pau"}));
}

// ISO-8859-1 has control characters at 0x80-0x9F; a file that holds them was
// typed in windows-1252, which puts ’ € – there.
TEST(StrictDocument, Latin1FilesAreReadAsWindows1252) {
  School escuela;
  const auto doc = escuela.Root() / "ies.xml";
  // The first surname and the second surname hold bytes in the 0x80-0x9F range, written raw into a
  // one-line document with the encoding declared.
  WriteWholeFile(doc,
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                 "<centro><docentes>"
                 "<docente apellido1=\"D\x92Oc\xF3n\" apellido2=\"\x80\x96\" nombre=\"Ana\" "
                 "tipo_docente=\"P\" fecha_ingreso=\"\" ensenanza=\"ESO\" documento=\"11A\"/>"
                 "<docente apellido1=\"Mas\" apellido2=\"\" nombre=\"Pau\" tipo_docente=\"P\" "
                 "fecha_ingreso=\"\" ensenanza=\"ESO\" documento=\"22B\"/>"
                 "</docentes><grupos><grupo/></grupos><contenidos><contenido/></contenidos>"
                 "</centro>\n");
  TestRun c;
  RunExport(c, escuela, doc);
  // The expected names show those bytes as the windows-1252 characters, and the empty second
  // surname of the second teacher leaves "Mas , Pau".
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "PROFT", "NOMBRE"),
            (std::vector<std::string>{"D’Ocón €–, Ana", "Mas , Pau"}));
}

}  // namespace
}  // namespace velmora::testing::exportar
