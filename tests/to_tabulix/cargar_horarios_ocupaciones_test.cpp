// CargarHorariosOcupaciones: the teachers' duty rows and the session patterns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "carga_tablas.h"
#include "tabulix/tables.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Each duty row is compared as these fields joined by "|", in this order.
const std::vector<std::string> kDuty = {"CASIG", "CPROF",    "ASIG_ITACA",
                                        "HORAS", "SESIONES", "CTAREA"};

using CargarHorariosOcupacionesTest = LoadingSchool;

// One duty case: the sessions are parsed in ReuneLasSesiones, and the expected rows follow the
// kDuty order.
struct CasoOcupaciones {
  std::string nombre;
  // Copied into state.soloPlantillaSeleccionada just before the duty step. With true only T1
  // sessions count (OtraPlantillaNoCuenta keeps 1 hour). With false every template is merged
  // (TodasLasPlantillasJuntas gives 3 hours).
  bool soloPlantilla;
  std::vector<std::string> sesiones;  // "plantilla ocupacion docente"
  std::vector<std::string> filas;     // CASIG|CPROF|ASIG_ITACA|HORAS|SESIONES|CTAREA
  // Expected size of state.report.changed; zero unless an unknown duty or teacher is told.
  std::size_t informadas = 0;         // lines of the report
};

// Lets gtest print just the case name when a parameter is shown on failure.
void PrintTo(const CasoOcupaciones& c, std::ostream* os) {
  *os << c.nombre;
}

class CargarHorariosOcupacionesCasos : public LoadingSchool,
                                       public ::testing::WithParamInterface<CasoOcupaciones> {};

TEST_P(CargarHorariosOcupacionesCasos, ReuneLasSesiones) {
  // With no contents, CrearAsignaciones writes no class rows, so the final ASIGT holds only the
  // rows this step adds.
  contenidos.clear();  // ASIGT starts empty: only duty rows
  // Duty subject for the CodigoLargo case: its ASIG_ITACA field keeps only "OCUPACION-", yet
  // sessions with the whole code must still reach it.
  asignomt.push_back({{"COD", "*LAR"}, {"ABREV_ITACA", "OCUPACION-LARGA"}, {"ESTAREA", "T"}});
  for (const std::string& s : GetParam().sesiones) {
    // Splits at the first two spaces only. "T1 GU001 " leaves an empty docente, since substr(b +
    // 1) is then empty.
    const auto a = s.find(' '), b = s.find(' ', a + 1);
    horariosOcupaciones +=
        SesionOcupacion(s.substr(0, a), s.substr(a + 1, b - a - 1), s.substr(b + 1));
  }
  Write();
  // ASIGT must exist before the duty step runs; the flag is set afterwards so the duty step reads
  // the case's value.
  RunStep(CrearAsignaciones);
  state.soloPlantillaSeleccionada = GetParam().soloPlantilla;
  RunStep(CargarHorariosOcupaciones);
  EXPECT_EQ(SummaryOf(Tabla("ASIGT"), kDuty), GetParam().filas);
  EXPECT_THAT(state.report.changed, SizeIs(GetParam().informadas));
  // The last rows entry names ASIGT with its final row count, which equals the number of
  // summarised rows.
  EXPECT_EQ(state.report.rows.back(),
            (std::pair<std::string, long>("ASIGT", GetParam().filas.size())));
}

