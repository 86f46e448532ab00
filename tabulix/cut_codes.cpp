/*
 * Keeps the codes written into Tabulix fields, and the ones those fields cut, for each table and
 * field, so that a row can be found by its whole code and a row's whole code by its key. Put
 * writes a value and records it whole, and passes cut or substituted values to AddNote, which
 * fills the cut-code maps and the list of notes. The lookups all go through Find and give null
 * when there is no column or no entry.
 */
#include "tabulix/cut_codes.h"

#include "formats/text/text.h"

namespace velmora {
namespace {

// Field names as dBASE finds them: the first 10 characters, any case.
std::string FoldedField(std::string_view campo) {
  // Left keeps at most 10 characters, so "CLAVEGRUPO1" and "clavegrupo" reach the same column.
  return FoldCase(Left(campo, 10));
}

}  // namespace

const std::string* CutCodes::Column::RowKey(std::string_view valor) const {
  // A column written through Put answers from every value it was given; any other column knows
  // only cut codes.
  const Map& mapa = exacto ? exactos : claves;
  const auto it = mapa.find(valor);
  return it == mapa.end() ? nullptr : &it->second;
}

const std::string* CutCodes::Column::WholeCode(std::string_view clave) const {
  const auto it = completos.find(clave);
  return it == completos.end() ? nullptr : &it->second;
}

const CutCodes::Column* CutCodes::Find(std::string_view tabla, std::string_view campo) const {
  const std::string plegado = FoldedField(campo);
  for (const Column& c : columnas_)
    if (c.tabla == tabla && c.campo == plegado) return &c;
  return nullptr;
}

CutCodes::Column& CutCodes::ColumnOf(std::string_view tabla, std::string_view campo) {
  // A missing column is appended. emplace_back on a deque leaves the columns already in it where
  // they are, so pointers to them stay valid.
  if (const Column* c = Find(tabla, campo)) return const_cast<Column&>(*c);
  Column& c = columnas_.emplace_back();
  c.tabla = tabla;
  c.campo = FoldedField(campo);
  return c;
}

void CutCodes::Put(Table& t, FieldHandle handle, Column& columna, const std::string& nombreCampo,
                   const std::string& clave, std::string_view valor) {
  t.SetString(handle, valor);
  columna.exacto = true;
  // try_emplace keeps the first row's key for a value, while insert_or_assign lets a later write
  // to the same row replace that row's whole code.
  columna.exactos.try_emplace(std::string(valor), clave);
  columna.completos.insert_or_assign(clave, std::string(valor));
  if (sustitutos_) {
    if (const auto it = sustitutos_->find(valor); it != sustitutos_->end()) {
      AddNote({columna.tabla, clave, nombreCampo, it->second});
      return;
    }
  }
  // For example, "AULA-INF-01" (11 characters) in a field of 10 is noted, while a value of exactly
  // 10 characters is not.
  if (valor.size() > static_cast<std::size_t>(t.FieldSize(handle))) {
    AddNote({columna.tabla, clave, nombreCampo, std::string(valor)});
  }
}

void CutCodes::AddNote(Note nota) {
  // The first row of a code wins, as a lookup by the field finds the first.
  // A whole code CP1252 cannot hold is known by its stand-in.
  Column& c = ColumnOf(nota.tabla, nota.campo);
  std::string codigo = nota.valor;
  // originales_ maps the form StandInCode gives back to the noted value, and the first note for
  // that form wins.
  if (LacksCp1252(codigo)) {
    codigo = StandInCode(nota.valor);
    originales_.try_emplace(codigo, nota.valor);
  }
  // claves keeps the first row noted for a code, while completos takes the latest note for a row
  // key.
  c.claves.try_emplace(codigo, nota.clave);
  c.completos.insert_or_assign(nota.clave, std::move(codigo));
  notas_.push_back(std::move(nota));
}

const std::string* CutCodes::Original(std::string_view sustituto) const {
  const auto it = originales_.find(sustituto);
  return it == originales_.end() ? nullptr : &it->second;
}

const std::string* CutCodes::RowKey(std::string_view tabla, std::string_view campo,
                                    const std::string& valor) const {
  const Column* c = Find(tabla, campo);
  return c ? c->RowKey(valor) : nullptr;
}

bool CutCodes::IsExact(std::string_view tabla, std::string_view campo) const {
  const Column* c = Find(tabla, campo);
  return c && c->exacto;
}

const std::string* CutCodes::WholeCode(std::string_view tabla, const std::string& clave,
                                       std::string_view campo) const {
  const Column* c = Find(tabla, campo);
  return c ? c->WholeCode(clave) : nullptr;
}

}  // namespace velmora
