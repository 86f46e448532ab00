// PROFT through the whole run.
#include "exportar_util.h"

namespace velmora::testing::exportar {
namespace {

// Checks the PROFT teacher table through the whole run. Docentes wraps teacher elements in a
// `docentes` collection, and each test writes that into a fresh School, runs the export and reads
// PROFT back from Xtemp. The cases cover trimming, the "surnames, name" form, abbreviations kept
// unique without regard to case, the date kept only for type "D", values cut to their field
// widths, and a later run replacing the table instead of adding to it.
std::string Docentes(const std::vector<AttributeList>& docentes) {
  return Collection("docentes", "docente", docentes);
}

TEST(CrearProfesores, WritesOneTrimmedRowPerTeacher) {
  School escuela;
  TestRun c;
  // Every value in the first teacher carries surrounding spaces, and the row below expects them
  // all trimmed.
  RunExport(c, escuela,
            escuela.Write(Docentes({
                Docente(" García ", "Pérez", " Ana ", " 12345678A ", "D", " 01/09/2005 ", " ESO "),
                Docente("López", "", "Joan", "87654321B", "P", "02/02/2002", "FP"),
            })));
  ASSERT_EQ(c.state.resultCode, 1);

  EXPECT_EQ(FieldNames(escuela.Xtemp(), "PROFT"),
            (std::vector<std::string>{"ABREV C 10", "NOMBRE C 80", "DEPART C 40", "DNI C 14",
                                      "X_EMPLEADO C 10", "F_TOMAPOS C 10", "ENSENANZA C 5"}));
  const auto filas = ReadRows(escuela.Xtemp(), "PROFT");
  ASSERT_EQ(filas.size(), 2u);
  // ABREV takes the initials of the first surname, second surname and name (G, P, A). NOMBRE is
  // "surname1 surname2, name". DEPART and X_EMPLEADO stay empty.
  EXPECT_EQ(filas[0], (RowValues{{"ABREV", "GPA"},
                                 {"NOMBRE", "García Pérez, Ana"},
                                 {"DEPART", ""},
                                 {"DNI", "12345678A"},
                                 {"X_EMPLEADO", ""},
                                 {"F_TOMAPOS", "01/09/2005"},
                                 {"ENSENANZA", "ESO"}}));
  // An empty second surname leaves its blank before the comma; only "D"
  // teachers carry their date.
  EXPECT_EQ(filas[1].at("NOMBRE"), "López , Joan");
  // An empty second surname adds no initial, so López, "", Joan gives "LJ".
  EXPECT_EQ(filas[1].at("ABREV"), "LJ");
  EXPECT_EQ(filas[1].at("F_TOMAPOS"), "");
}

TEST(CrearProfesores, ASingleTeacherOrNoneGivesAnEmptyTable) {
  // Two inputs are tried: a document with no teachers, only a classroom, and one with a single
  // teacher. Both give PROFT with its seven fields and no rows.
  for (const std::string& docentes : {Collection("aulas", "aula", {Aula("A", "Aula")}),
                                      Docentes({Docente("García", "Pérez", "Ana", "1")})}) {
    School escuela;
    TestRun c;
    RunExport(c, escuela, escuela.Write(docentes));
    ASSERT_EQ(c.state.resultCode, 1);
    EXPECT_EQ(FieldNames(escuela.Xtemp(), "PROFT").size(), 7u);
    EXPECT_TRUE(ReadRows(escuela.Xtemp(), "PROFT").empty());
  }
}

TEST(CrearProfesores, AbbreviationsAreUniqueWithoutRegardToCase) {
  struct Caso {
    const char* nombre;
    std::vector<AttributeList> docentes;
    std::vector<std::string> abreviaturas;
  };
  // A later teacher whose initials match an earlier abbreviation, compared without case and
  // including accented capitals, gets a number counting from 1. The number is added to the
  // teacher's own initials, so "gil puig alba" becomes "gpa1".
  const std::vector<Caso> casos = {
      {"namesakes count from 1",
       {Docente("García", "Pérez", "Ana", "1"), Docente("Gil", "Puig", "Alba", "2"),
        Docente("Gómez", "Pons", "Aitana", "3")},
       {"GPA", "GPA1", "GPA2"}},
      {"small letters keep their case",
       {Docente("García", "Pérez", "Ana", "1"), Docente("gil", "puig", "alba", "2")},
       {"GPA", "gpa1"}},
      {"accented capitals and small letters are one letter",
       {Docente("Ávila", "Pérez", "Ana", "1"), Docente("ávila", "pérez", "ana", "2")},
       {"ÁPA", "ápa1"}},
      {"an empty second surname",
       {Docente("García", "", "Ana", "1"), Docente("Gil", "", "Alba", "2")},
       {"GA", "GA1"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    TestRun c;
    RunExport(c, escuela, escuela.Write(Docentes(caso.docentes)));
    ASSERT_EQ(c.state.resultCode, 1);
    EXPECT_EQ(ColumnValues(escuela.Xtemp(), "PROFT", "ABREV"), caso.abreviaturas);
  }
}

TEST(CrearProfesores, DateOnlyForTypeDAndLongValuesCutToTheirFields) {
  School escuela;
  TestRun c;
  RunExport(c, escuela,
            escuela.Write(Docentes({
                Docente("Mas", "Roig", "Pau", "123456789012345678", "d", "01/09/2005", "ESOBACH"),
                Docente("Mas", "Roig", "Pep", "2", "D", "01/09/2005 09:00", "ESO"),
            })));
  ASSERT_EQ(c.state.resultCode, 1);
  const auto filas = ReadRows(escuela.Xtemp(), "PROFT");
  ASSERT_EQ(filas.size(), 2u);
  // Type "d" in small letters does not count as "D", so the first teacher's date is dropped.
  EXPECT_EQ(filas[0].at("F_TOMAPOS"), "");
  // Values longer than their field are cut to its width: the 18-character document to 14 (DNI C
  // 14), "ESOBACH" to 5, and the date with a time to its first 10 characters.
  EXPECT_EQ(filas[0].at("DNI"), "12345678901234");
  EXPECT_EQ(filas[0].at("ENSENANZA"), "ESOBA");
  EXPECT_EQ(filas[1].at("F_TOMAPOS"), "01/09/2005");
  // Both teachers give MRP, so the second becomes MRP1.
  EXPECT_EQ(filas[1].at("ABREV"), "MRP1");
}

TEST(CrearProfesores, ASecondRunReplacesTheTable) {
  School escuela;
  {
    TestRun c;
    RunExport(c, escuela,
              escuela.Write(Docentes({Docente("A", "B", "C", "1"), Docente("D", "E", "F", "2"),
                                      Docente("G", "H", "I", "3")})));
    ASSERT_EQ(c.state.resultCode, 1);
  }
  TestRun c;
  // The second run reads a different file into the same School. PROFT ends up with only this run's
  // two teachers, and numbering starts again from XYZ rather than carrying on from the first run's
  // rows.
  RunExport(c, escuela,
            escuela.Write(Docentes({Docente("X", "Y", "Z", "9"), Docente("X", "Y", "Z", "8")}),
                          "otro.xml"));
  ASSERT_EQ(c.state.resultCode, 1);
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "PROFT", "ABREV"),
            (std::vector<std::string>{"XYZ", "XYZ1"}));
}

}  // namespace
}  // namespace velmora::testing::exportar
