/*
 * Writes the duty pass over SOLUC. Each row PassRow lets through must name a subject found in
 * ASIGNOMT and a teacher found in PROFT, or it is left out. The duty code, the teacher and the
 * teaching come back whole through WholeCode. The teaching is read from the teacher's PROFT row,
 * since a duty has no group. Each row is then checked as a group session is and written as one
 * horario_ocupacion.
 */
#include "to_itaca/exportar_horarios.h"
#include "to_itaca/solution_row.h"

namespace velmora {

long ExportarHorariosOcupaciones(SolutionPasses& p) {
  XmlOut coleccion = p.centro.AppendChild("horarios_ocupaciones");
  const SourceCodes& codigos = p.codigos;
  long escritas = 0;
  // The tables' declared fields, found once for the pass.
  soluc::Rows soluc(p.soluc);
  asignomt::Rows nombres(p.nombres);
  proft::Rows profesores(p.profesores);
  diashorast::Rows tramos(p.tramos);
  // The true marks this pass as the one for duties, the rows whose ASIG equals their TAREA.
  const ReportedRow enInforme{soluc, tramos, nombres, profesores, true, p.report};
  RepeatedRows repetidas;
  for (soluc.First(); !soluc.Eof(); soluc.Next()) {
    const auto fila = PassRow(enInforme);
    if (!fila) continue;
    [[maybe_unused]] const auto& [asig, dia, hora, recno] = *fila;

    if (!FindOrOmit(nombres, asignomt::COD, "ASIG", asig, enInforme)) {
      continue;
    }
    const std::string ocupacion = codigos.WholeCode(nombres, asignomt::COD, asignomt::ABREV_ITACA,
                                                    codigos.ocupaciones, p.report);

    // A duty belongs to its teacher: without one it is left out.
    const std::string prof = soluc.AsString(soluc::PROF);
    // Unlike the group pass, a PROF not found in PROFT drops the row instead of writing it without
    // a teacher.
    if (!FindOrOmit(profesores, proft::ABREV, "PROF", prof, enInforme)) {
      continue;
    }
    const std::string docente =
        codigos.WholeCode(profesores, proft::ABREV, proft::DNI, codigos.docentes, p.report);
    const std::string ensenanza =
        codigos.WholeCode(profesores, proft::ABREV, proft::ENSENANZA, codigos.ensenanzas, p.report);

    const auto tramo = SlotOfRow(enInforme, hora);
    if (!tramo) continue;
    // Only the duty and the teacher are compared with the source's lists; the teaching is written
    // without that check.
    if (const std::string faltan = CodesNotInSource({{"ocupación", ocupacion, codigos.ocupaciones},
                                                     {"docente", docente, codigos.docentes}});
        !faltan.empty()) {
      enInforme.Flag(kNotInSource + faltan + kCarriedAsItIs);
    }
    repetidas.Check(enInforme);
    if (p.sesionesPlantilla) {
      CheckTemplateSession(*p.sesionesPlantilla, dia, *tramo, enInforme);
    }

    XmlOut e = NewSession(coleccion, "horario_ocupacion", p.plantilla, dia, *tramo);
    codigos.SetCode(e, "docente", docente);
    codigos.SetCode(e, "ensenanza", ensenanza);
    codigos.SetCode(e, "ocupacion", ocupacion);
    ++escritas;
  }
  // The count goes into the report under the collection's name, so each pass reports its own
  // total.
  p.report.SetRows("horarios_ocupaciones", escritas);
  return escritas;
}

}  // namespace velmora
