/*
 * Checks how ReadCentro turns an ITACA XML file into a Centro: each test writes bytes through the
 * fixture's Read into a temporary folder and inspects the result. One test shows that a collection
 * takes only direct grupo children of every grupos container under the root, in document order
 * across repeated containers, and that empty horarios containers are still counted. The other
 * shows that the nodes around the root element and a UTF-8 byte-order mark are kept in the prolog.
 */
#include "itaca/centro_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/error.h"
#include "tests/formats/xml/xml_test_util.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using testing::XmlTempFolder;
using testing::WriteWholeFile;

class CentroReaderTest : public ::testing::Test {
 protected:
  // Each call writes the file again under the same name, so a test can read several documents in
  // turn from one folder.
  Centro Read(const std::string& bytes, const std::string& name = "ies.xml") {
    WriteWholeFile(dir / name, bytes);
    return ReadCentro(dir / name);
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
  // Positions run across the whole collection and start at zero: "2A" is the third grupo overall,
  // index 2, although it is the first in its own container.
  EXPECT_EQ(c.grupos[2].position, 2u);
  // Where counts from one, so index 2 becomes grupo[3].
  EXPECT_EQ(Where<Grupo>(c.grupos[2].position), "/centro/grupos/grupo[3]");
  EXPECT_TRUE(c.aulas.empty());
  // Containers are counted even when they hold nothing.
  EXPECT_EQ(c.horariosGrupoContainers, 2u);
  EXPECT_EQ(c.horariosOcupacionesContainers, 1u);
  EXPECT_EQ(c.centro.codigo.Raw(), "46000001");
}

// What the result keeps: every top-level node but the root, in order, and
// a UTF-8 byte-order mark.
TEST_F(CentroReaderTest, PrologIsKeptForTheResult) {
  const Centro c = Read(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<!-- exportado -->\n<!DOCTYPE centro [<!ENTITY e \"x\">]>\n<?marca datos?>\n"
      "<centro codigo=\"&e;\"><!-- dentro --></centro>\n<!-- al final -->\n");
  // Five nodes: the declaration, the comment, the DOCTYPE, the processing instruction and the
  // trailing comment; the comment inside the root is not among them.
  ASSERT_EQ(c.prolog.topNodes.size(), 5u);
  EXPECT_EQ(c.prolog.topNodes[0].kind, XmlTopNode::Kind::Declaration);
  EXPECT_EQ(c.prolog.topNodes[0].third, "yes");
  EXPECT_EQ(c.prolog.topNodes[1].first, " exportado ");
  EXPECT_EQ(c.prolog.topNodes[2].first, "centro [<!ENTITY e \"x\">]");
  EXPECT_EQ(c.prolog.topNodes[3].second, "datos");
  EXPECT_EQ(c.prolog.topNodes[4].first, " al final ");
  EXPECT_TRUE(c.prolog.utf8ByteOrderMark);
  // The entity comes from the internal DOCTYPE subset and is expanded in the attribute value.
  EXPECT_EQ(c.centro.codigo.Raw(), "x");
}

}  // namespace
}  // namespace velmora
