#include "tabulix/cut_codes.h"

#include "formats/text/text.h"

namespace velmora {
namespace {

std::string Llave(std::string_view a, std::string_view b, std::string_view c) {
  std::string llave(a);
  llave += '\0';
  llave += b;
  llave += '\0';
  llave += c;
  return llave;
}

// Field names as dBASE finds them: the first 10 characters, any case.
std::string Campo(std::string_view campo) {
  return FoldCase(Left(campo, 10));
}

}  // namespace

void CodigosLargos::Poner(Table& t, std::string_view tabla, const std::string& clave,
                          std::string_view campo, const std::string& valor) {
  t.SetString(campo, valor);
  campos_.insert(Llave(tabla, Campo(campo), {}));
  exactos_.try_emplace(Llave(tabla, Campo(campo), valor), clave);
  completos_.insert_or_assign(Llave(tabla, clave, Campo(campo)), valor);
  const int tamano = t.FieldSize(campo);
  if (valor.size() > static_cast<std::size_t>(tamano)) {
    Anotar({std::string(tabla), clave, std::string(campo), valor});
  }
}

void CodigosLargos::TablaNueva(std::string_view tabla,
                               std::initializer_list<std::string_view> campos) {
  for (std::string_view campo : campos) campos_.insert(Llave(tabla, Campo(campo), {}));
}

void CodigosLargos::Anotar(Nota nota) {
  // The first row of a code wins, as a lookup by the field finds the first.
  claves_.try_emplace(Llave(nota.tabla, Campo(nota.campo), nota.valor), nota.clave);
  completos_.insert_or_assign(Llave(nota.tabla, nota.clave, Campo(nota.campo)), nota.valor);
  notas_.push_back(std::move(nota));
}

const std::string* CodigosLargos::Clave(std::string_view tabla, std::string_view campo,
                                        const std::string& valor) const {
  const std::string llave = Llave(tabla, Campo(campo), valor);
  const auto& mapa = Exacto(tabla, campo) ? exactos_ : claves_;
  const auto it = mapa.find(llave);
  return it == mapa.end() ? nullptr : &it->second;
}

bool CodigosLargos::Exacto(std::string_view tabla, std::string_view campo) const {
  return campos_.count(Llave(tabla, Campo(campo), {})) > 0;
}

const std::string* CodigosLargos::Completo(std::string_view tabla, const std::string& clave,
                                           std::string_view campo) const {
  const auto it = completos_.find(Llave(tabla, clave, Campo(campo)));
  return it == completos_.end() ? nullptr : &it->second;
}

}  // namespace velmora
