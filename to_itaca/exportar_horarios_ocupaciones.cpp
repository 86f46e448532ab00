#include "to_itaca/exportar_horarios.h"
#include "to_itaca/solution_row.h"

namespace velmora {

long ExportarHorariosOcupaciones(PasadasSolucion& p) {
  XmlOut coleccion = p.centro.AppendChild("horarios_ocupaciones");
  const CodigosFuente& codigos = p.codigos;
  long escritas = 0;
  // The tables' declared fields, found once for the pass.
  soluc::Rows soluc(p.soluc);
  asignomt::Rows nombres(p.nombres);
  proft::Rows profesores(p.profesores);
  diashorast::Rows tramos(p.tramos);
  const FilaEnInforme enInforme{soluc, tramos, nombres, profesores, true, p.report};
  for (soluc.First(); !soluc.Eof(); soluc.Next()) {
    const auto fila = FilaDeLaPasada(enInforme);
    if (!fila) continue;
    [[maybe_unused]] const auto& [asig, dia, hora, recno] = *fila;

    if (!BuscarOOmitir(nombres, asignomt::COD, "ASIG", asig, enInforme)) {
      continue;
    }
    const std::string ocupacion = codigos.Completo(nombres, asignomt::COD, asignomt::ABREV_ITACA,
                                                   codigos.ocupaciones, p.report);

    // A duty belongs to its teacher: without one it is left out.
    const std::string prof = soluc.AsString(soluc::PROF);
    if (!BuscarOOmitir(profesores, proft::ABREV, "PROF", prof, enInforme)) {
      continue;
    }
    const std::string docente =
        codigos.Completo(profesores, proft::ABREV, proft::DNI, codigos.docentes, p.report);
    const std::string ensenanza =
        codigos.Completo(profesores, proft::ABREV, proft::ENSENANZA, codigos.ensenanzas, p.report);

    const auto tramo = TramoDeFila(enInforme, hora);
    if (!tramo) continue;
    if (p.sesionesPlantilla) {
      ComprobarSesionPlantilla(*p.sesionesPlantilla, dia, *tramo, enInforme);
    }

    XmlOut e = NuevaSesion(coleccion, "horario_ocupacion", p.plantilla, dia, *tramo);
    e.SetAttribute("docente", docente);
    e.SetAttribute("ensenanza", ensenanza);
    e.SetAttribute("ocupacion", ocupacion);
    ++escritas;
  }
  p.report.SetRows("horarios_ocupaciones", escritas);
  return escritas;
}

}  // namespace velmora
