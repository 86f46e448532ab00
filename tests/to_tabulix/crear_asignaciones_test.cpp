// CrearAsignaciones: the default class rows of ASIGT.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "carga_tablas.h"
#include "tabulix/tables.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

using CrearAsignacionesTest = LoadingSchool;

// Subject M1 of course C1 gets a row for each of that course's three groups. " L1 " of " C2 " is
// trimmed and meets the one group of C2, while M1 of C9 meets no group and gives no row. CASIG is
// the COD of the ASIGNOMT row whose ABREV_ITACA equals the subject's code, as LAR shows further
// down.
TEST_F(CrearAsignacionesTest, UnaFilaPorAsignaturaYGrupoDeSuCurso) {
  contenidos = Contenido("M1", "C1") + Contenido(" L1 ", " C2 ") + Contenido("M1", "C9");
  Write();
  RunStep(CrearAsignaciones);

  const auto filas = Tabla("ASIGT");
  // Subjects in document order, each with the groups of its course in GRUPOST order.
  EXPECT_THAT(SummaryOf(filas, {"CASIG", "CGRUP", "TURNO", "NIVEL", "CURSO", "GRUPO", "CLAVE",
                                "CLAVECURSO", "ASIG_ITACA"}),
              ElementsAre("MAT|G1A|M|ESO|1|A|1A|C1|M1", "MAT|G1B|M|ESO|1|B|1B|C1|M1",
                          "MAT|G1C|T|ESO|1|C|1C|C1|M1", "LEN|G2A|M|BAC|2|A|2A|C2|L1"));
  // The remaining columns hold the same constants on every row, and teacher, room and NCONEX stay
  // blank.
  for (const RowValues& f : filas) {
    EXPECT_EQ(f.at("HORAS"), "4");
    EXPECT_EQ(f.at("SESIONES"), "1111");
    EXPECT_EQ(f.at("CTAREA"), "*479");
    EXPECT_EQ(f.at("CPROF"), "");
    EXPECT_EQ(f.at("CAULA"), "");
    EXPECT_EQ(f.at("NCONEX"), "");
  }
  // The report counts the rows written per table: 3 for M1 in C1 plus 1 for L1 in C2 gives 4.
  EXPECT_EQ(state.report.rows, (std::vector<std::pair<std::string, long>>{{"ASIGT", 4}}));
}

TEST_F(CrearAsignacionesTest, CreaLosQuinceCamposEnSuOrden) {
  Write();
  RunStep(CrearAsignaciones);
  Table t(TableFile(carpeta.Path(), "ASIGT"), OpenMode::Shared);
  std::vector<std::string> nombres;
  for (const FieldInfo& f : t.Fields()) nombres.push_back(f.name + ":" + f.type);
  EXPECT_THAT(nombres, ElementsAre("CASIG:C", "CPROF:C", "CGRUP:C", "CAULA:C", "TURNO:C", "NIVEL:C",
                                   "CURSO:C", "GRUPO:C", "HORAS:N", "SESIONES:C", "NCONEX:C",
                                   "CLAVE:C", "CLAVECURSO:C", "CTAREA:C", "ASIG_ITACA:C"));
  // Each text field must keep the length the ASIGT layout gives it; numeric fields are not
  // compared.
  ASSERT_EQ(t.Fields().size(), layouts::ASIGT().fields.size());
  for (std::size_t i = 0; i < t.Fields().size(); ++i) {
    if (layouts::ASIGT().fields[i].kind == FieldKind::Text) {
      EXPECT_EQ(t.Fields()[i].length, layouts::ASIGT().fields[i].size)
          << layouts::ASIGT().fields[i].name;
    }
  }
  t.Close();
}

// An empty collection and a collection of a single subject both leave ASIGT with no rows.
TEST_F(CrearAsignacionesTest, SinContenidosOConUnoSoloNoHayFilas) {
  for (const std::string& lista : {std::string(), Contenido("M1", "C1")}) {
    contenidos = lista;
    Write();
    RunStep(CrearAsignaciones);
    EXPECT_THAT(Tabla("ASIGT"), IsEmpty()) << lista;
  }
}

