#pragma once
// Every table of the working folder, its fields declared once: name, kind
// and size, in the order Tabulix expects them. The steps create the tables
// from these, the way back checks the fields it reads against them, and the
// tests and tools build their tables from them.
#include <concepts>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/dbf/table_set.h"

namespace velmora {

// Who writes a table.
enum class TableRole {
  Tabulix,   // Tabulix's data: the ITACA to Tabulix run writes it anew
  Velmora,   // Velmora's own: the same run writes it anew
  Solution,  // Tabulix's solution: Tabulix writes it, the way back reads it
};

struct TableLayout {
  std::string name;
  // What it holds, in the school's words (UTF-8): how the report names it.
  std::string label;
  TableRole role;
  std::vector<FieldDef> fields;

  // The declared field of that name (as dBASE finds it: any case, cut to
  // 10 characters). A name the table does not declare is a fault of ours.
  const FieldDef& Field(std::string_view field) const;
  // These fields only, in the order given: for tables that need a few.
  std::vector<FieldDef> Only(const std::vector<std::string_view>& names) const;
};

namespace layouts {

// The tables the ITACA to Tabulix run writes.
const TableLayout& PROFT();
const TableLayout& CURSOST();
const TableLayout& GRUPOST();
const TableLayout& ASIGNOMT();
const TableLayout& AULAT();
const TableLayout& ASIGT();
const TableLayout& DIASHORAST();
// Velmora's own (see velmora_table.h).
const TableLayout& VELMORA();
// Tabulix's solution, as Tabulix writes it; the way back reads some of it.
const TableLayout& SOLUC();

}  // namespace layouts

// The fields of each table, in their declared order: the steps name a field
// so (proft::ABREV), and a table opened through its DeclaredTable finds all
// of them once. Each enum's LayoutOf gives its table's declaration.
namespace proft {
enum Field { ABREV, NOMBRE, DEPART, DNI, X_EMPLEADO, F_TOMAPOS, ENSENANZA };
const TableLayout& LayoutOf(Field);
}  // namespace proft
namespace cursost {
enum Field { ABREV, TURNO, NIVEL, CURSO, CLAVE, ESTUD };
const TableLayout& LayoutOf(Field);
}  // namespace cursost
namespace grupost {
enum Field { ABREV, TURNO, NIVEL, CURSO, GRUPO, CLAVE, CLAVECURSO, DESCRIP, ENSENANZA, TUTOR };
const TableLayout& LayoutOf(Field);
}  // namespace grupost
namespace asignomt {
enum Field { COD, CODLARGO, NOMBRE, MATERIA, CODTAREA, ESTAREA, DENIVEL, DECURSO, ABREV_ITACA };
const TableLayout& LayoutOf(Field);
}  // namespace asignomt
namespace aulat {
enum Field { ABREV, NOMBRE, EDIFICIO, MAXALUM, DEPCENTRO, ABREV_ITACA };
const TableLayout& LayoutOf(Field);
}  // namespace aulat
namespace asigt {
enum Field {
  CASIG,
  CPROF,
  CGRUP,
  CAULA,
  TURNO,
  NIVEL,
  CURSO,
  GRUPO,
  HORAS,
  SESIONES,
  NCONEX,
  CLAVE,
  CLAVECURSO,
  CTAREA,
  ASIG_ITACA
};
const TableLayout& LayoutOf(Field);
}  // namespace asigt
namespace diashorast {
enum Field {
  DIHO,
  CODDIHO,
  DIA,
  TEXTODIA,
  HORA,
  TEXTOHOR,
  HORADESDE,
  HORAHASTA,
  MINUTOS,
  SESION_ORDEN,
  PLANTILLA
};
const TableLayout& LayoutOf(Field);
}  // namespace diashorast
namespace velmoradbf {  // VELMORA
enum Field { NOMBRE, VALOR, TABLA, CLAVE };
const TableLayout& LayoutOf(Field);
}  // namespace velmoradbf
namespace soluc {
enum Field { ASIG, TAREA, NSESION, DIA, HORA, CODGRUPO, PROF, AULA, BLOQUE };
const TableLayout& LayoutOf(Field);
}  // namespace soluc

// One of the enums above.
template <class Field>
concept DeclaredField = requires(Field f) {
  { LayoutOf(f) } -> std::same_as<const TableLayout&>;
};

// A field's declared name ("ABREV_ITACA", whole) and size.
template <DeclaredField Field>
const std::string& NameOf(Field f) {
  return LayoutOf(f).fields[static_cast<std::size_t>(f)].name;
}
template <DeclaredField Field>
int SizeOf(Field f) {
  return LayoutOf(f).fields[static_cast<std::size_t>(f)].size;
}

// The rows of an open table read and written by its declared fields, found
// once, by name, as dBASE finds them: a table that another version or
// program wrote, its fields in another order or case, reads the same; a
// declared field it lacks is the error of its name when used. The table
// stays the caller's: tabla.SetString(proft::ABREV, abreviatura).
template <DeclaredField Field>
class DeclaredRows {
 public:
  explicit DeclaredRows(Table& table) : table_(&table) {
    const std::vector<FieldDef>& fields = Layout().fields;
    handles_.reserve(fields.size());
    for (const FieldDef& f : fields) handles_.push_back(table.Handle(f.name));
  }
  DeclaredRows(const DeclaredRows&) = delete;
  DeclaredRows& operator=(const DeclaredRows&) = delete;

