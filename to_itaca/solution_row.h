#pragma once
// What both passes over SOLUC share: the day letters, the slot lookup and the
// lines of the report.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "formats/dbf/dbf_table.h"
#include "formats/xml/xml_document.h"
#include "itaca/centro.h"
#include "run/report.h"
#include "tabulix/tables.h"

namespace velmora {

// The sessions of a template in the source: (day number, session order).
using TemplateSessions = std::set<std::pair<long long, long long>>;

// The sessions of `plantilla` (CP1252) that the document lists; a session
// whose day or order does not read is not among them.
TemplateSessions ReadTemplateSessions(const Centro& fuente, const std::string& plantilla);

// ITACA's letter of a day number: 1 "L" ... 7 "D"; any other number gives the
// empty text.
std::string DayLetter(long long dia);

// The text form of a slot number as DIASHORAST holds it: the decimal digits of
// a whole number (3 for 3.0). A number with a fraction keeps it (2.5), and so
// matches no slot.
std::string HourText(double hora);

// A slot of DIASHORAST: session order and clock times.
struct SlotRow {
  std::string sesionOrden;  // decimal text
  std::string desde;        // HH:MM
  std::string hasta;        // HH:MM
};

// The first row of DIASHORAST whose HORA is the text form of `hora`.
std::optional<SlotRow> FindSlot(diashorast::Rows& tramos, double hora);

// SOLUC's current row as a pass reads it.
struct PlacedRow {
  std::string asig;
  long long dia;
  double hora;
  long recno;
};

// SOLUC's current row in a pass, as the report names it: its day and
// session, then Tabulix's codes of its group, subject or duty, teacher and
// room, as the user finds them in Tabulix, with the names the tables give
// the subject and the teacher. Naming a row moves the current rows of
// DIASHORAST, ASIGNOMT and PROFT: a pass reports a row once it has read
// what it needs of them.
struct ReportedRow {
  soluc::Rows& soluc;
  diashorast::Rows& tramos;  // for the session of the row's slot
  asignomt::Rows& nombres;
  proft::Rows& profesores;
  bool ocupaciones;
  Report& report;

  // "Martes, 6.ª sesión, grupo 1A, asignatura MAT (Matemáticas), profesor
  // GPA (García Pérez, Ana): <que>. [SOLUC fila 12]"
  std::string Line(std::string_view que) const { return Item(que).line; }
  // The same, field by field for the report's table. A row that Tabulix did
  // not place is named without its day and session.
  ReportItem Item(std::string_view que) const;
  void Omit(std::string_view que) const { report.Omit(Item(que)); }
  void Flag(std::string_view que) const { report.Change(Item(que)); }
  // A row of the pass that Tabulix did not place.
  void Unplaced() const;
};

// What the report says of a row that does not reach ITACA.
inline constexpr std::string_view kNotCarried = "no se ha pasado a ITACA";

// The current row of SOLUC when it belongs to the pass (the duties' pass:
// ASIG equal to TAREA; the groups' pass: the others) and Tabulix placed it
// (day and slot not 0). An unplaced row of the pass is named as such; a row
// on a day outside 1 to 7, or with a day but no slot, cannot be placed in
// ITACA and is left out.
std::optional<PlacedRow> PassRow(const ReportedRow& fila);

// The rows of a pass that repeat an earlier one: the same subject or duty,
// task, group, teacher, room, day and slot give the same session twice in
// the result. Each is still written, and named with the row it repeats.
class RepeatedRows {
 public:
  // Names SOLUC's current row when an earlier row checked was the same.
  void Check(const ReportedRow& fila);

 private:
  std::unordered_map<std::string, long> primeras_;  // the row's fields -> first record
};

// The slot of the row, placed at `hora`; when DIASHORAST lacks it, the row is
// named in the report as left out, and there is none.
std::optional<SlotRow> SlotOfRow(const ReportedRow& fila, double hora);

// A new session element (horario_grupo, horario_ocupacion) at the end of
// `coleccion`, with the attributes both passes start with, in this order:
// plantilla, dia_semana, sesion_orden, hora_desde, hora_hasta.
XmlOut NewSession(XmlOut& coleccion, std::string_view elemento, const std::string& plantilla,
                  long long dia, const SlotRow& tramo);

// Names in the report a row placed on a day and session that the template
// does not have (it is still written). No template sessions, no check.
void CheckTemplateSession(const TemplateSessions& sesiones, long long dia, const SlotRow& tramo,
                          const ReportedRow& fila);

// Looks a code up by one key field. An empty code finds nothing: a session
// without a group, subject, teacher or room must not take the first row whose
// key happens to be empty.
template <DeclaredField Field>
bool FindCode(DeclaredRows<Field>& tabla, Field campo, const std::string& codigo) {
  return !codigo.empty() && tabla.Locate(campo, codigo);
}

// Names in the report as left out the row whose `campoSoluc` holds a code
// that `tabla` lacks.
void OmitNotFound(std::string_view tabla, std::string_view campoSoluc, const std::string& codigo,
                  const ReportedRow& fila);

// Looks up by its key field `campo` the code that the row holds in
// `campoSoluc`; when `campo`'s table lacks it, the row is named in the report
// as left out.
template <DeclaredField Field>
bool FindOrOmit(DeclaredRows<Field>& tabla, Field campo, std::string_view campoSoluc,
                const std::string& codigo, const ReportedRow& fila) {
  if (FindCode(tabla, campo, codigo)) return true;
  OmitNotFound(LayoutOf(campo).name, campoSoluc, codigo, fila);
  return false;
}

// The reason of a failed lookup of a field of SOLUC: "el grupo no está en
// Grupos (GRUPOST)", or "no tiene grupo" for an empty code.
std::string NotFoundText(std::string_view campoSoluc, const std::string& codigo,
                         std::string_view tabla, bool ocupaciones);

}  // namespace velmora
