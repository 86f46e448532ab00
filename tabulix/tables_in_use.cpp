/*
 * Checks the working folder first, then probes each table the run writes and collects every one
 * that is held open, so that a single Error lists all of them.
 */
#include "tabulix/tables_in_use.h"

#include <string>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "tabulix/tables.h"
#include "tabulix/working_folder.h"

namespace velmora {

void CheckTablesFree(const std::filesystem::path& xtemp) {
  CheckWorkingFolder(xtemp);
  std::vector<std::string> enUso;
  for (const std::string& tabla : TablesTheRunWrites()) {
    const auto file = TableFile(xtemp, tabla);
    if (IsTableInUse(file)) {
      enUso.push_back("la tabla " + tabla + " (" + file.string() +
                      ") está en uso por otro programa");
    }
  }
  // The Error is raised only after the loop, so that nothing has been deleted yet and every table
  // in use is named together.
  if (!enUso.empty()) {
    throw Error(
        "No se puede convertir mientras otro programa (Tabulix, por ejemplo) tenga abiertas sus "
        "tablas; ciérrelo y vuelva a intentarlo. No se ha modificado ninguna tabla:",
        enUso);
  }
}

}  // namespace velmora
