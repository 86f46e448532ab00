#include "to_tabulix/duplicates.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "formats/text/text.h"
#include "run/day_names.h"
#include "run/report_names.h"
#include "tabulix/tables.h"

namespace velmora {
namespace {

// Calls `repetido(first, again, key)` with the indexes of every element whose
// key was seen before.
template <typename E, typename KeyOfElement, typename F>
void ForEachRepeated(const std::vector<E>& lista, KeyOfElement clave, F repetido) {
  std::unordered_map<std::string, std::size_t> vistos;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const std::optional<std::string> k = clave(lista[i]);
    if (!k) continue;
    const auto [it, nuevo] = vistos.emplace(*k, i);
    if (!nuevo) repetido(it->second, i, *k);
  }
}

std::string Recortado(const ItacaValue& v) {
  return TrimBlanksAndControls(v.Raw());
}

// The names an element gives itself, joined by blanks ("Eva Vila").
template <typename E>
std::string FullName(const E& e, std::initializer_list<ItacaValue E::*> partes) {
  std::string nombre;
  for (ItacaValue E::*parte : partes) {
    const std::string p = Recortado(e.*parte);
    if (p.empty()) continue;
    if (!nombre.empty()) nombre += " ";
    nombre += Cp1252ToUtf8(p);
  }
  return nombre;
}

// Elements whose key attributes (one, or two) are all equal: "Docente 11A
// (Eva Vila)", "Asignatura MAT del curso C1 (Àlgebra)", named by the later
// one. `hecho` says what the run does with it.
template <typename E>
void ByKey(const std::vector<E>& lista, const char* que, ItacaValue E::*atributo,
           std::type_identity_t<ItacaValue E::*> segundo,
           std::initializer_list<ItacaValue E::*> nombre, const std::string& hecho,
           Report& report) {
  if (!Counts(lista)) return;
  ForEachRepeated(
      lista,
      [&](const E& e) -> std::optional<std::string> {
        if (!(e.*atributo).Has() || (segundo && !(e.*segundo).Has())) return std::nullopt;
        std::string clave((e.*atributo).Trimmed());
        if (clave.empty()) return std::nullopt;
        if (segundo) (clave += '\0') += (e.*segundo).Trimmed();
        return clave;
      },
      [&](std::size_t primero, std::size_t otro, const std::string&) {
        const E& e = lista[otro];
        std::string item = std::string(que) + " " + Cp1252ToUtf8((e.*atributo).Trimmed());
        if (segundo) item += " del curso " + Cp1252ToUtf8((e.*segundo).Trimmed());
        if (const std::string n = FullName(e, nombre); !n.empty()) item += " (" + n + ")";
        report.Change(ReportLine(
            item,
            "está dos veces en el documento (la primera, " + Reference<E>(primero) + "): " + hecho,
            Reference<E>(otro)));
      });
}

}  // namespace

void WarnDuplicates(const Centro& centro, const std::string& elegida, Report& report) {
  // Every lookup by a key finds the first element that has it: the later
  // ones are written, but nothing that names the key reaches them.
  ByKey(centro.docentes, "Docente", &Docente::documento, nullptr,
        {&Docente::nombre, &Docente::apellido1, &Docente::apellido2},
        "se ha pasado también a " + TableLabel("PROFT") +
            ", con su propia abreviatura, pero las sesiones y tutorías con ese documento van "
            "al primero",
        report);
  ByKey(centro.grupos, "Grupo", &Grupo::codigo, nullptr, {&Grupo::nombre},
        "se ha pasado también a " + TableLabel("GRUPOST") +
            ", con su propia abreviatura, pero las sesiones con ese código se cuentan en el "
            "primero",
        report);
  // A subject is taught in several courses under one code.
  ByKey(centro.contenidos, "Asignatura", &Contenido::codigo, &Contenido::curso,
        {&Contenido::nombre_cas},
        "en " + TableLabel("ASIGNOMT") +
            " se une a la fila de la primera, o tiene una propia con otro código si su "
            "nombre es otro; en " +
            TableLabel("ASIGT") +
            " sus filas repiten las de la primera, y las sesiones con ese código y curso se "
            "cuentan en la primera",
        report);
  ByKey(centro.ocupaciones, "Ocupación", &Ocupacion::codigo, nullptr, {&Ocupacion::nombre_cas},
        "si su nombre es otro, se ha pasado también a " + TableLabel("ASIGNOMT") +
            " con otro código, pero las sesiones con ese código se cuentan en la primera",
        report);
  ByKey(centro.aulas, "Aula", &Aula::codigo, nullptr, {&Aula::nombre},
        "se ha pasado también a " + TableLabel("AULAT") +
            ", con su propia abreviatura, pero las sesiones con ese código van a la primera",
        report);

  // The chooser takes the description and shift of the last template with
  // the code, and the sessions of all of them.
  const std::vector<PlantillaHorario>& plantillas = centro.plantillas_horario;
  std::unordered_map<std::string, std::size_t> ultima;
  for (std::size_t i = 0; i < plantillas.size(); ++i) {
    if (plantillas[i].codigo.Has()) ultima[Recortado(plantillas[i].codigo)] = i;
  }
  ForEachRepeated(
      plantillas,
      [](const PlantillaHorario& e) -> std::optional<std::string> {
        if (!e.codigo.Has()) return std::nullopt;
        return Recortado(e.codigo);
      },
      [&](std::size_t primero, std::size_t otra, const std::string& codigo) {
        report.Change(ReportLine("Plantilla horaria " + Cp1252ToUtf8(codigo),
                                 "está más de una vez en el documento (la primera, " +
                                     Reference<PlantillaHorario>(primero) +
                                     "): se usan el turno y la descripción de la última, " +
                                     Reference<PlantillaHorario>(ultima[codigo]) +
                                     ", y las sesiones de todas ellas",
                                 Reference<PlantillaHorario>(otra)));
      });

  // Two Monday sessions with one number give two hours with one number.
  ForEachRepeated(
      centro.sesiones_horario,
      [&](const SesionHorario& e) -> std::optional<std::string> {
        if (!e.plantilla.Has() || !e.dia_semana.Has() || !e.sesion_orden.Has()) return std::nullopt;
        if (Recortado(e.plantilla) != elegida) return std::nullopt;
        if (Recortado(e.dia_semana) != "L") return std::nullopt;
        return Recortado(e.sesion_orden);
      },
      [&](std::size_t primera, std::size_t otra, const std::string& orden) {
        report.Change(ReportLine(
            DayAndSession(1, orden) + " de la plantilla horaria " + Cp1252ToUtf8(elegida),
            "está dos veces en el documento (la primera, " + Reference<SesionHorario>(primera) +
                "): Tabulix tendrá dos horas con ese número",
            Reference<SesionHorario>(otra)));
      });
}

}  // namespace velmora
