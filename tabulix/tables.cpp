/*
 * Declares every table's fields once and gives each field enum its way back to that declaration.
 * Each layout is a function-local static built by Declare on its first call, and Declare checks
 * that every field sits at the position its enum value names. The LayoutOf overloads are how the
 * templates in tables.h (NameOf, SizeOf, DeclaredRows) reach a layout from a field type alone.
 * DeclaredTables lists all nine layouts in one fixed order, and TablesOf, TablesTheRunWrites and
 * TableLabel each scan that list. Field names are matched as dBASE matches them, through
 * SameFieldName.
 */
#include "tabulix/tables.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "formats/text/text.h"

namespace velmora {

namespace {

// As dBASE finds a field: the first 10 characters, capitals or not.
bool SameFieldName(std::string_view a, std::string_view b) {
  // Only the first 10 characters count, so "ABREV_ITACA" and "abrev_itac" match. substr(0, 10) on
  // a shorter view returns the whole view and never throws, because position 0 is always within
  // range.
  return UpperAZ(a.substr(0, 10)) == UpperAZ(b.substr(0, 10));
}

// These short aliases keep each field declaration below on one line.
constexpr FieldKind kText = FieldKind::Text;
constexpr FieldKind kInteger = FieldKind::Integer;
constexpr FieldKind kFloat = FieldKind::Float;
constexpr FieldKind kLogical = FieldKind::Logical;

// A table's declaration, each field beside its place in the table's enum
// (tables.h), which must be its place in the list.
TableLayout Declare(std::string name, std::string label, TableRole role,
                    std::initializer_list<std::pair<int, FieldDef>> fields) {
  // The layout starts with no fields, so fields.size() is always the position the next entry must
  // claim.
  TableLayout layout{std::move(name), std::move(label), role, {}};
  for (const auto& [position, def] : fields) {
    // If NOMBRE (1) were listed before ABREV (0), then 1 != 0 and Declare throws on the table's
    // first use. A repeated or skipped position also throws. This check is what lets NameOf,
    // SizeOf and DeclaredRows index fields[] directly by enum value.
    if (position != static_cast<int>(layout.fields.size()))
      throw std::logic_error("table " + layout.name + " declares " + def.name + " out of place");
    layout.fields.push_back(def);
  }
  return layout;
}

}  // namespace

// This is a linear scan where the first match wins. If two declared names agreed in their first 10
// characters, the later one could never be found. A name the table lacks throws logic_error rather
// than returning a default.
const FieldDef& TableLayout::Field(std::string_view field) const {
  for (const FieldDef& f : fields)
    if (SameFieldName(f.name, field)) return f;
  throw std::logic_error("table " + name + " declares no field " + std::string(field));
}

// Each name goes through Field, so one unknown name throws for the whole call. A repeated name
// gives a repeated entry, and an empty list gives an empty vector.
std::vector<FieldDef> TableLayout::Only(const std::vector<std::string_view>& names) const {
  std::vector<FieldDef> only;
  for (std::string_view n : names) only.push_back(Field(n));
  return only;
}

namespace layouts {

const TableLayout& PROFT() {
  using namespace proft;
  // The static is built once, and its initialisation is thread-safe by the language. If Declare
  // throws, the static stays unbuilt and the next call tries again. The pairs must follow the
  // order of proft::Field in tables.h.
  static const TableLayout layout = Declare("PROFT", "Profesores", TableRole::Tabulix,
                                            {
                                                {ABREV, {"ABREV", kText, 10}},
                                                {NOMBRE, {"NOMBRE", kText, 80}},
                                                {DEPART, {"DEPART", kText, 40}},
                                                {DNI, {"DNI", kText, 14}},
                                                {X_EMPLEADO, {"X_EMPLEADO", kText, 10}},
                                                {F_TOMAPOS, {"F_TOMAPOS", kText, 10}},
                                                {ENSENANZA, {"ENSENANZA", kText, 5}},
                                            });
  return layout;
}

const TableLayout& CURSOST() {
  using namespace cursost;
  static const TableLayout layout = Declare("CURSOST", "Cursos", TableRole::Tabulix,
                                            {
                                                {ABREV, {"ABREV", kText, 3}},
                                                {TURNO, {"TURNO", kText, 1}},
                                                {NIVEL, {"NIVEL", kText, 5}},
                                                {CURSO, {"CURSO", kText, 3}},
                                                {CLAVE, {"CLAVE", kText, 10}},
                                                {ESTUD, {"ESTUD", kText, 40}},
                                            });
  return layout;
}

const TableLayout& GRUPOST() {
  using namespace grupost;
  static const TableLayout layout = Declare("GRUPOST", "Grupos", TableRole::Tabulix,
                                            {
                                                {ABREV, {"ABREV", kText, 10}},
                                                {TURNO, {"TURNO", kText, 1}},
                                                {NIVEL, {"NIVEL", kText, 5}},
                                                {CURSO, {"CURSO", kText, 3}},
                                                {GRUPO, {"GRUPO", kText, 2}},
                                                {CLAVE, {"CLAVE", kText, 10}},
                                                {CLAVECURSO, {"CLAVECURSO", kText, 10}},
                                                {DESCRIP, {"DESCRIP", kText, 80}},
                                                {ENSENANZA, {"ENSENANZA", kText, 10}},
                                                {TUTOR, {"TUTOR", kText, 10}},
                                            });
  return layout;
}

const TableLayout& ASIGNOMT() {
  using namespace asignomt;
  // ABREV_ITACA has 11 characters, so a field cut to its first 10 still finds it through
  // SameFieldName. NameOf, however, returns all 11.
  static const TableLayout layout =
      Declare("ASIGNOMT", "Asignaturas y ocupaciones", TableRole::Tabulix,
              {
                  {COD, {"COD", kText, 10}},
                  {CODLARGO, {"CODLARGO", kText, 10}},
                  {NOMBRE, {"NOMBRE", kText, 80}},
                  {MATERIA, {"MATERIA", kText, 8}},
                  {CODTAREA, {"CODTAREA", kText, 12}},
                  {ESTAREA, {"ESTAREA", kLogical, 0}},
                  {DENIVEL, {"DENIVEL", kText, 5}},
                  {DECURSO, {"DECURSO", kText, 3}},
                  {ABREV_ITACA, {"ABREV_ITACA", kText, 10}},
              });
  return layout;
}

const TableLayout& AULAT() {
  using namespace aulat;
  static const TableLayout layout = Declare("AULAT", "Aulas", TableRole::Tabulix,
                                            {
                                                {ABREV, {"ABREV", kText, 10}},
                                                {NOMBRE, {"NOMBRE", kText, 80}},
                                                {EDIFICIO, {"EDIFICIO", kText, 1}},
                                                {MAXALUM, {"MAXALUM", kInteger, 0}},
                                                {DEPCENTRO, {"DEPCENTRO", kText, 10}},
                                                {ABREV_ITACA, {"ABREV_ITACA", kText, 10}},
                                            });
  return layout;
}

const TableLayout& ASIGT() {
  using namespace asigt;
  static const TableLayout layout = Declare("ASIGT", "Carga horaria", TableRole::Tabulix,
                                            {
                                                {CASIG, {"CASIG", kText, 10}},
                                                {CPROF, {"CPROF", kText, 10}},
                                                {CGRUP, {"CGRUP", kText, 10}},
                                                {CAULA, {"CAULA", kText, 10}},
                                                {TURNO, {"TURNO", kText, 1}},
                                                {NIVEL, {"NIVEL", kText, 5}},
                                                {CURSO, {"CURSO", kText, 3}},
                                                {GRUPO, {"GRUPO", kText, 2}},
                                                {HORAS, {"HORAS", kFloat, 0}},
                                                {SESIONES, {"SESIONES", kText, 20}},
                                                {NCONEX, {"NCONEX", kText, 4}},
                                                {CLAVE, {"CLAVE", kText, 10}},
                                                {CLAVECURSO, {"CLAVECURSO", kText, 10}},
                                                {CTAREA, {"CTAREA", kText, 10}},
                                                {ASIG_ITACA, {"ASIG_ITACA", kText, 10}},
                                            });
  return layout;
}

const TableLayout& DIASHORAST() {
  using namespace diashorast;
  // SESION_ORDEN has 12 characters, so lookups match it on "SESION_ORD" alone.
  static const TableLayout layout = Declare("DIASHORAST", "Días y horas", TableRole::Tabulix,
                                            {
                                                {DIHO, {"DIHO", kText, 10}},
                                                {CODDIHO, {"CODDIHO", kText, 10}},
                                                {DIA, {"DIA", kText, 20}},
                                                {TEXTODIA, {"TEXTODIA", kText, 20}},
                                                {HORA, {"HORA", kText, 8}},
                                                {TEXTOHOR, {"TEXTOHOR", kText, 15}},
                                                {HORADESDE, {"HORADESDE", kText, 8}},
                                                {HORAHASTA, {"HORAHASTA", kText, 8}},
                                                {MINUTOS, {"MINUTOS", kText, 8}},
                                                {SESION_ORDEN, {"SESION_ORDEN", kInteger, 0}},
                                                {PLANTILLA, {"PLANTILLA", kText, 20}},
                                            });
  return layout;
}

const TableLayout& VELMORA() {
  using namespace velmoradbf;
  // Role Velmora puts this table into TablesTheRunWrites, after the seven Tabulix tables.
  static const TableLayout layout = Declare("VELMORA", "Datos de Velmora", TableRole::Velmora,
                                            {
                                                {NOMBRE, {"NOMBRE", kText, 10}},
                                                {VALOR, {"VALOR", kText, 254}},
                                                {TABLA, {"TABLA", kText, 10}},
                                                {CLAVE, {"CLAVE", kText, 10}},
                                            });
  return layout;
}

const TableLayout& SOLUC() {
  using namespace soluc;
  // Role Solution keeps SOLUC out of TablesTheRunWrites; only TablesOf(TableRole::Solution)
  // returns it.
  static const TableLayout layout = Declare("SOLUC", "Solución de Tabulix", TableRole::Solution,
                                            {
                                                {ASIG, {"ASIG", kText, 10}},
                                                {TAREA, {"TAREA", kText, 10}},
                                                {NSESION, {"NSESION", kInteger, 0}},
                                                {DIA, {"DIA", kInteger, 0}},
                                                {HORA, {"HORA", kInteger, 0}},
                                                {CODGRUPO, {"CODGRUPO", kText, 10}},
                                                {PROF, {"PROF", kText, 10}},
                                                {AULA, {"AULA", kText, 10}},
                                                {BLOQUE, {"BLOQUE", kText, 4}},
                                            });
  return layout;
}

}  // namespace layouts

namespace proft {
// The argument is never read; only its type picks this overload. That is why DeclaredRows::Layout
// can call LayoutOf(Field{}) with a value-initialised enum.
const TableLayout& LayoutOf(Field) {
  return layouts::PROFT();
}
}  // namespace proft
namespace cursost {
const TableLayout& LayoutOf(Field) {
  return layouts::CURSOST();
}
}  // namespace cursost
namespace grupost {
const TableLayout& LayoutOf(Field) {
  return layouts::GRUPOST();
}
}  // namespace grupost
namespace asignomt {
const TableLayout& LayoutOf(Field) {
  return layouts::ASIGNOMT();
}
}  // namespace asignomt
namespace aulat {
const TableLayout& LayoutOf(Field) {
  return layouts::AULAT();
}
}  // namespace aulat
namespace asigt {
const TableLayout& LayoutOf(Field) {
  return layouts::ASIGT();
}
}  // namespace asigt
namespace diashorast {
const TableLayout& LayoutOf(Field) {
  return layouts::DIASHORAST();
}
}  // namespace diashorast
namespace velmoradbf {
const TableLayout& LayoutOf(Field) {
  return layouts::VELMORA();
}
}  // namespace velmoradbf
namespace soluc {
const TableLayout& LayoutOf(Field) {
  return layouts::SOLUC();
}
}  // namespace soluc

// This order decides the order of the names TablesOf and TablesTheRunWrites return. The pointers
// refer to the function statics above, so they stay valid for the whole program.
const std::vector<const TableLayout*>& DeclaredTables() {
  static const std::vector<const TableLayout*> tables{
      &layouts::PROFT(),      &layouts::CURSOST(), &layouts::GRUPOST(),
      &layouts::ASIGNOMT(),   &layouts::AULAT(),   &layouts::ASIGT(),
      &layouts::DIASHORAST(), &layouts::VELMORA(), &layouts::SOLUC()};
  return tables;
}

// A table keeps its declared place in the result. For example, TableRole::Tabulix gives the seven
// names PROFT through DIASHORAST, and an unused role gives an empty vector.
std::vector<std::string> TablesOf(TableRole role) {
  std::vector<std::string> names;
  for (const TableLayout* layout : DeclaredTables())
    if (layout->role == role) names.push_back(layout->name);
  return names;
}

// The result holds eight names: the seven Tabulix tables, then VELMORA. Moving out of the
// temporary returned by TablesOf is allowed because the range-for keeps that vector alive for the
// whole loop.
std::vector<std::string> TablesTheRunWrites() {
  std::vector<std::string> names = TablesOf(TableRole::Tabulix);
  for (std::string& name : TablesOf(TableRole::Velmora)) names.push_back(std::move(name));
  return names;
}

// Unlike SameFieldName, this comparison is exact and case-sensitive. "PROFT" gives "Profesores
// (PROFT)", while "proft" comes back unchanged as "proft".
std::string TableLabel(std::string_view name) {
  for (const TableLayout* layout : DeclaredTables())
    if (layout->name == name) return layout->label + " (" + layout->name + ")";
  return std::string(name);
}

// Delete comes before Create so that the new table takes only the declared fields, whatever fields
// the old files had.
void CreateEmptyTable(TableSet& set, const TableLayout& layout) {
  set.Delete(layout.name);
  set.Create(layout.name, layout.fields);
}

}  // namespace velmora
