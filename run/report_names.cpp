/*
 * Words the report's lines and items from the ITACA document. ReportLine and Capitalized shape a
 * line. SessionParts gathers the pieces of a session, and SessionItem turns them into a ReportItem
 * with separate cells. NameTheRun fills the report's header fields. DocumentNames finds names for
 * teacher, subject and duty codes through an index that is built on the first lookup. That index
 * holds pointers to, and views into, the elements of centro_, so the document's collections must
 * stay unchanged while it is used.
 */
#include "run/report_names.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "formats/text/text.h"
#include "run/day_names.h"

namespace velmora {
namespace {

std::string_view Value(const ItacaValue& v) {
  // An absent value reads as empty; a present one is trimmed.
  return v.Has() ? v.Trimmed() : std::string_view();
}

std::string WithName(std::string_view what, std::string_view codigo, const std::string& name) {
  // For example, ("asignatura", "9999", "Matemáticas") gives "asignatura 9999 (Matemáticas)". An
  // unknown name drops the parentheses, and an empty code gives "asignatura sin código".
  if (codigo.empty()) return std::string(what) + " sin código";
  std::string part = std::string(what) + " " + Cp1252ToUtf8(codigo);
  if (!name.empty()) part += " (" + name + ")";
  return part;
}

}  // namespace

// For example, ("Grupo 1A", "no está", "[x]") gives "Grupo 1A: no está. [x]", the form that
// ItemOfLine takes apart.
std::string ReportLine(std::string_view item, std::string_view what, std::string_view reference) {
  std::string line(item);
  line += ": ";
  line += what;
  line += ".";
  if (!reference.empty()) {
    line += " ";
    line += reference;
  }
  return line;
}

std::string Capitalized(std::string text) {
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.front() -= 'a' - 'A';
  return text;
}

std::string SessionParts::Text() const {
  std::string text;
  // Empty parts are skipped, and the rest are joined by ", " in the order when, group, subject,
  // teacher, room. The first letter of the result is raised.
  for (const std::string* part : {&when, &group, &subject, &teacher, &room}) {
    if (part->empty()) continue;
    if (!text.empty()) text += ", ";
    text += *part;
  }
  return Capitalized(std::move(text));
}

namespace {

// A part without the word its column says: "docente Ana" gives "Ana".
std::string Cell(const std::string& part, std::string_view word) {
  // The word is removed only when a space and more text follow it, so "docente" alone and
  // "docentes X" stay as they are.
  if (part.size() > word.size() && part.starts_with(word) && part[word.size()] == ' ') {
    return part.substr(word.size() + 1);
  }
  return part;
}

}  // namespace

ReportItem SessionItem(const SessionParts& parts, std::string_view what,
                       std::string_view reference) {
  // The line is built first, so ItemOfLine gives the item its line, reference and what. The cells
  // then replace the split's pieces.
  ReportItem item = ItemOfLine(ItemKind::NotConverted, ReportLine(parts.Text(), what, reference));
  item.day = parts.day;
  item.dayNumber = parts.dayNumber;
  item.session = parts.session;
  item.group = parts.group;
  item.subject = Cell(parts.subject, "asignatura");
  item.teacher = Cell(parts.teacher, "docente");
  item.room = Cell(parts.room, "aula");
  // The reason alone: the session is in the other cells.
  const auto colon = what.rfind(": ");
  // For example, what "no está: se omite" gives why "No está". A what without ": " gives an empty
  // why.
  item.why = colon == std::string_view::npos ? "" : Capitalized(std::string(what.substr(0, colon)));
  return item;
}

void NameTheRun(Report& report, const Centro& centro, RunDirection direction,
                std::string_view plantilla, std::time_t moment) {
  const std::string_view nombre = Value(centro.centro.denominacion);
  // The school's name is preferred, and its code is used when the name is empty.
  report.school = Cp1252ToUtf8(nombre.empty() ? Value(centro.centro.codigo) : nombre);
  report.direction = direction;
  report.plantilla = Cp1252ToUtf8(plantilla);
  report.moment = moment;
}

// The first element of each code, as the conversion's lookups find it.
struct DocumentNames::Index {
  std::unordered_map<std::string_view, const Docente*> teachers;
  std::unordered_map<std::string_view, const Contenido*> subjects;
  std::unordered_map<std::string_view, const Ocupacion*> duties;
  std::unordered_set<std::string_view> groups;
};

DocumentNames::DocumentNames(const Centro& centro) : centro_(centro) {}
DocumentNames::~DocumentNames() = default;

const DocumentNames::Index& DocumentNames::Built() const {
  // The index is built only once, on the first lookup of any kind.
  if (index_) return *index_;
  index_ = std::make_unique<Index>();
  // try_emplace keeps the first element of each code, so later duplicates are never found.
  for (const Docente& d : centro_.docentes) index_->teachers.try_emplace(Value(d.documento), &d);
  for (const Contenido& c : centro_.contenidos) index_->subjects.try_emplace(Value(c.codigo), &c);
  for (const Ocupacion& o : centro_.ocupaciones) index_->duties.try_emplace(Value(o.codigo), &o);
  for (const Grupo& g : centro_.grupos) index_->groups.insert(Value(g.codigo));
  return *index_;
}

std::string DocumentNames::Teacher(std::string_view documento) const {
  const auto& teachers = Built().teachers;
  const auto it = teachers.find(documento);
  // Both an empty code and an unknown one give an empty name.
  if (documento.empty() || it == teachers.end()) return {};
  std::string name;
  // Name and surnames are joined by single spaces, skipping empty ones.
  for (const ItacaValue* v :
       {&it->second->nombre, &it->second->apellido1, &it->second->apellido2}) {
    if (Value(*v).empty()) continue;
    if (!name.empty()) name += " ";
    name += Cp1252ToUtf8(Value(*v));
  }
  return name;
}

std::string DocumentNames::Subject(std::string_view codigo) const {
  const auto& subjects = Built().subjects;
  const auto it = subjects.find(codigo);
  if (codigo.empty() || it == subjects.end()) return {};
  const std::string_view cas = Value(it->second->nombre_cas);
  // The Castilian name is preferred, and the Valencian one is used when it is empty.
  return Cp1252ToUtf8(cas.empty() ? Value(it->second->nombre_val) : cas);
}

std::string DocumentNames::Duty(std::string_view codigo) const {
  const auto& duties = Built().duties;
  const auto it = duties.find(codigo);
  if (codigo.empty() || it == duties.end()) return {};
  const std::string_view cas = Value(it->second->nombre_cas);
  return Cp1252ToUtf8(cas.empty() ? Value(it->second->nombre_val) : cas);
}

bool DocumentNames::HasSubject(std::string_view codigo) const {
  // An element with an empty code makes the empty code count as known.
  return Built().subjects.contains(codigo);
}

bool DocumentNames::HasGroup(std::string_view codigo) const {
  return Built().groups.contains(codigo);
}

std::string DocumentNames::TeacherPart(std::string_view documento) const {
  if (documento.empty()) return {};
  const std::string name = Teacher(documento);
  // An unknown teacher is named by the documento itself, as in "docente 12345678A".
  return "docente " + (name.empty() ? Cp1252ToUtf8(documento) : name);
}

std::string DocumentNames::SubjectPart(std::string_view codigo) const {
  return WithName("asignatura", codigo, Subject(codigo));
}

std::string DocumentNames::DutyPart(std::string_view codigo) const {
  return WithName("ocupación", codigo, Duty(codigo));
}

namespace {

void SetWhen(SessionParts& parts, std::string_view letra, std::string_view orden) {
  // A letter DayOfLetter gives as 0 leaves day empty and dayNumber at 0. The session cell is set
  // only when an order is given.
  const int dia = DayOfLetter(letra);
  parts.when = DayAndSession(dia, orden);
  if (dia != 0) parts.day = DayAndSession(dia, "");
  parts.dayNumber = dia;
  if (!orden.empty()) parts.session = DayAndSession(0, orden);
}

}  // namespace

SessionParts DocumentNames::Parts(const HorarioGrupo& s) const {
  SessionParts parts;
  SetWhen(parts, Value(s.dia_semana), Value(s.sesion_orden));
  parts.group = Cp1252ToUtf8(Value(s.grupo));
  parts.subject = SubjectPart(Value(s.contenido));
  parts.teacher = TeacherPart(Value(s.docente));
  return parts;
}

// Duty sessions have no group, so that part stays empty and is skipped in the text.
SessionParts DocumentNames::Parts(const HorarioOcupacion& s) const {
  SessionParts parts;
  SetWhen(parts, Value(s.dia_semana), Value(s.sesion_orden));
  parts.subject = DutyPart(Value(s.ocupacion));
  parts.teacher = TeacherPart(Value(s.docente));
  return parts;
}

}  // namespace velmora