// The lambda turns each case's name into the test's name. In SESIONES one digit is one slot,
// summing to HORAS: 3 hours give "111".
INSTANTIATE_TEST_SUITE_P(
    Reglas, CargarHorariosOcupacionesCasos,
    ::testing::Values(
        // A single duty session is used.
        CasoOcupaciones{"UnaSola", true, {"T1 GU001 111"}, {"*001|P1|GU001|1|1|*001"}},
        CasoOcupaciones{"MismoProfesorYOcupacion",
                        true,
                        {"T1 GU001 111", "T1 RE002 111", "T1 GU001 111", "T1 GU001 111"},
                        {"*001|P1|GU001|3|111|*001", "*002|P1|RE002|1|1|*002"}},
        CasoOcupaciones{"DosProfesores",
                        true,
                        {"T1 GU001 111", "T1 GU001 222", "T1 GU001 222"},
                        {"*001|P1|GU001|1|1|*001", "*001|P2|GU001|2|11|*001"}},
        CasoOcupaciones{"OtraPlantillaNoCuenta",
                        true,
                        {"T2 GU001 111", "T1 GU001 111", "T2 RE002 111"},
                        {"*001|P1|GU001|1|1|*001"}},
        CasoOcupaciones{"TodasLasPlantillasJuntas",
                        false,
                        {"T2 GU001 111", "T1 GU001 111", "T3 GU001 111"},
                        {"*001|P1|GU001|3|111|*001"}},
        // Unknown duties and teachers are counted all the same, and told.
        CasoOcupaciones{
            "OcupacionDesconocida", true, {"T1 ZZ999 111", "T1 ZZ999 111"}, {"|P1|ZZ999|2|11|"}, 2},
        CasoOcupaciones{"ProfesoresDesconocidosJuntos",
                        true,
                        {"T1 GU001 999", "T1 GU001 888", "T1 RE002 999"},
                        {"*001||GU001|2|11|*001", "*002||RE002|1|1|*002"},
                        3},
        // An empty documento is nobody, not the teacher without one (PX).
        CasoOcupaciones{
            "DocenteVacio", true, {"T1 GU001 ", "T1 GU001 "}, {"*001||GU001|2|11|*001"}, 2},
        // A code longer than its field finds the row that holds it cut.
        CasoOcupaciones{"CodigoLargo",
                        true,
                        {"T1 OCUPACION-LARGA 111", "T1 OCUPACION-LARGA 111"},
                        {"*LAR|P1|OCUPACION-|2|11|*LAR"}}),
    [](const ::testing::TestParamInfo<CasoOcupaciones>& info) { return info.param.nombre; });

// Three sessions leave HORAS 3 but SESIONES "1111", so any pattern rewrite would show as "111".
TEST_F(CargarHorariosOcupacionesTest, SinSesionesNoAbreNadaNiReescribePatrones) {
  horariosGrupo = SesionGrupo("T1", "1A", "C1", "M1", "111", "101") +
                  SesionGrupo("T1", "1A", "C1", "M1", "111", "101") +
                  SesionGrupo("T1", "1A", "C1", "M1", "111", "101");
  Write();
  LoadGroups();
  const auto antes = Tabla("ASIGT");
  // Checks that precondition before the step, so the later equality proves nothing was rewritten.
  ASSERT_THAT(SummaryOf(antes, {"HORAS", "SESIONES"}), ElementsAre("3|1111"));
  // Not even opened: a missing table does not matter.
  std::filesystem::remove(TableFile(carpeta.Path(), "ASIGNOMT"));
  RunStep(CargarHorariosOcupaciones);
  EXPECT_EQ(Tabla("ASIGT"), antes);
}

// Spaces around the duty code and documento are dropped: " GU001 " reaches *001 and " 222 "
// reaches P2. A duty row leaves every group field empty, and its CTAREA repeats CASIG.
TEST_F(CargarHorariosOcupacionesTest, FilaDeOcupacionCompleta) {
  contenidos.clear();
  horariosOcupaciones = SesionOcupacion("T1", " GU001 ", " 222 ");
  Write();
  RunStep(CrearAsignaciones);
  RunStep(CargarHorariosOcupaciones);
  EXPECT_THAT(Tabla("ASIGT"), ElementsAre(RowValues{{"CASIG", "*001"},
                                                    {"CPROF", "P2"},
                                                    {"CGRUP", ""},
                                                    {"CAULA", ""},
                                                    {"TURNO", ""},
                                                    {"NIVEL", ""},
                                                    {"CURSO", ""},
                                                    {"GRUPO", ""},
                                                    {"HORAS", "1"},
                                                    {"SESIONES", "1"},
                                                    {"NCONEX", ""},
                                                    {"CLAVE", ""},
                                                    {"CLAVECURSO", ""},
                                                    {"CTAREA", "*001"},
                                                    {"ASIG_ITACA", "GU001"}}));
}

