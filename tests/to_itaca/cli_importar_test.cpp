// velmora-cli importar: what it prints and its exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "formats/dbf/table_set.h"
#include "solucion_prueba.h"
#include "tabulix/tables.h"
#include "tabulix/velmora_table.h"
#include "tests/support/run_program.h"

namespace velmora::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each test runs the built velmora-cli as a separate program inside a fresh TestFolder. XTEMP
// holds the Tabulix tables and centro.xml is the ITACA document, so the assertions only see the
// exit status and what the program printed and wrote.
class CliImportarTest : public ::testing::Test {
 protected:
  // GTEST_SKIP inside SetUp also skips the test body, so a missing binary gives skipped tests
  // rather than failures.
  void SetUp() override {
    if (!std::filesystem::exists(Cli())) GTEST_SKIP() << "sin " << Cli() << " (compílelo antes)";
    std::filesystem::create_directory(xtemp());
    CreateLookupTables(xtemp());
    CreateTestTable(xtemp(), "CURSOST", layouts::CURSOST().Only({"CLAVE"}), {{"C1"}});
    CreateTestTable(xtemp(), "ASIGT", layouts::ASIGT().Only({"CASIG"}), {{"MAT"}});
    // Row 1 is a class (ASIG differs from TAREA) on day 3, hour 2. Row 2 is a duty (ASIG equals
    // TAREA) on day 5, hour 1. Row 3 is that same duty for teacher XYZ.
    // EscribeElResultadoYLoCuenta expects one session of each kind and an omission line for row 3.
    CreateTestTable(xtemp(), "SOLUC", kSolucFields,
                    {{"1A", "MAT", "*479", "JPG", "A101", "3", "2"},
                     {"", "GUA", "GUA", "JPG", "", "5", "1"},
                     {"", "GUA", "GUA", "XYZ", "", "5", "1"}});
    // Template P1 is given two Monday sessions, 08:00–08:55 and 08:55–09:50, which the import can
    // use as the template's sessions and times.
    WriteWholeFile(
        carpeta / "centro.xml",
        ItacaDocument("<plantillas_horario><plantilla_horario codigo=\"P1\" descripcion_val=\"M\" "
                      "descripcion_cas=\"M\" turno=\"M\"/></plantillas_horario><sesiones_horario>"
                      "<sesion_horario plantilla=\"P1\" dia_semana=\"L\" sesion_orden=\"1\" "
                      "hora_desde=\"08:00\" hora_hasta=\"08:55\"/>"
                      "<sesion_horario plantilla=\"P1\" dia_semana=\"L\" sesion_orden=\"2\" "
                      "hora_desde=\"08:55\" hora_hasta=\"09:50\"/>"
                      "</sesiones_horario>\n",
                      kSourceCentro));
  }

  // The binary's path comes from VELMORA_CLI. SetUp checks it before anything is created.
  static std::filesystem::path Cli() { return VELMORA_CLI; }
  std::filesystem::path xtemp() const { return carpeta / "XTEMP"; }

  // The subcommand goes in front of the options, and the program runs in carpeta, so relative
  // outputs land in the test folder. The vector is taken by value, so the insert never touches the
  // caller's list.
  ProgramRun Execute(std::vector<std::string> argumentos, const std::string& comando = "importar") {
    argumentos.insert(argumentos.begin(), comando);
    return RunToCompletion(Cli(), argumentos, carpeta.Path());
  }

  // The document and the working folder, and after them `mas`.
  std::vector<std::string> ConDocumento(std::vector<std::string> mas = {}) const {
    // For {"--plantilla", "P1"} the result is {<carpeta>/centro.xml, "--xtemp", <carpeta>/XTEMP,
    // "--plantilla", "P1"}.
    mas.insert(mas.begin(), {(carpeta / "centro.xml").string(), "--xtemp", xtemp().string()});
    return mas;
  }

  TestFolder carpeta;
};

// A full run with a template and a school year must exit 0, report the written path and the
// per-collection counts, and carry the --curso value into the written document.
TEST_F(CliImportarTest, EscribeElResultadoYLoCuenta) {
  const ProgramRun s = Execute(ConDocumento({"--plantilla", "P1", "--curso", "2030"}));
  EXPECT_EQ(s.estado, 0) << s.errores;
  // The result's path, once: the report's line.
  const std::string escrito =
      "Documento escrito: " + (carpeta / "ResultadoTabulixcentro.xml").string() + "\n";
  EXPECT_THAT(s.salida, HasSubstr(escrito));
  // find and rfind give the same position only when the line occurs once, and the expectation
  // above already requires it to occur.
  EXPECT_EQ(s.salida.find(escrito), s.salida.rfind(escrito));
  EXPECT_THAT(s.salida, Not(HasSubstr("Resultado:")));
  EXPECT_THAT(s.salida, HasSubstr("Sesiones de grupo escritas: 1\n"));
  EXPECT_THAT(s.salida, HasSubstr("Sesiones de ocupaciones escritas: 1\n"));
  EXPECT_THAT(s.salida, HasSubstr("\nDías y horas (DIASHORAST): 14\n"));
  // Day 5 is Viernes and hour 1 is the 1.ª sesión. The row is named by its SOLUC row number, 3.
  EXPECT_THAT(s.salida,
              HasSubstr("\n  Viernes, 1.ª sesión, ocupación GUA, profesor XYZ: el profesor "
                        "no está en Profesores (PROFT): no se ha pasado a ITACA. [SOLUC "
                        "fila 3]\n"));
  EXPECT_THAT(ReadWholeFile(carpeta / "ResultadoTabulixcentro.xml"), HasSubstr("curso=\"2030\""));
}

