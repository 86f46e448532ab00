// QuitarSinClases: when only the chosen template was loaded, removes from
// GRUPOST the groups that no row of ASIGT names, and from PROFT the teachers
// that no row names (a duty row is enough), after asking once.
#include <string>
#include <string_view>
#include <vector>

#include "tabulix/tables.h"
#include "to_tabulix/steps.h"

namespace velmora {

namespace {

// For each row of `table`, in order: whether no row of ASIGT names its ABREV
// in `campoAsig`. One lookup per row.
std::vector<bool> IdleRows(Table& table, FieldHandle abrev, asigt::Rows& asig,
                           asigt::Field campoAsig) {
  std::vector<bool> ociosos;
  for (table.First(); !table.Eof(); table.Next()) {
    ociosos.push_back(!asig.Locate(campoAsig, table.View(abrev)));
  }
  return ociosos;
}

// Deletes the rows marked idle (rows in the order IdleRows saw them), then
// packs the table.
void RemoveRows(Table& table, const std::vector<bool>& ociosos) {
  table.First();
  for (bool ocioso : ociosos) {
    if (table.Eof()) break;
    if (ocioso) {
      table.Delete();
    } else {
      table.Next();
    }
  }
  table.Pack();
}

}  // namespace

void QuitarSinClases(RunContext& ctx) {
  if (!ctx.soloPlantillaSeleccionada) return;

  asigt::Table asig(ctx.tablas, OpenMode::Exclusive);
  proft::Table prof(ctx.tablas, OpenMode::Exclusive);
  grupost::Table grupos(ctx.tablas, OpenMode::Exclusive);

  const std::vector<bool> gruposOciosos =
      IdleRows(grupos.table(), grupos.Handle(grupost::ABREV), asig, asigt::CGRUP);
  bool hayOciosos = false;
  for (bool ocioso : gruposOciosos) hayOciosos = hayOciosos || ocioso;
  // Asked once, at the first idle group; closing the box removes them too.
  if (hayOciosos && ctx.Ask(ctx.dialogs, Question::QuitarSinClases) == Answer::No) {
    grupos.Close();
    prof.Close();
    asig.Close();
    return;
  }

  RemoveRows(grupos.table(), gruposOciosos);
  ctx.report.SetRows("GRUPOST", grupos.RecordCount());
  grupos.Close();

  RemoveRows(prof.table(), IdleRows(prof.table(), prof.Handle(proft::ABREV), asig, asigt::CPROF));
  ctx.report.SetRows("PROFT", prof.RecordCount());
  prof.Close();

  asig.Close();
}

}  // namespace velmora
