// The report's few lines for the final message, and where it is saved.
#include <gtest/gtest.h>

#include <functional>

#include "itaca/result_document.h"
#include "run/report.h"
#include "run/report_file.h"

namespace velmora {
namespace {

// One row of the table: a name that becomes the test's name, a function that fills an empty
// report, and the exact Summary text and LeftOut value expected from it.
struct SummaryCase {
  const char* name;
  std::function<void(Report&)> fill;
  std::string summary;
  bool leftOut;
};

class SummaryTest : public ::testing::TestWithParam<SummaryCase> {};

// Every case starts from a default Report, so Summary and LeftOut see only what that case's fill
// added.
TEST_P(SummaryTest, TellsRowsSessionsAndWhatWasLeftOut) {
  Report report;
  GetParam().fill(report);
  EXPECT_EQ(report.Summary(), GetParam().summary);
  EXPECT_EQ(report.LeftOut(), GetParam().leftOut);
}

// In these cases LeftOut is true only when something was omitted or left unplaced. Notices and
// changes do not set it, and the "nada fuera" line appears exactly when LeftOut is false.
INSTANTIATE_TEST_SUITE_P(
    Report, SummaryTest,
    ::testing::Values(
        SummaryCase{"nothing", [](Report&) {}, "No se ha dejado nada fuera.\n", false},
        SummaryCase{"tables",
                    [](Report& r) {
                      // SetRows is keyed by table name. PROFT is set to 12 and then to 10, and the
                      // summary shows 10 with PROFT still listed before ASIGT.
                      r.SetRows("PROFT", 12);
                      r.SetRows("ASIGT", 1);
                      r.SetRows("PROFT", 10);  // a later step's count replaces it
                    },
                    "Filas escritas: Profesores (PROFT): 10, Carga horaria (ASIGT): 1.\n"
                    "No se ha dejado nada fuera.\n",
                    false},
        SummaryCase{"sessions and omissions",
                    [](Report& r) {
                      // DIASHORAST is counted under "Filas escritas", while the two horarios_
                      // tables go to their own "Sesiones escritas" line as groups and occupations.
                      r.SetRows("DIASHORAST", 42);
                      r.SetRows("horarios_grupo", 120);
                      r.SetRows("horarios_ocupaciones", 30);
                      // Each Omit adds one item, so these two give "Elementos no convertidos: 2"
                      // even though their texts are equal in form.
                      r.Omit("fila 3 de SOLUC: grupo desconocido");
                      r.Omit("fila 9 de SOLUC: grupo desconocido");
                      // unplaced is a plain counter written straight into the report. On its own
                      // it already makes LeftOut true, as the next case shows.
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
                      // With only horarios_grupo set, the sessions line names groups alone. The
                      // result path comes next, and the two Change calls are counted in the last
                      // line.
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
      // Test names must not hold spaces, so "sessions and omissions" becomes
      // "sessions_and_omissions".
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

// Only the last extension is replaced, whatever its case: "centro.v2.XML" keeps "centro.v2" and
// gains "-informe.txt".
TEST(ReportFile, SitsBesideTheDocument) {
  EXPECT_EQ(ReportFileBeside("/home/jefe/horarios/centro.xml"),
            std::filesystem::path("/home/jefe/horarios/centro-informe.txt"));
  EXPECT_EQ(ReportFileBeside("centro.v2.XML"), std::filesystem::path("centro.v2-informe.txt"));
}

// After Clear, both paths are empty and the omission is forgotten, so LeftOut turns false.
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

// A report of each kind of item, as a run of the way back leaves it.
Report ReportOfEachKind() {
  // One item of each kind is added: a notice, a row count, a changed item, an omitted line and an
  // unplaced item. moment is kept so the tests can format it again with ExportDate.
  Report r;
  r.school = "IES La Vall";
  r.document = "/datos/centro.xml";
  r.plantilla = "MAT";
  r.direction = RunDirection::ToItaca;
  r.moment = 1797184567;
  r.SetRows("horarios_grupo", 120);
  r.Notice("tablas repuestas");
  // The item carries both its fields and its finished line. Text prints the line, while the
  // spreadsheet prints the fields.
  ReportItem sinAula;
  sinAula.day = "Viernes";
  sinAula.session = "7.ª sesión";
  sinAula.group = "2BACHB";
  sinAula.room = "A215";
  sinAula.what = "Se ha pasado a ITACA sin aula";
  sinAula.why = "El aula no está en Aulas (AULAT); revísela";
  sinAula.reference = "[SOLUC fila 40]";
  sinAula.line =
      "Viernes, 7.ª sesión, grupo 2BACHB, aula A215: el aula no está en Aulas "
      "(AULAT); revísela: se ha pasado a ITACA sin aula. [SOLUC fila 40]";
  r.Change(sinAula);
  // This omission is given as a bare line. The spreadsheet still shows it split into what
  // happened, the reason and the reference.
  r.Omit("Grupo \"1A\" 2: no tiene código: no se ha pasado. [grupo 3]");
  ReportItem sinColocar;
  sinColocar.group = "1A";
  sinColocar.line = "Grupo 1A: Tabulix no la ha colocado: no se ha pasado a ITACA. [SOLUC fila 2]";
  // Unplaced both records the item and raises the unplaced counter, which the next test expects to
  // be 1.
  r.Unplaced(sinColocar);
  return r;
}

// A step that names no fields gives its line: the reason and what the run
// did are cut from it, the element going with the reason.
TEST(ReportItems, ALineAloneIsCutIntoReasonAndWhatHappened) {
  // The bracketed tail becomes the reference and the text after the last ": " becomes what
  // happened, its first letter raised and the final period dropped. Everything before that ": "
  // becomes the reason.
  const ReportItem i = ItemOfLine(ItemKind::ToReview,
                                  "Docente 11A (Eva): está dos veces: se ha pasado también. "
                                  "[docente 3]");
  EXPECT_EQ(i.why, "Docente 11A (Eva): está dos veces");
  EXPECT_EQ(i.what, "Se ha pasado también");
  EXPECT_EQ(i.reference, "[docente 3]");
  // A line with no ": " and no reference comes back whole as what happened.
  EXPECT_EQ(ItemOfLine(ItemKind::NotConverted, "algo").what, "algo");
}

// The text form keeps one item per line under its heading, the unplaced rows
// of the solution named one by one.
TEST(ReportItems, TheTextGivesEachItemInOneLine) {
  const Report r = ReportOfEachKind();
  EXPECT_EQ(r.unplaced, 1);
  EXPECT_EQ(r.changed.size(), 1u);
  EXPECT_EQ(r.omitted.size(), 1u);
  // The order is: notices, row counts under their table labels, the unplaced count, then each list
  // under a heading with its count, each item indented by two spaces.
  EXPECT_EQ(r.Text(),
            "Aviso: tablas repuestas\n"
            "Sesiones de grupos (horarios_grupo): 120\n"
            "Sesiones sin colocar en la solución: 1\n"
            "Convertidos, pero revíselos (1):\n"
            "  Viernes, 7.ª sesión, grupo 2BACHB, aula A215: el aula no está en Aulas (AULAT); "
            "revísela: se ha pasado a ITACA sin aula. [SOLUC fila 40]\n"
            "Elementos no convertidos (1):\n"
            "  Grupo \"1A\" 2: no tiene código: no se ha pasado. [grupo 3]\n"
            "Sin colocar en la solución (1):\n"
            "  Grupo 1A: Tabulix no la ha colocado: no se ha pasado a ITACA. [SOLUC fila 2]\n");
}

// The saved files: UTF-8 with its mark, CR LF, the header first; the
// spreadsheet's fields separated by ";" and quoted where they hold one.
TEST(ReportFile, BothFormatsBeginWithTheHeader) {
  const Report r = ReportOfEachKind();
  // The date is formatted with the same ExportDate call, so the expected text holds in any time
  // zone.
  const std::string fecha = "Fecha y hora: " + ExportDate(r.moment);
  EXPECT_EQ(ReportFileText(r, ReportFormat::Text).substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(
      ReportFileText(r, ReportFormat::Text),
      "\xEF\xBB\xBFInforme de Velmora\r\n"
      "Centro: IES La Vall\r\n"
      "Documento: /datos/centro.xml\r\n"
      "Plantilla horaria: MAT\r\n"
      "Sentido: de Tabulix a ITACA\r\n" +
          fecha + "\r\n\r\n" + [&] {
            std::string t;
            for (char c : r.Text()) {
              if (c == '\n') t += '\r';
              t += c;
            }
            return t;
          }());
  // The spreadsheet holds key;value header rows, a blank line, a ten-column heading and one row
  // per item. The omitted line's reason holds quotes, so it is quoted with those quotes doubled,
  // and the unplaced row fills only the group column.
  EXPECT_EQ(ReportFileText(r, ReportFormat::Spreadsheet),
            "\xEF\xBB\xBF"
            "Centro;IES La Vall\r\n"
            "Documento;/datos/centro.xml\r\n"
            "Plantilla horaria;MAT\r\n"
            "Sentido;de Tabulix a ITACA\r\n"
            "Fecha y hora;" +
                ExportDate(r.moment) +
                "\r\n\r\n"
                "Apartado;Día;Sesión;Grupo;Asignatura;Profesor;Aula;Qué ha pasado;Por qué;Dónde\r\n"
                "Aviso;;;;;;;tablas repuestas;;\r\n"
                "No convertidos;;;;;;;No se ha pasado;\"Grupo \"\"1A\"\" 2: no tiene "
                "código\";[grupo 3]\r\n"
                "Convertidos, pero revíselos;Viernes;7.ª sesión;2BACHB;;;A215;Se ha pasado a "
                "ITACA sin aula;\"El aula no está en Aulas (AULAT); revísela\";[SOLUC fila "
                "40]\r\n"
                "Sin colocar en la solución;;;1A;;;;;;\r\n");
}

// A field is quoted when it holds ";", a line break, a quote or a leading space, with inner quotes
// doubled. The empty field stays empty.
TEST(ReportFile, QuotesOnlyWhereNeeded) {
  EXPECT_EQ(CsvField("1ESOA"), "1ESOA");
  EXPECT_EQ(CsvField(""), "");
  EXPECT_EQ(CsvField("a;b"), "\"a;b\"");
  EXPECT_EQ(CsvField("dos\r\nlíneas"), "\"dos\r\nlíneas\"");
  EXPECT_EQ(CsvField(" A1"), "\" A1\"");
  EXPECT_EQ(CsvField("el \"primero\""), "\"el \"\"primero\"\"\"");
}

// ExtensionOf supplies the extension used in place of ".txt", giving "-informe.csv".
TEST(ReportFile, TheSpreadsheetSitsBesideTheDocument) {
  EXPECT_EQ(ReportFileBeside("/home/jefe/centro.xml", ExtensionOf(ReportFormat::Spreadsheet)),
            std::filesystem::path("/home/jefe/centro-informe.csv"));
}

}  // namespace
}  // namespace velmora
