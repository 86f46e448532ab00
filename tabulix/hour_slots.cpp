/*
 * Turns a template's hour slots, which are kept as trimmed texts, into the line the lists show and
 * into numbers: the session, the two times and the minutes between them. ReadSlot parses the slot
 * with IntegerOfText and rethrows any error with the slot's line added. ReadSlots reads the whole
 * list before it returns anything.
 */
#include "tabulix/hour_slots.h"

#include "formats/error.h"
#include "formats/text/text.h"

namespace velmora {
namespace {

// Characters `desde` (counted from 1) to `hasta` of a text; fewer, or none,
// when the text is shorter.
std::string_view Piece(std::string_view s, std::size_t desde, std::size_t hasta) {
  // A start past the end gives an empty view, and substr clips the end to the text: Piece("8:0",
  // 1, 2) is "8:", and Piece("08", 4, 5) is empty.
  if (desde > s.size()) return {};
  return s.substr(desde - 1, hasta - desde + 1);
}

std::string NotAnInteger(std::string_view texto) {
  return "'" + Cp1252ToUtf8(texto) + "' no es un valor entero válido";
}

// The session order as the line shows it: a blank before one character.
std::string ShownOrder(std::string_view orden) {
  std::string o(orden);
  // "9" shows as " 9", so " 9 de" sorts before "10 de" because a blank comes before a digit.
  if (o.size() == 1) o = " " + o;
  return o;
}

// Minutes since midnight of a time HH:MM (characters 1-2 and 4-5).
int MinutesOf(std::string_view hora) {
  // For "08:55" this gives 8*60+55 = 535. An empty or non-digit piece throws, so "8:00" and "08:"
  // are both refused here.
  return IntegerOfText(Piece(hora, 1, 2)) * 60 + IntegerOfText(Piece(hora, 4, 5));
}

}  // namespace

HourSlot MakeHourSlot(std::string_view orden, std::string_view desde, std::string_view hasta) {
  return {TrimBlanksAndControls(orden), TrimBlanksAndControls(desde), TrimBlanksAndControls(hasta)};
}

std::string HourSlotText(const HourSlot& slot) {
  return Left(ShownOrder(slot.orden), 3) + " de " + slot.desde + " a " + slot.hasta;
}

std::vector<std::string> HourSlotTexts(const std::vector<HourSlot>& slots) {
  std::vector<std::string> textos;
  textos.reserve(slots.size());
  for (const HourSlot& s : slots) textos.push_back(HourSlotText(s));
  return textos;
}

int IntegerOfText(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size() && texto[i] == ' ') ++i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
  // An empty text, blanks alone, or a sign with nothing after it is refused.
  if (i == texto.size()) throw Error(NotAnInteger(texto));
  long long valor = 0;
  for (; i < texto.size(); ++i) {
    if (texto[i] < '0' || texto[i] > '9') throw Error(NotAnInteger(texto));
    valor = valor * 10 + (texto[i] - '0');
    // The bound lets "-2147483648" through to be negated. Longer runs of digits throw long before
    // a long long could overflow.
    if (valor > 2147483648LL) throw Error(NotAnInteger(texto));
  }
  if (negativo) valor = -valor;
  if (valor > 2147483647LL) throw Error(NotAnInteger(texto));
  return static_cast<int>(valor);
}

SlotNumbers ReadSlot(const HourSlot& slot) {
  try {
    SlotNumbers t;
    // The start is parsed before its length is checked, so "08:005" passes parsing and then fails
    // as not HH:MM.
    const int inicio = MinutesOf(slot.desde);
    if (slot.desde.size() != 5)
      throw Error("'" + Cp1252ToUtf8(slot.desde) + "' no es una hora de la forma HH:MM");
    const int fin = MinutesOf(slot.hasta);
    const std::string orden = ShownOrder(slot.orden);
    // ShownOrder makes "1" two characters long, while an empty order or "123" keeps a length other
    // than 2 and is refused.
    if (orden.size() != 2)
      throw Error("'" + Cp1252ToUtf8(slot.orden) +
                  "' no es un número de sesión de una o dos cifras");
    t.desde = slot.desde;
    t.hasta = std::string(Piece(slot.hasta, 1, 5));
    t.sesion = IntegerOfText(orden);
    // For example, 09:00 to 08:55 gives -5.
    t.minutos = fin - inicio;
    return t;
  } catch (const Error& e) {
    throw Error(std::string(e.what()) + " (lista de horas de la plantilla, entrada «" +
                Cp1252ToUtf8(HourSlotText(slot)) + "»)");
  }
}

std::vector<SlotNumbers> ReadSlots(const std::vector<HourSlot>& slots) {
  std::vector<SlotNumbers> tramos;
  tramos.reserve(slots.size());
  for (const HourSlot& s : slots) tramos.push_back(ReadSlot(s));
  return tramos;
}

}  // namespace velmora
