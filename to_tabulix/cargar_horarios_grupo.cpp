// CargarHorariosGrupo: the class load of the chosen template. Each class row
// of ASIGT that has sessions of the template gets their number as its hours,
// the teacher and room of its sessions; each further teacher of a group's
// subject gets a row of its own; rows without sessions are deleted.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/text/text.h"
#include "tabulix/asigt_table.h"
#include "to_tabulix/abbreviation_lookup.h"
#include "to_tabulix/questions.h"
#include "to_tabulix/sessions_per_row.h"
#include "to_tabulix/steps.h"

namespace velmora {

namespace {

// Teacher and room are filled from the session only when the row has none.
// (Filling an empty field with nothing changes nothing, and is not done.)
void CompletarProfesorAula(Table& asig, const std::string& profesor, const std::string& aula) {
  if (!profesor.empty() && AllTrim(asig.AsString("CPROF")).empty()) {
    asig.SetString("CPROF", profesor);
  }
  if (!aula.empty() && AllTrim(asig.AsString("CAULA")).empty()) asig.SetString("CAULA", aula);
}

struct Sesion {
  std::string grupo, curso, contenido, profesor, aula;
};

// Appends the row of a further teacher of the base row's group and subject,
// with its first session. Returns false, appending nothing, when the base
// row's group is not in GRUPOST.
bool AnadirOtroProfesor(Table& asig, Table& grupos, const Sesion& s, const std::string& casig,
                        const std::string& cgrup) {
  if (!grupos.Locate("ABREV", cgrup)) return false;
  asig.Append();
  asig.SetString("CASIG", casig);
  asig.SetString("CPROF", s.profesor);
  asig.SetString("CGRUP", cgrup);
  asig.SetString("CAULA", s.aula);
  asig.SetString("TURNO", grupos.AsString("TURNO"));
  asig.SetString("NIVEL", grupos.AsString("NIVEL"));
  asig.SetString("CURSO", grupos.AsString("CURSO"));
  asig.SetString("GRUPO", grupos.AsString("GRUPO"));
  asig.SetFloat("HORAS", 1);
  asig.SetString("SESIONES", "1111");
  asig.SetString("CLAVE", s.grupo);
  asig.SetString("CLAVECURSO", s.curso);
  asig.SetString("CTAREA", kTareaClase);
  asig.SetString("ASIG_ITACA", s.contenido);
  asig.Post();
  return true;
}

// Finds the class row of a session (of its teacher, when given). ASIGT holds
// group and subject codes cut to its fields, where codes that share their
// first characters look the same; a code is found whole instead, through
// the Tabulix key its group or subject was written with, which no other code
// has. A group's rows are all of its course: a session of another course has
// none.
bool BuscarFila(Table& asig, const CodigosLargos& largos, const Sesion& s,
                const std::string* profesor) {
  std::string campos = "CLAVECURSO";
  std::vector<std::string> valores = {s.curso};
  auto anadir = [&](const char* campo, const std::string& valor) {
    campos += std::string(";") + campo;
    valores.push_back(valor);
  };
  const std::string* cgrup = largos.Clave("GRUPOST", "CLAVE", s.grupo);
  if (largos.Exacto("GRUPOST", "CLAVE")) {
    if (!cgrup) return false;
    const std::string* curso = largos.Completo("GRUPOST", *cgrup, "CLAVECURSO");
    if (curso && *curso != s.curso) return false;
  }
  if (cgrup) {
    anadir("CGRUP", *cgrup);
  } else {
    anadir("CLAVE", s.grupo);
  }
  const std::string* casig = largos.Clave("ASIGNOMT", "ABREV_ITACA", s.contenido);
  if (largos.Exacto("ASIGNOMT", "ABREV_ITACA") && !casig) return false;
  if (casig) anadir("CASIG", *casig);
  anadir("ASIG_ITACA", s.contenido);
  if (profesor) anadir("CPROF", *profesor);
  return asig.Locate(campos, valores);
}

}  // namespace

void CargarHorariosGrupo(RunContext& ctx) {
  const Centro& c = ctx.centro;
  ctx.state.soloPlantillaSeleccionada = false;
  const std::vector<HorarioGrupo>& sesiones = ctx.centro.horarios_grupo;
  const std::size_t n = sesiones.size();
  if (n == 0) return;
  // The run asks before its checks; the step asks itself when called alone.
  // The question recommends No: No is its default answer (Enter).
  const std::optional<bool> todas = std::exchange(ctx.state.todasLasPlantillas, std::nullopt);
  if (todas ? *todas : ctx.dialogs.ConfirmDefaultNo(kPreguntaVariasPlantillas) == Answer::Yes)
    return;

  ctx.state.soloPlantillaSeleccionada = true;
  Table asig(ctx.Table("ASIGT"), OpenMode::Exclusive);
  Table grupos(ctx.Table("GRUPOST"), OpenMode::Exclusive);
  Table prof(ctx.Table("PROFT"), OpenMode::Exclusive);
  Table aulas(ctx.Table("AULAT"), OpenMode::Exclusive);
  // The used rows: for each record number, the sessions counted on that row;
  // a row is in use when it has at least one. Record numbers stay valid while
  // rows are deleted, until the pack. A row's hours are its sessions; they
  // are written once, in the final pass, rather than at every session.
  SesionesPorFila usadas;
  ConsultaAbreviaturas profesores(prof, "DNI", "ABREV", true, &ctx.largos, "PROFT");
  ConsultaAbreviaturas aulasItaca(aulas, "ABREV_ITACA", "ABREV", true, &ctx.largos, "AULAT");

  if (n == 1) {
    ctx.report.Omit(Where<HorarioGrupo>(0) +
                    ": una única sesión de grupo no se cuenta (se necesitan al menos dos)");
  }
  for (std::size_t i = 0; Counts(sesiones) && i < n; ++i) {
    const HorarioGrupo& e = sesiones[i];
    if (c.Trimmed(e, &HorarioGrupo::plantilla) != ctx.state.plantilla) continue;
    Sesion s{std::string(c.Trimmed(e, &HorarioGrupo::grupo)),
             std::string(c.Trimmed(e, &HorarioGrupo::curso)),
             std::string(c.Trimmed(e, &HorarioGrupo::contenido)),
             {},
             {}};
    const std::string docente(c.Trimmed(e, &HorarioGrupo::docente));
    const std::string aula(c.Trimmed(e, &HorarioGrupo::aula));

    if (!BuscarFila(asig, ctx.largos, s, nullptr)) {
      ctx.report.Omit(Where<HorarioGrupo>(i) + ": no hay fila de ASIGT para el grupo «" +
                      Cp1252ToUtf8(s.grupo) + "», el curso «" + Cp1252ToUtf8(s.curso) +
                      "» y la asignatura «" + Cp1252ToUtf8(s.contenido) +
                      "»; la sesión no se cuenta");
      continue;
    }
    s.profesor = profesores.De(docente);
    s.aula = aulasItaca.De(aula);
    if (s.profesor.empty() && !docente.empty()) {
      ctx.report.Omit(Where<HorarioGrupo>(i) + ": el docente «" + Cp1252ToUtf8(docente) +
                      "» no está en PROFT; la sesión se cuenta sin docente");
    }
    if (s.aula.empty() && !aula.empty()) {
      ctx.report.Omit(Where<HorarioGrupo>(i) + ": el aula «" + Cp1252ToUtf8(aula) +
                      "» no está en AULAT; la sesión se cuenta sin aula");
    }

    // The first session of a row replaces its default hours.
    int& base = usadas.De(asig.RecNo());
    if (base == 0 || asig.AsString("CPROF") == s.profesor) {
      ++base;
      CompletarProfesorAula(asig, s.profesor, s.aula);
      continue;
    }
    const std::string casig = asig.AsString("CASIG");
    const std::string cgrup = asig.AsString("CGRUP");
    if (BuscarFila(asig, ctx.largos, s, &s.profesor)) {
      // A row of this teacher that has had no session yet (a second row of
      // the same group and subject) starts from this session too, and is kept.
      ++usadas.De(asig.RecNo());
      CompletarProfesorAula(asig, s.profesor, s.aula);
      continue;
    }
    if (AnadirOtroProfesor(asig, grupos, s, casig, cgrup)) {
      usadas.De(asig.RecNo()) = 1;
    } else {
      ctx.report.Omit(Where<HorarioGrupo>(i) + ": el grupo «" + Cp1252ToUtf8(cgrup) +
                      "» no está en GRUPOST; la sesión del docente «" + Cp1252ToUtf8(docente) +
                      "» no se cuenta");
    }
  }

  asig.First();
  while (!asig.Eof()) {
    const int sesionesFila = usadas.De(asig.RecNo());
    if (sesionesFila == 0) {
      asig.Delete();
      continue;
    }
    if (asig.AsFloat("HORAS") != sesionesFila) asig.SetFloat("HORAS", sesionesFila);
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
