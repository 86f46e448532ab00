#pragma once
// ITACA codes longer than the Tabulix field that holds them. A field keeps
// the first characters only, so two codes that share them ("AULA-INF-01",
// "AULA-INF-02" in a field of 10) would read back as one. The export notes
// every code it cuts with the table and the Tabulix key of its row, and the
// notes are kept in VELMORA for the way back to give each code back whole.
//
// Inside the export every code written through Put is remembered whole, so
// that a lookup by ITACA code compares whole codes: "AULA-INF-0" is not the
// row of "AULA-INF-01", although the field holds the same characters.
//
// A code that CP1252 cannot hold is in the tables as its stand-in
// (itaca/stand_in_codes.h). Its note keeps the whole code in UTF-8 instead,
// whether the field cut the stand-in or not; the stand-in is what the rows
// and lookups see, and Original gives the code back.
//
// The notes are kept by field (a column): the steps name the field by its
// declaration (grupost::CLAVE), which finds its column without building a
// key of names for every row.
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "itaca/stand_in_codes.h"
#include "tabulix/tables.h"

namespace velmora {

class CutCodes {
 public:
  struct Note {
    std::string tabla, clave, campo, valor;
  };

  // Sets `campo` of the current row of `t` (whose row has the Tabulix key
  // `clave`) to `valor`, and notes `valor` when the field cuts it.
  template <DeclaredField Field>
  void Put(DeclaredRows<Field>& t, Field campo, const std::string& clave, std::string_view valor) {
    Put(t.table(), t.Handle(campo), ColumnOf(campo), NameOf(campo), clave, valor);
  }
  void AddNote(Note nota);
  // The codes of the document that CP1252 cannot hold, by their stand-ins:
  // a value Put writes that is one of them is noted whole.
  void SetStandIns(const StandIns& sustitutos) { sustitutos_ = &sustitutos; }
  // The whole code (UTF-8) of a stand-in a note gave; null for any other
  // value.
  const std::string* Original(std::string_view sustituto) const;
  // `tabla` has just been created, and each of `campos` will be written
  // through Put only: a code none of its rows was given is in none.
  template <DeclaredField Field>
  void NewTable(std::initializer_list<Field> campos) {
    for (Field campo : campos) ColumnOf(campo).exacto = true;
  }

  // The key of the first row of `campo`'s table whose `campo` was given the
  // whole code `valor`. When `campo` was written through Put (IsExact),
  // null means that no row has the code; otherwise only cut codes are known,
  // and null means that a lookup by the field finds it.
  template <DeclaredField Field>
  const std::string* RowKey(Field campo, std::string_view valor) const {
    const Column* c = Find(campo);
    return c ? c->RowKey(valor) : nullptr;
  }
  // True when every value of `campo` was written through Put.
  template <DeclaredField Field>
  bool IsExact(Field campo) const {
    const Column* c = Find(campo);
    return c && c->exacto;
  }
  // The whole code given to `campo` of the row `clave`; null when it was
  // neither cut nor written through Put.
  template <DeclaredField Field>
  const std::string* WholeCode(Field campo, std::string_view clave) const {
    const Column* c = Find(campo);
    return c ? c->WholeCode(clave) : nullptr;
  }

  // The same by the names of the table and the field.
  const std::string* RowKey(std::string_view tabla, std::string_view campo,
                            const std::string& valor) const;
  bool IsExact(std::string_view tabla, std::string_view campo) const;
  const std::string* WholeCode(std::string_view tabla, const std::string& clave,
                               std::string_view campo) const;

  const std::vector<Note>& Notes() const { return notas_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

  // The notes of one field of one table.
  struct Column {
    std::string tabla;  // as the notes name it: "GRUPOST"
    std::string campo;  // as dBASE finds it: the first 10 characters, folded
    // The declared field it is, once a step has named it so.
    mutable const TableLayout* layout = nullptr;
    mutable int posicion = -1;
    bool exacto = false;  // every value was written through Put
    Map claves;           // a cut code -> the key of its first row
    Map exactos;          // a code written through Put -> the key of its first row
    Map completos;        // a row's key -> the whole code of the field

    const std::string* RowKey(std::string_view valor) const;
    const std::string* WholeCode(std::string_view clave) const;
  };

  void Put(Table& t, FieldHandle handle, Column& columna, const std::string& nombreCampo,
           const std::string& clave, std::string_view valor);

  const Column* Find(std::string_view tabla, std::string_view campo) const;
  Column& ColumnOf(std::string_view tabla, std::string_view campo);

  template <DeclaredField Field>
  const Column* Find(Field campo) const {
    const TableLayout& layout = LayoutOf(campo);
    for (const Column& c : columnas_)
      if (c.layout == &layout && c.posicion == static_cast<int>(campo)) return &c;
    const Column* c = Find(layout.name, NameOf(campo));
    if (c) {
      c->layout = &layout;
      c->posicion = static_cast<int>(campo);
    }
    return c;
  }
  template <DeclaredField Field>
  Column& ColumnOf(Field campo) {
    if (const Column* c = Find(campo)) return const_cast<Column&>(*c);
    Column& c = ColumnOf(LayoutOf(campo).name, NameOf(campo));
    c.layout = &LayoutOf(campo);
    c.posicion = static_cast<int>(campo);
    return c;
  }

  std::vector<Note> notas_;
  std::deque<Column> columnas_;
  const StandIns* sustitutos_ = nullptr;
  StandIns originales_;  // from the notes
};

}  // namespace velmora
