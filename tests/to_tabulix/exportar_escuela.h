#pragma once
// A small school for the tests of the whole ITACA to Tabulix run, and the
// tables an earlier run left behind.
#include <string>

#include "exportar_util.h"

namespace velmora::testing::exportar {

inline const std::string kPlantillas =
    Collection(
        "plantillas_horario", "plantilla_horario",
        {Plantilla("A1", "M", "Matí", "Mañana"), Plantilla("B2", "T", "Vesprada", "Tarde")}) +
    Collection("sesiones_horario", "sesion_horario",
               {Sesion("A1", "L", "1", "08:00", "08:55"), Sesion("A1", "L", "2", "08:55", "09:50"),
                Sesion("B2", "L", "1", "15:00", "15:55")});

// A school's data, templates aside.
inline const std::string kCentro =
    Collection("docentes", "docente",
               {Docente("García", "Pérez", "Ana", "11A"), Docente("Mas", "Roig", "Pau", "22B")}) +
    Collection("ensenanzas", "ensenanza", {Ensenanza("ESO", "ESO"), Ensenanza("BAT", "BACH")}) +
    Collection("cursos", "curso", {Curso("C1", "1ESO"), Curso("C2", "2ESO")}) +
    Collection("cursos_grupo", "curso_grupo", {CursoGrupo("1A", "C1"), CursoGrupo("2A", "C2")}) +
    Collection("grupos", "grupo", {Grupo("1A", "11A"), Grupo("2A", "22B")}) +
    Collection("contenidos", "contenido",
               {Contenido("MAT", "C1", "Matemàtiques", "Matemáticas"),
                Contenido("HIS", "C2", "Història", "Historia")}) +
    Collection("ocupaciones", "ocupacion",
               {Ocupacion("OC1", "Guàrdia", "Guardia"), Ocupacion("OC2", "Biblioteca")}) +
    Collection("aulas", "aula", {Aula("A1", "Aula 1"), Aula("A2", "Aula 2")});

inline const std::string kSchool = kPlantillas + kCentro;

// Tables of an earlier run, to see that a stopped run leaves them alone.
inline void WriteEarlierTables(const School& escuela) {
  for (const char* t :
       {"PROFT", "CURSOST", "GRUPOST", "ASIGNOMT", "AULAT", "ASIGT", "DIASHORAST"}) {
    Table::Create(TableFile(escuela.Xtemp(), t), {{"VIEJA", FieldKind::Text, 5}});
  }
  WriteWholeFile(escuela.Xtemp() / "PROFT.MDX", "index");
}

// A run over `documento`, written as `doc`, in a folder holding the tables of
// an earlier run: it must stop with an error and leave those tables as they
// were. Returns the error's text.
inline std::string RefusedRun(TestRun& c, const School& escuela, const std::filesystem::path& doc,
                              const std::string& documento, const ChooserScript& guion = {}) {
  WriteEarlierTables(escuela);
  const auto antes = FilesIn(escuela.Xtemp());
  WriteWholeFile(doc, documento);
  std::string error;
  try {
    RunExport(c, escuela, doc, guion);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    error = e.what();
  }
  EXPECT_EQ(FilesIn(escuela.Xtemp()), antes);
  return error;
}

}  // namespace velmora::testing::exportar
