#pragma once
// Names of subjects and duties: which attribute holds the name in the chosen
// language, and the long code Tabulix shows for a name.
#include <string>
#include <string_view>

#include "itaca/centro.h"
#include "to_tabulix/document_reads.h"

namespace velmora {

// Whether the language text is exactly "VALENCIÁ": the names are then read
// from "nombre_val", otherwise from "nombre_cas" (a text typed into the
// combo, in any case, gives Castilian).
bool ValencianNames(const std::string& idioma);

// The name attribute of a subject or duty in the language.
template <typename E>
ItacaValue E::*NameAttribute(const std::string& idioma) {
  return ValencianNames(idioma) ? &E::nombre_val : &E::nombre_cas;
}

// Whether `atributo` is the name attribute of the run's language: the
// condition under which the steps read it.
template <typename E, ItacaValue E::*atributo>
bool EsElNombre(const E&, const ReadChoices& choices) {
  return NameAttribute<E>(choices.idioma) == atributo;
}

// A name of 12 characters or more gives its first character followed by the
// initials of its later words; a shorter name gives its first 10 characters.
// Only a to z are raised to capitals.
std::string LongCode(std::string_view nombre);

}  // namespace velmora
