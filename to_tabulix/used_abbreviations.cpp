/*
 * Keeps the abbreviations of one table case-folded and hands out counter-suffixed ones not yet
 * taken. WithCounter and WithCounterInField only probe: a candidate counts as taken once the
 * caller passes it to Add. Each base keeps its own counter, and the in-field search keys its
 * counter by base and width together.
 */
#include "to_tabulix/used_abbreviations.h"

#include "formats/text/text.h"

namespace velmora {

bool UsedAbbreviations::Contains(std::string_view abreviatura) const {
  return plegadas_.count(FoldCase(abreviatura)) > 0;
}

void UsedAbbreviations::Add(std::string_view abreviatura) {
  plegadas_.insert(FoldCase(abreviatura));
}

std::string UsedAbbreviations::WithCounter(std::string_view base) {
  const std::string plegada = FoldCase(base);
  // Starts at 1 and stays at the value returned, so the next call probes that value again and
  // moves past it once it has been added.
  long long& k = contador_.try_emplace(plegada, 1).first->second;
  while (plegadas_.count(plegada + std::to_string(k)) > 0) ++k;
  return std::string(base) + std::to_string(k);
}

std::string UsedAbbreviations::WithCounterInField(std::string_view base, std::size_t tamano) {
  const std::string plegada = FoldCase(base);
  std::string clave = plegada;
  // The NUL keeps base and width apart in the key, so each width of one base resumes its own
  // counter.
  clave += '\0';
  clave += std::to_string(tamano);
  long long& k = contadorEnCampo_.try_emplace(clave, 1).first->second;
  for (;; ++k) {
    const std::string numero = std::to_string(k);
    // When the counter alone fills the width, no base is left: width 4, base "ab", counter 12
    // gives "ab12", but width 3 with counter 100 gives "100".
    const std::size_t cabe = tamano > numero.size() ? tamano - numero.size() : 0;
    const std::size_t largo = base.size() < cabe ? base.size() : cabe;
    if (plegadas_.count(plegada.substr(0, largo) + numero) == 0) {
      return std::string(base.substr(0, largo)) + numero;
    }
  }
}

}  // namespace velmora
