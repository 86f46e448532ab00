#pragma once
// What AnadirOcupaciones reads of the document: the duties, when there are
// two or more, with their name in the language of the run.
#include <tuple>

#include "to_tabulix/names.h"

namespace velmora {

inline constexpr std::tuple kLecturasAnadirOcupaciones{
    Collection(&Centro::ocupaciones, Read(&Ocupacion::codigo),
               Read(&Ocupacion::nombre_cas, EsElNombre<Ocupacion, &Ocupacion::nombre_cas>),
               Read(&Ocupacion::nombre_val, EsElNombre<Ocupacion, &Ocupacion::nombre_val>))};

}  // namespace velmora
