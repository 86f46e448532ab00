#pragma once
// What CrearProfesores reads of the document: the teachers, when there are
// two or more; fecha_ingreso only of a "D" teacher.
#include <string_view>
#include <tuple>

#include "to_tabulix/document_reads.h"

namespace velmora {

// Whether the step reads a teacher's fecha_ingreso, by the teacher's type.
inline bool LeeFechaIngreso(std::string_view tipoDocente) {
  return tipoDocente == "D";
}

inline constexpr std::tuple kLecturasCrearProfesores{
    Collection(&Centro::docentes, Read(&Docente::apellido1), Read(&Docente::apellido2),
               Read(&Docente::nombre), Read(&Docente::tipo_docente),
               Read(&Docente::fecha_ingreso,
                    [](const Docente& d, const ReadChoices&) {
                      return LeeFechaIngreso(d.tipo_docente.Trimmed());
                    }),
               Read(&Docente::documento), Read(&Docente::ensenanza))};

}  // namespace velmora
