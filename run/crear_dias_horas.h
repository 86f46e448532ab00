#pragma once
// DIASHORAST from the hours list of the chosen template. It reads no document,
// so both runs call it: the way there writes the grid, the way back writes it
// again for the template it converts.
#include "run/report.h"
#include "run/run_data.h"

namespace velmora {

void CrearDiasHoras(const RunData& state, Report& report);

}  // namespace velmora
