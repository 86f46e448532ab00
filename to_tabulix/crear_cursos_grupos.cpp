// CURSOST and GRUPOST: the numbered courses and the class groups, with their
// level, their course and their tutor. What it reads of the document is
// declared in crear_cursos_grupos_reads.h.
#include <optional>
#include <string>
#include <unordered_map>

#include "formats/text/text.h"
#include "tabulix/tables.h"
#include "to_tabulix/crear_cursos_grupos_reads.h"
#include "to_tabulix/steps.h"
#include "to_tabulix/used_abbreviations.h"

namespace velmora {
namespace {

// The first element of a collection whose trimmed key equals a value,
// answered through a map built on first use, so that a school's hundreds of
// groups do not each walk the whole collection. The collection is searched
// only when it counts (two elements or more).
template <typename E>
class FirstMatch {
 public:
  FirstMatch(const Centro& centro, const LookupRead<E>& busqueda)
      : centro_(centro),
        lista_(centro.*busqueda.collection),
        clave_(busqueda.key),
        valor_(busqueda.value) {}

  // The trimmed `valor` of the first matching element; empty when none matches.
  std::string Find(std::string_view buscado) {
    if (!Counts(lista_)) return {};
    if (!indice_) {
      indice_.emplace();
      for (std::size_t i = 0; i < lista_.size(); ++i) {
        indice_->try_emplace(centro_.Trimmed(lista_[i], clave_), i);
      }
    }
    const auto it = indice_->find(buscado);
    if (it == indice_->end()) return {};
    return std::string(centro_.Trimmed(lista_[it->second], valor_));
  }

