#pragma once
// What CargarHorariosOcupaciones reads of the document: every duty session,
// a single one too, gives all three before its template is looked at.
#include <tuple>

#include "to_tabulix/document_reads.h"

namespace velmora {

inline constexpr std::tuple kLecturasCargarHorariosOcupaciones{
    Collection(&Centro::horarios_ocupaciones, Read(&HorarioOcupacion::ocupacion),
               Read(&HorarioOcupacion::docente), Read(&HorarioOcupacion::plantilla))
        .When(EveryElement<HorarioOcupacion>)};

}  // namespace velmora
