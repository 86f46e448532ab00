// What the run writes but the user must look at: keys the document gives
// twice, and loads that the session pattern cannot hold. Each case checks its
// line of the report and what the tables hold.
#include <gmock/gmock.h>

#include "tests/to_tabulix/exportar_util.h"

namespace velmora::testing::exportar {
namespace {

using ::testing::ElementsAre;

std::string Plantillas(const std::vector<Atributos>& plantillas,
                       const std::vector<Atributos>& sesiones) {
  return Collection("plantillas_horario", "plantilla_horario", plantillas) +
         Collection("sesiones_horario", "sesion_horario", sesiones);
}

const std::string kPlantillas = Plantillas(
    {Plantilla("A1")},
    {Sesion("A1", "L", "1", "08:00", "08:55"), Sesion("A1", "L", "2", "08:55", "09:50")});

const std::vector<Atributos> kDocentes = {Docente("García", "Pérez", "Ana", "11A"),
                                          Docente("Mas", "Roig", "Pau", "22B")};

// A school of two of everything, with `extra` in place of the collection it names.
std::string Escuela2(const std::map<std::string, std::string>& extra) {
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
  for (const auto& [k, v] : extra) c[k] = v;
  std::string todo;
  for (const auto& [k, v] : c) todo += v;
  return todo;
}

Atributos SesionOcupacion(const std::string& docente) {
  return {{"ocupacion", "GU"}, {"docente", docente}, {"plantilla", "A1"}};
}

TEST(InformeDeLaCorrida, NamesWhatItWritesButTheUserMustCheck) {
  struct Caso {
    const char* nombre;
    std::map<std::string, std::string> colecciones;
    std::vector<std::string> lineas;  // report.changed
    const char* tabla;                // and a column of a table as written
    const char* campo;
    std::vector<std::string> columna;
  };
  std::vector<Atributos> guardias(130, SesionOcupacion("11A"));
  guardias.push_back(SesionOcupacion("22B"));
  const std::vector<Caso> casos = {
      {"nothing repeated", {}, {}, "PROFT", "DNI", {"11A", "22B"}},
      {"two teachers with one documento",
       {{"docentes", Collection("docentes", "docente",
                                {kDocentes[0], kDocentes[1], Docente("Vila", "", "Eva", "11A")})}},
       {"/centro/docentes/docente[3]: docente con documento «11A» ya está en "
        "/centro/docentes/docente[1]; se escribe también en PROFT, con su propia abreviatura, "
        "pero las sesiones y tutorías con ese documento van al primero"},
       "PROFT",
       "DNI",
       {"11A", "22B", "11A"}},
      {"two groups with one code",
       {{"grupos", Collection("cursos", "curso", {Curso("C1", "1ESO"), Curso("C2", "2ESO")}) +
                       Collection("cursos_grupo", "curso_grupo",
                                  {CursoGrupo("1A", "C1"), CursoGrupo("2A", "C2")}) +
                       Collection("grupos", "grupo", {Grupo("1A"), Grupo(" 1A ")})}},
       {"/centro/grupos/grupo[2]: grupo con codigo «1A» ya está en /centro/grupos/grupo[1]; se "
        "escribe también en GRUPOST, con su propia abreviatura, pero las sesiones con ese código "
        "se cuentan en el primero"},
       "GRUPOST",
       "CLAVE",
       {"1A", "1A"}},
      {"one subject code in one course twice",
       {{"contenidos",
         Collection("contenidos", "contenido",
                    {Contenido("MAT", "C1", "Matemàtiques"), Contenido("MAT", "C2", "Matemàtiques"),
                     Contenido("MAT", "C1", "Àlgebra")})}},
       {"/centro/contenidos/contenido[3]: asignatura con codigo «MAT» y curso «C1» ya está en "
        "/centro/contenidos/contenido[1]; en ASIGNOMT se une a la fila del primero, o tiene una "
        "propia con otro código si su nombre es otro; en ASIGT sus filas repiten las del primero, "
        "y las sesiones con ese código y curso se cuentan en el primero"},
       "ASIGNOMT",
       "NOMBRE",
       {"Matemàtiques", "Àlgebra"}},
      {"two rooms with one code",
       {{"aulas", Collection("aulas", "aula", {Aula("A1", "Aula 1"), Aula("A1", "Aula 1 bis")})}},
       {"/centro/aulas/aula[2]: aula con codigo «A1» ya está en /centro/aulas/aula[1]; se escribe "
        "también en AULAT, con su propia abreviatura, pero las sesiones con ese código van al "
        "primero"},
       "AULAT",
       "NOMBRE",
       {"Aula 1", "Aula 1 bis"}},
      {"two duties with one code",
       {{"ocupaciones", Collection("ocupaciones", "ocupacion",
                                   {Ocupacion("GU", "Guàrdia"), Ocupacion("GU", "Biblioteca")})}},
       {"/centro/ocupaciones/ocupacion[2]: ocupación con codigo «GU» ya está en "
        "/centro/ocupaciones/ocupacion[1]; si su nombre es otro, se escribe también en ASIGNOMT "
        "con otro código, pero las sesiones con ese código se cuentan en el primero"},
       "ASIGNOMT",
       "COD",
       {"MAT", "*GU", "*GUA"}},
      {"two templates with one code",
       {{"plantillas", Plantillas({Plantilla("A1", "M"), Plantilla("A1", "T")},
                                  {Sesion("A1", "L", "1", "08:00", "08:55"),
                                   Sesion("A1", "L", "2", "08:55", "09:50")})}},
       {"/centro/plantillas_horario/plantilla_horario[2]: la plantilla «A1» ya está en "
        "/centro/plantillas_horario/plantilla_horario[1]; se usan el turno y la descripción de "
        "/centro/plantillas_horario/plantilla_horario[2] y las sesiones de todas ellas"},
       "DIASHORAST",
       "HORA",
       std::vector<std::string>(7, "1")},
      {"two Monday sessions with one number",
       {{"plantillas", Plantillas({Plantilla("A1")}, {Sesion("A1", "L", "1", "08:00", "08:55"),
                                                      Sesion("A1", "M", "1", "08:00", "08:55"),
                                                      Sesion("A1", "L", "1", "09:00", "09:55")})}},
       {"/centro/sesiones_horario/sesion_horario[3]: la sesión 1 del lunes ya está en "
        "/centro/sesiones_horario/sesion_horario[1]; Tabulix tendrá dos horas con ese número"},
       "DIASHORAST",
       "TEXTOHOR",
       std::vector<std::string>(14, "1")},
      {"a load of more than 126 hours",
       {{"ocupaciones", Collection("ocupaciones", "ocupacion", {Ocupacion("GU", "Guàrdia")}) +
                            Collection("horarios_ocupaciones", "horario_ocupacion", guardias)}},
       {"ASIGT fila 3 (ocupación «GU», docente «GPA»): 130 horas, pero SESIONES solo "
        "puede dar 126"},
       "ASIGT",
       "SESIONES",
       {"1111", "1111", "99999999999999", "1"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escuela escuela;
    Corrida c;
    Exportar(c, escuela, escuela.Escribir(Escuela2(caso.colecciones)));
    EXPECT_EQ(c.state.report.changed, caso.lineas);
    std::vector<std::string> columna = Columna(escuela.Xtemp(), caso.tabla, caso.campo);
    if (std::string(caso.tabla) == "DIASHORAST") columna.resize(caso.columna.size());
    EXPECT_EQ(columna, caso.columna);
  }
}

}  // namespace
}  // namespace velmora::testing::exportar
