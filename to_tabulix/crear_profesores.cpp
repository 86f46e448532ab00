// PROFT: one row per teacher, with the short abbreviation by which Tabulix
// names the teacher and the identity document by which the later steps find
// the teacher again.
#include "formats/text/text.h"
#include "tabulix/tables.h"
#include "to_tabulix/crear_profesores_reads.h"
#include "to_tabulix/steps.h"
#include "to_tabulix/used_abbreviations.h"

namespace velmora {

void CrearProfesores(RunContext& ctx) {
  const Centro& c = ctx.centro;
  CreateEmptyTable(ctx.tablas, layouts::PROFT());
  ctx.largos.NewTable({proft::DNI, proft::ENSENANZA});

  proft::Table tabla(ctx.tablas, OpenMode::Exclusive);
  tabla.Reserve(static_cast<long>(ctx.centro.docentes.size()));
  UsedAbbreviations usadas;
  long filas = 0;
  // A single teacher is not taken: the collection counts from two elements.
  // What it reads of each is declared in crear_profesores_reads.h.
  for (const Docente& docente : Converted(ctx.centro.docentes)) {
    const std::string a1(c.Trimmed(docente, &Docente::apellido1));
    const std::string a2(c.Trimmed(docente, &Docente::apellido2));
    const std::string nm(c.Trimmed(docente, &Docente::nombre));
    const std::string nombre = a1 + " " + a2 + ", " + nm;
    std::string fTomaPos;
    if (LeeFechaIngreso(c.Trimmed(docente, &Docente::tipo_docente)))
      fTomaPos = c.Trimmed(docente, &Docente::fecha_ingreso);
    const std::string dni(c.Trimmed(docente, &Docente::documento));
    std::string abreviatura = Left(a1, 1) + Left(a2, 1) + Left(nm, 1);
    const std::string ensenanza(c.Trimmed(docente, &Docente::ensenanza));
    if (usadas.Contains(abreviatura)) abreviatura = usadas.WithCounter(Left(abreviatura, 3));
    usadas.Add(abreviatura);

    tabla.Append();
    tabla.SetString(proft::ABREV, abreviatura);
    tabla.SetString(proft::NOMBRE, nombre);
    ctx.largos.Put(tabla, proft::DNI, abreviatura, dni);
    tabla.SetString(proft::F_TOMAPOS, fTomaPos);
    ctx.largos.Put(tabla, proft::ENSENANZA, abreviatura, ensenanza);
    tabla.Post();
    ++filas;
  }
  tabla.Close();
  ctx.report.SetRows("PROFT", filas);
}

}  // namespace velmora
