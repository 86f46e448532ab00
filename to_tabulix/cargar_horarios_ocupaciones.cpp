// CargarHorariosOcupaciones: one duty row of ASIGT for each teacher and duty,
// its hours the number of duty sessions; then the session pattern of every
// row, class rows included, from its hours. What it reads of the document
// is declared in cargar_horarios_ocupaciones_reads.h.
#include <string>
#include <unordered_map>

#include "formats/text/text.h"
#include "tabulix/tables.h"
#include "to_tabulix/abbreviation_lookup.h"
#include "to_tabulix/session_pattern.h"
#include "to_tabulix/sessions_per_row.h"
#include "to_tabulix/steps.h"

namespace velmora {
namespace {

// Hours as a person writes them: 130, or 130.5.
std::string HoursText(double horas) {
  if (horas == static_cast<double>(static_cast<long long>(horas)))
    return std::to_string(static_cast<long long>(horas));
  std::string texto = std::to_string(horas);
  while (texto.back() == '0') texto.pop_back();
  return texto;
}

}  // namespace

void CargarHorariosOcupaciones(RunContext& ctx) {
  const Centro& c = ctx.centro;
  const std::vector<HorarioOcupacion>& sesiones = ctx.centro.horarios_ocupaciones;
  const std::size_t n = sesiones.size();
  if (n == 0) return;

  asignomt::Table nomAsg(ctx.tablas, OpenMode::Exclusive);
  asigt::Table asig(ctx.tablas, OpenMode::Exclusive);
  proft::Table prof(ctx.tablas, OpenMode::Exclusive);

  AbbreviationLookup ocupaciones(nomAsg, asignomt::ABREV_ITACA, asignomt::COD, false, &ctx.largos);
  // An empty documento names no teacher, not the first one without a DNI.
  AbbreviationLookup profesores(prof, proft::DNI, proft::ABREV, true, &ctx.largos);
  // Sessions added to rows that were there before, by record number. They
  // are added to the rows' hours in the pattern pass, which rewrites every
  // row anyway, rather than one edit per session.
  SessionsPerRow sumadas;
  // The rows of duty codes that ASIGNOMT does not hold, by teacher and code.
  std::unordered_map<std::string, long> filasSinLista;

  // A single duty session counts as well.
  for (std::size_t i = 0; i < n; ++i) {
    const HorarioOcupacion& e = sesiones[i];
    const std::string_view ocupacion = c.Trimmed(e, &HorarioOcupacion::ocupacion);
    const std::string_view docente = c.Trimmed(e, &HorarioOcupacion::docente);
    const std::string_view plantilla = c.Trimmed(e, &HorarioOcupacion::plantilla);

    const std::string& cod = ocupaciones.Of(ocupacion);
    const std::string& profesor = profesores.Of(docente);

    if (ctx.soloPlantillaSeleccionada && plantilla != ctx.plantilla) continue;

    if (cod.empty()) {
      // Counted, in a row without its duty or teacher: to be looked at.
      ctx.report.Change(SessionItem(ctx.nombres.Parts(e),
                                    "la ocupación no está en " + TableLabel("ASIGNOMT") +
                                        ": se ha contado en una fila de la carga sin asignatura "
                                        "(CASIG vacío)",
                                    Reference<HorarioOcupacion>(i)));
    }
    if (profesor.empty()) {
      ctx.report.Change(
          SessionItem(ctx.nombres.Parts(e),
                      (docente.empty() ? std::string("la sesión no tiene docente")
                                       : "el docente no está en " + TableLabel("PROFT")) +
                          ": se ha contado en una fila de la carga sin profesor (CPROF "
                          "vacío)",
                      Reference<HorarioOcupacion>(i)));
    }

    // Duty codes are compared whole. A code the run wrote to ASIGNOMT finds
    // its rows by the Tabulix code it was given, which no other code has; a
    // code that ASIGNOMT does not hold has no row but those of its own
    // sessions, which this step appends and remembers.
    const std::string* casig = ctx.largos.RowKey(asignomt::ABREV_ITACA, ocupacion);
    long fila = 0;
    std::string sinLista;
    if (casig) {
      if (asig.Locate({asigt::CPROF, asigt::CASIG, asigt::ASIG_ITACA},
                      {profesor, *casig, ocupacion}))
        fila = asig.RecNo();
    } else if (ctx.largos.IsExact(asignomt::ABREV_ITACA)) {
      sinLista.append(profesor).append(1, '\0').append(ocupacion);
      if (const auto it = filasSinLista.find(sinLista); it != filasSinLista.end())
        fila = it->second;
    } else if (asig.Locate({asigt::CPROF, asigt::ASIG_ITACA}, {profesor, ocupacion})) {
      fila = asig.RecNo();
    }
    if (fila != 0) {
      ++sumadas.Of(fila);
    } else {
      asig.Append();
      asig.SetString(asigt::CASIG, cod);
      asig.SetString(asigt::CPROF, profesor);
      asig.SetFloat(asigt::HORAS, 1);
      asig.SetString(asigt::SESIONES, "1");
      asig.SetString(asigt::CTAREA, cod);
      asig.SetString(asigt::ASIG_ITACA, ocupacion);
      asig.Post();
      if (!sinLista.empty()) filasSinLista.emplace(sinLista, asig.RecNo());
    }
  }

  for (asig.First(); !asig.Eof(); asig.Next()) {
    double horas = asig.AsFloat(asigt::HORAS);
    if (const int mas = sumadas.Of(asig.RecNo()); mas > 0) {
      horas += mas;
      asig.SetFloat(asigt::HORAS, horas);
    }
    const std::string patron = SessionPattern(horas);
    if (asig.View(asigt::SESIONES) != patron) asig.SetString(asigt::SESIONES, patron);
    // Fourteen sessions of one digit hold 126 hours at most.
    if (horas > 126) {
      const std::string grupo = asig.AsString(asigt::CGRUP);
      const std::string codigo = asig.AsString(asigt::ASIG_ITACA);
      std::string que =
          grupo.empty() ? Capitalized(ctx.nombres.DutyPart(codigo))
                        : "Grupo " + Cp1252ToUtf8(grupo) + ", " + ctx.nombres.SubjectPart(codigo);
      if (const std::string p = asig.AsString(asigt::CPROF); !p.empty()) {
        que += ", profesor " + Cp1252ToUtf8(p);
      }
      ctx.report.Change(ReportLine(que,
                                   HoursText(horas) +
                                       " horas a la semana, pero el reparto en sesiones "
                                       "(SESIONES) no puede dar más de 126: revise esta carga "
                                       "en Tabulix",
                                   "[ASIGT fila " + std::to_string(asig.RecNo()) + "]"));
    }
  }
  ctx.report.SetRows("ASIGT", asig.RecordCount());

  nomAsg.Close();
  asig.Close();
  prof.Close();
}

}  // namespace velmora
