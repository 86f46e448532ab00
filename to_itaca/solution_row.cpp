/*
 * Per-row helpers for both passes over SOLUC. PassRow sorts the current row into placed, unplaced
 * or left out. FindSlot and SlotOfRow map its HORA to a DIASHORAST slot through the slot number's
 * text. RepeatedRows and CheckTemplateSession name doubtful rows that are still written, and
 * NewSession starts their XML element. ReportedRow::Item turns the row into one report entry.
 */
#include "to_itaca/solution_row.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "formats/text/text.h"
#include "run/day_names.h"
#include "run/report_names.h"
#include "tabulix/tables.h"

namespace velmora {

std::string DayLetter(long long dia) {
  // Indexed by dia - 1 only after the range test below, so 1 gives "L" and 7 gives "D".
  static const char* const kLetras[] = {"L", "M", "X", "J", "V", "S", "D"};
  if (dia < 1 || dia > 7) return "";
  return kLetras[dia - 1];
}

std::string HourText(double hora) {
  // The 1e15 bound keeps the cast to long long in range and exact. Any other value, including NaN,
  // infinities and fractions, goes to to_chars in its shortest form.
  if (std::isfinite(hora) && hora == std::trunc(hora) && std::fabs(hora) < 1e15) {
    return std::to_string(static_cast<long long>(hora));
  }
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, hora);
  // A buffer too small gives the empty text.
  return ec == std::errc() ? std::string(text, end) : std::string();
}

std::optional<SlotRow> FindSlot(diashorast::Rows& tramos, double hora) {
  // Locate moves the current row of tramos, and the fields are read from that row. SESION_ORDEN is
  // rewritten as decimal text of an integer, which CheckTemplateSession relies on when it parses
  // it back.
  if (!tramos.Locate(diashorast::HORA, HourText(hora))) return std::nullopt;
  return SlotRow{std::to_string(tramos.AsInteger(diashorast::SESION_ORDEN)),
                 tramos.AsString(diashorast::HORADESDE), tramos.AsString(diashorast::HORAHASTA)};
}

namespace {

// What a field of SOLUC names: "grupo", "asignatura"...
std::string_view WhatItIs(std::string_view campoSoluc, bool ocupaciones) {
  // A field other than these four is named by its own field name.
  if (campoSoluc == "CODGRUPO") return "grupo";
  if (campoSoluc == "ASIG") return ocupaciones ? "ocupación" : "asignatura";
  if (campoSoluc == "PROF") return "profesor";
  if (campoSoluc == "AULA") return "aula";
  return campoSoluc;
}

}  // namespace