 private:
  const Centro& centro_;
  const std::vector<E>& lista_;
  ItacaValue E::*clave_;
  ItacaValue E::*valor_;
  std::optional<std::unordered_map<std::string_view, std::size_t>> indice_;
};

}  // namespace

void CrearCursosGrupos(RunContext& ctx) {
  const Centro& c = ctx.centro;
  ctx.tablas.Delete("GRUPOST");
  ctx.tablas.Delete("CURSOST");
  ctx.tablas.Create("CURSOST", layouts::CURSOST().fields);
  ctx.tablas.Create("GRUPOST", layouts::GRUPOST().fields);
  ctx.largos.NewTable({cursost::CLAVE});
  ctx.largos.NewTable({grupost::CLAVE, grupost::CLAVECURSO, grupost::ENSENANZA});

  FirstMatch nivelDe(c, kNivelDelPrograma);

  // Courses: only the numbered ones, and those that hang from another course.
  cursost::Table tablaCursos(ctx.tablas, OpenMode::Exclusive);
  tablaCursos.Reserve(static_cast<long>(ctx.centro.cursos.size()));
  long filasCursos = 0;
  for (const Curso& curso : Converted(ctx.centro.cursos)) {
    const std::string_view padre = c.Trimmed(curso, &Curso::padre);
    const std::string abreviatura(c.Trimmed(curso, &Curso::abreviatura));
    if (!CursoConvertido(padre, abreviatura)) continue;
    tablaCursos.Append();
    tablaCursos.SetString(cursost::ABREV, Left(abreviatura, 3));
    tablaCursos.SetString(cursost::TURNO, ctx.turno);
    tablaCursos.SetString(cursost::CURSO, Left(abreviatura, 1));
    // CURSOST has no key of its own: a cut code is noted by its row number.
    ctx.largos.Put(tablaCursos, cursost::CLAVE, std::to_string(tablaCursos.RecNo()),
                   c.Trimmed(curso, &Curso::codigo));
    tablaCursos.SetString(cursost::ESTUD, abreviatura);
    tablaCursos.SetString(cursost::NIVEL, nivelDe.Find(c.Trimmed(curso, &Curso::ensenanza)));
    tablaCursos.Post();
    ++filasCursos;
  }

  // Groups.
  FirstMatch cursoDe(c, kCursoDelGrupo);
  proft::Table profesores(ctx.tablas, OpenMode::Exclusive);
  grupost::Table tablaGrupos(ctx.tablas, OpenMode::Exclusive);
  tablaGrupos.Reserve(static_cast<long>(ctx.centro.grupos.size()));
  // ABREV's characters: an abbreviation that does not fit is made to.
  const std::size_t ancho = static_cast<std::size_t>(SizeOf(grupost::ABREV));
  UsedAbbreviations usadas;
  long filasGrupos = 0;
  for (const Grupo& grupo : Converted(ctx.centro.grupos)) {
    const std::string clave(c.Trimmed(grupo, &Grupo::codigo));
    // A group without a code would get a blank key in GRUPOST: Tabulix could
    // not name it, no session could reach it, and the way back could not
    // tell it from no group at all. It is left out, and said so.
    if (clave.empty()) {
      ctx.report.Omit(
          ReportLine("Grupo «" + Cp1252ToUtf8(c.Trimmed(grupo, &Grupo::nombre)) + "»",
                     "no tiene código en el documento: no se ha pasado a " + TableLabel("GRUPOST"),
                     Reference<Grupo>(grupo.position)));
      continue;
    }
    std::string abreviatura = clave;
    const std::string descrip(c.Trimmed(grupo, &Grupo::nombre));
    const std::string turno(c.Trimmed(grupo, &Grupo::turno));
    const std::string ensenanza(c.Trimmed(grupo, &Grupo::ensenanza));
    const std::string nivel = nivelDe.Find(ensenanza);
    const std::string claveCurso = cursoDe.Find(clave);

    std::string clavetutor(c.Trimmed(grupo, &Grupo::tutor_ppal));
    if (LeeTutorSecundario(clavetutor)) clavetutor = c.Trimmed(grupo, &Grupo::tutor_sec);
    std::string tutor;
    // A group without a tutor has none: the empty key must not pick the
    // first teacher whose document happens to be empty.
    if (!clavetutor.empty()) {
      profesores.First();
      if (const std::string* abrev = ctx.largos.RowKey(proft::DNI, clavetutor)) {
        tutor = *abrev;
      } else if (!ctx.largos.IsExact(proft::DNI) && profesores.Locate(proft::DNI, clavetutor)) {
        tutor = profesores.AsString(proft::ABREV);
      }
    }

    if (usadas.Contains(abreviatura)) {
      abreviatura = usadas.WithCounter(Left(abreviatura, 9));
    }
    if (abreviatura.size() > ancho) {
      abreviatura = Left(abreviatura, 8) + Right(abreviatura, 2);
      // Shortening can meet an abbreviation already given; the group then
      // takes a counter, as rooms do, so that no two groups share one.
      if (usadas.Contains(abreviatura)) {
        abreviatura = usadas.WithCounterInField(Left(abreviatura, 8), ancho);
      }
    }
    usadas.Add(abreviatura);

    tablaGrupos.Append();
    tablaGrupos.SetString(grupost::ABREV, abreviatura);
    tablaGrupos.SetString(grupost::TURNO, turno);
    tablaGrupos.SetString(grupost::NIVEL, nivel);
    tablaGrupos.SetString(grupost::CURSO, Left(clave, 1));
    tablaGrupos.SetString(grupost::GRUPO, Right(clave, 1));
    ctx.largos.Put(tablaGrupos, grupost::CLAVE, abreviatura, clave);
    ctx.largos.Put(tablaGrupos, grupost::CLAVECURSO, abreviatura, claveCurso);
    tablaGrupos.SetString(grupost::DESCRIP, descrip);
    ctx.largos.Put(tablaGrupos, grupost::ENSENANZA, abreviatura, ensenanza);
    tablaGrupos.SetString(grupost::TUTOR, tutor);
    tablaGrupos.Post();
    ++filasGrupos;
  }
  tablaGrupos.Close();
  tablaCursos.Close();
  profesores.Close();
  ctx.report.SetRows("CURSOST", filasCursos);
  ctx.report.SetRows("GRUPOST", filasGrupos);
}

}  // namespace velmora
