// CrearAsignaciones: ASIGT with the default class rows, one for every subject
// of a course and every group of that course, four one-hour sessions each.
// What it reads of the document is declared in crear_asignaciones_reads.h.
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/text/text.h"
#include "tabulix/asigt_table.h"
#include "tabulix/tables.h"
#include "to_tabulix/crear_asignaciones_reads.h"
#include "to_tabulix/steps.h"

namespace velmora {

bool BuscaPorNombre(const std::string& idioma) {
  return idioma == kCastellano || idioma == kValencia;
}

namespace {

struct GroupRow {
  std::string abrev, turno, nivel, curso, grupo, clave;
};

// The groups of GRUPOST by the ITACA code of their course, whole when the
// field cut it, each course's groups in table order. Read once, so that each
// subject costs one lookup.
std::unordered_map<std::string, std::vector<GroupRow>> GroupsByCourse(grupost::Table& grupos,
                                                                      const CutCodes& largos) {
  std::unordered_map<std::string, std::vector<GroupRow>> porCurso;
  for (grupos.First(); !grupos.Eof(); grupos.Next()) {
    const std::string_view abrev = grupos.View(grupost::ABREV);
    const std::string* completo = largos.WholeCode(grupost::CLAVECURSO, abrev);
    porCurso[completo ? *completo : grupos.AsString(grupost::CLAVECURSO)].push_back(
        {std::string(abrev), grupos.AsString(grupost::TURNO), grupos.AsString(grupost::NIVEL),
         grupos.AsString(grupost::CURSO), grupos.AsString(grupost::GRUPO),
         grupos.AsString(grupost::CLAVE)});
  }
  return porCurso;
}

// The subject's code in Tabulix: by its ITACA code, then by its name in the
// language of the run; empty when neither finds a row.
std::string SubjectCode(asignomt::Table& nomAsg, const Centro& c, const Contenido& contenido,
                        std::string_view codigo, const std::string& idioma,
                        const CutCodes& largos) {
  std::string cod;
  // A code the run wrote to ASIGNOMT is found whole, by the row it was
  // written to.
  if (const std::string* c = largos.RowKey(asignomt::ABREV_ITACA, codigo)) {
    cod = *c;
  } else if (!largos.IsExact(asignomt::ABREV_ITACA) &&
             nomAsg.Locate(asignomt::ABREV_ITACA, codigo)) {
    cod = nomAsg.AsString(asignomt::COD);
  }
  if (cod.empty() && BuscaPorNombre(idioma)) {
    const std::string_view nombre = c.Trimmed(contenido, NameAttribute<Contenido>(idioma));
    if (nomAsg.Locate(asignomt::NOMBRE, nombre)) cod = nomAsg.AsString(asignomt::COD);
  }
  return cod;
}

}  // namespace

void CrearAsignaciones(RunContext& ctx) {
  const Centro& c = ctx.centro;
  CreateEmptyTable(ctx.tablas, layouts::ASIGT());
  asigt::Table asig(ctx.tablas, OpenMode::Shared);
  grupost::Table grupos(ctx.tablas, OpenMode::Exclusive);
  asignomt::Table nomAsg(ctx.tablas, OpenMode::Exclusive);

  const std::vector<Contenido>& contenidos = ctx.centro.contenidos;
  const std::size_t n = contenidos.size();
  if (n == 1) {
    ctx.report.Omit(ReportLine(Capitalized(ctx.nombres.SubjectPart(contenidos[0].codigo.Trimmed())),
                               "es el único contenido del documento, y uno solo no se convierte "
                               "(hacen falta al menos dos): no tiene carga horaria",
                               Reference<Contenido>(0)));
  }
  if (Counts(contenidos)) {
    const auto porCurso = GroupsByCourse(grupos, ctx.largos);
    // When this run wrote GRUPOST, its courses are known whole, and a course
    // is only ever its own. A table written without the notes is compared as
    // CLAVECURSO holds it: cut to the field's size, without trailing blanks.
    const int largoCurso = grupos.FieldSize(grupost::CLAVECURSO);
    const bool cortesConocidos = ctx.largos.IsExact(grupost::CLAVECURSO);
    for (std::size_t i = 0; i < n; ++i) {
      const Contenido& contenido = contenidos[i];
      const std::string curso(c.Trimmed(contenido, &Contenido::curso));
      const std::string_view codigo = c.Trimmed(contenido, &Contenido::codigo);
      const std::string cod = SubjectCode(nomAsg, c, contenido, codigo, ctx.idioma, ctx.largos);
      if (cod.empty()) {
        ctx.report.Omit(ReportLine(
            Capitalized(ctx.nombres.SubjectPart(codigo)) + ", curso " + Cp1252ToUtf8(curso),
            "no está en " + TableLabel("ASIGNOMT") +
                " ni por código ni por nombre: no tiene carga horaria",
            Reference<Contenido>(i)));
        continue;
      }
      auto it = porCurso.find(curso);
      if (it == porCurso.end() && !cortesConocidos) {
        it = porCurso.find(RTrim(Left(curso, largoCurso)));
      }
      if (it == porCurso.end()) continue;
      for (const GroupRow& g : it->second) {
        asig.Append();
        asig.SetString(asigt::CASIG, cod);
        asig.SetString(asigt::CGRUP, g.abrev);
        asig.SetString(asigt::CAULA, "");
        asig.SetString(asigt::TURNO, g.turno);
        asig.SetString(asigt::NIVEL, g.nivel);
        asig.SetString(asigt::CURSO, g.curso);
        asig.SetString(asigt::GRUPO, g.grupo);
        asig.SetFloat(asigt::HORAS, 4);
        asig.SetString(asigt::SESIONES, "1111");
        asig.SetString(asigt::CLAVE, g.clave);
        asig.SetString(asigt::CLAVECURSO, curso);
        asig.SetString(asigt::CTAREA, kClassTask);
        asig.SetString(asigt::ASIG_ITACA, codigo);
        asig.Post();
      }
    }
  }

  ctx.report.SetRows("ASIGT", asig.RecordCount());
  asig.Close();
  grupos.Close();
  nomAsg.Close();
}

}  // namespace velmora
