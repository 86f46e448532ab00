#pragma once
// What CrearAulas reads of the document: the rooms, when there are two or
// more; the code too, even an empty one.
#include <tuple>

#include "to_tabulix/document_reads.h"

namespace velmora {

inline constexpr std::tuple kLecturasCrearAulas{
    Collection(&Centro::aulas, Read(&Aula::nombre), Read(&Aula::codigo))};

}  // namespace velmora