// Every row gets the pattern of its hours, class rows included.
TEST_F(CargarHorariosOcupacionesTest, ReescribeElPatronDeTodasLasFilas) {
  Write();
  // Builds class rows that share every value but group and hours, each starting with the four-slot
  // pattern.
  auto clase = [](const std::string& grupo, const std::string& horas) {
    return RowValues{{"CASIG", "MAT"},     {"CGRUP", grupo},   {"HORAS", horas},
                     {"SESIONES", "1111"}, {"CTAREA", "*479"}, {"ASIG_ITACA", "M1"},
                     {"CPROF", "P1"}};
  };
  // Replaces the ASIGT that Write produced, so the step starts from these hours instead of the
  // class load's.
  WriteTestTable(carpeta.Path(), "ASIGT", layouts::ASIGT().fields,
                 {clase("G1A", "4"), clase("G1B", "5"), clase("G1C", "15"), clase("G2A", "2")});
  horariosOcupaciones = SesionOcupacion("T1", "GU001", "111");
  LoadDocument();
  RunStep(CargarHorariosOcupaciones);
  // Each pattern has at most 14 digits. 15 hours give "2" followed by thirteen "1"s, and 2 hours
  // give "11". The duty row added last gets "1".
  EXPECT_THAT(SummaryOf(Tabla("ASIGT"), {"CGRUP", "SESIONES"}),
              ElementsAre("G1A|1111", "G1B|11111", "G1C|21111111111111", "G2A|11", "|1"));
}

// The search by teacher and duty code finds any row: a class row without a
// teacher whose subject code equals the duty's takes the duty sessions.
TEST_F(CargarHorariosOcupacionesTest, CualquierFilaDelProfesorYCodigoSirve) {
  Write();
  // A single class row of teacher P1 whose ASIG_ITACA is the duty's code GU001.
  WriteTestTable(carpeta.Path(), "ASIGT", layouts::ASIGT().fields,
                 {RowValues{{"CASIG", "MAT"},
                            {"CGRUP", "G1A"},
                            {"HORAS", "2"},
                            {"SESIONES", "1111"},
                            {"CTAREA", "*479"},
                            {"ASIG_ITACA", "GU001"},
                            {"CPROF", "P1"}}});
  horariosOcupaciones = SesionOcupacion("T1", "GU001", "111");
  LoadDocument();
  RunStep(CargarHorariosOcupaciones);
  // The duty session is added to that row: 2 + 1 gives 3 hours, and the pattern is rewritten from
  // "1111" to "111".
  EXPECT_THAT(SummaryOf(Tabla("ASIGT"), {"CASIG", "HORAS", "SESIONES"}), ElementsAre("MAT|3|111"));
}

// A known duty with a known teacher is not reported. Only the unknown duty ZZ and the unknown
// teacher 999 give lines.
TEST_F(CargarHorariosOcupacionesTest, InformaDondeEstaLaSesion) {
  contenidos.clear();
  horariosOcupaciones = SesionOcupacion("T1", "GU001", "111") + SesionOcupacion("T1", "ZZ", "111") +
                        SesionOcupacion("T1", "GU001", "999");
  Write();
  RunStep(CrearAsignaciones);
  RunStep(CargarHorariosOcupaciones);
  ASSERT_THAT(state.report.changed, SizeIs(2));
  // Day "M" and sesion_orden 2 read as "Martes, 2.ª sesión"; the bracket holds the session's
  // 1-based position among the horario_ocupacion elements.
  EXPECT_THAT(state.report.changed[0],
              StartsWith("Martes, 2.ª sesión, ocupación ZZ, docente 111: "));
  EXPECT_THAT(state.report.changed[0], EndsWith("[horario_ocupacion 2]"));
  EXPECT_THAT(state.report.changed[1], StartsWith("Martes, 2.ª sesión, ocupación GU001, docente "
                                                  "999: el docente no está en Profesores (PROFT)"));
  EXPECT_THAT(state.report.changed[1], EndsWith("[horario_ocupacion 3]"));
}

}  // namespace
}  // namespace velmora::testing
