// AULAT: one row per room, with the unique abbreviation by which Tabulix names
// the room and the room's ITACA code, by which the later steps find it.
// What it reads of the document is declared in crear_aulas_reads.h.
#include "formats/text/text.h"
#include "tabulix/tables.h"
#include "to_tabulix/steps.h"
#include "to_tabulix/used_abbreviations.h"

namespace velmora {

void CrearAulas(RunContext& ctx) {
  const Centro& c = ctx.centro;
  CreateEmptyTable(ctx.tablas, layouts::AULAT());
  ctx.largos.NewTable({aulat::ABREV_ITACA});
  // ABREV's characters: an abbreviation that does not fit is made to.
  const std::size_t ancho = static_cast<std::size_t>(SizeOf(aulat::ABREV));

  aulat::Table tabla(ctx.tablas, OpenMode::Exclusive);
  tabla.Reserve(static_cast<long>(ctx.centro.aulas.size()));
  UsedAbbreviations usadas;
  long filas = 0;
  for (const Aula& aula : Converted(ctx.centro.aulas)) {
    const std::string nombre(c.Trimmed(aula, &Aula::nombre));
    const std::string codigo(c.Trimmed(aula, &Aula::codigo));
    std::string abreviatura = codigo.empty() ? Left(nombre, 4) : codigo;
    if (usadas.Contains(abreviatura)) {
      if (abreviatura.size() > ancho) abreviatura = Left(abreviatura, 9);
      abreviatura = usadas.WithCounter(abreviatura);
    }
    if (abreviatura.size() > ancho) {
      // The counter is taken even when the eight characters alone are free.
      // From the hundredth namesake on, the base gives up a character rather
      // than let the field cut the counter off.
      abreviatura = usadas.WithCounterInField(Left(abreviatura, 8), ancho);
    }
    usadas.Add(abreviatura);

    tabla.Append();
    tabla.SetString(aulat::ABREV, abreviatura);
    tabla.SetString(aulat::NOMBRE, nombre);
    ctx.largos.Put(tabla, aulat::ABREV_ITACA, abreviatura, codigo);
    tabla.Post();
    ++filas;
  }
  tabla.Close();
  ctx.report.SetRows("AULAT", filas);
}

}  // namespace velmora