// The name is looked up in the language of the run only, and only when the
// code finds nothing.
TEST_F(CrearAsignacionesTest, BuscaPorNombreEnElIdiomaElegido) {
  // Two entries named like H9 in each language, each with its own ABREV_ITACA, so a match by name
  // can be told apart from a match by code.
  asignomt.push_back({{"COD", "HIS"}, {"NOMBRE", "Historia"}, {"ABREV_ITACA", "H-OTRO"}});
  asignomt.push_back({{"COD", "HIV"}, {"NOMBRE", "Història"}, {"ABREV_ITACA", "H-OTRO2"}});
  // M1 is found by code even though its names point elsewhere.
  contenidos = Contenido("H9", "C2", "Història", " Historia ") +
               Contenido("M1", "C2", "Història", "Historia");
  struct Caso {
    std::string idioma;
    std::vector<std::string> casig;
  };
  // Castilian finds H9 by the trimmed " Historia ", giving HIS, and Valencian finds it by
  // "Història", giving HIV. "castellano" in lower case and INGLÉS match neither language, so H9
  // gives no row, while M1 gives MAT by code in every case.
  for (const Caso& c : {Caso{"CASTELLANO", {"HIS", "MAT"}}, Caso{"VALENCIÁ", {"HIV", "MAT"}},
                        Caso{"castellano", {"MAT"}}, Caso{"INGLÉS", {"MAT"}}}) {
    state.idioma = Cp(c.idioma);
    // The report is cleared so each case starts without the rows or omissions of the case before.
    state.report.Clear();
    Write();
    RunStep(CrearAsignaciones);
    EXPECT_EQ(ColumnValues(Tabla("ASIGT"), "CASIG"), c.casig) << c.idioma;
  }
}

TEST_F(CrearAsignacionesTest, SoloLeeElNombreDelIdiomaElegido) {
  // Without nombre_val: the Castilian run must not need it.
  contenidos =
      "<contenido codigo=\"H9\" curso=\"C2\" nombre_cas=\"Lengua\"/>\n" + Contenido("M1", "C2");
  // nombre_val is absent, and the Castilian run finishes without it.
  state.idioma = "CASTELLANO";
  Write();
  RunStep(CrearAsignaciones);
  EXPECT_THAT(ColumnValues(Tabla("ASIGT"), "CASIG"), ElementsAre("LEN", "MAT"));

  state.idioma = kValencia;
  // The same loaded document, run in Valencian, now needs nombre_val and stops with an Error.
  EXPECT_THROW(RunStep(CrearAsignaciones), Error);
}

TEST_F(CrearAsignacionesTest, AsignaturaDesconocidaNoDaFilasYSeInforma) {
  // ZZ matches no ABREV_ITACA and its name "Nada" matches no NOMBRE, so it gives no row.
  contenidos = Contenido("M1", "C2") + Contenido("ZZ", "C2", "Nada", "Nada");
  state.idioma = "CASTELLANO";
  Write();
  RunStep(CrearAsignaciones);
  EXPECT_THAT(ColumnValues(Tabla("ASIGT"), "CASIG"), ElementsAre("MAT"));
  ASSERT_EQ(state.report.omitted.size(), 1u);
  // The omitted line names code, name and course, and ends with the element's position among the
  // contenidos: ZZ is the 2nd.
  EXPECT_THAT(state.report.omitted[0], StartsWith("Asignatura ZZ (Nada), curso C2: "));
  EXPECT_THAT(state.report.omitted[0], EndsWith("[contenido 2]"));
}

// An ASIGNOMT row with an empty COD is passed over although its ABREV_ITACA matches V1, so V1
// gives no row.
TEST_F(CrearAsignacionesTest, FilaDeASIGNOMTSinCodigoNoCuenta) {
  asignomt.push_back({{"COD", ""}, {"NOMBRE", "Vacía"}, {"ABREV_ITACA", "V1"}});
  contenidos = Contenido("V1", "C2") + Contenido("M1", "C2");
  Write();
  RunStep(CrearAsignaciones);
  EXPECT_THAT(ColumnValues(Tabla("ASIGT"), "ASIG_ITACA"), ElementsAre("M1"));
}

