/*
 * Builds two fixed reports for the screenshots and window tests, one for each run direction.
 * SampleReport sets row counts per Tabulix table, then uses SampleSchool, a small in-memory
 * Centro, so that DocumentNames can name sessions; SessionItem turns those sessions into items
 * passed to Omit and Change. SampleImportReport builds its items with a local lambda shaped like
 * SOLUC rows, splitting each reason at its last ": " into why and what. The reason and label texts
 * come from the run's own helpers (SessionItem, ReportLine, NotFoundText, TableLabel,
 * kNotCarried).
 */
#include "app/screenshots/sample_report.h"

#include <QFileInfo>
#include <string>
#include <string_view>

#include "app/qt_text.h"
#include "itaca/centro.h"
#include "run/day_names.h"
#include "run/report_names.h"
#include "tabulix/tables.h"
#include "to_itaca/solution_row.h"

namespace velmora {
namespace {

// A school of a teacher, a subject and a few group sessions, enough to name
// the sessions that the sample leaves out.
struct SampleSchool {
  // Every string field of the sample's rows is given its value through centro.Keep.
  Centro centro;

  // Adds one teacher and one subject, whose document "12345678Z" and code "FIS2" the sessions
  // below refer to; "9999" is deliberately in no contenido.
  SampleSchool() {
    Docente& ana = centro.docentes.emplace_back();
    ana.documento = centro.Keep("12345678Z");
    ana.nombre = centro.Keep("Ana");
    ana.apellido1 = centro.Keep(
        "Garc\xED"
        "a");
    ana.apellido2 = centro.Keep("P\xE9rez");
    Contenido& fisica = centro.contenidos.emplace_back();
    fisica.codigo = centro.Keep("FIS2");
    fisica.nombre_cas = centro.Keep("F\xEDsica");
  }

