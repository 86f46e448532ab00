#pragma once
// What CrearAsignaciones reads of the document: the subjects, when there are
// two or more, and the name of a subject that its code does not find, in a
// language of the combo only. (The names step reads all of it before.)
#include <string>
#include <tuple>

#include "to_tabulix/names.h"

namespace velmora {

// Whether a subject that its code does not find is looked up by its name:
// in "CASTELLANO" and "VALENCIÁ" only, not in a text typed into the combo.
bool BuscaPorNombre(const std::string& idioma);

template <typename E, ItacaValue E::*atributo>
bool NombreBuscado(const E& e, const ReadChoices& choices) {
  return BuscaPorNombre(choices.idioma) && EsElNombre<E, atributo>(e, choices);
}

inline constexpr std::tuple kLecturasCrearAsignaciones{
    Collection(&Centro::contenidos, Read(&Contenido::curso), Read(&Contenido::codigo),
               Read(&Contenido::nombre_cas, NombreBuscado<Contenido, &Contenido::nombre_cas>),
               Read(&Contenido::nombre_val, NombreBuscado<Contenido, &Contenido::nombre_val>))};

}  // namespace velmora
