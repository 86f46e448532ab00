#pragma once
// What a step of the ITACA to Tabulix run works on: the run's data, the
// run's document, the dialogs, and what one step hands to the next.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "formats/dbf/dbf_table.h"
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
  RunContext(RunData run, const Centro& document, Dialogs& windows)
      : RunData(std::move(run)), centro(document), dialogs(windows) {}

  const Centro& centro;
  Dialogs& dialogs;

  // The codes the run cut to fit their fields.
  CodigosLargos largos{};
  // How the report names the document's elements.
  DocumentNames nombres{centro};

  // The file of a table in the working folder.
  std::filesystem::path Table(std::string_view name) const { return TableFile(xtemp, name); }
};

}  // namespace velmora