  static const TableLayout& Layout() { return LayoutOf(Field{}); }
  Table& table() const { return *table_; }
  FieldHandle Handle(Field f) const { return handles_[f]; }
  bool Has(Field f) const { return handles_[f].Found(); }
  // The size the file gives the field.
  int FieldSize(Field f) const { return table_->FieldSize(handles_[f]); }

  std::string AsString(Field f) const { return table_->AsString(handles_[f]); }
  std::string_view View(Field f) const { return table_->View(handles_[f]); }
  long long AsInteger(Field f) const { return table_->AsInteger(handles_[f]); }
  double AsFloat(Field f) const { return table_->AsFloat(handles_[f]); }
  bool AsBool(Field f) const { return table_->AsBool(handles_[f]); }

  void SetString(Field f, std::string_view value) { table_->SetString(handles_[f], value); }
  void SetInteger(Field f, long long value) { table_->SetInteger(handles_[f], value); }
  void SetFloat(Field f, double value) { table_->SetFloat(handles_[f], value); }
  void SetBool(Field f, bool value) { table_->SetBool(handles_[f], value); }

  bool Locate(Field f, std::string_view value) { return table_->Locate(handles_[f], value); }
  bool Locate(std::initializer_list<Field> fields, std::initializer_list<std::string_view> values) {
    FieldHandle list[8];
    if (fields.size() > std::size(list)) throw std::logic_error("locate on too many fields");
    std::size_t n = 0;
    for (Field f : fields) list[n++] = handles_[f];
    return table_->Locate(std::span<const FieldHandle>(list, n),
                          std::span(values.begin(), values.size()));
  }
  // Through handles taken with Handle: for a list of fields built row by row.
  bool Locate(std::span<const FieldHandle> fields, std::span<const std::string_view> values) {
    return table_->Locate(fields, values);
  }

  // The rows, as Table moves over them and changes them.
  void First() { table_->First(); }
  void Next() { table_->Next(); }
  bool Eof() const { return table_->Eof(); }
  long RecNo() const { return table_->RecNo(); }
  long RecordCount() const { return table_->RecordCount(); }
  void Append() { table_->Append(); }
  void Edit() { table_->Edit(); }
  void Post() { table_->Post(); }
  void Delete() { table_->Delete(); }
  void Pack() { table_->Pack(); }
  void Reserve(long rows) { table_->Reserve(rows); }

 private:
  Table* table_;
  std::vector<FieldHandle> handles_;
};

// Holds the table of a DeclaredTable, made before the rows that use it.
struct OwnedTable {
  Table owned;
};

// A table opened for a step, its rows read and written by declared fields:
// from the run's set (proft::Table profesores(tablas, OpenMode::Exclusive)
// opens PROFT), or from a file.
template <DeclaredField Field>
class DeclaredTable : private OwnedTable, public DeclaredRows<Field> {
 public:
  DeclaredTable(TableSet& set, OpenMode mode)
      : OwnedTable{set.Open(LayoutOf(Field{}).name, mode)}, DeclaredRows<Field>(owned) {}
  DeclaredTable(const std::filesystem::path& file, OpenMode mode)
      : OwnedTable{Table(file, mode)}, DeclaredRows<Field>(owned) {}
  void Close() { owned.Close(); }
};

namespace proft {
using Table = DeclaredTable<Field>;
using Rows = DeclaredRows<Field>;
}  // namespace proft
namespace cursost {
using Table = DeclaredTable<Field>;
using Rows = DeclaredRows<Field>;
}  // namespace cursost
namespace grupost {
using Table = DeclaredTable<Field>;
using Rows = DeclaredRows<Field>;
}  // namespace grupost
namespace asignomt {
using Table = DeclaredTable<Field>;
using Rows = DeclaredRows<Field>;
}  // namespace asignomt
namespace aulat {
using Table = DeclaredTable<Field>;
using Rows = DeclaredRows<Field>;
}  // namespace aulat
namespace asigt {
using Table = DeclaredTable<Field>;
using Rows = DeclaredRows<Field>;
}  // namespace asigt
namespace diashorast {
using Table = DeclaredTable<Field>;
using Rows = DeclaredRows<Field>;
}  // namespace diashorast
namespace velmoradbf {
using Table = DeclaredTable<Field>;
using Rows = DeclaredRows<Field>;
}  // namespace velmoradbf
namespace soluc {
using Table = DeclaredTable<Field>;
using Rows = DeclaredRows<Field>;
}  // namespace soluc

// Every declared table, in the order above.
const std::vector<const TableLayout*>& DeclaredTables();

// The names of the tables the ITACA to Tabulix run writes anew, in their
// declared order: Tabulix's, then Velmora's own.
std::vector<std::string> TablesTheRunWrites();
// The names of the tables of `role`, in their declared order.
std::vector<std::string> TablesOf(TableRole role);

// A table as the report names it: "Profesores (PROFT)". A name that is not
// one of these tables comes back as it is.
std::string TableLabel(std::string_view name);

// Writes `layout`'s table in the set anew: its old files go at the commit,
// and the table is created empty.
void CreateEmptyTable(TableSet& set, const TableLayout& layout);

}  // namespace velmora
