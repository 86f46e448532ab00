// The report's few lines for the final message, and where it is saved.
#include <gtest/gtest.h>

#include <functional>

#include "run/report.h"

namespace velmora {
namespace {

struct SummaryCase {
  const char* name;
  std::function<void(Report&)> fill;
  std::string summary;
  bool leftOut;
};

class SummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryTest, TellsRowsSessionsAndWhatWasLeftOut) {
  Report report;
  GetParam().fill(report);
  EXPECT_EQ(report.Summary(), GetParam().summary);
  EXPECT_EQ(report.LeftOut(), GetParam().leftOut);
}

INSTANTIATE_TEST_SUITE_P(
    Report, SummaryTest,
    ::testing::Values(
        SummaryCase{"nothing", [](Report&) {}, "No se ha dejado nada fuera.\n", false},
        SummaryCase{"tables",
                    [](Report& r) {
                      r.SetRows("PROFT", 12);
                      r.SetRows("ASIGT", 1);
                      r.SetRows("PROFT", 10);  // a later step's count replaces it
                    },
                    "Filas escritas: Profesores (PROFT): 10, Carga horaria (ASIGT): 1.\n"
                    "No se ha dejado nada fuera.\n",
                    false},
        SummaryCase{"sessions and omissions",
                    [](Report& r) {
                      r.SetRows("DIASHORAST", 42);
                      r.SetRows("horarios_grupo", 120);
                      r.SetRows("horarios_ocupaciones", 30);
                      r.Omit("fila 3 de SOLUC: grupo desconocido");
                      r.Omit("fila 9 de SOLUC: grupo desconocido");
                      r.unplaced = 5;
                    },
                    "Filas escritas: Días y horas (DIASHORAST): 42.\n"
                    "Sesiones escritas: 120 de grupos, 30 de ocupaciones.\n"
                    "Elementos no convertidos: 2.\n"
                    "Sesiones sin colocar en la solución: 5.\n",
                    true},
        SummaryCase{"unplaced only", [](Report& r) { r.unplaced = 1; },
                    "Sesiones sin colocar en la solución: 1.\n", true},
        SummaryCase{"notice", [](Report& r) { r.Notice("tablas repuestas"); },
                    "No se ha dejado nada fuera.\nAvisos: 1.\n", false},
        SummaryCase{"the result written and items to look at",
                    [](Report& r) {
                      r.SetRows("horarios_grupo", 120);
                      r.result = "/datos/ResultadoTabulixcentro.xml";
                      r.Change("horario_grupo[4]: aula recortada");
                      r.Change("horario_grupo[9]: aula recortada");
                    },
                    "Sesiones escritas: 120 de grupos.\n"
                    "Documento escrito: /datos/ResultadoTabulixcentro.xml\n"
                    "No se ha dejado nada fuera.\n"
                    "Convertidos, pero revíselos: 2.\n",
                    false}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST(ReportFile, SitsBesideTheDocument) {
  EXPECT_EQ(ReportFileBeside("/home/jefe/horarios/centro.xml"),
            std::filesystem::path("/home/jefe/horarios/centro-informe.txt"));
  EXPECT_EQ(ReportFileBeside("centro.v2.XML"), std::filesystem::path("centro.v2-informe.txt"));
}

TEST(ReportFile, ClearForgetsTheDocument) {
  Report report;
  report.document = "centro.xml";
  report.result = "ResultadoTabulixcentro.xml";
  report.Omit("algo");
  report.Clear();
  EXPECT_TRUE(report.document.empty());
  EXPECT_TRUE(report.result.empty());
  EXPECT_FALSE(report.LeftOut());
}

}  // namespace
}  // namespace velmora
