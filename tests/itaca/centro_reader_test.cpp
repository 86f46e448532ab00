#include "itaca/centro_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/error.h"
#include "tests/formats/xml_test_util.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::XmlTempFolder;
using testing::XmlWriteBytes;

class CentroReaderTest : public ::testing::Test {
 protected:
  Centro Read(const std::string& bytes, const std::string& name = "ies.xml") {
    XmlWriteBytes(dir / name, bytes);
    return ReadCentro(dir / name);
  }
  std::string ReadError(const std::string& bytes) {
    try {
      Read(bytes);
    } catch (const Error& e) {
      return e.what();
    }
    return "(no error)";
  }

  XmlTempFolder dir;
};

std::vector<std::string> Codes(const std::vector<Grupo>& grupos) {
  std::vector<std::string> codes;
  for (const Grupo& g : grupos) codes.emplace_back(g.codigo.Raw());
  return codes;
}

// A collection gathers its path from every container, in document order;
// elements elsewhere (another depth, another container, another name) are not
// part of it.
TEST_F(CentroReaderTest, CollectionsFollowTheirPathAcrossContainers) {
  const Centro c = Read(
      "<centro codigo=\"46000001\">\n"
      "<grupos><grupo codigo=\"1A\"/><otro codigo=\"X\"/><grupo codigo=\"1B\">"
      "<grupo codigo=\"hijo\"/></grupo></grupos>\n"
      "<aulas><grupo codigo=\"aula\"/></aulas>\n"
      "<grupos><grupo codigo=\"2A\"/></grupos>\n"
      "<horarios_grupo/><horarios_grupo/><horarios_ocupaciones/>\n"
      "</centro>\n");
  EXPECT_THAT(Codes(c.grupos), ElementsAre("1A", "1B", "2A"));
  EXPECT_EQ(c.grupos[2].position, 2u);
  EXPECT_EQ(Where<Grupo>(c.grupos[2].position), "/centro/grupos/grupo[3]");
  EXPECT_TRUE(c.aulas.empty());
  EXPECT_EQ(c.horariosGrupoContainers, 2u);
  EXPECT_EQ(c.horariosOcupacionesContainers, 1u);
  EXPECT_EQ(c.centro.codigo.Raw(), "46000001");
}

// Values are CP1252, untrimmed as Raw and without blanks around as Trimmed;
// an attribute the element lacks is told from an empty one.
TEST_F(CentroReaderTest, ValuesAsTheStepsReadThem) {
  const Centro c = Read(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<centro><docentes>"
      "<docente documento=\"  12 \" nombre=\"Àngels\" apellido1=\"\" apellido2=\"&#x4E2D;\" "
      "otro=\"x\"/></docentes></centro>");
  const Docente& d = c.docentes.at(0);
  EXPECT_EQ(d.documento.Raw(), "  12 ");
  EXPECT_EQ(d.documento.Trimmed(), "12");
  EXPECT_EQ(d.nombre.Raw(), "\xC0ngels");
  EXPECT_EQ(d.apellido2.Raw(), "?");
  EXPECT_TRUE(d.apellido1.Has());
  EXPECT_EQ(d.apellido1.Raw(), "");
  EXPECT_FALSE(d.ensenanza.Has());
  EXPECT_EQ(d.ensenanza.Trimmed(), "");
}

// A document in another encoding gives the same text.
TEST_F(CentroReaderTest, Latin1DocumentReadsTheSame) {
  const Centro c = Read(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<centro><aulas>"
      "<aula codigo=\"A1\" nombre=\"Aula de m\xFAsica\"/></aulas></centro>");
  EXPECT_EQ(c.aulas.at(0).nombre.Raw(), "Aula de m\xFAsica");
  EXPECT_EQ(c.prolog.encoding, XmlEncoding::Latin1);
}

// A missing attribute that must be there names itself, the element and the file.
TEST_F(CentroReaderTest, NeedNamesTheMissingAttribute) {
  const Centro c = Read(
      "<centro><docentes><docente documento=\"1\"/><docente nombre=\"B\"/></docentes></centro>");
  EXPECT_EQ(c.Trimmed(c.docentes[0], &Docente::documento), "1");
  try {
    (void)c.Trimmed(c.docentes[1], &Docente::documento);
    FAIL() << "sin error";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("Falta el atributo «documento» en "
                                    "/centro/docentes/docente[2] (archivo «"));
    EXPECT_THAT(e.what(), HasSubstr("ies.xml»)"));
  }
}

// What the result keeps: every top-level node but the root, in order, and
// a UTF-8 byte-order mark.
TEST_F(CentroReaderTest, PrologIsKeptForTheResult) {
  const Centro c = Read(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<!-- exportado -->\n<!DOCTYPE centro [<!ENTITY e \"x\">]>\n<?marca datos?>\n"
      "<centro codigo=\"&e;\"><!-- dentro --></centro>\n<!-- al final -->\n");
  ASSERT_EQ(c.prolog.topNodes.size(), 5u);
  EXPECT_EQ(c.prolog.topNodes[0].kind, XmlTopNode::Kind::Declaration);
  EXPECT_EQ(c.prolog.topNodes[0].third, "yes");
  EXPECT_EQ(c.prolog.topNodes[1].first, " exportado ");
  EXPECT_EQ(c.prolog.topNodes[2].first, "centro [<!ENTITY e \"x\">]");
  EXPECT_EQ(c.prolog.topNodes[3].second, "datos");
  EXPECT_EQ(c.prolog.topNodes[4].first, " al final ");
  EXPECT_TRUE(c.prolog.utf8ByteOrderMark);
  EXPECT_EQ(c.centro.codigo.Raw(), "x");
}

TEST_F(CentroReaderTest, RefusesWhatIsNotAnItacaDocument) {
  struct Case {
    std::string bytes, message;
  } cases[] = {
      {"<escuela/>", "su elemento raíz es «escuela» y debería ser «centro»"},
      {"<centro><grupos></centro>", "línea 1"},
      {"<centro a=\"&nada;\"/>", "la entidad «nada» no está definida"},
  };
  for (const Case& c : cases) EXPECT_THAT(ReadError(c.bytes), HasSubstr(c.message)) << c.bytes;
  EXPECT_THAT(ReadError(""), HasSubstr("ies.xml"));
}

}  // namespace
}  // namespace velmora
