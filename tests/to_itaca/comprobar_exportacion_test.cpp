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

TEST(ComprobarExportacion, APieceThatDoesNotBelongStopsTheRunBeforeAnyWrite) {
  struct Caso {
    const char* nombre;
    std::function<void(Viaje&)> preparar;
    std::string plantilla;
    std::map<Question, Answer> respuestas;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {"another template than the export's",
       [](Viaje&) {},
       "VES",
       {},
       "se escribieron para la plantilla horaria «MAT», no para «VES»"},
      {"another school's document",
       [](Viaje& t) {
         std::string bytes = ReadWholeFile(t.documento);
         bytes.replace(bytes.find("46999001"), 8, "46999002");
         WriteWholeFile(t.documento, bytes);
       },
       "MAT",
       {},
       "es del centro «46999002», pero las tablas"},
      {"an older solution, answered No",
       [](Viaje& t) { t.SolucionAnterior(); },
       "MAT",
       {{Question::SolucionAnterior, Answer::No}},
       "SOLUC es anterior a la última exportación"},
      {"an older solution, the question closed",
       [](Viaje& t) { t.SolucionAnterior(); },
       "MAT",
       {{Question::SolucionAnterior, Answer::Closed}},
       "SOLUC es anterior a la última exportación"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Viaje t;
    caso.preparar(t);
    const auto antes = Ficheros(t.carpeta.Path());
    EXPECT_THAT([&] { t.Importar(caso.plantilla, caso.respuestas); },
                ::testing::ThrowsMessage<Error>(HasSubstr(caso.mensaje)));
    EXPECT_EQ(Ficheros(t.carpeta.Path()), antes);
  }
}

TEST(ComprobarExportacion, WhatIsOnlyToldOrAsked) {
  Viaje t;
  // The document changed since the export: said, and the run goes on.
  WriteWholeFile(t.documento, ReadWholeFile(t.documento) + "<!-- editado -->\n");
  t.SolucionAnterior();
  const RunState vuelta = t.Importar(" MAT ", {{Question::SolucionAnterior, Answer::Yes}});
  EXPECT_EQ(vuelta.resultCode, 1);
  ASSERT_THAT(t.dialogos.questions, ::testing::ElementsAre(Question::SolucionAnterior));
  EXPECT_THAT(t.dialogos.questionTexts[0], HasSubstr("¿Quiere importarla de todos modos?"));
  EXPECT_THAT(vuelta.report.Text(), HasSubstr("ha cambiado desde la exportación a Tabulix"));
}

TEST(ComprobarExportacion, TablesOfAnOlderVersionAreSaidToLackTheirCheck) {
  Viaje t({{"A101", "AULA-INF-01"}, {"A102", "AULA-INF-02"}});
  fs::remove(TableFile(t.xtemp, kTablaVelmora));
  // DIASHORAST still names the template.
  EXPECT_THROW(t.Importar("VES"), Error);
  const RunState vuelta = t.Importar("MAT");
  EXPECT_EQ(vuelta.resultCode, 1);
  EXPECT_THAT(vuelta.report.Text(), HasSubstr("las escribió una versión anterior de Velmora"));
  EXPECT_THAT(vuelta.report.Text(), HasSubstr("el código «AULA-INF-0» de Aulas (AULAT), campo "
                                              "ABREV_ITACA, es el comienzo de varios códigos del "
                                              "documento"));
}

}  // namespace
}  // namespace velmora::testing
