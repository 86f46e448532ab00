#pragma once
// The hours of a template: one slot per Monday session, kept as the session's
// texts. The chooser and the main window show a slot as one line
// (" 1 de 08:00 a 08:55"); Tabulix's slots table reads the session number and
// the two times from the slot itself.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A session's sesion_orden, hora_desde and hora_hasta, trimmed of blanks and
// control characters (CP1252).
struct HourSlot {
  std::string orden;
  std::string desde;
  std::string hasta;

  bool operator==(const HourSlot&) const = default;
};

// A slot from the session's texts as they stand in the document.
HourSlot MakeHourSlot(std::string_view orden, std::string_view desde, std::string_view hasta);

// The line the lists show: o + " de " + desde + " a " + hasta, where o is the
// session order with a blank put before it when it has one character, then
// cut to three characters. The lists sort their slots by this text.
std::string HourSlotText(const HourSlot& slot);
std::vector<std::string> HourSlotTexts(const std::vector<HourSlot>& slots);

struct SlotNumbers {
  std::string desde;  // the start time, as it stands
  std::string hasta;  // the first five characters of the end time
  int sesion = 0;     // the session order
  int minutos = 0;    // end minus start; negative when the end comes first
};

// Reads one slot: a session order of one or two characters, a start time
// HH:MM, an end time whose characters 1-2 and 4-5 are the hours and minutes.
// A part that is not a whole number is an error "'%s' no es un valor entero
// válido", naming the slot by its line.
SlotNumbers ReadSlot(const HourSlot& slot);

// Reads every slot, so that a bad one is found before anything is written.
std::vector<SlotNumbers> ReadSlots(const std::vector<HourSlot>& slots);

// A decimal integer as the platform reads one: leading blanks skipped, an
// optional sign, digits, and nothing after them. Error otherwise.
int IntegerOfText(std::string_view texto);

}  // namespace velmora
