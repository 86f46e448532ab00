// QuitarSinClases: removal of the groups and teachers that ASIGT does not name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "carga_tablas.h"
#include "run/questions.h"
#include "tabulix/tables.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture that writes an ASIGT naming chosen groups and teachers, then reads back GRUPOST and
// PROFT after the step has run.
class QuitarSinClasesTest : public LoadingSchool {
 protected:
  // ASIGT naming these groups (class rows of P1) and these teachers (duty rows).
  void Asignaciones(const std::vector<std::string>& grupos,
                    const std::vector<std::string>& profesores) {
    std::vector<RowValues> filas;
    for (const auto& g : grupos) {
      // Every class row is taught by P1, so P1 has classes whenever at least one group is passed.
      filas.push_back({{"CASIG", "MAT"}, {"CPROF", "P1"}, {"CGRUP", g}, {"HORAS", "1"}});
    }
    for (const auto& p : profesores) {
      // Duty rows carry no CGRUP, so they keep a teacher without keeping any group.
      filas.push_back({{"CASIG", "*001"}, {"CPROF", p}, {"HORAS", "1"}, {"CTAREA", "*001"}});
    }
    WriteTestTable(carpeta.Path(), "ASIGT", layouts::ASIGT().fields, filas);
  }
  // ABREV values in table order, so the expectations also check that the kept rows stay in their
  // order.
  std::vector<std::string> Grupos() { return ColumnValues(Tabla("GRUPOST"), "ABREV"); }
  std::vector<std::string> Profesores() { return ColumnValues(Tabla("PROFT"), "ABREV"); }
};

// The groups and teachers as Write() leaves them; a test that expects nothing removed compares
// against these.
const std::vector<std::string> kTodosLosGrupos = {"G1A", "G1B", "G1C", "G2A"};
const std::vector<std::string> kTodosLosProfesores = {"P1", "P2", "P3", "PX"};

TEST_F(QuitarSinClasesTest, SinSoloPlantillaNoHaceNada) {
  Write();
  Asignaciones({"G1A"}, {});
  state.soloPlantillaSeleccionada = false;
  RunStep(QuitarSinClases);
  EXPECT_THAT(dialogs.questions, IsEmpty());
  EXPECT_EQ(Grupos(), kTodosLosGrupos);
  EXPECT_EQ(Profesores(), kTodosLosProfesores);
}

TEST_F(QuitarSinClasesTest, TodosConClasesNoPreguntaNiQuita) {
  Write();
  // P1 comes in through the class rows and the other three through duties, so nobody is idle.
  Asignaciones(kTodosLosGrupos, {"P2", "P3", "PX"});
  state.soloPlantillaSeleccionada = true;
  RunStep(QuitarSinClases);
  EXPECT_THAT(dialogs.questions, IsEmpty());
  EXPECT_EQ(Grupos(), kTodosLosGrupos);
  EXPECT_EQ(Profesores(), kTodosLosProfesores);
}

// Two idle groups (G1B, G2A) and two idle teachers (P2, PX); P3 has only a duty.
TEST_F(QuitarSinClasesTest, PreguntaUnaVezYQuitaSegunLaRespuesta) {
  struct Caso {
    Answer respuesta;
    std::vector<std::string> grupos, profesores;
  };
  // Closed removes just like Yes: only an explicit No keeps the idle rows.
  for (const Caso& c : {Caso{Answer::No, kTodosLosGrupos, kTodosLosProfesores},
                        Caso{Answer::Yes, {"G1A", "G1C"}, {"P1", "P3"}},
                        Caso{Answer::Closed, {"G1A", "G1C"}, {"P1", "P3"}}}) {
    Write();
    Asignaciones({"G1A", "G1C"}, {"P3"});
    state.soloPlantillaSeleccionada = true;
    // The loop reuses one fixture, so the report and the recorded questions must be emptied each
    // round, or they would still hold the previous answer's.
    state.report.Clear();
    dialogs.questions.clear();
    dialogs.answers = {{Question::QuitarSinClases, c.respuesta}};
    RunStep(QuitarSinClases);
    EXPECT_THAT(dialogs.questions, ElementsAre(Question::QuitarSinClases));
    EXPECT_EQ(Grupos(), c.grupos);
    EXPECT_EQ(Profesores(), c.profesores);
    if (c.respuesta != Answer::No) {
      // Two groups (G1B, G2A) and two teachers (P2, PX) are removed.
      EXPECT_THAT(state.report.rows, ElementsAre(std::pair<std::string, long>("GRUPOST", 2),
                                                 std::pair<std::string, long>("PROFT", 2)));
    }
  }
}

// When no group is idle, the idle teachers P2 and PX go without a question.
TEST_F(QuitarSinClasesTest, ProfesorOciosoSinGrupoOciosoSeQuitaSinPreguntar) {
  Write();
  Asignaciones(kTodosLosGrupos, {"P3"});
  state.soloPlantillaSeleccionada = true;
  RunStep(QuitarSinClases);
  EXPECT_THAT(dialogs.questions, IsEmpty());
  EXPECT_EQ(Grupos(), kTodosLosGrupos);
  EXPECT_THAT(Profesores(), ElementsAre("P1", "P3"));
}

// Idle rows at the start, side by side and at the end of the table.
TEST_F(QuitarSinClasesTest, QuitaFilasSeguidasYLaUltima) {
  Write();
  // Keeping only G1C drops G1A and G1B at the start and G2A at the end; P3 and PX go as a pair at
  // the end.
  Asignaciones({"G1C"}, {"P2"});
  state.soloPlantillaSeleccionada = true;
  dialogs.answers = {{Question::QuitarSinClases, Answer::Yes}};
  RunStep(QuitarSinClases);
  EXPECT_THAT(Grupos(), ElementsAre("G1C"));
  EXPECT_THAT(Profesores(), ElementsAre("P1", "P2"));
}

}  // namespace
}  // namespace velmora::testing
