/*
 * Maps day numbers and ITACA day letters to names, and builds the report's day-and-session text
 * from them.
 */
#include "run/day_names.h"

#include <cctype>

#include "formats/text/text.h"

namespace velmora {

const std::string& DayName(int dia, bool castellano) {
  static const std::string castellanos[7] = {Cp("Lunes"),  Cp("Martes"),  Cp("Miércoles"),
                                             Cp("Jueves"), Cp("Viernes"), Cp("Sábado"),
                                             Cp("Domingo")};
  static const std::string valencianos[7] = {"Dilluns",   "Dimarts",  "Dimecres", "Dijous",
                                             "Divendres", "Dissabte", "Diumenge"};
  // dia must be 1 to 7, since it indexes the arrays at dia - 1; the static arrays are built once,
  // so the returned reference stays valid.
  return castellano ? castellanos[dia - 1] : valencianos[dia - 1];
}

int DayOfLetter(std::string_view letra) {
  constexpr std::string_view kLetras = "LMXJVSD";
  if (letra.size() != 1) return 0;
  // The letter's place in "LMXJVSD" plus one: "X" (Wednesday) gives 3.
  const auto i = kLetras.find(letra.front());
  return i == std::string_view::npos ? 0 : static_cast<int>(i) + 1;
}

std::string DayAndSession(int dia, std::string_view orden) {
  std::string texto;
  if (dia >= 1 && dia <= 7) texto = Cp1252ToUtf8(DayName(dia, true));
  if (orden.empty()) return texto;
  if (!texto.empty()) texto += ", ";
  bool numero = true;
  // Only an order made entirely of digits counts as a number: day 0 with order "3" gives "3.ª
  // sesión".
  for (const char c : orden) numero = numero && std::isdigit(static_cast<unsigned char>(c));
  const std::string o = Cp1252ToUtf8(orden);
  return texto + (numero ? o + ".ª sesión" : "sesión " + o);
}

}  // namespace velmora
