/*
 * Writes the group-session pass over SOLUC. Each row that PassRow lets through must find its
 * CODGRUPO in GRUPOST and its ASIG in ASIGNOMT, or it is left out. A teacher or room missing from
 * PROFT or AULAT only leaves that attribute empty. Codes come back whole through SourceCodes. They
 * are checked against the source, for repeats and against the template's sessions, and then
 * written as one horario_grupo under horarios_grupo. The count is put in the report and returned.
 */
#include "to_itaca/exportar_horarios.h"
#include "to_itaca/solution_row.h"

namespace velmora {

long ExportarHorariosGrupo(SolutionPasses& p) {
  XmlOut coleccion = p.centro.AppendChild("horarios_grupo");
  const SourceCodes& codigos = p.codigos;
  // Every code taken from a table goes through WholeCode with the pass's report, so a field
  // holding a cut code is written with the source's whole code of that kind.
  auto completo = [&](const auto& t, auto clave, auto campo, const SourceCodeList& tipo) {
    return codigos.WholeCode(t, clave, campo, tipo, p.report);
  };
  long escritas = 0;
  // The tables' declared fields, found once for the pass.
  soluc::Rows soluc(p.soluc);
  grupost::Rows grupos(p.grupos);
  asignomt::Rows nombres(p.nombres);
  proft::Rows profesores(p.profesores);
  aulat::Rows aulas(p.aulas);
  diashorast::Rows tramos(p.tramos);
  // The false marks this pass as the one for teaching sessions; the duty pass gives true.
  const ReportedRow enInforme{soluc, tramos, nombres, profesores, false, p.report};
  RepeatedRows repetidas;
  for (soluc.First(); !soluc.Eof(); soluc.Next()) {
    const auto fila = PassRow(enInforme);
    if (!fila) continue;
    [[maybe_unused]] const auto& [asig, dia, hora, recno] = *fila;

    const std::string codgrupo = soluc.AsString(soluc::CODGRUPO);
    if (!FindOrOmit(grupos, grupost::ABREV, "CODGRUPO", codgrupo, enInforme)) {
      continue;
    }
    const std::string grupo = completo(grupos, grupost::ABREV, grupost::CLAVE, codigos.grupos);
    const std::string curso = completo(grupos, grupost::ABREV, grupost::CLAVECURSO, codigos.cursos);
    const std::string ensenanza =
        completo(grupos, grupost::ABREV, grupost::ENSENANZA, codigos.ensenanzas);

    if (!FindOrOmit(nombres, asignomt::COD, "ASIG", asig, enInforme)) {
      continue;
    }
    const std::string contenido =
        completo(nombres, asignomt::COD, asignomt::ABREV_ITACA, codigos.contenidos);

    // A session without a known teacher or room is still written, with the
    // attribute empty.
    std::string docente;
    const std::string prof = soluc.AsString(soluc::PROF);
    const bool conDocente = FindCode(profesores, proft::ABREV, prof);
    if (conDocente) {
      docente = completo(profesores, proft::ABREV, proft::DNI, codigos.docentes);
    }
    std::string aula;
    const std::string codAula = soluc.AsString(soluc::AULA);
    const bool conAula = FindCode(aulas, aulat::ABREV, codAula);
    if (conAula) {
      aula = completo(aulas, aulat::ABREV, aulat::ABREV_ITACA, codigos.aulas);
    }

    // The slot is resolved only after every lookup has passed, and a row whose slot cannot be
    // resolved is dropped before anything is flagged or written for it.
    const auto tramo = SlotOfRow(enInforme, hora);
    if (!tramo) continue;
    // A code that is not found is named; an empty one is a session without
    // teacher or room, which ITACA knows too.
    if (!conDocente && !prof.empty()) {
      enInforme.Flag(NotFoundText("PROF", prof, "PROFT", false) +
                     ": se ha pasado a ITACA sin docente");
    }
    if (!conAula && !codAula.empty()) {
      enInforme.Flag(NotFoundText("AULA", codAula, "AULAT", false) +
                     ": se ha pasado a ITACA sin aula");
    }
    // The whole codes, empty ones included, are compared with the source's lists. Any that are
    // missing go into one report line, and the session is still written.
    if (const std::string faltan = CodesNotInSource({{"grupo", grupo, codigos.grupos},
                                                     {"asignatura", contenido, codigos.contenidos},
                                                     {"docente", docente, codigos.docentes},
                                                     {"aula", aula, codigos.aulas}});
        !faltan.empty()) {
      enInforme.Flag(kNotInSource + faltan + kCarriedAsItIs);
    }
    // Repeats and placement outside the template are checked only for rows about to be written.
    // With no template sessions given, the placement check is skipped.
    repetidas.Check(enInforme);
    if (p.sesionesPlantilla) {
      CheckTemplateSession(*p.sesionesPlantilla, dia, *tramo, enInforme);
    }

    XmlOut e = NewSession(coleccion, "horario_grupo", p.plantilla, dia, *tramo);
    codigos.SetCode(e, "grupo", grupo);
    codigos.SetCode(e, "ensenanza", ensenanza);
    codigos.SetCode(e, "curso", curso);
    codigos.SetCode(e, "contenido", contenido);
    codigos.SetCode(e, "docente", docente);
    codigos.SetCode(e, "aula", aula);
    // idioma is written on every session, always empty.
    e.SetAttribute("idioma", "");
    ++escritas;
  }
  p.report.SetRows("horarios_grupo", escritas);
  return escritas;
}

}  // namespace velmora
