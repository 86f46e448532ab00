#pragma once
// The template chooser's logic, without its window: which templates a document
// has, the description and shift of a code, and its Monday hours list. The
// desktop dialog binds its widgets to it; the command line and the tests use
// it directly.
//
// Codes are compared as whole texts, case-sensitively. Values are CP1252.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "itaca/centro.h"
#include "run/dialogs.h"
#include "tabulix/hour_slots.h"

namespace velmora {

// The hours-list slot of the template session at `index` of sesiones_horario.
HourSlot SessionHours(const Centro& centro, std::size_t index);

class PlantillasModel {
 public:
  // Reads the templates of the document (their codes, trimmed of blanks and
  // control characters, in document order).
  explicit PlantillasModel(const Centro& centro);

  const std::vector<std::string>& Codes() const { return codigos_; }

  // What the dialog shows for the template combo's text, as typed (blanks and
  // control characters around the code do not count),
  // and the language combo's text.
  struct View {
    std::string nombre = "-";  // description in the language ("-" when no template matches)
    std::string turno = "-";   // shift ("-" when no template matches; the last match wins)
    // The Monday hours list, sorted by the text the lists show; nothing when
    // the document has fewer than two sessions, and the list then stays as it was.
    std::optional<std::vector<HourSlot>> horas;
  };
  View Refresh(std::string_view textoPlantilla, std::string_view idioma) const;

 private:
  const Centro& centro_;
  std::vector<std::string> codigos_;
};

// The whole dialog without a window: opens in the mode of `tag` (0: on the
// first template; 2: on an empty code), then the code `codigo` is typed when
// given, and Continuar is pressed. Returns what the dialog hands back.
TemplateChoice RunTemplateChooser(const Centro& centro, const std::optional<std::string>& codigo,
                                  const std::string& idioma, int tag);

}  // namespace velmora
