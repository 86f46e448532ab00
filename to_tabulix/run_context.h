#pragma once
// What a step of the ITACA to Tabulix run works on: the shared state, the
// run's document, the dialogs and the run's report.
#include <filesystem>
#include <string_view>

#include "formats/dbf/dbf_table.h"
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
  // The codes the run cut to fit their fields.
  CodigosLargos largos{};
  // How the report names the document's elements.
  DocumentNames nombres{centro};

  // The file of a table in the working folder.
  std::filesystem::path Table(std::string_view name) const { return TableFile(state.xtemp, name); }
};

}  // namespace velmora
