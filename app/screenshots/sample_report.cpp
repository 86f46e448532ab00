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
  Centro centro;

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
    centro.horarios_grupo.resize(index + 1);
    HorarioGrupo& s = centro.horarios_grupo[index];
    s.position = static_cast<std::uint32_t>(index);
    s.dia_semana = centro.Keep(dia);
    s.sesion_orden = centro.Keep(orden);
    s.grupo = centro.Keep(grupo);
    s.contenido = centro.Keep(contenido);
    s.docente = centro.Keep(docente);
    return s;
  }
};

// A row of Tabulix's solution as the way back names it: day and session,
// then each code with the name its table gives it.
std::string SolutionRow(int dia, std::string_view sesion, std::string_view rest) {
  return DayAndSession(dia, sesion) + ", " + std::string(rest);
}

}  // namespace

Report SampleReport(const QString& school) {
  Report report;
  report.document = ToPath(school);
  const std::pair<const char*, long> rows[] = {{"PROFT", 68},     {"CURSOST", 14}, {"GRUPOST", 31},
                                               {"ASIGNOMT", 152}, {"AULAT", 45},   {"ASIGT", 811},
                                               {"DIASHORAST", 42}};
  for (const auto& [table, n] : rows) report.SetRows(table, n);

  SampleSchool sample;
  const DocumentNames names(sample.centro);
  // A subject that the document does not have.
  SessionParts unknownSubject = names.Parts(sample.Session(3, "M", "6", "1ESOA", "9999", ""));
  unknownSubject.subject = "asignatura 9999 (no está en los contenidos del documento)";
  report.Omit(ReportLine(unknownSubject.Text(), "no se ha contado en la carga",
                         Reference<HorarioGrupo>(3)));
  // A teacher that Tabulix's teachers do not have.
  report.Omit(ReportLine(
      names.Parts(sample.Session(211, "J", "2", "2BACHB", "FIS2", "12345678Z")).Text(),
      "el docente no está en " + TableLabel("PROFT") + ": se ha contado en la carga sin profesor",
      Reference<HorarioGrupo>(211)));
  return report;
}

Report SampleImportReport(const QString& school) {
  Report report;
  report.document = ToPath(school);
  report.result =
      ToPath(QFileInfo(school).absolutePath() + "/ResultadoTabulix" + QFileInfo(school).fileName());
  report.SetRows("DIASHORAST", 42);
  report.SetRows("horarios_grupo", 812);
  report.SetRows("horarios_ocupaciones", 97);
  report.Change(ReportLine(
      SolutionRow(5, "7",
                  "grupo 2BACHB, asignatura FIS2 (Física), profesor AGP (Ana García Pérez), "
                  "aula A215"),
      NotFoundText("AULA", "A215", "AULAT", false) + ": se ha pasado a ITACA sin aula",
      "[SOLUC fila 40]"));
  report.Omit(ReportLine(
      SolutionRow(2, "3",
                  "grupo 1ESOC, asignatura LAT1, profesor AGP (Ana "
                  "García Pérez), aula A101"),
      NotFoundText("CODGRUPO", "1ESOC", "GRUPOST", false) + ": " + std::string(kNotCarried),
      "[SOLUC fila 77]"));
  report.unplaced = 3;
  return report;
}

}  // namespace velmora
