// velmora-cli deshacer: puts back what the last conversion that went through
// replaced.
#include <cstdio>

#include "cli/command.h"
#include "cli/commands.h"
#include "formats/files/file_bytes.h"
#include "itaca/result_document.h"
#include "tabulix/undo.h"
#include "tabulix/working_folder.h"

namespace velmora::cli {

// Takes no positional argument and only --xtemp, besides --help.
DeshacerCommand::DeshacerCommand()
    : Command({"deshacer",
               "",
               N_("Deshace la última conversión que terminó bien"),
               N_("Deshace la última conversión que terminó bien: devuelve las tablas de Tabulix "
                  "y,\n"
                  "de Tabulix a ITACA, el resultado ResultadoTabulix<DOC>.xml a como estaban "
                  "antes.\n"),
               {kXtempOption}}) {}

int DeshacerCommand::Run(const ParsedOptions& o) const {
  if (!o.positional.empty()) throw UsageError(Tr("deshacer no lleva más argumentos."));
  const std::filesystem::path xtemp = WorkingFolder(o.Value("--xtemp"));

  std::string aviso;
  // Any warning is printed before either outcome. When nothing was undone, a warning also switches
  // the message from nothing to undo to nothing more undone.
  const auto hecho = UndoLast(xtemp, &aviso);
  if (!aviso.empty()) std::printf("Aviso: %s.\n", aviso.c_str());
  if (!hecho) {
    std::printf(
        aviso.empty() ? "No hay nada que deshacer en %s.\n" : "No se ha deshecho nada más en %s.\n",
        PathText(xtemp).c_str());
    // Nothing to undo is not a failure: the status is still 0.
    return 0;
  }
  std::printf("Deshecha la última conversión: %s, del %s.\n", hecho->descripcion.c_str(),
              ExportDate(hecho->fecha).c_str());
  std::string tablas;
  // Joins the table names with ", ", so {"A", "B"} gives "A, B".
  for (const auto& t : hecho->tablas) tablas += (tablas.empty() ? "" : ", ") + t;
  std::printf("Tablas devueltas a como estaban antes: %s\n", tablas.c_str());
  // When the undone conversion wrote a result document, resultadoAnterior tells whether an earlier
  // one was put back or, with none before, the result was deleted.
  if (hecho->resultado) {
    std::printf(hecho->resultadoAnterior ? "Resultado devuelto a como estaba antes: %s\n"
                                         : "Resultado borrado (no había otro antes): %s\n",
                PathText(*hecho->resultado).c_str());
  }
  return 0;
}

}  // namespace velmora::cli