// Repeated subjects are not merged: each copy writes its own row.
TEST_F(CrearAsignacionesTest, AsignaturasRepetidasDanFilasRepetidas) {
  contenidos = Contenido("M1", "C2") + Contenido("M1", "C2");
  Write();
  RunStep(CrearAsignaciones);
  EXPECT_THAT(SummaryOf(Tabla("ASIGT"), {"CASIG", "CGRUP"}), ElementsAre("MAT|G2A", "MAT|G2A"));
}

// Codes longer than their fields are stored cut and still found by the full code.
TEST_F(CrearAsignacionesTest, CodigosLargosEncuentranSusFilasCortadas) {
  // A group whose CLAVE and CLAVECURSO run past 10 characters, as the cut values below show.
  grupost.push_back({{"ABREV", "GL"},
                     {"CURSO", "3"},
                     {"GRUPO", "L"},
                     {"CLAVE", "GRUPO-LARGO"},
                     {"CLAVECURSO", "CURSO-LARGO-3"}});
  asignomt.push_back({{"COD", "LAR"}, {"NOMBRE", "Larga"}, {"ABREV_ITACA", "ASIGNATURA-12"}});
  contenidos = Contenido("ASIGNATURA-12", "CURSO-LARGO-3") + Contenido("M1", "C2");
  Write();
  RunStep(CrearAsignaciones);
  // Stored values are cut to 10 characters: "GRUPO-LARGO" becomes "GRUPO-LARG" and "ASIGNATURA-12"
  // becomes "ASIGNATURA". The full codes still found their rows.
  EXPECT_THAT(SummaryOf(Tabla("ASIGT"), {"CASIG", "CGRUP", "CLAVE", "CLAVECURSO", "ASIG_ITACA"}),
              ElementsAre("LAR|GL|GRUPO-LARG|CURSO-LARG|ASIGNATURA", "MAT|G2A|2A|C2|M1"));
}

// Two courses whose codes share the characters CLAVECURSO keeps: each
// subject goes to the groups of its own course only.
TEST_F(CrearAsignacionesTest, CursosQueCompartenElCampoGuardanSusGrupos) {
  // Both keys cut to 10 characters become "CURSO-ESO-", so the stored field alone cannot tell the
  // two courses apart.
  grupost = {{{"ABREV", "G1"}, {"CURSO", "1"}, {"CLAVECURSO", "CURSO-ESO-1"}},
             {{"ABREV", "G3"}, {"CURSO", "3"}, {"CLAVECURSO", "CURSO-ESO-3"}}};
  for (const char* g : {"G1", "G3"}) {
    // g[1] is '1' or '3', so each note ties one GRUPOST row's CLAVECURSO to its full key,
    // "CURSO-ESO-1" or "CURSO-ESO-3".
    largos.AddNote({"GRUPOST", g, "CLAVECURSO", std::string("CURSO-ESO-") + g[1]});
  }
  contenidos = Contenido("M1", "CURSO-ESO-1") + Contenido("L1", "CURSO-ESO-3");
  Write();
  RunStep(CrearAsignaciones);
  EXPECT_THAT(SummaryOf(Tabla("ASIGT"), {"CASIG", "CGRUP"}), ElementsAre("MAT|G1", "LEN|G3"));
}

TEST_F(CrearAsignacionesTest, OtraEjecucionReemplazaLaTabla) {
  contenidos = Contenido("M1", "C1") + Contenido("L1", "C1");
  Write();
  RunStep(CrearAsignaciones);
  // 2 subjects × 3 groups of C1 gives 6 rows.
  ASSERT_EQ(Tabla("ASIGT").size(), 6u);
  contenidos = Contenido("L1", "C2") + Contenido("M1", "C9");
  // LoadDocument instead of Write, then the same step again: the new rows replace the old ones
  // rather than being added to them.
  LoadDocument();
  RunStep(CrearAsignaciones);
  // L1 in C2 gives one row, M1 in C9 gives none, and nothing of the first run is left.
  EXPECT_THAT(SummaryOf(Tabla("ASIGT"), {"CASIG", "CGRUP"}), ElementsAre("LEN|G2A"));
}

}  // namespace
}  // namespace velmora::testing
