/*
 * Checks, before DIASHORAST is replaced, that the chosen template's hours list can be read, and
 * explains a failure in terms of the document. CheckHoursList reads the whole list with ReadSlots.
 * If that throws, it goes through the template's Monday sessions in document order and takes the
 * first one whose own hours do not read. Within that session it tests sesion_orden, hora_desde and
 * hora_hasta in that order, and the first attribute at fault becomes the Error. When no session
 * accounts for the failure, ReadSlots' own Error is rethrown. CheckHours only refuses an empty
 * list, with a reason that depends on how many sessions the document has.
 */
#include "run/hours_list_check.h"

#include <optional>
#include <string>
#include <utility>

#include "formats/error.h"
#include "formats/text/text.h"
#include "run/templates.h"
#include "tabulix/hour_slots.h"

namespace velmora {
namespace {

// Any Error from IntegerOfText means false. Other exceptions pass through.
bool IsInteger(std::string_view texto) {
  try {
    IntegerOfText(texto);
    return true;
  } catch (const Error&) {
    return false;
  }
}

// Why a session's attribute cannot make its part of an hours-list entry, or
// nothing when it can.
std::optional<std::string> FaultOf(std::string_view atributo, const std::string& valor) {
  // A session number must be one or two characters that read as an integer: "7" and "10" pass, ""
  // and "100" fail.
  if (atributo == "sesion_orden") {
    if (valor.empty() || valor.size() > 2 || !IsInteger(valor))
      return "no es un número de sesión de una o dos cifras";
    return std::nullopt;
  }
  // Both hour attributes are tested for shape only: five characters, with the first two and the
  // last two reading as integers. The character between them is not looked at.
  if (valor.size() != 5 || !IsInteger(valor.substr(0, 2)) || !IsInteger(valor.substr(3, 2)))
    return "no es una hora de la forma HH:MM";
  return std::nullopt;
}

}  // namespace

void CheckHoursList(const Centro& centro, const RunData& state) {
  try {
    ReadSlots(state.horas);
  } catch (const Error& e) {
    const auto& sesiones = centro.sesiones_horario;
    for (std::size_t i = 0; i < sesiones.size(); ++i) {
      const SesionHorario& s = sesiones[i];
      // Gives the attribute's raw text without surrounding blanks and control characters. The
      // index i is passed so that Need can name the element.
      auto valorDe = [&](ItacaValue SesionHorario::*atributo) {
        return TrimBlanksAndControls(centro.Need(s, i, atributo).Raw());
      };
      // Only sessions of the chosen template whose day is "L" feed the list, so only those are
      // searched.
      if (valorDe(&SesionHorario::plantilla) != state.plantilla) continue;
      if (valorDe(&SesionHorario::dia_semana) != "L") continue;
      // A session whose hours read as a slot is not the culprit.
      try {
        ReadSlot(SessionHours(centro, i));
        continue;
      } catch (const Error&) {
      }
      // The first faulty attribute in this order is the one the message names.
      for (const auto& [atributo, miembro] :
           {std::pair{"sesion_orden", &SesionHorario::sesion_orden},
            std::pair{"hora_desde", &SesionHorario::hora_desde},
            std::pair{"hora_hasta", &SesionHorario::hora_hasta}}) {
        const std::string valor = valorDe(miembro);
        if (const auto defecto = FaultOf(atributo, valor)) {
          throw Error("La plantilla horaria «" + Cp1252ToUtf8(state.plantilla) +
                      "» no se puede usar: en " + Where<SesionHorario>(i) + ", el atributo «" +
                      atributo + "» vale «" + Cp1252ToUtf8(valor) + "», que " + *defecto +
                      ". No se ha modificado ninguna tabla.");
        }
      }
    }
    // A bare throw inside the handler rethrows the original Error from ReadSlots unchanged.
    throw;
  }
}

void CheckHours(const Centro& centro, const RunData& state) {
  // A list with entries is left to CheckHoursList.
  if (!state.horas.empty()) return;
  // The chooser reads the sessions only when the document has two or more.
  const std::string porque =
      Counts(centro.sesiones_horario)
          ? "ninguna sesión del lunes en sesiones_horario"
          : "el documento tiene menos de dos sesiones en sesiones_horario, y con menos de dos no "
            "se leen";
  throw Error("La plantilla horaria «" + Cp1252ToUtf8(state.plantilla) + "» no tiene horas (" +
              porque +
              "): no se pueden escribir los tramos de DIASHORAST. No se ha modificado ninguna "
              "tabla.");
}

}  // namespace velmora
