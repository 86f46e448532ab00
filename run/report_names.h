#pragma once
// How the report names what it lists: as the head of studies knows it (a
// session by its day, session, group, subject and teacher; a teacher by name),
// then the reason and what was done in plain words, and the element's place
// at the end as a reference:
//
//   Martes, 6.ª sesión, 1ESOA, asignatura 9999 (no está en los contenidos del
//   documento): no se ha contado en la carga. [horario_grupo 4]
//
// Texts are UTF-8; the document's values are CP1252 and are converted here.
#include <memory>
#include <string>
#include <string_view>

#include "itaca/centro.h"
#include "run/report.h"

namespace velmora {

// One line of the report: "<item>: <what>. <reference>". `what` says the
// reason and what the run did, without the final stop.
std::string ReportLine(std::string_view item, std::string_view what, std::string_view reference);

// The text with its first letter in capitals ("ocupación G1" gives
// "Ocupación G1"); only a-z letters are raised.
std::string Capitalized(std::string text);

// The parts by which a timetable session is named; a caller may replace one
// with what it has to say of it. Empty parts are left out.
struct SessionParts {
  std::string when;     // "Martes, 6.ª sesión"
  std::string day;      // "Martes", for the report's table
  int dayNumber = 0;    // 1 (Monday) to 7; 0 when unknown
  std::string session;  // "6.ª sesión"
  std::string group;    // "1ESOA"
  std::string subject;  // "asignatura 9999 (Matemáticas)", "ocupación G1 (Guardia)"
  std::string teacher;  // "docente Ana García Pérez"
  std::string room;     // "aula A101"

  std::string Text() const;
};

// An item of the report for a session named by its parts: `what` says the
// reason and what the run did ("<reason>: <what the run did>"), as in
// ReportLine. The table's cells leave out the words that their column says
// ("docente", "aula").
ReportItem SessionItem(const SessionParts& parts, std::string_view what,
                       std::string_view reference);

// What the saved report's header says of the run: the school as the
// document names it, the direction, the template (CP1252) and the moment.
void NameTheRun(Report& report, const Centro& centro, RunDirection direction,
                std::string_view plantilla, std::time_t moment);

// The names the document gives its teachers, subjects and duties, looked up
// by code. The lookups are built on first use: most runs report nothing.
class DocumentNames {
 public:
  explicit DocumentNames(const Centro& centro);
  ~DocumentNames();

  // "Ana García Pérez" for a teacher's documento; empty when unknown.
  std::string Teacher(std::string_view documento) const;
  // The Castilian name of a subject or duty code (the Valencian one when the
  // document gives no other); empty when unknown.
  std::string Subject(std::string_view codigo) const;
  std::string Duty(std::string_view codigo) const;
  bool HasSubject(std::string_view codigo) const;
  bool HasGroup(std::string_view codigo) const;

  // "docente Ana García Pérez", or "docente 29345120H" when the document
  // does not name it; empty for an empty documento.
  std::string TeacherPart(std::string_view documento) const;
  // "asignatura 9999 (Matemáticas)", or "asignatura 9999" when unknown;
  // "asignatura sin código" for an empty code.
  std::string SubjectPart(std::string_view codigo) const;
  // "ocupación G1 (Guardia)", or "ocupación G1" when unknown.
  std::string DutyPart(std::string_view codigo) const;

  SessionParts Parts(const HorarioGrupo& session) const;
  SessionParts Parts(const HorarioOcupacion& session) const;

 private:
  struct Index;
  const Index& Built() const;

  const Centro& centro_;
  mutable std::unique_ptr<Index> index_;
};

}  // namespace velmora
