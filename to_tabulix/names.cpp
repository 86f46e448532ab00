/*
 * Chooses the language's name attribute and derives Tabulix long codes from names.
 */
#include "to_tabulix/names.h"

#include "formats/text/text.h"
#include "run/run_request.h"

namespace velmora {

bool ValencianNames(const std::string& idioma) {
  return idioma == kValencia;
}

std::string LongCode(std::string_view nombre) {
  if (nombre.size() >= 12) return UpperAZ(Left(nombre, 1) + Iniciales(nombre));
  // Example: "Fisica" gives "FISICA".
  return UpperAZ(Left(nombre, 10));
}

}  // namespace velmora
