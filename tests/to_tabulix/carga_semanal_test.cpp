// The four load steps one after the other, as the run calls them, with the
// scripted dialogs answering both questions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "carga_tablas.h"
#include "run/questions.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;

// Each test writes the small school of LoadingSchool, whose run is set to template T1, adds the
// sessions below, and reads the load back from the folder.
class CargaSemanalTest : public LoadingSchool {
 protected:
  CargaSemanalTest() {
    // The five T1 sessions of 1A with M1, 111 and 101 become one MAT row for P1, G1A and A1 with
    // HORAS 5 and SESIONES 11111. The 1C session belongs to T2, so it counts only when every
    // template is chosen.
    horariosGrupo = SesionGrupo("T1", "1A", "C1", "M1", "111", "101") +
                    SesionGrupo("T1", "1A", "C1", "M1", "111", "101") +
                    SesionGrupo("T1", "1A", "C1", "M1", "111", "101") +
                    SesionGrupo("T1", "1A", "C1", "M1", "111", "101") +
                    SesionGrupo("T1", "1A", "C1", "M1", "111", "101") +
                    SesionGrupo("T1", "1B", "C1", "L1", "222", "102") +
                    SesionGrupo("T2", "1C", "C1", "L1", "333", "101");
    // GU001 by 333 appears once in T1 and once in T2: one session (1|1) under T1 alone, two (2|11)
    // with all templates.
    horariosOcupaciones = SesionOcupacion("T1", "GU001", "333") +
                          SesionOcupacion("T2", "GU001", "333") +
                          SesionOcupacion("T1", "RE002", "111");
  }
  // Write must come first, because RunStep uses the document it loads. Each step sees what the
  // earlier steps handed over.
  void Cargar() {
    Write();
    RunStep(CrearAsignaciones);
    RunStep(CargarHorariosGrupo);
    RunStep(CargarHorariosOcupaciones);
    RunStep(QuitarSinClases);
  }
};

TEST_F(CargaSemanalTest, SoloLaPlantillaElegidaYSinOciosos) {
  dialogs.answers = {{Question::SeveralTemplates, Answer::No},
                     {Question::QuitarSinClases, Answer::Yes}};
  Cargar();
  EXPECT_THAT(dialogs.questions,
              ElementsAre(Question::SeveralTemplates, Question::QuitarSinClases));
  EXPECT_THAT(SummaryOf(Tabla("ASIGT"), {"CASIG", "CPROF", "CGRUP", "CAULA", "HORAS", "SESIONES",
                                         "CTAREA", "ASIG_ITACA"}),
              ElementsAre("MAT|P1|G1A|A1|5|11111|*479|M1", "LEN|P2|G1B|A2|1|1|*479|L1",
                          "*001|P3|||1|1|*001|GU001", "*002|P1|||1|1|*002|RE002"));
  // G1C has sessions of the other template only, G2A no subject; PX has
  // nothing to do.
  EXPECT_THAT(ColumnValues(Tabla("GRUPOST"), "ABREV"), ElementsAre("G1A", "G1B"));
  EXPECT_THAT(ColumnValues(Tabla("PROFT"), "ABREV"), ElementsAre("P1", "P2", "P3"));
  // The reported counts match what is left: 4 ASIGT rows, 2 groups and 3 teachers.
  EXPECT_THAT(state.report.rows, ElementsAre(std::pair<std::string, long>("ASIGT", 4),
                                             std::pair<std::string, long>("GRUPOST", 2),
                                             std::pair<std::string, long>("PROFT", 3)));
}

TEST_F(CargaSemanalTest, TodasLasPlantillasNoQuitaNada) {
  dialogs.answers = {{Question::SeveralTemplates, Answer::Yes}};
  Cargar();
  EXPECT_THAT(dialogs.questions, ElementsAre(Question::SeveralTemplates));
  // With all templates, each subject of course C1 gets a default row for each of its three groups,
  // with HORAS 4 and SESIONES 1111. G2A, of course C2, gets none.
  EXPECT_THAT(
      SummaryOf(Tabla("ASIGT"), {"CASIG", "CPROF", "CGRUP", "HORAS", "SESIONES"}),
      ElementsAre("MAT||G1A|4|1111", "MAT||G1B|4|1111", "MAT||G1C|4|1111", "LEN||G1A|4|1111",
                  "LEN||G1B|4|1111", "LEN||G1C|4|1111", "*001|P3||2|11", "*002|P1||1|1"));
  // Only the first question is asked here, so no group or teacher is removed.
  EXPECT_EQ(Tabla("GRUPOST").size(), 4u);
  EXPECT_EQ(Tabla("PROFT").size(), 4u);
}

// Keeping the idle ones leaves every group and teacher.
TEST_F(CargaSemanalTest, ConservarSinClases) {
  dialogs.answers = {{Question::SeveralTemplates, Answer::No},
                     {Question::QuitarSinClases, Answer::No}};
  Cargar();
  EXPECT_THAT(dialogs.questions,
              ElementsAre(Question::SeveralTemplates, Question::QuitarSinClases));
  // Answering No keeps G1C, G2A and PX.
  EXPECT_EQ(Tabla("GRUPOST").size(), 4u);
  EXPECT_EQ(Tabla("PROFT").size(), 4u);
}

}  // namespace
}  // namespace velmora::testing
