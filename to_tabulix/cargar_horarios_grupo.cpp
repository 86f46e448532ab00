// CargarHorariosGrupo: the class load of the chosen template. Each class row
// of ASIGT that has sessions of the template gets their number as its hours,
// the teacher and room of its sessions; each further teacher of a group's
// subject gets a row of its own; rows without sessions are deleted. What it
// reads of the document is declared in cargar_horarios_grupo_reads.h.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/text/text.h"
#include "tabulix/asigt_table.h"
#include "tabulix/tables.h"
#include "to_tabulix/abbreviation_lookup.h"
#include "to_tabulix/cargar_horarios_grupo_reads.h"
#include "to_tabulix/sessions_per_row.h"
#include "to_tabulix/steps.h"

namespace velmora {

namespace {

// Teacher and room are filled from the session only when the row has none.
// (Filling an empty field with nothing changes nothing, and is not done.)
void FillTeacherAndRoom(asigt::Table& asig, std::string_view profesor, std::string_view aula) {
  if (!profesor.empty() && AllTrim(asig.View(asigt::CPROF)).empty()) {
    asig.SetString(asigt::CPROF, profesor);
  }
  if (!aula.empty() && AllTrim(asig.View(asigt::CAULA)).empty()) {
    asig.SetString(asigt::CAULA, aula);
  }
}

// A session's codes: the document's, and the teacher's and room's
// abbreviations, which the lookups keep for the whole step.
struct Sesion {
  std::string_view grupo, curso, contenido, profesor, aula;
};

// Appends the row of a further teacher of the base row's group and subject,
// with its first session. Returns false, appending nothing, when the base
// row's group is not in GRUPOST.
bool AddOtherTeacher(asigt::Table& asig, grupost::Table& grupos, const Sesion& s,
                     const std::string& casig, const std::string& cgrup) {
  if (!grupos.Locate(grupost::ABREV, cgrup)) return false;
  asig.Append();
  asig.SetString(asigt::CASIG, casig);
  asig.SetString(asigt::CPROF, s.profesor);
  asig.SetString(asigt::CGRUP, cgrup);
  asig.SetString(asigt::CAULA, s.aula);
  asig.SetString(asigt::TURNO, grupos.View(grupost::TURNO));
  asig.SetString(asigt::NIVEL, grupos.View(grupost::NIVEL));
  asig.SetString(asigt::CURSO, grupos.View(grupost::CURSO));
  asig.SetString(asigt::GRUPO, grupos.View(grupost::GRUPO));
  asig.SetFloat(asigt::HORAS, 1);
  asig.SetString(asigt::SESIONES, "1111");
  asig.SetString(asigt::CLAVE, s.grupo);
  asig.SetString(asigt::CLAVECURSO, s.curso);
  asig.SetString(asigt::CTAREA, kClassTask);
  asig.SetString(asigt::ASIG_ITACA, s.contenido);
  asig.Post();
  return true;
}

// Finds the class row of a session (of its teacher, when given). ASIGT holds
// group and subject codes cut to its fields, where codes that share their
// first characters look the same; a code is found whole instead, through
// the Tabulix key its group or subject was written with, which no other code
// has. A group's rows are all of its course: a session of another course has
// none.
bool FindRow(asigt::Table& asig, const CutCodes& largos, const Sesion& s,
             const std::string_view* profesor) {
  FieldHandle campos[5] = {asig.Handle(asigt::CLAVECURSO)};
  std::string_view valores[5] = {s.curso};
  std::size_t n = 1;
  auto anadir = [&](asigt::Field campo, std::string_view valor) {
    campos[n] = asig.Handle(campo);
    valores[n++] = valor;
  };
  const std::string* cgrup = largos.RowKey(grupost::CLAVE, s.grupo);
  if (largos.IsExact(grupost::CLAVE)) {
    if (!cgrup) return false;
    const std::string* curso = largos.WholeCode(grupost::CLAVECURSO, *cgrup);
    if (curso && *curso != s.curso) return false;
  }
  if (cgrup) {
    anadir(asigt::CGRUP, *cgrup);
  } else {
    anadir(asigt::CLAVE, s.grupo);
  }
  const std::string* casig = largos.RowKey(asignomt::ABREV_ITACA, s.contenido);
  if (largos.IsExact(asignomt::ABREV_ITACA) && !casig) return false;
  if (casig) anadir(asigt::CASIG, *casig);
  anadir(asigt::ASIG_ITACA, s.contenido);
  if (profesor) anadir(asigt::CPROF, *profesor);
  return asig.Locate(std::span(campos, n), std::span(valores, n));
}

// The line of a session that finds no class row, with what keeps it out:
// a subject or a group that the document does not have, or a load that has
// no row for the session's group, course and subject.
ReportItem NoRowItem(const DocumentNames& nombres, const HorarioGrupo& e, const Sesion& s,
                     std::size_t i) {
  const char* const kNoContada = "no se ha contado en la carga";
  SessionParts partes = nombres.Parts(e);
  std::string motivo = kNoContada;
  // The table's cell keeps the code; its reason goes to its own column.
  std::string porQue;
  std::string* celda = nullptr;
  std::string codigo;
  if (s.grupo.empty()) {
    // A group without a code is left out of GRUPOST, and its sessions with it.
    partes.group = "grupo sin código";
    motivo =
        "su grupo no tiene código en el documento y se ha dejado fuera: " + std::string(kNoContada);
  } else if (!nombres.HasSubject(s.contenido)) {
    partes.subject =
        "asignatura " + Cp1252ToUtf8(s.contenido) + " (no está en los contenidos del documento)";
    porQue = "La asignatura no está en los contenidos del documento";
    codigo = Cp1252ToUtf8(s.contenido);
  } else if (!nombres.HasGroup(s.grupo)) {
    partes.group = Cp1252ToUtf8(s.grupo) + " (no está en los grupos del documento)";
    porQue = "El grupo no está en los grupos del documento";
    codigo = Cp1252ToUtf8(s.grupo);
  } else {
    motivo = "la carga horaria no tiene esa asignatura para ese grupo en el curso " +
             Cp1252ToUtf8(s.curso) + ": " + kNoContada;
  }
  ReportItem item = SessionItem(partes, motivo, Reference<HorarioGrupo>(i));
  if (!porQue.empty()) {
    item.why = porQue;
    celda = nombres.HasSubject(s.contenido) ? &item.group : &item.subject;
    *celda = codigo;
  }
  return item;
}

}  // namespace

void CargarHorariosGrupo(RunContext& ctx) {
  const Centro& c = ctx.centro;
  ctx.soloPlantillaSeleccionada = false;
  const std::vector<HorarioGrupo>& sesiones = ctx.centro.horarios_grupo;
  const std::size_t n = sesiones.size();
  if (n == 0) return;
  // The run asks before its checks; the step asks itself when called alone.
  // The question recommends No: No is its default answer (Enter).
  const std::optional<bool> todas = std::exchange(ctx.todasLasPlantillas, std::nullopt);
  if (todas ? *todas : ctx.Ask(ctx.dialogs, Question::SeveralTemplates) == Answer::Yes) return;

  ctx.soloPlantillaSeleccionada = true;
  asigt::Table asig(ctx.tablas, OpenMode::Exclusive);
  grupost::Table grupos(ctx.tablas, OpenMode::Exclusive);
  proft::Table prof(ctx.tablas, OpenMode::Exclusive);
  aulat::Table aulas(ctx.tablas, OpenMode::Exclusive);
  // The used rows: for each record number, the sessions counted on that row;
  // a row is in use when it has at least one. Record numbers stay valid while
  // rows are deleted, until the pack. A row's hours are its sessions; they
  // are written once, in the final pass, rather than at every session.
  SessionsPerRow usadas;
  AbbreviationLookup profesores(prof, proft::DNI, proft::ABREV, true, &ctx.largos);
  AbbreviationLookup aulasItaca(aulas, aulat::ABREV_ITACA, aulat::ABREV, true, &ctx.largos);

  if (n == 1) {
    ctx.report.Omit(
        SessionItem(ctx.nombres.Parts(sesiones[0]),
                    "es la única sesión de grupo del documento, y una sola no se "
                    "convierte (hacen falta al menos dos): no se ha contado en la carga",
                    Reference<HorarioGrupo>(0)));
  }
  for (std::size_t i = 0; Counts(sesiones) && i < n; ++i) {
    const HorarioGrupo& e = sesiones[i];
    if (!DeLaPlantilla(c.Trimmed(e, &HorarioGrupo::plantilla), ctx.plantilla)) continue;
    Sesion s{c.Trimmed(e, &HorarioGrupo::grupo),
             c.Trimmed(e, &HorarioGrupo::curso),
             c.Trimmed(e, &HorarioGrupo::contenido),
             {},
             {}};
    const std::string_view docente = c.Trimmed(e, &HorarioGrupo::docente);
    const std::string_view aula = c.Trimmed(e, &HorarioGrupo::aula);

    if (!FindRow(asig, ctx.largos, s, nullptr)) {
      ctx.report.Omit(NoRowItem(ctx.nombres, e, s, i));
      continue;
    }
    s.profesor = profesores.Of(docente);
    s.aula = aulasItaca.Of(aula);
    if (s.profesor.empty() && !docente.empty()) {
      // Counted, without its teacher: in the load, to be looked at.
      ctx.report.Change(SessionItem(ctx.nombres.Parts(e),
                                    "el docente no está en " + TableLabel("PROFT") +
                                        ": se ha contado en la carga sin profesor",
                                    Reference<HorarioGrupo>(i)));
    }
    if (s.aula.empty() && !aula.empty()) {
      SessionParts partes = ctx.nombres.Parts(e);
      partes.room = "aula " + Cp1252ToUtf8(aula);
      ctx.report.Change(SessionItem(
          partes,
          "el aula no está en " + TableLabel("AULAT") + ": se ha contado en la carga sin aula",
          Reference<HorarioGrupo>(i)));
    }

    // The first session of a row replaces its default hours.
    int& base = usadas.Of(asig.RecNo());
    if (base == 0 || asig.View(asigt::CPROF) == s.profesor) {
      ++base;
      FillTeacherAndRoom(asig, s.profesor, s.aula);
      continue;
    }
    const std::string casig = asig.AsString(asigt::CASIG);
    const std::string cgrup = asig.AsString(asigt::CGRUP);
    if (FindRow(asig, ctx.largos, s, &s.profesor)) {
      // A row of this teacher that has had no session yet (a second row of
      // the same group and subject) starts from this session too, and is kept.
      ++usadas.Of(asig.RecNo());
      FillTeacherAndRoom(asig, s.profesor, s.aula);
      continue;
    }
    if (AddOtherTeacher(asig, grupos, s, casig, cgrup)) {
      usadas.Of(asig.RecNo()) = 1;
    } else {
      ctx.report.Omit(SessionItem(ctx.nombres.Parts(e),
                                  "la carga horaria pone el grupo en «" + Cp1252ToUtf8(cgrup) +
                                      "», que no está en " + TableLabel("GRUPOST") +
                                      ": la sesión de este docente no se ha contado en la carga",
                                  Reference<HorarioGrupo>(i)));
    }
  }

  asig.First();
  while (!asig.Eof()) {
    const int sesionesFila = usadas.Of(asig.RecNo());
    if (sesionesFila == 0) {
      asig.Delete();
      continue;
    }
    if (asig.AsFloat(asigt::HORAS) != sesionesFila) asig.SetFloat(asigt::HORAS, sesionesFila);
    asig.Next();
  }
  asig.Pack();
  ctx.report.SetRows("ASIGT", asig.RecordCount());

  asig.Close();
  grupos.Close();
  prof.Close();
  aulas.Close();
}

}  // namespace velmora
