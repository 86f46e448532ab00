#pragma once
// Looks up one field of a table that does not change during a step (PROFT,
// AULAT, ASIGNOMT while ASIGT is being loaded) by one key field, remembering
// each answer: a school's sessions name the same teachers and rooms over and
// over, and each value then costs one locate only.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/dbf/dbf_table.h"
#include "tabulix/cut_codes.h"
#include "tabulix/tables.h"

namespace velmora {

template <DeclaredField Field>
class AbbreviationLookup {
 public:
  // An empty value finds nothing when `vacioNoEncuentra`: an empty reference
  // names nobody, rather than the first row whose key happens to be empty.
  // A code that the run wrote to `key` is found whole, by the row it was
  // written to (`field` is then that row's Tabulix key), not by the
  // characters the field keeps, which it may share with another code.
  AbbreviationLookup(DeclaredRows<Field>& table, Field key, Field field, bool vacioNoEncuentra,
                     const CutCodes* largos = nullptr)
      : table_(table),
        key_(key),
        field_(field),
        vacioNoEncuentra_(vacioNoEncuentra),
        largos_(largos) {}

  // `field` of the first row whose `key` equals `value`; empty when none does.
  const std::string& Of(std::string_view value) {
    if (const auto dada = respuestas_.find(value); dada != respuestas_.end()) return dada->second;
    const auto it = respuestas_.emplace(std::string(value), std::string()).first;
    if (vacioNoEncuentra_ && value.empty()) return it->second;
    if (const std::string* clave = largos_ ? largos_->RowKey(key_, value) : nullptr) {
      it->second = *clave;
    } else if (!(largos_ && largos_->IsExact(key_)) && table_.Locate(key_, value)) {
      it->second = table_.AsString(field_);
    }
    return it->second;
  }

 private:
  DeclaredRows<Field>& table_;
  Field key_;
  Field field_;
  bool vacioNoEncuentra_;
  const CutCodes* largos_;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> respuestas_;
};

}  // namespace velmora
