#include "tabulix/hour_slots.h"

#include "formats/error.h"
#include "formats/text/text.h"

namespace velmora {
namespace {

// Characters `desde` (counted from 1) to `hasta` of a text; fewer, or none,
// when the text is shorter.
std::string_view Trozo(std::string_view s, std::size_t desde, std::size_t hasta) {
  if (desde > s.size()) return {};
  return s.substr(desde - 1, hasta - desde + 1);
}

std::string NoEsEntero(std::string_view texto) {
  return "'" + Cp1252ToUtf8(texto) + "' no es un valor entero válido";
}

// The session order as the line shows it: a blank before one character.
std::string OrdenMostrado(std::string_view orden) {
  std::string o(orden);
  if (o.size() == 1) o = " " + o;
  return o;
}

// Minutes since midnight of a time HH:MM (characters 1-2 and 4-5).
int Minutos(std::string_view hora) {
  return EnteroDeTexto(Trozo(hora, 1, 2)) * 60 + EnteroDeTexto(Trozo(hora, 4, 5));
}

}  // namespace

HourSlot MakeHourSlot(std::string_view orden, std::string_view desde, std::string_view hasta) {
  return {TrimBlanksAndControls(orden), TrimBlanksAndControls(desde), TrimBlanksAndControls(hasta)};
}

std::string HourSlotText(const HourSlot& slot) {
  return Left(OrdenMostrado(slot.orden), 3) + " de " + slot.desde + " a " + slot.hasta;
}

std::vector<std::string> HourSlotTexts(const std::vector<HourSlot>& slots) {
  std::vector<std::string> textos;
  textos.reserve(slots.size());
  for (const HourSlot& s : slots) textos.push_back(HourSlotText(s));
  return textos;
}

int EnteroDeTexto(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size() && texto[i] == ' ') ++i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
  if (i == texto.size()) throw Error(NoEsEntero(texto));
  long long valor = 0;
  for (; i < texto.size(); ++i) {
    if (texto[i] < '0' || texto[i] > '9') throw Error(NoEsEntero(texto));
    valor = valor * 10 + (texto[i] - '0');
    if (valor > 2147483648LL) throw Error(NoEsEntero(texto));
  }
  if (negativo) valor = -valor;
  if (valor > 2147483647LL) throw Error(NoEsEntero(texto));
  return static_cast<int>(valor);
}

TramoHoras LeerTramo(const HourSlot& slot) {
  try {
    TramoHoras t;
    const int inicio = Minutos(slot.desde);
    if (slot.desde.size() != 5)
      throw Error("'" + Cp1252ToUtf8(slot.desde) + "' no es una hora de la forma HH:MM");
    const int fin = Minutos(slot.hasta);
    const std::string orden = OrdenMostrado(slot.orden);
    if (orden.size() != 2)
      throw Error("'" + Cp1252ToUtf8(slot.orden) +
                  "' no es un número de sesión de una o dos cifras");
    t.desde = slot.desde;
    t.hasta = std::string(Trozo(slot.hasta, 1, 5));
    t.sesion = EnteroDeTexto(orden);
    t.minutos = fin - inicio;
    return t;
  } catch (const Error& e) {
    throw Error(std::string(e.what()) + " (lista de horas de la plantilla, entrada «" +
                Cp1252ToUtf8(HourSlotText(slot)) + "»)");
  }
}

std::vector<TramoHoras> LeerTramos(const std::vector<HourSlot>& slots) {
  std::vector<TramoHoras> tramos;
  tramos.reserve(slots.size());
  for (const HourSlot& s : slots) tramos.push_back(LeerTramo(s));
  return tramos;
}

}  // namespace velmora
