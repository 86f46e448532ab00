// CURSOST and GRUPOST through the whole run.
#include "exportar_util.h"

namespace velmora::testing::exportar {
namespace {

// Two programmes that turn an ensenanza value into NIVEL: ESO stays ESO and BAT gives BACH.
const std::string kDosProgramas =
    Collection("ensenanzas", "ensenanza", {Ensenanza("ESO", "ESO"), Ensenanza("BAT", "BACH")});

TEST(CrearCursosGrupos, CoursesAreTheNumberedOnesAndThoseWithAParent) {
  School escuela;
  TestRun c;
  // One template whose trimmed " V " appears as TURNO on every course row below.
  RunExport(c, escuela,
            escuela.Write(
                Collection("plantillas_horario", "plantilla_horario", {Plantilla("P1", " V ")}) +
                Collection("sesiones_horario", "sesion_horario",
                           {Sesion("P1", "L", "1", "15:00", "15:55"),
                            Sesion("P1", "L", "2", "15:55", "16:50")}) +
                kDosProgramas +
                Collection("cursos", "curso",
                           {Curso(" C1 ", " 1ESO "), Curso("C0", "ESO"), Curso("C9", ""),
                            Curso("C2", "2B", "", "BAT"), Curso("C3", "Batxillerat", "C0", "XXX"),
                            Curso("C4", "Formació Professional Bàsica", "C0", "BAT")})));
  ASSERT_EQ(c.state.resultCode, 1);

  EXPECT_EQ(FieldNames(escuela.Xtemp(), "CURSOST"),
            (std::vector<std::string>{"ABREV C 3", "TURNO C 1", "NIVEL C 5", "CURSO C 3",
                                      "CLAVE C 10", "ESTUD C 40"}));
  const auto filas = ReadRows(escuela.Xtemp(), "CURSOST");
  // Four of the six courses become rows. " 1ESO " and "2B" are numbered, and C3 and C4 have parent
  // C0. C0 "ESO" and C9 with an empty abbreviation are left out.
  ASSERT_EQ(filas.size(), 4u);
  // From the trimmed abbreviation "1ESO", ABREV takes its first 3 characters, CURSO its first and
  // ESTUD the whole; CLAVE is the trimmed code.
  EXPECT_EQ(filas[0], (RowValues{{"ABREV", "1ES"},
                                 {"TURNO", "V"},
                                 {"NIVEL", "ESO"},
                                 {"CURSO", "1"},
                                 {"CLAVE", "C1"},
                                 {"ESTUD", "1ESO"}}));
  EXPECT_EQ(filas[1], (RowValues{{"ABREV", "2B"},
                                 {"TURNO", "V"},
                                 {"NIVEL", "BACH"},
                                 {"CURSO", "2"},
                                 {"CLAVE", "C2"},
                                 {"ESTUD", "2B"}}));
  // A course with a parent is taken whatever its abbreviation.
  EXPECT_EQ(filas[2].at("CLAVE"), "C3");
  // "Batxillerat" gives ABREV "Bat" and CURSO "B" like any course. NIVEL is blank because XXX is
  // not among the programmes.
  EXPECT_EQ(filas[2].at("ABREV"), "Bat");
  EXPECT_EQ(filas[2].at("CURSO"), "B");
  EXPECT_EQ(filas[2].at("NIVEL"), "");
  // ESTUD keeps the full abbreviation, accents included.
  EXPECT_EQ(filas[3].at("ESTUD"), "Formació Professional Bàsica");
  EXPECT_EQ(filas[3].at("TURNO"), "V");
}

TEST(CrearCursosGrupos, GroupsCarryLevelCourseLinkAndTutor) {
  School escuela;
  TestRun c;
  RunExport(
      c, escuela,
      escuela.Write(
          Collection(
              "docentes", "docente",
              {Docente("García", "Pérez", "Ana", "11A"), Docente("Mas", "Roig", "Pau", "22B"),
               Docente("Sin", "Documento", "Uno", "")}) +
          kDosProgramas +
          Collection("cursos_grupo", "curso_grupo",
                     {CursoGrupo(" 1A ", " C1 "), CursoGrupo("1A", "C9"), CursoGrupo("2B", "C2")}) +
          Collection("grupos", "grupo",
                     {Grupo(" 1A ", " 11A ", "22B", " Mañana ", " ESO "),
                      Grupo("2B", "", "22B", "T", "BAT"), Grupo("3C", "99Z", "", "T", "FP"),
                      Grupo("4D", "", "", "T", "ESO")})));
  ASSERT_EQ(c.state.resultCode, 1);

  EXPECT_EQ(FieldNames(escuela.Xtemp(), "GRUPOST"),
            (std::vector<std::string>{"ABREV C 10", "TURNO C 1", "NIVEL C 5", "CURSO C 3",
                                      "GRUPO C 2", "CLAVE C 10", "CLAVECURSO C 10", "DESCRIP C 80",
                                      "ENSENANZA C 10", "TUTOR C 10"}));
  const auto filas = ReadRows(escuela.Xtemp(), "GRUPOST");
  ASSERT_EQ(filas.size(), 4u);
  // From the trimmed code " 1A ", CURSO takes the first character and GRUPO the last. " Mañana "
  // gives TURNO M and " ESO " gives NIVEL ESO. Of the two links of 1A, the first, C1, gives
  // CLAVECURSO. TUTOR holds the initials of the teacher whose document matches the trimmed " 11A
  // ".
  EXPECT_EQ(filas[0], (RowValues{{"ABREV", "1A"},
                                 {"TURNO", "M"},
                                 {"NIVEL", "ESO"},
                                 {"CURSO", "1"},
                                 {"GRUPO", "A"},
                                 {"CLAVE", "1A"},
                                 {"CLAVECURSO", "C1"},
                                 {"DESCRIP", "Grupo  1A"},
                                 {"ENSENANZA", "ESO"},
                                 {"TUTOR", "GPA"}}));
  // Without a first tutor the second decides.
  EXPECT_EQ(filas[1].at("TUTOR"), "MRP");
  // BAT becomes BACH through the programmes.
  EXPECT_EQ(filas[1].at("NIVEL"), "BACH");
  EXPECT_EQ(filas[1].at("CLAVECURSO"), "C2");
  // A key that no teacher has, and no tutor at all: no tutor, even though a
  // teacher has an empty document.
  EXPECT_EQ(filas[2].at("TUTOR"), "");
  // FP is no programme, so NIVEL is blank, and no link names 3C, so CLAVECURSO is blank.
  EXPECT_EQ(filas[2].at("NIVEL"), "");
  EXPECT_EQ(filas[2].at("CLAVECURSO"), "");
  // 4D has both tutors blank; an empty key matches no teacher, not even one with an empty
  // document.
  EXPECT_EQ(filas[3].at("TUTOR"), "");
}

TEST(CrearCursosGrupos, CollectionsOfOneElementAreNotUsed) {
  School escuela;
  TestRun c;
  RunExport(
      c, escuela,
      escuela.Write(Collection("ensenanzas", "ensenanza", {Ensenanza("ESO", "ESO")}) +
                    Collection("cursos", "curso", {Curso("C1", "1ESO"), Curso("C2", "2ESO")}) +
                    Collection("cursos_grupo", "curso_grupo", {CursoGrupo("1A", "C1")}) +
                    Collection("grupos", "grupo", {Grupo("1A"), Grupo("2A")})));
  ASSERT_EQ(c.state.resultCode, 1);
  // The programmes and the links to courses are single-element collections and are not read, so
  // NIVEL and CLAVECURSO stay blank. The two courses and two groups still give rows.
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "CURSOST", "NIVEL"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "GRUPOST", "NIVEL"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "GRUPOST", "CLAVECURSO"),
            (std::vector<std::string>{"", ""}));

