#pragma once
// DIASHORAST from the hours list of the chosen template. It reads no document,
// so both runs call it: the way there writes the grid, the way back writes it
// again for the template it converts. The table is written in the run's set.
#include "formats/dbf/table_set.h"
#include "run/report.h"
#include "run/run_data.h"

namespace velmora {

void CrearDiasHoras(const RunData& state, TableSet& tablas, Report& report);

}  // namespace velmora
