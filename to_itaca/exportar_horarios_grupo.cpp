#include "to_itaca/exportar_horarios.h"
#include "to_itaca/fila_solucion.h"

namespace velmora {

namespace {
constexpr std::string_view kPasada = kPasadaGrupo;
}  // namespace

long ExportarHorariosGrupo(PasadasSolucion& p) {
  XmlOut coleccion = p.centro.AppendChild("horarios_grupo");
  const CodigosFuente& codigos = p.codigos;
  const int tamGrupo = TamanoCampo(p.grupos, "CLAVE");
  const int tamCurso = TamanoCampo(p.grupos, "CLAVECURSO");
  const int tamEnsenanza = TamanoCampo(p.grupos, "ENSENANZA");
  const int tamContenido = TamanoCampo(p.nombres, "ABREV_ITACA");
  const int tamDocente = TamanoCampo(p.profesores, "DNI");
  const int tamAula = TamanoCampo(p.aulas, "ABREV_ITACA");
  long escritas = 0;
  Table& soluc = p.soluc;
  for (soluc.First(); !soluc.Eof(); soluc.Next()) {
    const auto fila = FilaDeLaPasada(soluc, false, p.report);
    if (!fila) continue;
    const auto& [asig, dia, hora, recno] = *fila;

    const std::string codgrupo = soluc.AsString("CODGRUPO");
    if (!BuscarCodigo(p.grupos, "ABREV", codgrupo)) {
      p.report.Omit(FilaOmitida(recno, kPasada, NoEncontrado("CODGRUPO", codgrupo, "GRUPOST")));
      continue;
    }
    const std::string grupo = codigos.grupos.Completar(p.grupos.AsString("CLAVE"), tamGrupo);
    const std::string curso = codigos.cursos.Completar(p.grupos.AsString("CLAVECURSO"), tamCurso);
    const std::string ensenanza =
        codigos.ensenanzas.Completar(p.grupos.AsString("ENSENANZA"), tamEnsenanza);

    if (!BuscarCodigo(p.nombres, "COD", asig)) {
      p.report.Omit(FilaOmitida(recno, kPasada, NoEncontrado("ASIG", asig, "ASIGNOMT")));
      continue;
    }
    const std::string contenido =
        codigos.contenidos.Completar(p.nombres.AsString("ABREV_ITACA"), tamContenido);

    // A session without a known teacher or room is still written, with the
    // attribute empty.
    std::string docente;
    const std::string prof = soluc.AsString("PROF");
    const bool conDocente = BuscarCodigo(p.profesores, "ABREV", prof);
    if (conDocente) {
      docente = codigos.docentes.Completar(p.profesores.AsString("DNI"), tamDocente);
    }
    std::string aula;
    const std::string codAula = soluc.AsString("AULA");
    const bool conAula = BuscarCodigo(p.aulas, "ABREV", codAula);
    if (conAula) {
      aula = codigos.aulas.Completar(p.aulas.AsString("ABREV_ITACA"), tamAula);
    }

    const auto tramo = TramoDeFila(p.tramos, hora, recno, kPasada, p.report);
    if (!tramo) continue;
    // A code that is not found is named; an empty one is a session without
    // teacher or room, which ITACA knows too.
    if (!conDocente && !prof.empty()) {
      p.report.Change(FilaOmitida(
          recno, kPasada, NoEncontrado("PROF", prof, "PROFT") + "; se escribe sin docente"));
    }
    if (!conAula && !codAula.empty()) {
      p.report.Change(FilaOmitida(
          recno, kPasada, NoEncontrado("AULA", codAula, "AULAT") + "; se escribe sin aula"));
    }
    if (p.sesionesPlantilla) {
      ComprobarSesionPlantilla(*p.sesionesPlantilla, dia, *tramo, recno, kPasada, p.report);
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
