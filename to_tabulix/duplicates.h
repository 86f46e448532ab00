#pragma once
// Keys the document gives twice. The run goes on (each lookup takes the
// first row in table order, as Tabulix does), but the report names every
// repeat, so that the user can mend the document in ITACA.
#include <string>
#include "itaca/centro.h"

#include "run/report.h"

namespace velmora {

// Teachers with one `documento`; groups, subjects, duties and rooms with one
// `codigo`; templates with one `codigo` (with which of them the run takes
// its description and shift); Monday sessions of the chosen template with
// one `sesion_orden`, which would give two slots with one number.
void WarnDuplicates(const Centro& centro, const std::string& elegida, Report& report);

}  // namespace velmora
