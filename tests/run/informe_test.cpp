// What the run writes but the user must look at: keys the document gives
// twice, and loads that the session pattern cannot hold. Each case checks its
// line of the report and what the tables hold.
#include <gmock/gmock.h>

#include "tests/to_tabulix/exportar_util.h"

namespace velmora::testing::exportar {
namespace {

using ::testing::ElementsAre;

// The template collection followed by its session collection; both together make the "plantillas"
// piece of a school.
std::string Plantillas(const std::vector<AttributeList>& plantillas,
                       const std::vector<AttributeList>& sesiones) {
  return Collection("plantillas_horario", "plantilla_horario", plantillas) +
         Collection("sesiones_horario", "sesion_horario", sesiones);
}

// One template, A1, with two Monday sessions. DIASHORAST is built from this template's hours.
const std::string kPlantillas = Plantillas(
    {Plantilla("A1")},
    {Sesion("A1", "L", "1", "08:00", "08:55"), Sesion("A1", "L", "2", "08:55", "09:50")});

// Two teachers, with documents 11A and 22B. Cases reuse these entries or add one with a repeated
// document.
const std::vector<AttributeList> kDocentes = {Docente("García", "Pérez", "Ana", "11A"),
                                              Docente("Mas", "Roig", "Pau", "22B")};

// A school of two of everything, with `extra` in place of the collection it names.
std::string Escuela2(const std::map<std::string, std::string>& extra) {
  // std::map walks its keys in sorted order, so the collections are joined as aulas, contenidos,
  // docentes, grupos, ocupaciones, plantillas, not in the order written here. An added key such as
  // "sesiones" sorts in after "plantillas".
  std::map<std::string, std::string> c = {
      {"plantillas", kPlantillas},
      {"docentes", Collection("docentes", "docente", kDocentes)},
      {"grupos", Collection("cursos", "curso", {Curso("C1", "1ESO"), Curso("C2", "2ESO")}) +
                     Collection("cursos_grupo", "curso_grupo",
                                {CursoGrupo("1A", "C1"), CursoGrupo("2A", "C2")}) +
                     Collection("grupos", "grupo", {Grupo("1A"), Grupo("2A")})},
      {"contenidos", Collection("contenidos", "contenido",
                                {Contenido("MAT", "C1", "Matemàtiques"),
                                 Contenido("MAT", "C2", "Matemàtiques")})},
      {"aulas", Collection("aulas", "aula", {Aula("A1", "Aula 1"), Aula("A2", "Aula 2")})},
      {"ocupaciones", ""},
  };
  // An entry in `extra` replaces the collection of that key, or adds a new one.
  for (const auto& [k, v] : extra) c[k] = v;
  std::string todo;
  for (const auto& [k, v] : c) todo += v;
  return todo;
}

// One session of occupation GU for the given teacher, on template A1.
AttributeList SesionOcupacion(const std::string& docente) {
  return {{"ocupacion", "GU"}, {"docente", docente}, {"plantilla", "A1"}};
}

// Each case replaces one collection of the two-of-everything school. It checks the whole list of
// changed lines and one column of the table the line names.
TEST(RunReport, NamesWhatItWritesButTheUserMustCheck) {
  struct Caso {
    const char* nombre;
    std::map<std::string, std::string> colecciones;
    std::vector<std::string> lineas;  // report.changed
    const char* tabla;                // and a column of a table as written
    const char* campo;
    std::vector<std::string> columna;
  };
  // 130 GU sessions for 11A and one for 22B. The 130 is what the last case's report line gives
  // against its 126 limit.
  std::vector<AttributeList> guardias(130, SesionOcupacion("11A"));
  guardias.push_back(SesionOcupacion("22B"));
  // Duplicates are still written as their own rows: PROFT gets 11A twice and GRUPOST 1A twice. The
  // second GU duty gets its own code in ASIGNOMT: MAT, *GU, *GUA. In the over-126 case, ASIGT's
  // third row, the one the line names, holds the SESIONES value shown.
  const std::vector<Caso> casos = {
      {"nothing repeated", {}, {}, "PROFT", "DNI", {"11A", "22B"}},
      {"two teachers with one documento",
       {{"docentes", Collection("docentes", "docente",
                                {kDocentes[0], kDocentes[1], Docente("Vila", "", "Eva", "11A")})}},
       {"Docente 11A (Eva Vila): está dos veces en el documento (la primera, [docente 1]): se ha "
        "pasado también a Profesores (PROFT), con su propia abreviatura, pero las sesiones y "
        "tutorías con ese documento van al primero. [docente 3]"},
       "PROFT",
       "DNI",
       {"11A", "22B", "11A"}},
      {"two groups with one code",
       {{"grupos", Collection("cursos", "curso", {Curso("C1", "1ESO"), Curso("C2", "2ESO")}) +
                       Collection("cursos_grupo", "curso_grupo",
                                  {CursoGrupo("1A", "C1"), CursoGrupo("2A", "C2")}) +
                       Collection("grupos", "grupo", {Grupo("1A"), Grupo(" 1A ")})}},
       {"Grupo 1A (Grupo  1A): está dos veces en el documento (la primera, [grupo 1]): se ha "
        "pasado "
        "también a Grupos (GRUPOST), con su propia abreviatura, pero las sesiones con ese código "
        "se "
        "cuentan en el primero. [grupo 2]"},
       "GRUPOST",
       "CLAVE",
       {"1A", "1A"}},
      {"one subject code in one course twice",
       {{"contenidos",
         Collection("contenidos", "contenido",
                    {Contenido("MAT", "C1", "Matemàtiques"), Contenido("MAT", "C2", "Matemàtiques"),
                     Contenido("MAT", "C1", "Àlgebra")})}},
       {"Asignatura MAT del curso C1 (Àlgebra): está dos veces en el documento (la primera, "
        "[contenido 1]): en Asignaturas y ocupaciones (ASIGNOMT) se une a la fila de la primera, o "
        "tiene una propia con otro código si su nombre es otro; en Carga horaria (ASIGT) sus filas "
        "repiten las de la primera, y las sesiones con ese código y curso se cuentan en la "
        "primera. "
        "[contenido 3]"},
       "ASIGNOMT",
       "NOMBRE",
       {"Matemàtiques", "Àlgebra"}},
      {"two rooms with one code",
       {{"aulas", Collection("aulas", "aula", {Aula("A1", "Aula 1"), Aula("A1", "Aula 1 bis")})}},
       {"Aula A1 (Aula 1 bis): está dos veces en el documento (la primera, [aula 1]): se ha pasado "
        "también a Aulas (AULAT), con su propia abreviatura, pero las sesiones con ese código van "
        "a "
        "la primera. [aula 2]"},
       "AULAT",
       "NOMBRE",
       {"Aula 1", "Aula 1 bis"}},
      {"two duties with one code",
       {{"ocupaciones", Collection("ocupaciones", "ocupacion",
                                   {Ocupacion("GU", "Guàrdia"), Ocupacion("GU", "Biblioteca")})}},
       {"Ocupación GU (Biblioteca): está dos veces en el documento (la primera, [ocupacion 1]): si "
        "su nombre es otro, se ha pasado también a Asignaturas y ocupaciones (ASIGNOMT) con otro "
        "código, pero las sesiones con ese código se cuentan en la primera. [ocupacion 2]"},
       "ASIGNOMT",
       "COD",
       {"MAT", "*GU", "*GUA"}},
      {"two templates with one code",
       {{"plantillas", Plantillas({Plantilla("A1", "M"), Plantilla("A1", "T")},
                                  {Sesion("A1", "L", "1", "08:00", "08:55"),
                                   Sesion("A1", "L", "2", "08:55", "09:50")})}},
       {"Plantilla horaria A1: está más de una vez en el documento (la primera, "
        "[plantilla_horario 1]): se usan el turno y la descripción de la última, "
        "[plantilla_horario 2], y las sesiones de todas ellas. [plantilla_horario 2]"},
       "DIASHORAST",
       "HORA",
       std::vector<std::string>(7, "1")},
      {"two Monday sessions with one number",
       {{"plantillas", Plantillas({Plantilla("A1")}, {Sesion("A1", "L", "1", "08:00", "08:55"),
                                                      Sesion("A1", "M", "1", "08:00", "08:55"),
                                                      Sesion("A1", "L", "1", "09:00", "09:55")})}},
       {"Lunes, 1.ª sesión de la plantilla horaria A1: está dos veces en el documento (la primera, "
        "[sesion_horario 1]): Tabulix tendrá dos horas con ese número. [sesion_horario 3]"},
       "DIASHORAST",
       "TEXTOHOR",
       std::vector<std::string>(14, "1")},
      {"a load of more than 126 hours",
       {{"ocupaciones", Collection("ocupaciones", "ocupacion",
                                   {Ocupacion("GU", "Guàrdia"), Ocupacion("BI", "Biblioteca")}) +
                            Collection("horarios_ocupaciones", "horario_ocupacion", guardias)}},
       {"Ocupación GU (Guàrdia), profesor GPA: 130 horas a la semana, pero el reparto en sesiones "
        "(SESIONES) no puede dar más de 126: revise esta carga en Tabulix. [ASIGT fila 3]"},
       "ASIGT",
       "SESIONES",
       {"1111", "1111", "99999999999999", "1"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    TestRun c;
    // Runs the whole export on the document written from this case's collections.
    RunExport(c, escuela, escuela.Write(Escuela2(caso.colecciones)));
    EXPECT_EQ(c.state.report.changed, caso.lineas);
    std::vector<std::string> columna = ColumnValues(escuela.Xtemp(), caso.tabla, caso.campo);
    // DIASHORAST has rows for every hour and day. Only its first rows are compared: 7 for the two
    // templates, 14 for the repeated Monday number.
    if (std::string(caso.tabla) == "DIASHORAST") columna.resize(caso.columna.size());
    EXPECT_EQ(columna, caso.columna);
  }
}

// One session of group 1A on template A1. An empty docente or aula is written as an empty
// attribute.
AttributeList SesionDeGrupo(const std::string& dia, const std::string& orden,
                            const std::string& curso, const std::string& contenido,
                            const std::string& docente, const std::string& aula) {
  return {{"plantilla", "A1"}, {"dia_semana", dia},      {"sesion_orden", orden}, {"grupo", "1A"},
          {"curso", curso},    {"contenido", contenido}, {"docente", docente},    {"aula", aula}};
}

// A session left out or changed is named as the head of studies knows it:
// day in words and session, group, subject with its name, teacher by name;
// then what kept it out and what the run did; its place in the document last.
// The table's cells hold the same, each in its column. A session counted
// without its room is converted, to be looked at.
TEST(RunReport, NamesASessionByItsDayGroupSubjectAndTeacher) {
  struct Caso {
    const char* nombre;
    // The school's first session is valid, so each case's report holds a single item, from this
    // second session.
    AttributeList sesion;  // the second session of the school; the first one converts
    std::string linea;
    ItemKind apartado;
    // día, sesión, grupo, asignatura, profesor, aula, qué ha pasado, por qué, dónde
    std::vector<std::string> celdas;
  };
  // Day letters L, M, X and V appear in the report as Lunes, Martes, Miércoles and Viernes. A
  // subject the document lacks is shown by its code alone, and the teacher and room cells stay
  // empty in that case.
  const std::vector<Caso> casos = {
      {"a subject the document lacks", SesionDeGrupo("M", "6", "C1", "9999", "", "A1"),
       "Martes, 6.ª sesión, 1A, asignatura 9999 (no está en los contenidos del documento): no se "
       "ha contado en la carga. [horario_grupo 2]",
       ItemKind::NotConverted,
       {"Martes", "6.ª sesión", "1A", "9999", "", "", "No se ha contado en la carga",
        "La asignatura no está en los contenidos del documento", "[horario_grupo 2]"}},
      {"a room the document lacks, the teacher by name",
       SesionDeGrupo("X", "2", "C1", "MAT", "11A", "Z9"),
       "Miércoles, 2.ª sesión, 1A, asignatura MAT (Matemàtiques), docente Ana García Pérez, aula "
       "Z9: el aula no está en Aulas (AULAT): se ha contado en la carga sin aula. [horario_grupo "
       "2]",
       ItemKind::ToReview,
       {"Miércoles", "2.ª sesión", "1A", "MAT (Matemàtiques)", "Ana García Pérez", "Z9",
        "Se ha contado en la carga sin aula", "El aula no está en Aulas (AULAT)",
        "[horario_grupo 2]"}},
      {"a course that is not the group's", SesionDeGrupo("V", "10", "C2", "MAT", "22B", "A1"),
       "Viernes, 10.ª sesión, 1A, asignatura MAT (Matemàtiques), docente Pau Mas Roig: la carga "
       "horaria no tiene esa asignatura para ese grupo en el curso C2: no se ha contado en la "
       "carga. [horario_grupo 2]",
       ItemKind::NotConverted,
       {"Viernes", "10.ª sesión", "1A", "MAT (Matemàtiques)", "Pau Mas Roig", "",
        "No se ha contado en la carga",
        "La carga horaria no tiene esa asignatura para ese grupo en el curso C2",
        "[horario_grupo 2]"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    TestRun c;
    const std::vector<AttributeList> sesiones = {SesionDeGrupo("L", "1", "C1", "MAT", "11A", "A1"),
                                                 caso.sesion};
    RunExport(c, escuela,
              escuela.Write(Escuela2(
                  {{"sesiones", Collection("horarios_grupo", "horario_grupo", sesiones)}})));
    // Each of these cases ends with result code 1.
    ASSERT_EQ(c.state.resultCode, 1);
    const Report& informe = c.state.report;
    // A ToReview item must be the only line in report.changed; the other kind must be the only
    // line in report.omitted.
    EXPECT_THAT(caso.apartado == ItemKind::ToReview ? informe.changed : informe.omitted,
                ElementsAre(caso.linea));
    ASSERT_EQ(informe.items.size(), 1u);
    const ReportItem& i = informe.items.front();
    EXPECT_EQ(i.kind, caso.apartado);
    EXPECT_EQ(i.line, caso.linea);
    // The cells are compared in column order: day, session, group, subject, teacher, room, what,
    // why, reference.
    EXPECT_EQ((std::vector<std::string>{i.day, i.session, i.group, i.subject, i.teacher, i.room,
                                        i.what, i.why, i.reference}),
              caso.celdas);
  }
}

}  // namespace
}  // namespace velmora::testing::exportar