// Estado 2 is expected for bad usage: no --plantilla, no document, or an unknown --idioma. Estado
// 1 is expected for failures found while running: a template the document lacks, or a missing
// working folder. In every case nothing may be written.
TEST_F(CliImportarTest, LosErroresVanAErroresConEstadoDistintoDeCero) {
  struct Caso {
    std::vector<std::string> argumentos;
    int estado;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {ConDocumento(), 2, "--plantilla"},
      {{"--xtemp", xtemp().string(), "--plantilla", "P1"}, 2, "documento"},
      {ConDocumento({"--plantilla", "P1", "--idioma", "frances"}), 2, "frances"},
      {ConDocumento({"--plantilla", "P9"}), 1, "«P9»"},
      {{(carpeta / "centro.xml").string(), "--xtemp", (carpeta / "otra").string(), "--plantilla",
        "P1"},
       1,
       "No existe la carpeta de trabajo de Tabulix «" + (carpeta / "otra").string() + "»"},
  };
  for (const Caso& c : casos) {
    // The trace prints the argument list, so a failure shows which case broke.
    SCOPED_TRACE(::testing::PrintToString(c.argumentos));
    const ProgramRun s = Execute(c.argumentos);
    EXPECT_EQ(s.estado, c.estado);
    EXPECT_THAT(s.errores, HasSubstr(c.mensaje));
    EXPECT_THAT(s.salida, Not(HasSubstr("Documento escrito:")));
  }
  // This is checked once after all cases, because any single case writing the result would leave
  // the file behind.
  EXPECT_FALSE(std::filesystem::exists(carpeta / "ResultadoTabulixcentro.xml"));
}

// The tables claim to be an export for P1 from school 1, with the document's current fingerprint.
// SOLUC is then dated an hour before VELMORA.DBF. The run must refuse without --solucion-anterior,
// succeed with it (taking P1 from the export, since no --plantilla is given), and then be undone
// exactly once.
TEST_F(CliImportarTest, LaPlantillaDeLaUltimaExportacionYLaSolucionAnterior) {
  // Tables that say what they were written for: template P1, school 1.
  LastExport ultima;
  ultima.centro = "1";
  ultima.plantilla = "P1";
  ultima.huella = FingerprintOf(carpeta / "centro.xml");
  {
    TableSet tablas(xtemp());
    WriteVelmoraTable(tablas, ultima);
    tablas.Commit();
  }
  const auto soluc = xtemp() / "SOLUC.DBF";
  // SOLUC's time is taken from VELMORA.DBF's written time minus one hour, so the solution counts
  // as older than the export.
  std::filesystem::last_write_time(
      soluc, std::filesystem::last_write_time(xtemp() / "VELMORA.DBF") - std::chrono::hours(1));

  ProgramRun s = Execute(ConDocumento());
  EXPECT_EQ(s.estado, 1);
  EXPECT_THAT(s.errores, HasSubstr("--solucion-anterior"));
  EXPECT_FALSE(std::filesystem::exists(carpeta / "ResultadoTabulixcentro.xml"));

  s = Execute(ConDocumento({"--solucion-anterior"}));
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_THAT(ReadWholeFile(carpeta / "ResultadoTabulixcentro.xml"), HasSubstr("plantilla=\"P1\""));

  // deshacer needs only the working folder. It removes the result because no earlier result
  // existed to restore.
  s = Execute({"--xtemp", xtemp().string()}, "deshacer");
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_THAT(s.salida, HasSubstr("Deshecha la última conversión: importación a ITACA"));
  EXPECT_THAT(s.salida, HasSubstr("Resultado borrado (no había otro antes)"));
  EXPECT_FALSE(std::filesystem::exists(carpeta / "ResultadoTabulixcentro.xml"));
  // A second undo finds nothing recorded and still exits 0.
  s = Execute({"--xtemp", xtemp().string()}, "deshacer");
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_THAT(s.salida, HasSubstr("No hay nada que deshacer"));
}

}  // namespace
}  // namespace velmora::testing
