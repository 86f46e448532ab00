// Codes that CP1252 cannot hold, which the tables would give as one ("A?1"):
// each gets a stand-in of its own, VELMORA keeps it whole, and the way back
// writes it exact, in the document's own encoding.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <set>
#include <string>
#include <tuple>

#include "itaca/stand_in_codes.h"
#include "tabulix/velmora_table.h"
#include "viaje_muestra.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

TEST(CodigosFueraDeCp1252Test, CadaAulaVuelveExactaASusSesiones) {
  const struct {
    const char* nombre;
    std::function<void(const fs::path&)> escribir;
    // These strings are matched against the result's raw bytes. The ISO-8859-1 document lacks
    // these letters, so there they appear as numeric character references.
    std::string omega, psi;  // the rooms as the result's bytes write them
  } casos[] = {
      {"ISO-8859-1, con referencias",
       [](const fs::path& f) {
         // A101 and A102 in the sample are replaced by the two rooms, written as character
         // references.
         CopySample(f, {{"A101", "A&#937;1"}, {"A102", "A&#936;1"}});
       },
       "aula=\"A&#937;1\"", "aula=\"A&#936;1\""},
      {"UTF-8",
       [](const fs::path& f) {
         CopySampleInUtf8(f, {{"A101", "AΩ1"}, {"A102", "AΨ1"}});
       },
       "aula=\"AΩ1\"", "aula=\"AΨ1\""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    TestFolder carpeta;
    const fs::path xtemp = carpeta / "XTEMP";
    const fs::path documento = carpeta / "ies.xml";
    fs::create_directory(xtemp);
    c.escribir(documento);

    MainWindowState ida;
    ida.xtemp = xtemp;
    FakeDialogs d1;
    d1.files.push_back(documento);
    d1.onTemplate = RoundTrip::Choose("MAT");
    d1.answers = {{Question::SeveralTemplates, Answer::No},
                  {Question::QuitarSinClases, Answer::Yes}};
    BExportarClick(ida, d1);
    // Result code 1 is the success every run in this test expects.
    ASSERT_EQ(ida.resultCode, 1);
    // Two rooms, not one given twice.
    for (const ReportItem* i : ida.report.ItemsOf(ItemKind::ToReview)) {
      // A report line saying "dos veces" would mean the two rooms collapsed into one code.
      EXPECT_EQ(i->line.find("dos veces"), std::string::npos) << i->line;
    }

    const std::optional<LastExport> velmora = ReadVelmoraTable(xtemp);
    ASSERT_TRUE(velmora);
    // An empty notasDanadas means VELMORA's notes were read without a conflict.
    EXPECT_EQ(velmora->notasDanadas, "");
    for (const std::string aula : {"AΩ1", "AΨ1"}) {
      const std::string* original = velmora->largos.Original(StandInCode(aula));
      ASSERT_NE(original, nullptr) << aula;
      EXPECT_EQ(*original, aula);
    }

    // This writes the SOLUC that the import below reads.
    tools::WriteStandInSolution(xtemp, 3);
    MainWindowState vuelta;
    vuelta.xtemp = xtemp;
    FakeDialogs d2;
    d2.files.push_back(documento);
    d2.onTemplate = RoundTrip::Choose("MAT");
    BImportarClick(vuelta, d2);
    ASSERT_EQ(vuelta.resultCode, 1);

    const fs::path resultado = carpeta / "ResultadoTabulixies.xml";
    const std::string bytes = ReadWholeFile(resultado);
    EXPECT_NE(bytes.find(c.omega), bytes.npos);
    EXPECT_NE(bytes.find(c.psi), bytes.npos);

    // Each session of either room is one the source has in that room.
    using Sesion = std::tuple<std::string, std::string, std::string, std::string>;
    // This collects (grupo, contenido, docente, aula) of every horario_grupo under
    // centro/horarios_grupo. A missing attribute reads as an empty string in pugixml.
    const auto sesiones = [](const pugi::xml_document& doc) {
      std::set<Sesion> s;
      for (const auto& e : doc.child("centro").child("horarios_grupo").children("horario_grupo")) {
        s.emplace(e.attribute("grupo").value(), e.attribute("contenido").value(),
                  e.attribute("docente").value(), e.attribute("aula").value());
      }
      return s;
    };
    pugi::xml_document fuenteDoc, resultadoDoc;
    // pugixml converts both documents to UTF-8 when loading, so the rooms compare equal to the
    // UTF-8 literals whatever the file's encoding.
    ASSERT_TRUE(fuenteDoc.load_file(documento.c_str()));
    ASSERT_TRUE(resultadoDoc.load_file(resultado.c_str()));
    const std::set<Sesion> fuente = sesiones(fuenteDoc);
    std::set<std::string> aulas;
    for (const Sesion& s : sesiones(resultadoDoc)) {
      const std::string& aula = std::get<3>(s);
      // Only the sessions of the two rooms under test are checked. Others may legitimately differ
      // from the source.
      if (aula != "AΩ1" && aula != "AΨ1") continue;
      aulas.insert(aula);
      EXPECT_TRUE(fuente.count(s)) << std::get<0>(s) << " " << std::get<1>(s) << " " << aula;
    }
    // Both rooms must have been seen, so the loop above cannot pass by finding no sessions at all.
    EXPECT_EQ(aulas, (std::set<std::string>{"AΩ1", "AΨ1"}));
  }
}

}  // namespace
}  // namespace velmora::testing