  // A session at `index` of /centro/horarios_grupo/horario_grupo.
  const HorarioGrupo& Session(std::size_t index, std::string_view dia, std::string_view orden,
                              std::string_view grupo, std::string_view contenido,
                              std::string_view docente) {
    // Grows the vector to index + 1 so the session sits at its own index, leaving default rows in
    // the gaps (3, then 57, 211, 212). Calls must go in increasing index order, since a smaller
    // index would shrink the vector and drop later sessions; the returned reference is only good
    // until the next call, which may reallocate.
    centro.horarios_grupo.resize(index + 1);
    HorarioGrupo& s = centro.horarios_grupo[index];
    // Matches the Reference<HorarioGrupo>(index) given to each item built from this session.
    s.position = static_cast<std::uint32_t>(index);
    s.dia_semana = centro.Keep(dia);
    s.sesion_orden = centro.Keep(orden);
    s.grupo = centro.Keep(grupo);
    s.contenido = centro.Keep(contenido);
    s.docente = centro.Keep(docente);
    return s;
  }
};

}  // namespace

// Seven tables with their row counts, one session omitted for an unknown subject, one omitted for
// a course mismatch, and two changed for a missing teacher and a missing room.
Report SampleReport(const QString& school) {
  Report report;
  report.document = ToPath(school);
  const std::pair<const char*, long> rows[] = {{"PROFT", 68},     {"CURSOST", 14}, {"GRUPOST", 31},
                                               {"ASIGNOMT", 152}, {"AULAT", 45},   {"ASIGT", 811},
                                               {"DIASHORAST", 42}};
  for (const auto& [table, n] : rows) report.SetRows(table, n);

  SampleSchool sample;
  const DocumentNames names(sample.centro);
  report.school = "IES La Vall";
  report.plantilla = "MAT";
  report.direction = RunDirection::ToTabulix;
  // A subject that the document does not have.
  SessionParts unknownSubject = names.Parts(sample.Session(3, "M", "6", "1ESOA", "9999", ""));
  // The parts are named with an explanatory subject text, which SessionItem receives.
  unknownSubject.subject = "asignatura 9999 (no está en los contenidos del documento)";
  ReportItem unknown =
      SessionItem(unknownSubject, "no se ha contado en la carga", Reference<HorarioGrupo>(3));
  // After SessionItem, the item's own subject is set back to the bare code and its reason is set
  // by hand.
  unknown.subject = "9999";
  unknown.why = "La asignatura no está en los contenidos del documento";
  report.Omit(unknown);
  // A course that is not the group's.
  report.Omit(SessionItem(names.Parts(sample.Session(57, "L", "3", "3ESOB", "FIS2", "12345678Z")),
                          "la carga horaria no tiene esa asignatura para ese grupo en el curso "
                          "1003: no se ha contado en la carga",
                          Reference<HorarioGrupo>(57)));
  // A teacher that Tabulix's teachers do not have: counted without one.
  report.Change(SessionItem(
      names.Parts(sample.Session(211, "J", "2", "2BACHB", "FIS2", "12345678Z")),
      "el docente no está en " + TableLabel("PROFT") + ": se ha contado en la carga sin profesor",
      Reference<HorarioGrupo>(211)));
  // HorarioGrupo here carries no room, so the room is written into the parts by hand before the
  // item is made.
  SessionParts withRoom = names.Parts(sample.Session(212, "V", "10", "2BACHB", "FIS2", ""));
  withRoom.room = "aula LAB-QUIMICA-2";
  report.Change(SessionItem(
      withRoom,
      "el aula no está en " + TableLabel("AULAT") + ": se ha contado en la carga sin aula",
      Reference<HorarioGrupo>(212)));
  return report;
}

// The result path is the school's folder with "ResultadoTabulix" in front of its file name, e.g.
// /x/centro.xml gives /x/ResultadoTabulixcentro.xml.
Report SampleImportReport(const QString& school) {
  Report report;
  report.document = ToPath(school);
  report.result =
      ToPath(QFileInfo(school).absolutePath() + "/ResultadoTabulix" + QFileInfo(school).fileName());
  report.SetRows("DIASHORAST", 42);
  report.SetRows("horarios_grupo", 812);
  report.SetRows("horarios_ocupaciones", 97);
  report.school = "IES La Vall";
  report.plantilla = "MAT";
  report.direction = RunDirection::ToItaca;
  // Rows of SOLUC, named as the way back names them.
  const auto row = [](int dia, std::string_view sesion, std::string_view grupo,
                      std::string_view asignatura, std::string_view profesor, std::string_view aula,
                      std::string_view que, long fila) {
    // Day 0 stands for a row Tabulix did not place: day, dayNumber and session stay empty, and the
    // text has no day prefix.
    ReportItem item;
    std::string text;
    if (dia != 0) {
      item.day = DayAndSession(dia, "");
      item.dayNumber = dia;
      item.session = DayAndSession(0, sesion);
      text = DayAndSession(dia, sesion) + ", ";
    }
    item.group = grupo;
    item.subject = asignatura;
    item.teacher = profesor;
    item.room = aula;
    text += "grupo " + std::string(grupo) + ", asignatura " + std::string(asignatura) +
            ", profesor " + std::string(profesor) + ", aula " + std::string(aula);
    // The reference names the SOLUC row, e.g. fila 40 gives "[SOLUC fila 40]", and is repeated at
    // the end of the line.
    item.reference = "[SOLUC fila " + std::to_string(fila) + "]";
    item.line = ReportLine(Capitalized(text), que, item.reference);
    // Each `que` passed here contains ": "; splitting at the last one puts the cause in why and
    // the consequence in what, both capitalized.
    const auto colon = que.rfind(": ");
    item.why = Capitalized(std::string(que.substr(0, colon)));
    item.what = Capitalized(std::string(que.substr(colon + 2)));
    return item;
  };
  // A room missing from AULAT: the row is changed, passed on without a room.
  const std::string sinAula =
      NotFoundText("AULA", "A215", "AULAT", false) + ": se ha pasado a ITACA sin aula";
  report.Change(
      row(5, "7", "2BACHB", "FIS2 (Física)", "AGP (Ana García Pérez)", "A215", sinAula, 40));
  // A group missing from GRUPOST: the row is omitted.
  const std::string sinGrupo =
      NotFoundText("CODGRUPO", "1ESOC", "GRUPOST", false) + ": " + std::string(kNotCarried);
  report.Omit(row(2, "3", "1ESOC", "LAT1", "AGP (Ana García Pérez)", "A101", sinGrupo, 77));
  // Shared by the three unplaced rows, all built with day 0.
  const std::string sinColocar =
      "Tabulix no la ha colocado en ningún día ni hora: " + std::string(kNotCarried);
  report.Unplaced(
      row(0, "", "1ESOA", "MAT1 (Matemáticas)", "JPG (Juan Pérez Gil)", "A101", sinColocar, 12));
  report.Unplaced(row(0, "", "1ESOB", "EF1 (Educación Física)", "MRS (María Ruiz Sanz)", "GIM",
                      sinColocar, 31));
  report.Unplaced(row(0, "", "2BACHA", "HIS2 (Historia de España)", "LFV (Luis Ferrer Vidal)",
                      "A203", sinColocar, 96));
  return report;
}

}  // namespace velmora
