#pragma once
// ITACA codes longer than the Tabulix field that holds them. A field keeps
// the first characters only, so two codes that share them ("AULA-INF-01",
// "AULA-INF-02" in a field of 10) would read back as one. The export notes
// every code it cuts with the table and the Tabulix key of its row, and the
// notes are kept in VELMORA for the way back to give each code back whole.
//
// Inside the export every code written through Poner is remembered whole, so
// that a lookup by ITACA code compares whole codes: "AULA-INF-0" is not the
// row of "AULA-INF-01", although the field holds the same characters.
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "formats/dbf/dbf_table.h"

namespace velmora {

class CodigosLargos {
 public:
  struct Nota {
    std::string tabla, clave, campo, valor;
  };

  // Sets `campo` of the current row of `t` (table `tabla`, whose row has the
  // Tabulix key `clave`) to `valor`, and notes `valor` when the field cuts it.
  void Poner(Table& t, std::string_view tabla, const std::string& clave, std::string_view campo,
             const std::string& valor);
  void Anotar(Nota nota);
  // `tabla` has just been created, and each of `campos` will be written
  // through Poner only: a code none of its rows was given is in none.
  void TablaNueva(std::string_view tabla, std::initializer_list<std::string_view> campos);

  // The key of the first row of `tabla` whose `campo` was given the whole
  // code `valor`. When `campo` was written through Poner (Exacto), null means
  // that no row has the code; otherwise only cut codes are known, and null
  // means that a lookup by the field finds it.
  const std::string* Clave(std::string_view tabla, std::string_view campo,
                           const std::string& valor) const;
  // True when every value of `campo` of `tabla` was written through Poner.
  bool Exacto(std::string_view tabla, std::string_view campo) const;
  // The whole code given to `campo` of the row `clave` of `tabla`; null when
  // it was neither cut nor written through Poner.
  const std::string* Completo(std::string_view tabla, const std::string& clave,
                              std::string_view campo) const;

  const std::vector<Nota>& Notas() const { return notas_; }

 private:
  std::vector<Nota> notas_;
  std::unordered_map<std::string, std::string> claves_;     // tabla|campo|valor -> clave
  std::unordered_map<std::string, std::string> completos_;  // tabla|clave|campo -> valor
  std::unordered_map<std::string, std::string> exactos_;    // tabla|campo|valor -> clave
  std::unordered_set<std::string> campos_;                  // tabla|campo written by Poner
};

}  // namespace velmora
