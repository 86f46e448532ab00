#include "to_itaca/unknown_references.h"

#include <string_view>
#include <unordered_set>

#include "formats/text/text.h"
#include "run/report_names.h"

namespace velmora {

void WarnUnknownReferences(const Centro& fuente, const std::string& plantilla, Report& report) {
  // Collections of fewer than two elements are not converted, and list no one.
  // The way back does not need these attributes: one that is missing is no
  // reference.
  const auto valor = [](const ItacaValue& v) { return v.Has() ? v.Trimmed() : std::string_view(); };
  std::unordered_set<std::string_view> docentes, aulas;
  for (const Docente& d : Converted(fuente.docentes)) docentes.insert(valor(d.documento));
  for (const Aula& a : Converted(fuente.aulas)) aulas.insert(valor(a.codigo));

  const DocumentNames nombres(fuente);
  const auto& sesiones = fuente.horarios_grupo;
  for (std::size_t i = 0; Counts(sesiones) && i < sesiones.size(); ++i) {
    const HorarioGrupo& s = sesiones[i];
    if (!s.plantilla.Has() || valor(s.plantilla) != plantilla) continue;
    // An empty reference names no one: ITACA knows sessions without them.
    const std::string_view docente = valor(s.docente);
    if (!docente.empty() && !docentes.count(docente)) {
      // Written without it: to be looked at.
      report.Change(SessionItem(nombres.Parts(s),
                                "el docente no está entre los docentes del documento: vuelve a "
                                "ITACA sin docente",
                                Reference<HorarioGrupo>(i)));
    }
    const std::string_view aula = valor(s.aula);
    if (!aula.empty() && !aulas.count(aula)) {
      SessionParts partes = nombres.Parts(s);
      partes.room = "aula " + Cp1252ToUtf8(aula);
      report.Change(SessionItem(partes,
                                "el aula no está entre las aulas del documento: vuelve a ITACA sin "
                                "aula",
                                Reference<HorarioGrupo>(i)));
    }
  }
}

}  // namespace velmora
