#include "tabulix/tables.h"

#include <stdexcept>

#include "formats/text/text.h"

namespace velmora {

namespace {

// As dBASE finds a field: the first 10 characters, capitals or not.
bool SameFieldName(std::string_view a, std::string_view b) {
  return UpperAZ(a.substr(0, 10)) == UpperAZ(b.substr(0, 10));
}

constexpr FieldKind kText = FieldKind::Text;
constexpr FieldKind kInteger = FieldKind::Integer;
constexpr FieldKind kFloat = FieldKind::Float;
constexpr FieldKind kLogical = FieldKind::Logical;

}  // namespace

const FieldDef& TableLayout::Field(std::string_view field) const {
  for (const FieldDef& f : fields)
    if (SameFieldName(f.name, field)) return f;
  throw std::logic_error("table " + name + " declares no field " + std::string(field));
}

std::vector<FieldDef> TableLayout::Only(const std::vector<std::string_view>& names) const {
  std::vector<FieldDef> only;
  for (std::string_view n : names) only.push_back(Field(n));
  return only;
}

namespace layouts {

const TableLayout& PROFT() {
  static const TableLayout layout{"PROFT",
                                  "Profesores",
                                  {{"ABREV", kText, 10},
                                   {"NOMBRE", kText, 80},
                                   {"DEPART", kText, 40},
                                   {"DNI", kText, 14},
                                   {"X_EMPLEADO", kText, 10},
                                   {"F_TOMAPOS", kText, 10},
                                   {"ENSENANZA", kText, 5}}};
  return layout;
}

const TableLayout& CURSOST() {
  static const TableLayout layout{"CURSOST",
                                  "Cursos",
                                  {{"ABREV", kText, 3},
                                   {"TURNO", kText, 1},
                                   {"NIVEL", kText, 5},
                                   {"CURSO", kText, 3},
                                   {"CLAVE", kText, 10},
                                   {"ESTUD", kText, 40}}};
  return layout;
}

const TableLayout& GRUPOST() {
  static const TableLayout layout{"GRUPOST",
                                  "Grupos",
                                  {{"ABREV", kText, 10},
                                   {"TURNO", kText, 1},
                                   {"NIVEL", kText, 5},
                                   {"CURSO", kText, 3},
                                   {"GRUPO", kText, 2},
                                   {"CLAVE", kText, 10},
                                   {"CLAVECURSO", kText, 10},
                                   {"DESCRIP", kText, 80},
                                   {"ENSENANZA", kText, 10},
                                   {"TUTOR", kText, 10}}};
  return layout;
}

const TableLayout& ASIGNOMT() {
  static const TableLayout layout{"ASIGNOMT",
                                  "Asignaturas y ocupaciones",
                                  {{"COD", kText, 10},
                                   {"CODLARGO", kText, 10},
                                   {"NOMBRE", kText, 80},
                                   {"MATERIA", kText, 8},
                                   {"CODTAREA", kText, 12},
                                   {"ESTAREA", kLogical, 0},
                                   {"DENIVEL", kText, 5},
                                   {"DECURSO", kText, 3},
                                   {"ABREV_ITACA", kText, 10}}};
  return layout;
}

const TableLayout& AULAT() {
  static const TableLayout layout{"AULAT",
                                  "Aulas",
                                  {{"ABREV", kText, 10},
                                   {"NOMBRE", kText, 80},
                                   {"EDIFICIO", kText, 1},
                                   {"MAXALUM", kInteger, 0},
                                   {"DEPCENTRO", kText, 10},
                                   {"ABREV_ITACA", kText, 10}}};
  return layout;
}

const TableLayout& ASIGT() {
  static const TableLayout layout{"ASIGT",
                                  "Carga horaria",
                                  {{"CASIG", kText, 10},
                                   {"CPROF", kText, 10},
                                   {"CGRUP", kText, 10},
                                   {"CAULA", kText, 10},
                                   {"TURNO", kText, 1},
                                   {"NIVEL", kText, 5},
                                   {"CURSO", kText, 3},
                                   {"GRUPO", kText, 2},
                                   {"HORAS", kFloat, 0},
                                   {"SESIONES", kText, 20},
                                   {"NCONEX", kText, 4},
                                   {"CLAVE", kText, 10},
                                   {"CLAVECURSO", kText, 10},
                                   {"CTAREA", kText, 10},
                                   {"ASIG_ITACA", kText, 10}}};
  return layout;
}

const TableLayout& DIASHORAST() {
  static const TableLayout layout{"DIASHORAST",
                                  "Días y horas",
                                  {{"DIHO", kText, 10},
                                   {"CODDIHO", kText, 10},
                                   {"DIA", kText, 20},
                                   {"TEXTODIA", kText, 20},
                                   {"HORA", kText, 8},
                                   {"TEXTOHOR", kText, 15},
                                   {"HORADESDE", kText, 8},
                                   {"HORAHASTA", kText, 8},
                                   {"MINUTOS", kText, 8},
                                   {"SESION_ORDEN", kInteger, 0},
                                   {"PLANTILLA", kText, 20}}};
  return layout;
}

const TableLayout& VELMORA() {
  static const TableLayout layout{
      "VELMORA",
      "Datos de Velmora",
      {{"NOMBRE", kText, 10}, {"VALOR", kText, 254}, {"TABLA", kText, 10}, {"CLAVE", kText, 10}}};
  return layout;
}

const TableLayout& SOLUC() {
  static const TableLayout layout{"SOLUC",
                                  "Solución de Tabulix",
                                  {{"ASIG", kText, 10},
                                   {"TAREA", kText, 10},
                                   {"NSESION", kInteger, 0},
                                   {"DIA", kInteger, 0},
                                   {"HORA", kInteger, 0},
                                   {"CODGRUPO", kText, 10},
                                   {"PROF", kText, 10},
                                   {"AULA", kText, 10},
                                   {"BLOQUE", kText, 4}}};
  return layout;
}

}  // namespace layouts

std::string TableLabel(std::string_view name) {
  for (const TableLayout* layout :
       {&layouts::PROFT(), &layouts::CURSOST(), &layouts::GRUPOST(), &layouts::ASIGNOMT(),
        &layouts::AULAT(), &layouts::ASIGT(), &layouts::DIASHORAST(), &layouts::VELMORA(),
        &layouts::SOLUC()}) {
    if (layout->name == name) return layout->label + " (" + layout->name + ")";
  }
  return std::string(name);
}

std::filesystem::path CreateEmptyTable(const std::filesystem::path& folder,
                                       const TableLayout& layout) {
  DeleteTableFiles(folder, layout.name);
  const auto file = TableFile(folder, layout.name);
  Table::Create(file, layout.fields);
  return file;
}

}  // namespace velmora