  School otra;
  TestRun d;
  RunExport(d, otra,
            otra.Write(Collection("cursos", "curso", {Curso("C1", "1ESO")}) +
                       Collection("grupos", "grupo", {Grupo("1A")})));
  ASSERT_EQ(d.state.resultCode, 1);
  // With a single course and a single group, neither table gets a row.
  EXPECT_TRUE(ReadRows(otra.Xtemp(), "CURSOST").empty());
  EXPECT_TRUE(ReadRows(otra.Xtemp(), "GRUPOST").empty());
}

TEST(CrearCursosGrupos, GroupAbbreviationsStayUnique) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> codigos;
    std::vector<std::string> abreviaturas;
  };
  // "1A" after "1a" clashes when case is ignored and takes counter 1, and the next "1A" takes 2.
  // "ABCDEFGHIJKL" keeps its first 8 and last 2, giving "ABCDEFGHKL", and when that is taken the
  // counter goes after the first 8, giving "ABCDEFGH1". A repeated 10-character code keeps its
  // first 9 and the counter, giving "ABCDEFGHI1", unlike rooms. A 9-character code takes counters
  // 1 to 9 behind all 9 characters and counter 10 behind its first 8.
  const std::vector<Caso> casos = {
      {"case is ignored, letters keep theirs", {"1a", "1A", "1A"}, {"1a", "1A1", "1A2"}},
      {"a long code is shortened to its first 8 and last 2",
       {"ABCDEFGHIJKL", "1A"},
       {"ABCDEFGHKL", "1A"}},
      {"a shortening that meets an abbreviation takes a counter",
       {"ABCDEFGHIJKL", "ABCDEFGHXYKL", "ABCDEFGHIJKL"},
       {"ABCDEFGHKL", "ABCDEFGH1", "ABCDEFGH2"}},
      {"a ten-character code repeated", {"ABCDEFGHIJ", "ABCDEFGHIJ"}, {"ABCDEFGHIJ", "ABCDEFGHI1"}},
      {"a counter past 9 is shortened, and takes a counter of its own when that meets one",
       {"ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHI",
        "ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHI"},
       {"ABCDEFGHI", "ABCDEFGHI1", "ABCDEFGHI2", "ABCDEFGHI3", "ABCDEFGHI4", "ABCDEFGHI5",
        "ABCDEFGHI6", "ABCDEFGHI7", "ABCDEFGHI8", "ABCDEFGHI9", "ABCDEFGH10", "ABCDEFGH1"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::vector<AttributeList> grupos;
    for (const auto& codigo : caso.codigos) grupos.push_back(Grupo(codigo));
    School escuela;
    TestRun c;
    RunExport(c, escuela, escuela.Write(Collection("grupos", "grupo", grupos)));
    ASSERT_EQ(c.state.resultCode, 1);
    EXPECT_EQ(ColumnValues(escuela.Xtemp(), "GRUPOST", "ABREV"), caso.abreviaturas);
  }
}

// A blank key would name no group Tabulix or the way back can find.
TEST(CrearCursosGrupos, AGroupWithoutACodeIsLeftOutAndReported) {
  School escuela;
  TestRun c;
  // Codes "" and " " are both blank once trimmed.
  RunExport(c, escuela,
            escuela.Write(Collection("grupos", "grupo", {Grupo(""), Grupo("1A"), Grupo(" ")})));
  ASSERT_EQ(c.state.resultCode, 1);
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "GRUPOST", "ABREV"), std::vector<std::string>{"1A"});
  std::vector<std::string> grupos;
  // Only lines naming a group's position are kept, since the omitted list can hold other lines as
  // well.
  for (const std::string& linea : c.state.report.omitted)
    if (linea.find(". [grupo ") != std::string::npos) grupos.push_back(linea);
  // Each line ends with the left-out group's position in the document, 1 and 3.
  EXPECT_EQ(grupos, (std::vector<std::string>{
                        "Grupo «Grupo»: no tiene código en el documento: no se ha pasado a "
                        "Grupos (GRUPOST). [grupo 1]",
                        "Grupo «Grupo»: no tiene código en el documento: no se ha pasado a "
                        "Grupos (GRUPOST). [grupo 3]"}));
}