ReportItem ReportedRow::Item(std::string_view que) const {
  const long long dia = soluc.AsInteger(soluc::DIA);
  const double hora = soluc.AsFloat(soluc::HORA);
  // A row with a day but HORA 0 counts as unplaced here. PassRow then names it by its codes alone,
  // with the half-placed reason.
  const bool colocada = dia != 0 && hora != 0;
  const std::optional<SlotRow> tramo = colocada ? FindSlot(tramos, hora) : std::nullopt;
  ReportItem celdas;
  std::string item;
  if (!colocada) {
    // Nowhere: the row is named by its codes alone.
  } else if (dia >= 1 && dia <= 7) {
    item = DayAndSession(static_cast<int>(dia), tramo ? tramo->sesionOrden : "");
    celdas.day = DayAndSession(static_cast<int>(dia), "");
    celdas.dayNumber = static_cast<int>(dia);
  } else {
    item = "Día " + std::to_string(dia);
    celdas.day = item;
    if (tramo) item += ", " + DayAndSession(0, tramo->sesionOrden);
  }
  if (colocada) {
    if (tramo) {
      celdas.session = DayAndSession(0, tramo->sesionOrden);
    } else {
      // With no slot, the hour is shown as Tabulix's number: HORA 2.5 gives "hora 2.5 de Tabulix".
      item += ", hora " + HourText(hora) + " de Tabulix";
      celdas.session = "hora " + HourText(hora) + " de Tabulix";
    }
  }
  // A code of the row, when it has one, and its cell.
  const auto parte = [&](soluc::Field campo, std::string* celda) {
    // Returns the raw CP1252 code so `nombre` can look it up; only the report text and cell get
    // UTF-8.
    std::string codigo = soluc.AsString(campo);
    if (!codigo.empty()) {
      if (!item.empty()) item += ", ";
      item += std::string(WhatItIs(NameOf(campo), ocupaciones)) + " " + Cp1252ToUtf8(codigo);
      *celda = Cp1252ToUtf8(codigo);
    }
    return codigo;
  };
  // The name a table gives the code, when it has it (the way back needs no
  // NOMBRE of its tables, and does not ask for one).
  const auto nombre = [&](auto& tabla, auto clave, auto campoNombre, const std::string& codigo,
                          std::string* celda) {
    // A table without a NOMBRE field is skipped. FindCode moves the current row of ASIGNOMT or
    // PROFT.
    if (!codigo.empty() && tabla.Has(campoNombre) && FindCode(tabla, clave, codigo)) {
      if (const std::string n = tabla.AsString(campoNombre); !n.empty()) {
        item += " (" + Cp1252ToUtf8(n) + ")";
        *celda += " (" + Cp1252ToUtf8(n) + ")";
      }
    }
  };
  if (!ocupaciones) parte(soluc::CODGRUPO, &celdas.group);
  // `parte` runs as an argument, before `nombre`, so the code and its cell are set before the name
  // is appended. The subject cell ends as "ocupación X (name)" in the duties pass.
  nombre(nombres, asignomt::COD, asignomt::NOMBRE, parte(soluc::ASIG, &celdas.subject),
         &celdas.subject);
  if (ocupaciones && !celdas.subject.empty()) celdas.subject = "ocupación " + celdas.subject;
  nombre(profesores, proft::ABREV, proft::NOMBRE, parte(soluc::PROF, &celdas.teacher),
         &celdas.teacher);
  // The duties pass names no group and no room.
  if (!ocupaciones) parte(soluc::AULA, &celdas.room);
  celdas.reference = "[SOLUC fila " + std::to_string(soluc.RecNo()) + "]";
  celdas.line = ReportLine(Capitalized(item), que, celdas.reference);
  // "<reason>: <what the run did>"
  const auto dosPuntos = que.rfind(": ");
  if (dosPuntos != std::string_view::npos)
    celdas.why = Capitalized(std::string(que.substr(0, dosPuntos)));
  celdas.what = Capitalized(
      std::string(dosPuntos == std::string_view::npos ? que : que.substr(dosPuntos + 2)));
  return celdas;
}

void ReportedRow::Unplaced() const {
  report.Unplaced(
      Item("Tabulix no la ha colocado en ningún día ni hora: " + std::string(kNotCarried)));
}

void OmitNotFound(std::string_view tabla, std::string_view campoSoluc, const std::string& codigo,
                  const ReportedRow& fila) {
  fila.Omit(NotFoundText(campoSoluc, codigo, tabla, fila.ocupaciones) + ": " +
            std::string(kNotCarried));
}

std::string NotFoundText(std::string_view campoSoluc, const std::string& codigo,
                         std::string_view tabla, bool ocupaciones) {
  const std::string que(WhatItIs(campoSoluc, ocupaciones));
  // The empty code is explained by the field itself. Otherwise the article follows the noun's
  // gender: "la asignatura", "el grupo".
  if (codigo.empty()) return "no tiene " + que + " (" + std::string(campoSoluc) + " vacío)";
  return (que == "asignatura" || que == "ocupación" ? "la " : "el ") + que + " no está en " +
         TableLabel(tabla);
}

std::optional<PlacedRow> PassRow(const ReportedRow& fila) {
  soluc::Rows& soluc = fila.soluc;
  const bool ocupaciones = fila.ocupaciones;
  // A row of the other pass returns nothing and reports nothing, so each row is reported by one
  // pass only.
  if ((soluc.View(soluc::ASIG) == soluc.View(soluc::TAREA)) != ocupaciones) return std::nullopt;
  const long long dia = soluc.AsInteger(soluc::DIA);
  const double hora = soluc.AsFloat(soluc::HORA);
  // A day without a slot is no unplaced session but a row Tabulix left half
  // placed: it is named, as no session of ITACA can hold it.
  if (dia != 0 && hora == 0) {
    fila.Omit("Tabulix le ha dado día pero no hora: " + std::string(kNotCarried));
    return std::nullopt;
  }
  // The half-placed case is tested first, so this catches day 0, whatever the hour.
  if (dia == 0 || hora == 0) {
    fila.Unplaced();
    return std::nullopt;
  }
  // ITACA has no day letter for it: an element without a day would be lost
  // there, or refused.
  if (dia < 1 || dia > 7) {
    fila.Omit("Tabulix la ha puesto en un día que no existe (van del 1 al 7): " +
              std::string(kNotCarried));
    return std::nullopt;
  }
  // Here dia is 1 to 7 and hora is nonzero. An hour with a fraction still passes and is left out
  // later by SlotOfRow.
  return PlacedRow{soluc.AsString(soluc::ASIG), dia, hora, soluc.RecNo()};
}

