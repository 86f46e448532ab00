#include "tabulix/cut_codes.h"

#include "formats/text/text.h"

namespace velmora {
namespace {

// Field names as dBASE finds them: the first 10 characters, any case.
std::string Campo(std::string_view campo) {
  return FoldCase(Left(campo, 10));
}

}  // namespace

const std::string* CodigosLargos::Columna::Clave(std::string_view valor) const {
  const Mapa& mapa = exacto ? exactos : claves;
  const auto it = mapa.find(valor);
  return it == mapa.end() ? nullptr : &it->second;
}

const std::string* CodigosLargos::Columna::Completo(std::string_view clave) const {
  const auto it = completos.find(clave);
  return it == completos.end() ? nullptr : &it->second;
}

const CodigosLargos::Columna* CodigosLargos::Buscar(std::string_view tabla,
                                                    std::string_view campo) const {
  const std::string plegado = Campo(campo);
  for (const Columna& c : columnas_)
    if (c.tabla == tabla && c.campo == plegado) return &c;
  return nullptr;
}

CodigosLargos::Columna& CodigosLargos::De(std::string_view tabla, std::string_view campo) {
  if (const Columna* c = Buscar(tabla, campo)) return const_cast<Columna&>(*c);
  Columna& c = columnas_.emplace_back();
  c.tabla = tabla;
  c.campo = Campo(campo);
  return c;
}

void CodigosLargos::Poner(Table& t, FieldHandle handle, Columna& columna,
                          const std::string& nombreCampo, const std::string& clave,
                          std::string_view valor) {
  t.SetString(handle, valor);
  columna.exacto = true;
  columna.exactos.try_emplace(std::string(valor), clave);
  columna.completos.insert_or_assign(clave, std::string(valor));
  if (valor.size() > static_cast<std::size_t>(t.FieldSize(handle))) {
    Anotar({columna.tabla, clave, nombreCampo, std::string(valor)});
  }
}

void CodigosLargos::Anotar(Nota nota) {
  // The first row of a code wins, as a lookup by the field finds the first.
  Columna& c = De(nota.tabla, nota.campo);
  c.claves.try_emplace(nota.valor, nota.clave);
  c.completos.insert_or_assign(nota.clave, nota.valor);
  notas_.push_back(std::move(nota));
}

const std::string* CodigosLargos::Clave(std::string_view tabla, std::string_view campo,
                                        const std::string& valor) const {
  const Columna* c = Buscar(tabla, campo);
  return c ? c->Clave(valor) : nullptr;
}

bool CodigosLargos::Exacto(std::string_view tabla, std::string_view campo) const {
  const Columna* c = Buscar(tabla, campo);
  return c && c->exacto;
}

const std::string* CodigosLargos::Completo(std::string_view tabla, const std::string& clave,
                                           std::string_view campo) const {
  const Columna* c = Buscar(tabla, campo);
  return c ? c->Completo(clave) : nullptr;
}

}  // namespace velmora
