// AULAT through the whole run.
#include "exportar_util.h"

namespace velmora::testing::exportar {
namespace {

// Codes and names are trimmed. A room with a code gives that code to ABREV and ABREV_ITAC, while a
// room without one takes the first four letters of its name and leaves ABREV_ITAC blank.
TEST(CrearAulas, WritesOneRowPerRoom) {
  School escuela;
  TestRun c;
  RunExport(c, escuela,
            escuela.Write(Collection("aulas", "aula",
                                     {Aula(" A12 ", " Aula 12 "), Aula("", "Laboratorio")})));
  ASSERT_EQ(c.state.resultCode, 1);
  // The name, type and length of each AULAT column.
  EXPECT_EQ(FieldNames(escuela.Xtemp(), "AULAT"),
            (std::vector<std::string>{"ABREV C 10", "NOMBRE C 80", "EDIFICIO C 1", "MAXALUM N 11",
                                      "DEPCENTRO C 10", "ABREV_ITAC C 10"}));
  const auto filas = ReadRows(escuela.Xtemp(), "AULAT");
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0], (RowValues{{"ABREV", "A12"},
                                 {"NOMBRE", "Aula 12"},
                                 {"EDIFICIO", ""},
                                 {"MAXALUM", ""},
                                 {"DEPCENTRO", ""},
                                 {"ABREV_ITAC", "A12"}}));
  EXPECT_EQ(filas[1].at("ABREV"), "Labo");
  EXPECT_EQ(filas[1].at("ABREV_ITAC"), "");
}

// ABREV must differ from every earlier one when case is ignored, while ABREV_ITAC keeps the code
// itself, cut to 10 characters.
TEST(CrearAulas, AbbreviationsAreUniqueWithoutRegardToCase) {
  struct Caso {
    const char* nombre;
    std::vector<AttributeList> aulas;
    std::vector<std::string> abreviaturas;
    std::vector<std::string> abrevItaca;
  };
  // "A12" after "a12" clashes when case is ignored and takes counter 1, giving "A121". An
  // 11-letter code keeps its first 8 and takes a counter even with no clash, giving "ABCDEFGH1",
  // and the next code sharing those 8 takes 2. A 10-letter code fits as it is the first time, and
  // its repeat becomes "ABCDEFGH1".
  const std::vector<Caso> casos = {
      {"rooms without a code take four letters of their name",
       {Aula("", "Laboratorio"), Aula("", "Laboratori de Física"), Aula("", "Lab")},
       {"Labo", "Labo1", "Lab"},
       {"", "", ""}},
      {"case is ignored, letters keep theirs",
       {Aula("a12", "x"), Aula("A12", "y")},
       {"a12", "A121"},
       {"a12", "A12"}},
      {"accented letters too",
       {Aula("", "Àgora"), Aula("", "àgora petita")},
       {"Àgor", "àgor1"},
       {"", ""}},
      {"a long code takes a counter on its first 8 even when free",
       {Aula("ABCDEFGHIJK", "x"), Aula("ABCDEFGHXYZ", "y")},
       {"ABCDEFGH1", "ABCDEFGH2"},
       {"ABCDEFGHIJ", "ABCDEFGHXY"}},
      {"a ten-character code repeated",
       {Aula("ABCDEFGHIJ", "x"), Aula("ABCDEFGHIJ", "y")},
       {"ABCDEFGHIJ", "ABCDEFGH1"},
       {"ABCDEFGHIJ", "ABCDEFGHIJ"}},
      {"a single room is not taken", {Aula("A1", "x")}, {}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    TestRun c;
    RunExport(c, escuela, escuela.Write(Collection("aulas", "aula", caso.aulas)));
    ASSERT_EQ(c.state.resultCode, 1);
    EXPECT_EQ(ColumnValues(escuela.Xtemp(), "AULAT", "ABREV"), caso.abreviaturas);
    EXPECT_EQ(ColumnValues(escuela.Xtemp(), "AULAT", "ABREV_ITAC"), caso.abrevItaca);
  }
}

TEST(CrearAulas, AHundredLongNamesakesStayUniqueInTheField) {
  // From the hundredth on, the counter no longer fits behind eight characters:
  // the base gives up one rather than let the field cut the counter off.
  std::vector<AttributeList> aulas;
  // 101 rooms with the same 11-letter code.
  for (int i = 0; i < 101; ++i) aulas.push_back(Aula("ABCDEFGHIJK", "Aula"));
  School escuela;
  TestRun c;
  RunExport(c, escuela, escuela.Write(Collection("aulas", "aula", aulas)));
  ASSERT_EQ(c.state.resultCode, 1);
  const auto abreviaturas = ColumnValues(escuela.Xtemp(), "AULAT", "ABREV");
  ASSERT_EQ(abreviaturas.size(), 101u);
  EXPECT_EQ(abreviaturas[0], "ABCDEFGH1");
  // Counter 99 still fits: 8 characters plus 2 make 10.
  EXPECT_EQ(abreviaturas[98], "ABCDEFGH99");
  // Counter 100 would make 11 characters, so the base drops to 7: "ABCDEFG" plus "100" is 10.
  EXPECT_EQ(abreviaturas[99], "ABCDEFG100");
  EXPECT_EQ(abreviaturas[100], "ABCDEFG101");
}

}  // namespace
}  // namespace velmora::testing::exportar
