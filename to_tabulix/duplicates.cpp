#include "to_tabulix/duplicates.h"

#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "formats/text/text.h"

namespace velmora {
namespace {

// Calls `repetido(first, again, key)` with the indexes of every element whose
// key was seen before.
template <typename E, typename Clave, typename F>
void Repetidos(const std::vector<E>& lista, Clave clave, F repetido) {
  std::unordered_map<std::string, std::size_t> vistos;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const std::optional<std::string> k = clave(lista[i]);
    if (!k) continue;
    const auto [it, nuevo] = vistos.emplace(*k, i);
    if (!nuevo) repetido(it->second, i, *k);
  }
}

// Elements whose key attributes (one, or two) are all equal.
// `hecho` says what the run does with the later element.
template <typename E>
void PorClave(const std::vector<E>& lista, const char* que, ItacaValue E::*atributo,
              std::type_identity_t<ItacaValue E::*> segundo, const char* hecho, Report& report) {
  if (!Counts(lista)) return;
  const auto nombre = [](ItacaValue E::*miembro) { return std::string(AttributeName(miembro)); };
  Repetidos(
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
        std::string linea = Where<E>(otro) + ": " + que + " con " + nombre(atributo) + " «" +
                            Cp1252ToUtf8((e.*atributo).Trimmed()) + "»";
        if (segundo)
          linea += " y " + nombre(segundo) + " «" + Cp1252ToUtf8((e.*segundo).Trimmed()) + "»";
        report.Change(linea + " ya está en " + Where<E>(primero) + "; " + hecho);
      });
}

std::string Recortado(const ItacaValue& v) {
  return TrimBlanksAndControls(v.Raw());
}

}  // namespace

void AvisarDuplicados(const Centro& centro, const RunState& state, Report& report) {
  // Every lookup by a key finds the first element that has it: the later
  // ones are written, but nothing that names the key reaches them.
  PorClave(centro.docentes, "docente", &Docente::documento, nullptr,
           "se escribe también en PROFT, con su propia abreviatura, pero las sesiones y "
           "tutorías con ese documento van al primero",
           report);
  PorClave(centro.grupos, "grupo", &Grupo::codigo, nullptr,
           "se escribe también en GRUPOST, con su propia abreviatura, pero las sesiones con ese "
           "código se cuentan en el primero",
           report);
  // A subject is taught in several courses under one code.
  PorClave(centro.contenidos, "asignatura", &Contenido::codigo, &Contenido::curso,
           "en ASIGNOMT se une a la fila del primero, o tiene una propia con otro código si su "
           "nombre es otro; en ASIGT sus filas repiten las del primero, y las sesiones con ese "
           "código y curso se cuentan en el primero",
           report);
  PorClave(centro.ocupaciones, "ocupación", &Ocupacion::codigo, nullptr,
           "si su nombre es otro, se escribe también en ASIGNOMT con otro código, pero las "
           "sesiones con ese código se cuentan en el primero",
           report);
  PorClave(centro.aulas, "aula", &Aula::codigo, nullptr,
           "se escribe también en AULAT, con su propia abreviatura, pero las sesiones con ese "
           "código van al primero",
           report);

  // The chooser takes the description and shift of the last template with
  // the code, and the sessions of all of them.
  const std::vector<PlantillaHorario>& plantillas = centro.plantillas_horario;
  std::unordered_map<std::string, std::size_t> ultima;
  for (std::size_t i = 0; i < plantillas.size(); ++i) {
    if (plantillas[i].codigo.Has()) ultima[Recortado(plantillas[i].codigo)] = i;
  }
  Repetidos(
      plantillas,
      [](const PlantillaHorario& e) -> std::optional<std::string> {
        if (!e.codigo.Has()) return std::nullopt;
        return Recortado(e.codigo);
      },
      [&](std::size_t primero, std::size_t otra, const std::string& codigo) {
        report.Change(Where<PlantillaHorario>(otra) + ": la plantilla «" + Cp1252ToUtf8(codigo) +
                      "» ya está en " + Where<PlantillaHorario>(primero) +
                      "; se usan el turno y la descripción de " +
                      Where<PlantillaHorario>(ultima[codigo]) + " y las sesiones de todas ellas");
      });

  // Two Monday sessions with one number give two hours with one number.
  Repetidos(
      centro.sesiones_horario,
      [&](const SesionHorario& e) -> std::optional<std::string> {
        if (!e.plantilla.Has() || !e.dia_semana.Has() || !e.sesion_orden.Has()) return std::nullopt;
        if (Recortado(e.plantilla) != state.plantilla) return std::nullopt;
        if (Recortado(e.dia_semana) != "L") return std::nullopt;
        return Recortado(e.sesion_orden);
      },
      [&](std::size_t primera, std::size_t otra, const std::string& orden) {
        report.Change(Where<SesionHorario>(otra) + ": la sesión " + Cp1252ToUtf8(orden) +
                      " del lunes ya está en " + Where<SesionHorario>(primera) +
                      "; Tabulix tendrá dos horas con ese número");
      });
}

}  // namespace velmora
