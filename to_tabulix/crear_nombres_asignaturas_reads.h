#pragma once
// What CrearNombresAsignaturas reads of the document: the subjects, when
// there are two or more, with their name in the language of the run.
#include <tuple>

#include "to_tabulix/names.h"

namespace velmora {

inline constexpr std::tuple kLecturasCrearNombresAsignaturas{
    Collection(&Centro::contenidos, Read(&Contenido::codigo), Read(&Contenido::curso),
               Read(&Contenido::nombre_cas, EsElNombre<Contenido, &Contenido::nombre_cas>),
               Read(&Contenido::nombre_val, EsElNombre<Contenido, &Contenido::nombre_val>))};

}  // namespace velmora
