#pragma once
// What a step of the ITACA to Tabulix run works on: the shared state, the
// run's document, the dialogs, the run's report and its tables.
#include "formats/dbf/table_set.h"
#include "itaca/centro.h"
#include "run/dialogs.h"
#include "run/report.h"
#include "run/report_names.h"
#include "run/run_state.h"
#include "tabulix/cut_codes.h"

namespace velmora {

struct RunContext {
  RunState& state;
  const Centro& centro;
  Dialogs& dialogs;
  Report& report;
  // The run's tables: a step opens, creates and deletes them here, in
  // memory; they reach the working folder together when the run commits.
  TableSet& tablas;
  // The codes the run cut to fit their fields.
  CodigosLargos largos{};
  // How the report names the document's elements.
  DocumentNames nombres{centro};
};

}  // namespace velmora
