#pragma once
// Group sessions of the source that name a teacher or a room the document
// does not list. The way there counted them without one, so Tabulix placed
// them without one, and they come back to ITACA without one: the report
// names each such reference.
#include <string>

#include "itaca/centro.h"
#include "run/report.h"

namespace velmora {

void WarnUnknownReferences(const Centro& fuente, const std::string& plantilla, Report& report);

}  // namespace velmora
