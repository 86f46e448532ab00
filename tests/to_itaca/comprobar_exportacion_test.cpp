// The way back checks that its pieces belong together before it writes
// anything: the template the tables were written for, the school they were
// written from, and a solution newer than them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/error.h"
#include "viaje_muestra.h"

namespace velmora::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(CheckRoundTrip, APieceThatDoesNotBelongStopsTheRunBeforeAnyWrite) {
  struct Caso {
    const char* nombre;
    std::function<void(RoundTrip&)> preparar;
    std::string plantilla;
    std::map<Question, Answer> respuestas;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {"another template than the export's",
       [](RoundTrip&) {},
       "VES",
       {},
       "se escribieron para la plantilla horaria «MAT», no para «VES»"},
      {"another school's document",
       [](RoundTrip& t) {
         std::string bytes = ReadWholeFile(t.documento);
         bytes.replace(bytes.find("46999001"), 8, "46999002");
         WriteWholeFile(t.documento, bytes);
       },
       "MAT",
       {},
       "es del centro «46999002», pero las tablas"},
      {"an older solution, answered No",
       [](RoundTrip& t) { t.EarlierSolution(); },
       "MAT",
       {{Question::EarlierSolution, Answer::No}},
       "SOLUC es anterior a la última exportación"},
      {"an older solution, the question closed",
       [](RoundTrip& t) { t.EarlierSolution(); },
       "MAT",
       {{Question::EarlierSolution, Answer::Closed}},
       "SOLUC es anterior a la última exportación"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    RoundTrip t;
    caso.preparar(t);
    const auto antes = FilesIn(t.carpeta.Path());
    EXPECT_THAT([&] { t.RunImport(caso.plantilla, caso.respuestas); },
                ::testing::ThrowsMessage<Error>(HasSubstr(caso.mensaje)));
    EXPECT_EQ(FilesIn(t.carpeta.Path()), antes);
  }
}

TEST(CheckRoundTrip, WhatIsOnlyToldOrAsked) {
  RoundTrip t;
  // The document changed since the export: said, and the run goes on.
  WriteWholeFile(t.documento, ReadWholeFile(t.documento) + "<!-- editado -->\n");
  t.EarlierSolution();
  const MainWindowState vuelta = t.RunImport(" MAT ", {{Question::EarlierSolution, Answer::Yes}});
  EXPECT_EQ(vuelta.resultCode, 1);
  ASSERT_THAT(t.dialogos.questions, ::testing::ElementsAre(Question::EarlierSolution));
  EXPECT_THAT(t.dialogos.questionTexts[0], HasSubstr("¿Quiere importarla de todos modos?"));
  EXPECT_THAT(vuelta.report.Text(), HasSubstr("ha cambiado desde la exportación a Tabulix"));
}

// The document's hash is compared only with one taken the same way. The
// fixture is VELMORA as an earlier version wrote it for this school, its hash
// a bare value of another algorithm: it says nothing, edited document or not,
// and the run only says it could not check.
TEST(CheckRoundTrip, OnlyAHashTakenTheSameWayTellsOfAChangedDocument) {
  constexpr const char* kCambiado = "ha cambiado desde la exportación a Tabulix";
  constexpr const char* kSinComprobar =
      "no se ha podido comprobar si el documento es el mismo que se exportó";
  struct Caso {
    const char* nombre;
    bool anterior, editado;
    const char* dicho;
  };
  const Caso casos[] = {
      {"this version's hash, the same document", false, false, nullptr},
      {"this version's hash, an edited document", false, true, kCambiado},
      {"an earlier version's hash, the same document", true, false, kSinComprobar},
      {"an earlier version's hash, an edited document", true, true, kSinComprobar},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    RoundTrip t;
    if (caso.anterior) {
      fs::copy_file(fs::path(VELMORA_FIXTURES) / "earlier_versions" / "VELMORA.DBF",
                    TableFile(t.xtemp, kVelmoraTable), fs::copy_options::overwrite_existing);
      ASSERT_FALSE(IsComparableFingerprint(ReadVelmoraTable(t.xtemp)->huella));
      // The solution stays newer than the tables.
      fs::last_write_time(TableFile(t.xtemp, kVelmoraTable),
                          fs::last_write_time(TableFile(t.xtemp, "SOLUC")));
    }
    if (caso.editado) {
      WriteWholeFile(t.documento, ReadWholeFile(t.documento) + "<!-- editado -->\n");
    }
    const MainWindowState vuelta = t.RunImport("MAT");
    EXPECT_EQ(vuelta.resultCode, 1);
    EXPECT_TRUE(t.dialogos.questions.empty());
    const std::string informe = vuelta.report.Text();
    for (const char* aviso : {kCambiado, kSinComprobar}) {
      if (caso.dicho == aviso) {
        EXPECT_THAT(informe, HasSubstr(aviso));
      } else {
        EXPECT_THAT(informe, Not(HasSubstr(aviso)));
      }
    }
  }
}

TEST(CheckRoundTrip, TablesOfAnOlderVersionAreSaidToLackTheirCheck) {
  RoundTrip t({{"A101", "AULA-INF-01"}, {"A102", "AULA-INF-02"}});
  fs::remove(TableFile(t.xtemp, kVelmoraTable));
  // DIASHORAST still names the template.
  EXPECT_THROW(t.RunImport("VES"), Error);
  const MainWindowState vuelta = t.RunImport("MAT");
  EXPECT_EQ(vuelta.resultCode, 1);
  EXPECT_THAT(vuelta.report.Text(), HasSubstr("las escribió una versión anterior de Velmora"));
  EXPECT_THAT(vuelta.report.Text(), HasSubstr("el código «AULA-INF-0» de Aulas (AULAT), campo "
                                              "ABREV_ITACA, es el comienzo de varios códigos del "
                                              "documento"));
}

// A second note for a room's row, as a hand in VELMORA would add it: the
// table is said to be damaged, by name, and its notes are not used; the cut
// codes are then completed as without VELMORA, which names the prefix that
// several codes share.
TEST(CheckRoundTrip, DamagedNotesAreSaidAndNotUsed) {
  RoundTrip t({{"A101", "AULA-INF-01"}, {"A102", "AULA-INF-02"}});
  const fs::path velmora = TableFile(t.xtemp, kVelmoraTable);
  const fs::file_time_type escrita = fs::last_write_time(velmora);
  {
    Table tabla(velmora, OpenMode::Exclusive);
    ASSERT_TRUE(tabla.Locate("VALOR", "AULA-INF-01"));
    const std::string clave = tabla.AsString("CLAVE");
    tabla.Append();
    tabla.SetString("NOMBRE", "ABREV_ITAC");
    tabla.SetString("VALOR", "AULA-INF-02");
    tabla.SetString("TABLA", "AULAT");
    tabla.SetString("CLAVE", clave);
    tabla.Post();
    tabla.Close();
  }
  fs::last_write_time(velmora, escrita);
  const MainWindowState vuelta = t.RunImport("MAT");
  EXPECT_EQ(vuelta.resultCode, 1);
  const std::string informe = vuelta.report.Text();
  EXPECT_THAT(informe, HasSubstr("Aviso: VELMORA.DBF de «"));
  EXPECT_THAT(informe, HasSubstr("» está dañada: la nota de AULAT.ABREV_ITAC de la fila"));
  EXPECT_THAT(informe, HasSubstr("está dos veces. No se han usado sus notas"));
  EXPECT_THAT(informe, HasSubstr("el código «AULA-INF-0» de Aulas (AULAT), campo ABREV_ITACA, es "
                                 "el comienzo de varios códigos del documento"));
}

}  // namespace
}  // namespace velmora::testing
