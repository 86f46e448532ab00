// ASIGNOMT: the subjects (CrearNombresAsignaturas) and then the duties
// (AnadirOcupaciones), through the whole run.
#include <algorithm>

#include "exportar_util.h"

namespace velmora::testing::exportar {
namespace {

// Checks the ASIGNOMT table the export writes: rows for subjects taken from `contenidos`, followed
// by rows for duties taken from `ocupaciones`. Most tests write a school document into a fresh
// School, run the whole export through RunExport with a TestRun, and read the rows back from
// escuela.Xtemp(). Asignomt bundles those steps for cases that only need the rows, and Valores
// pulls one column out of them. kEnsenanzas and kCursos declare the levels and courses that
// subjects are matched against to fill DENIVEL and DECURSO.
const std::string kEnsenanzas =
    Collection("ensenanzas", "ensenanza", {Ensenanza("ESO", "ESO"), Ensenanza("BAT", "BACH")});
// kCursos starts with kEnsenanzas, so any document built on it also declares the levels. B1 is the
// only course given a fourth argument, BAT, and the cases below expect its subjects to show
// DENIVEL "BACH".
const std::string kCursos = kEnsenanzas + Collection("cursos", "curso",
                                                     {Curso("C1", "1ESO"), Curso("C2", "2ESO"),
                                                      Curso("B1", "1BAT", "", "BAT")});

// The document is kCursos followed by the caller's collections, and `guion` answers the run's
// choosers. EXPECT_EQ rather than ASSERT_EQ is used so that the rows are still read and returned
// when the run did not finish with resultCode 1.
std::vector<RowValues> Asignomt(const std::string& colecciones, const ChooserScript& guion = {}) {
  School escuela;
  TestRun c;
  RunExport(c, escuela, escuela.Write(kCursos + colecciones), guion);
  EXPECT_EQ(c.state.resultCode, 1);
  return ReadRows(escuela.Xtemp(), "ASIGNOMT");
}

// at() throws std::out_of_range when a row lacks the field, so a missing column makes the test
// fail instead of yielding empty strings.
std::vector<std::string> Valores(const std::vector<RowValues>& filas, const std::string& campo) {
  std::vector<std::string> v;
  for (const auto& f : filas) v.push_back(f.at(campo));
  return v;
}

TEST(CrearNombresAsignaturas, SubjectRowsCarryTheirCourse) {
  School escuela;
  TestRun c;
  RunExport(c, escuela,
            escuela.Write(kEnsenanzas +
                          Collection("cursos", "curso",
                                     {Curso("C1", "1ESO"), Curso("C2", "2ESO"),
                                      // Codes that share the characters CURSOST keeps.
                                      Curso("CURSO-LARGO-1", "1BAT", "", "BAT"),
                                      Curso("CURSO-LARGO-2", "2ESO")}) +
                          Collection("contenidos", "contenido",
                                     {Contenido(" MAT ", " C1 ", " Matemàtiques ", "Matemáticas"),
                                      Contenido("HIS", "C9", "Història", "Historia"),
                                      Contenido("FIL", "CURSO-LARGO-1", "Filosofia", "Filosofía"),
                                      Contenido("FRA", "CURSO-LARGO-2", "Francès", "Francés")})));
  // Course codes CURSO-LARGO-1 and CURSO-LARGO-2 differ only after the characters CURSOST keeps.
  // The expectations at the end check that each subject is still matched to its own course.
  ASSERT_EQ(c.state.resultCode, 1);
  EXPECT_EQ(FieldNames(escuela.Xtemp(), "ASIGNOMT"),
            (std::vector<std::string>{"COD C 10", "CODLARGO C 10", "NOMBRE C 80", "MATERIA C 8",
                                      "CODTAREA C 12", "ESTAREA L 1", "DENIVEL C 5", "DECURSO C 3",
                                      "ABREV_ITAC C 10"}));
  const auto filas = ReadRows(escuela.Xtemp(), "ASIGNOMT");
  // HIS names course C9, which is not declared, yet it still gets a row, so the four contents give
  // four rows in input order.
  ASSERT_EQ(filas.size(), 4u);
  // Code, course and name are stored trimmed, and with no chooser script the name is the first
  // (Valencian) one. ABREV_ITAC holds the trimmed code, and ESTAREA "F" marks a subject rather
  // than a duty. C1 is course 1ESO, so it yields level ESO and course 1.
  EXPECT_EQ(filas[0], (RowValues{{"COD", "MAT"},
                                 {"CODLARGO", "M"},
                                 {"NOMBRE", "Matemàtiques"},
                                 {"MATERIA", ""},
                                 {"CODTAREA", ""},
                                 {"ESTAREA", "F"},
                                 {"DENIVEL", "ESO"},
                                 {"DECURSO", "1"},
                                 {"ABREV_ITAC", "MAT"}}));
  // A course that CURSOST does not have leaves level and course empty.
  EXPECT_EQ(filas[1].at("DENIVEL"), "");
  EXPECT_EQ(filas[1].at("DECURSO"), "");
  // CURSO-LARGO-1 is course 1BAT under BAT, giving "BACH 1". CURSO-LARGO-2 is 2ESO, giving "ESO
  // 2", even though both codes begin with the same characters.
  EXPECT_EQ(filas[2].at("DENIVEL") + " " + filas[2].at("DECURSO"), "BACH 1");
  EXPECT_EQ(filas[3].at("DENIVEL") + " " + filas[3].at("DECURSO"), "ESO 2");
}

TEST(CrearNombresAsignaturas, NameByLanguageAndLongCode) {
  const std::string contenidos =
      Collection("contenidos", "contenido",
                 {Contenido("M1", "C1", "Música", "Música cas"),
                  Contenido("M2", "C1", "Informàtica", "Informática"),
                  Contenido("M3", "C1", "Educació Física", "Educación Física"),
                  Contenido("M4", "C1", "Llengua i Literatura", "Lengua Castellana y Literatura"),
                  Contenido("M5", "C1", "Taller de TIC", "Taller")});
  // Each case gives the text picked in the language combo, the NOMBRE column expected for the five
  // subjects M1..M5, and the CODLARGO column expected for them.
  struct Caso {
    std::string idioma;
    std::vector<std::string> nombres;
    std::vector<std::string> largos;
  };
  // Upper-casing in CODLARGO leaves accented small letters as they are, as in "MúSICA" and
  // "INFORMàTIC". A one-word name longer than 10 characters is cut to 10: "Informàtica" becomes
  // "INFORMàTIC".
  const std::vector<Caso> casos = {
      {"VALENCIÁ",
       {"Música", "Informàtica", "Educació Física", "Llengua i Literatura", "Taller de TIC"},
       {"MúSICA", "INFORMàTIC", "EF", "LL", "TT"}},
      {"CASTELLANO",
       {"Música cas", "Informática", "Educación Física", "Lengua Castellana y Literatura",
        "Taller"},
       {"MúSICA CAS", "INFORMáTIC", "EF", "LCL", "TALLER"}},
      // Any other text of the combo gives the Castilian names.
      {"valenciá",
       {"Música cas", "Informática", "Educación Física", "Lengua Castellana y Literatura",
        "Taller"},
       {"MúSICA CAS", "INFORMáTIC", "EF", "LCL", "TALLER"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.idioma);
    // The second entry of the chooser script is the text picked in the language combo. The match
    // is exact, so "valenciá" in small letters falls to the Castilian names.
    const auto filas = Asignomt(contenidos, {std::nullopt, caso.idioma});
    EXPECT_EQ(Valores(filas, "NOMBRE"), caso.nombres);
    EXPECT_EQ(Valores(filas, "CODLARGO"), caso.largos);
  }
}

// Each case lists the input contents and then, row by row in output order, the expected COD,
// ABREV_ITAC, DENIVEL and DECURSO. An empty expectation means the table gets no rows.
TEST(CrearNombresAsignaturas, CodesAndNamesMet) {
  struct Caso {
    const char* nombre;
    std::vector<AttributeList> contenidos;
    std::vector<std::string> cod, abrevItaca, denivel, decurso;
  };
  // Level and course number are merged separately. BIO is under C1 (1ESO) and B1 (1BAT): the
  // levels differ, so DENIVEL is empty, but both are course 1, so DECURSO keeps "1". MAT is under
  // C1 and C2: same level ESO, different courses, so it keeps ESO and an empty course.
  const std::vector<Caso> casos = {
      {"same code and name: one row, course kept while they agree",
       {Contenido("MAT", "C1", "Matemàtiques"), Contenido("MAT", "C2", "Matemàtiques"),
        Contenido("FIS", "C1", "Física"), Contenido("FIS", "C1", "Física"),
        Contenido("BIO", "C1", "Biologia"), Contenido("BIO", "B1", "Biologia")},
       {"MAT", "FIS", "BIO"},
       {"MAT", "FIS", "BIO"},
       {"ESO", "ESO", ""},
       {"", "1", "1"}},
      {"same name, different codes: a row under each",
       {Contenido("MAT1", "C1", "Matemàtiques"), Contenido("MAT2", "C2", "Matemàtiques")},
       {"MAT1", "MAT2"},
       {"MAT1", "MAT2"},
       {"ESO", "ESO"},
       {"1", "2"}},
      {"a long new code is shortened to its first 8 and last 2",
       {Contenido("ABCDEFGHIJKL", "C1", "Nova"), Contenido("X", "C1", "Altra")},
       {"ABCDEFGHKL", "X"},
       {"ABCDEFGHIJ", "X"},
       {"ESO", "ESO"},
       {"1", "1"}},
      {"a long code under a name already met is not shortened",
       {Contenido("A", "C1", "Nova"), Contenido("ABCDEFGHIJKL", "C2", "Nova")},
       {"A", "ABCDEFGHIJ"},
       {"A", "ABCDEFGHIJ"},
       {"ESO", "ESO"},
       {"1", "2"}},
      // A subject under a code already given, with a name of its own, gets a
      // row of its own under a fresh code rather than being lost.
      {"code taken, name new: a row under a fresh code",
       {Contenido("MAT", "C1", "Matemàtiques"), Contenido("MAT", "C2", "Matemàtiques II"),
        Contenido("MAT", "B1", "Matemàtiques III")},
       {"MAT", "MAT1", "MAT2"},
       {"MAT", "MAT", "MAT"},
       {"ESO", "ESO", "BACH"},
       {"1", "2", "1"}},
      {"a shortening that meets a code given: a row under a fresh code",
       {Contenido("ABCDEFGHIJKL", "C1", "Primera"), Contenido("ABCDEFGHXYKL", "C2", "Segona")},
       {"ABCDEFGHKL", "ABCDEFGHK1"},
       {"ABCDEFGHIJ", "ABCDEFGHXY"},
       {"ESO", "ESO"},
       {"1", "2"}},
      // COD keeps a long code as its first 10 characters, which another code
      // may have given already: the later subject gets a fresh code, and a
      // subject met again merges into its own row, not into the one its
      // first 10 characters name.
      {"long codes under a name met, sharing the characters COD keeps: a row each",
       {Contenido("MATEMATICA01", "C1", "Mates"), Contenido("MATEMATICA02", "C2", "Mates"),
        Contenido("MATEMATICA03", "C1", "Mates"), Contenido("MATEMATICA03", "C2", "Mates")},
       {"MATEMATI01", "MATEMATICA", "MATEMATIC1"},
       {"MATEMATICA", "MATEMATICA", "MATEMATICA"},
       {"ESO", "ESO", "ESO"},
       {"1", "2", ""}},
      {"a code as long as COD after a longer code cut to it: a fresh code",
       {Contenido("MATEMATICA01", "C1", "Mates"), Contenido("MATEMATICA02", "C2", "Mates"),
        Contenido("MATEMATICA", "C1", "Mates"), Contenido("MATEMATICA", "C1", "Mates")},
       {"MATEMATI01", "MATEMATICA", "MATEMATIC1"},
       {"MATEMATICA", "MATEMATICA", "MATEMATICA"},
       {"ESO", "ESO", "ESO"},
       {"1", "2", "1"}},
      {"a single subject is not taken", {Contenido("MAT", "C1", "Matemàtiques")}, {}, {}, {}, {}},
  };
  // Asignomt builds a fresh School for each case, so codes given in one case never collide with
  // those of another.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const auto filas = Asignomt(Collection("contenidos", "contenido", caso.contenidos));
    EXPECT_EQ(Valores(filas, "COD"), caso.cod);
    EXPECT_EQ(Valores(filas, "ABREV_ITAC"), caso.abrevItaca);
    EXPECT_EQ(Valores(filas, "DENIVEL"), caso.denivel);
    EXPECT_EQ(Valores(filas, "DECURSO"), caso.decurso);
  }
}

// Two subjects and seven duties are given. Two duties are dropped as repeats by name, so the table
// holds 2 + 5 = 7 rows, subjects first.
TEST(AnadirOcupaciones, DutyRowsFollowTheSubjects) {
  School escuela;
  TestRun c;
  RunExport(c, escuela,
            escuela.Write(kCursos +
                          Collection("contenidos", "contenido",
                                     {Contenido("MAT", "C1", "Matemàtiques"),
                                      Contenido("GUA", "C1", "Guàrdia")}) +
                          Collection("ocupaciones", "ocupacion",
                                     {Ocupacion(" OC731 ", " Reunió de departament "),
                                      Ocupacion("XY731", "Biblioteca"), Ocupacion("ZZ731", "Pati"),
                                      Ocupacion("12", "Tutoria"), Ocupacion("", "Sense codi"),
                                      Ocupacion("G1", "Guàrdia"), Ocupacion("B2", "Biblioteca")})));
  ASSERT_EQ(c.state.resultCode, 1);
  const auto filas = ReadRows(escuela.Xtemp(), "ASIGNOMT");
  ASSERT_EQ(filas.size(), 7u);
  // The first duty row. Its code is stored trimmed as CODTAREA and ABREV_ITAC, COD is "*" followed
  // by the code's last three characters, ESTAREA is "T", and level and course are empty.
  EXPECT_EQ(filas[2], (RowValues{{"COD", "*731"},
                                 {"CODLARGO", "RD"},
                                 {"NOMBRE", "Reunió de departament"},
                                 {"MATERIA", ""},
                                 {"CODTAREA", "OC731"},
                                 {"ESTAREA", "T"},
                                 {"DENIVEL", ""},
                                 {"DECURSO", ""},
                                 {"ABREV_ITAC", "OC731"}}));
  // Expected codes: OC731 gives *731. XY731 and ZZ731 would give the same code, so its last
  // character becomes A and then B. "12" gives *12, and the empty code gives "*".
  EXPECT_EQ(Valores(filas, "COD"),
            (std::vector<std::string>{"MAT", "GUA", "*731", "*73A", "*73B", "*12", "*"}));
  EXPECT_EQ(Valores(filas, "ESTAREA"),
            (std::vector<std::string>{"F", "F", "T", "T", "T", "T", "T"}));
  // Duties named as a subject or an earlier duty give no row; the report says so.
  ASSERT_EQ(c.state.report.omitted.size(), 2u);
  // Entries appear in input order: G1 is omitted because subject GUA is already named Guàrdia, and
  // B2 because XY731 already took the name Biblioteca.
  EXPECT_NE(c.state.report.omitted[0].find("G1"), std::string::npos);
  EXPECT_NE(c.state.report.omitted[1].find("B2"), std::string::npos);
  const auto& rows = c.state.report.rows;
  // The report lists a (table, row count) pair for each table written, and ASIGNOMT must show all
  // 7 rows.
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::pair<std::string, long>("ASIGNOMT", 7)),
            rows.end());
}

