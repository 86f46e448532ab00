#pragma once
// What CargarHorariosGrupo reads of the document: the group sessions, when
// there are two or more and not every template's sessions are taken. Every
// session gives its template; those of the chosen template give the rest.
#include <string_view>
#include <tuple>
#include <vector>

#include "to_tabulix/document_reads.h"

namespace velmora {

// Whether the step takes a session: one of the chosen template.
inline bool DeLaPlantilla(std::string_view plantillaSesion, std::string_view elegida) {
  return plantillaSesion == elegida;
}

inline bool LeeHorariosGrupo(const std::vector<HorarioGrupo>& sesiones,
                             const ReadChoices& choices) {
  return Counts(sesiones) && !choices.todasLasPlantillas;
}

// A session without its template is named as missing, and nothing more.
inline bool SesionDeLaPlantilla(const HorarioGrupo& s, const ReadChoices& choices) {
  return s.plantilla.Has() && DeLaPlantilla(s.plantilla.Trimmed(), choices.plantilla);
}

inline constexpr std::tuple kLecturasCargarHorariosGrupo{
    Collection(&Centro::horarios_grupo, Read(&HorarioGrupo::plantilla),
               Read(&HorarioGrupo::grupo, SesionDeLaPlantilla),
               Read(&HorarioGrupo::curso, SesionDeLaPlantilla),
               Read(&HorarioGrupo::contenido, SesionDeLaPlantilla),
               Read(&HorarioGrupo::docente, SesionDeLaPlantilla),
               Read(&HorarioGrupo::aula, SesionDeLaPlantilla))
        .When(LeeHorariosGrupo)};

}  // namespace velmora
