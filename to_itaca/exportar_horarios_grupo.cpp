#include "to_itaca/exportar_horarios.h"
#include "to_itaca/solution_row.h"

namespace velmora {

long ExportarHorariosGrupo(PasadasSolucion& p) {
  XmlOut coleccion = p.centro.AppendChild("horarios_grupo");
  const CodigosFuente& codigos = p.codigos;
  auto completo = [&](const Table& t, std::string_view tabla, std::string_view clave,
                      std::string_view campo, const CodigosCortados& tipo) {
    return codigos.Completo(t, tabla, clave, campo, tipo, p.report);
  };
  long escritas = 0;
  Table& soluc = p.soluc;
  const FilaEnInforme enInforme{soluc, p.tramos, p.nombres, p.profesores, false, p.report};
  for (soluc.First(); !soluc.Eof(); soluc.Next()) {
    const auto fila = FilaDeLaPasada(enInforme);
    if (!fila) continue;
    [[maybe_unused]] const auto& [asig, dia, hora, recno] = *fila;

    const std::string codgrupo = soluc.AsString("CODGRUPO");
    if (!BuscarOOmitir(p.grupos, "GRUPOST", "ABREV", "CODGRUPO", codgrupo, enInforme)) {
      continue;
    }
    const std::string grupo = completo(p.grupos, "GRUPOST", "ABREV", "CLAVE", codigos.grupos);
    const std::string curso = completo(p.grupos, "GRUPOST", "ABREV", "CLAVECURSO", codigos.cursos);
    const std::string ensenanza =
        completo(p.grupos, "GRUPOST", "ABREV", "ENSENANZA", codigos.ensenanzas);

    if (!BuscarOOmitir(p.nombres, "ASIGNOMT", "COD", "ASIG", asig, enInforme)) {
      continue;
    }
    const std::string contenido =
        completo(p.nombres, "ASIGNOMT", "COD", "ABREV_ITACA", codigos.contenidos);

    // A session without a known teacher or room is still written, with the
    // attribute empty.
    std::string docente;
    const std::string prof = soluc.AsString("PROF");
    const bool conDocente = BuscarCodigo(p.profesores, "ABREV", prof);
    if (conDocente) {
      docente = completo(p.profesores, "PROFT", "ABREV", "DNI", codigos.docentes);
    }
    std::string aula;
    const std::string codAula = soluc.AsString("AULA");
    const bool conAula = BuscarCodigo(p.aulas, "ABREV", codAula);
    if (conAula) {
      aula = completo(p.aulas, "AULAT", "ABREV", "ABREV_ITACA", codigos.aulas);
    }

    const auto tramo = TramoDeFila(enInforme, hora);
    if (!tramo) continue;
    // A code that is not found is named; an empty one is a session without
    // teacher or room, which ITACA knows too.
    if (!conDocente && !prof.empty()) {
      enInforme.Revisar(NoEncontrado("PROF", prof, "PROFT", false) +
                        ": se ha pasado a ITACA sin docente");
    }
    if (!conAula && !codAula.empty()) {
      enInforme.Revisar(NoEncontrado("AULA", codAula, "AULAT", false) +
                        ": se ha pasado a ITACA sin aula");
    }
    if (p.sesionesPlantilla) {
      ComprobarSesionPlantilla(*p.sesionesPlantilla, dia, *tramo, enInforme);
    }

    XmlOut e = NuevaSesion(coleccion, "horario_grupo", p.plantilla, dia, *tramo);
    e.SetAttribute("grupo", grupo);
    e.SetAttribute("ensenanza", ensenanza);
    e.SetAttribute("curso", curso);
    e.SetAttribute("contenido", contenido);
    e.SetAttribute("docente", docente);
    e.SetAttribute("aula", aula);
    e.SetAttribute("idioma", "");
    ++escritas;
  }
  p.report.SetRows("horarios_grupo", escritas);
  return escritas;
}

}  // namespace velmora