TEST(AnadirOcupaciones, ASingleDutyIsNotTaken) {
  const auto filas =
      Asignomt(Collection("ocupaciones", "ocupacion", {Ocupacion("OC1", "Guàrdia")}));
  // Like a single subject, a single duty produces an empty table.
  EXPECT_TRUE(filas.empty());
}

TEST(AnadirOcupaciones, ASubjectUnderAFreshCodeStillBarsItsNameToDuties) {
  const auto filas = Asignomt(
      Collection("contenidos", "contenido",
                 {Contenido("MAT", "C1", "Matemàtiques"), Contenido("MAT", "C2", "Reforç")}) +
      Collection("ocupaciones", "ocupacion",
                 {Ocupacion("R1", "Reforç"), Ocupacion("G1", "Guàrdia")}));
  // MAT under C2 has a name of its own, so it gets the fresh code MAT1, and its name "Reforç"
  // still makes the export drop duty R1. G1 is shorter than three characters, so its whole code
  // follows the "*".
  EXPECT_EQ(Valores(filas, "COD"), (std::vector<std::string>{"MAT", "MAT1", "*G1"}));
}

TEST(AnadirOcupaciones, LettersRunOutWithAClearError) {
  // "*73" followed by A and every character after it: 191 codes, and *731 itself.
  std::vector<AttributeList> ocupaciones;
  // Every duty ends in 731. The first takes *731 and each later one needs a fresh last character
  // after "*73", of which the existing comment counts 191. That makes 192 codes, so the 193rd duty
  // (i = 192, code O192731) is the one that cannot be placed.
  for (int i = 0; i < 193; ++i)
    ocupaciones.push_back(Ocupacion("O" + std::to_string(i) + "731", "D" + std::to_string(i)));
  School escuela;
  TestRun c;
  EXPECT_THROW(
      {
        try {
          RunExport(c, escuela, escuela.Write(Collection("ocupaciones", "ocupacion", ocupaciones)));
        } catch (const Error& e) {
          EXPECT_NE(std::string(e.what()).find("O192731"), std::string::npos) << e.what();
          throw;
        }
      },
      Error);
  // The hourglass is off again although a step failed.
  ASSERT_FALSE(c.dialogos.hourglass.empty());
  EXPECT_FALSE(c.dialogos.hourglass.back());
  // A failed run keeps resultCode 0 and shows no message dialog; the error reaches the caller only
  // as the exception.
  EXPECT_EQ(c.state.resultCode, 0);
  EXPECT_TRUE(c.dialogos.messages.empty());
}

}  // namespace
}  // namespace velmora::testing::exportar
