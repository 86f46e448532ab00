#pragma once
// What a step of the ITACA to Tabulix run works on: the run's data, the
// run's document, the dialogs, the run's tables, and what one step hands to
// the next.
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "formats/dbf/table_set.h"
#include "itaca/centro.h"
#include "run/dialogs.h"
#include "run/report_names.h"
#include "run/run_data.h"
#include "tabulix/cut_codes.h"

namespace velmora {

// What one step hands on to the later ones.
struct Handover {
  // The answer to CargarHorariosGrupo's question (Yes: every template's
  // sessions), when the run asked it before its checks; the step takes it.
  std::optional<bool> todasLasPlantillas;
  bool soloPlantillaSeleccionada = false;  // set by CargarHorariosGrupo

  // Codes and names of subjects and duties met in the run; sorted,
  // case-sensitive.
  std::set<std::string> listaCodigos;
  std::set<std::string> listaNombres;
};

struct RunContext : RunData, Handover {
  RunContext(RunData run, const Centro& document, Dialogs& windows, TableSet& set)
      : RunData(std::move(run)), centro(document), dialogs(windows), tablas(set) {}

  const Centro& centro;
  Dialogs& dialogs;
  // The run's tables: a step opens, creates and deletes them here, in
  // memory; they reach the working folder together when the run commits.
  TableSet& tablas;
  // The codes the run cut to fit their fields.
  CutCodes largos{};
  // How the report names the document's elements.
  DocumentNames nombres{centro};
};

}  // namespace velmora