TEST(CrearCursosGrupos, LongCodesAndKeysFindTheirCutRows) {
  School escuela;
  TestRun c;
  RunExport(c, escuela,
            escuela.Write(Collection("docentes", "docente",
                                     {Docente("García", "Pérez", "Ana", "X-123456789012-A"),
                                      Docente("Mas", "Roig", "Pau", "2")}) +
                          Collection("grupos", "grupo",
                                     {Grupo("ABCDEFGHIJKL", "X-123456789012-A"), Grupo("K")})));
  ASSERT_EQ(c.state.resultCode, 1);
  const auto filas = ReadRows(escuela.Xtemp(), "GRUPOST");
  ASSERT_EQ(filas.size(), 2u);
  // CLAVE is the code cut to its first 10 characters, not the abbreviation made of the first 8 and
  // last 2. CURSO and GRUPO take the code's first and last characters.
  EXPECT_EQ(filas[0].at("CLAVE"), "ABCDEFGHIJ");
  EXPECT_EQ(filas[0].at("CURSO"), "A");
  EXPECT_EQ(filas[0].at("GRUPO"), "L");
  // The tutor's document is longer than DNI keeps: the cut row is found.
  EXPECT_EQ(filas[0].at("TUTOR"), "GPA");
  // A one-character code is both course and group.
  EXPECT_EQ(filas[1].at("CURSO"), "K");
  EXPECT_EQ(filas[1].at("GRUPO"), "K");
}

}  // namespace
}  // namespace velmora::testing::exportar