void RepeatedRows::Check(const ReportedRow& fila) {
  soluc::Rows& soluc = fila.soluc;
  // Fields are joined with NUL separators so "AB"+"C" and "A"+"BC" differ. The hour goes through
  // HourText, so 3 and 3.0 give one key.
  std::string clave;
  for (soluc::Field campo :
       {soluc::ASIG, soluc::TAREA, soluc::CODGRUPO, soluc::PROF, soluc::AULA}) {
    clave += soluc.View(campo);
    clave += '\0';
  }
  clave +=
      std::to_string(soluc.AsInteger(soluc::DIA)) + '\0' + HourText(soluc.AsFloat(soluc::HORA));
  // try_emplace keeps the first record number, so every later repeat names the first row, not the
  // previous one.
  const auto [primera, nueva] = primeras_.try_emplace(std::move(clave), soluc.RecNo());
  if (nueva) return;
  fila.Flag("repite la fila " + std::to_string(primera->second) +
            " de SOLUC: la misma sesión se ha pasado a ITACA dos veces");
}

std::optional<SlotRow> SlotOfRow(const ReportedRow& fila, double hora) {
  auto tramo = FindSlot(fila.tramos, hora);
  if (!tramo) {
    fila.Omit("esa hora no está en " + TableLabel("DIASHORAST") + ": " + std::string(kNotCarried));
  }
  return tramo;
}

TemplateSessions ReadTemplateSessions(const Centro& fuente, const std::string& plantilla) {
  TemplateSessions sesiones;
  for (const SesionHorario& s : fuente.sesiones_horario) {
    // Elements lacking any of the three attributes are skipped, and the template is matched after
    // trimming.
    if (!s.plantilla.Has() || !s.dia_semana.Has() || !s.sesion_orden.Has()) continue;
    if (s.plantilla.Trimmed() != plantilla) continue;
    long long dia = 0;
    // An unknown day letter leaves dia at 0, and the session is dropped below.
    for (long long d = 1; d <= 7; ++d) {
      if (DayLetter(d) == s.dia_semana.Trimmed()) dia = d;
    }
    const std::string_view orden = s.sesion_orden.Trimmed();
    long long numero = 0;
    // The whole order text must be digits: "3" reads, but "3a" or "" does not.
    const auto [end, ec] = std::from_chars(orden.data(), orden.data() + orden.size(), numero);
    if (dia != 0 && ec == std::errc() && end == orden.data() + orden.size()) {
      sesiones.emplace(dia, numero);
    }
  }
  return sesiones;
}

void CheckTemplateSession(const TemplateSessions& sesiones, long long dia, const SlotRow& tramo,
                          const ReportedRow& fila) {
  if (sesiones.empty()) return;
  // sesionOrden was written by FindSlot from an integer, so stoll parses it.
  if (sesiones.contains({dia, std::stoll(tramo.sesionOrden)})) return;
  fila.Flag("la plantilla horaria no tiene esa sesión ese día: se ha pasado a ITACA igualmente");
}

XmlOut NewSession(XmlOut& coleccion, std::string_view elemento, const std::string& plantilla,
                  long long dia, const SlotRow& tramo) {
  // AppendChild places the element last in the collection, and the attributes follow the order of
  // these calls.
  XmlOut e = coleccion.AppendChild(elemento);
  e.SetAttribute("plantilla", plantilla);
  e.SetAttribute("dia_semana", DayLetter(dia));
  e.SetAttribute("sesion_orden", tramo.sesionOrden);
  e.SetAttribute("hora_desde", tramo.desde);
  e.SetAttribute("hora_hasta", tramo.hasta);
  return e;
}

}  // namespace velmora
