#pragma once
// The only way a run talks to the user. The desktop program implements it
// with real windows, the command line with its options, the tests with a
// scripted fake that records what was asked.
//
// Messages are UTF-8 texts, and questions are asked by value (run/questions.h);
// the values handed back by the template chooser (code, shift, language, hours
// list) are CP1252, as the tables hold them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run/questions.h"
#include "tabulix/hour_slots.h"

namespace velmora {

struct Report;
class Centro;

// What the template chooser hands back when it closes.
struct TemplateChoice {
  std::string codigo;           // trimmed of blanks and control characters
  std::string turno;            // "-" when the code matches no template
  std::string idioma;           // the text of the chooser's language combo
  std::vector<HourSlot> horas;  // the hours list, in its (sorted) order
  bool cancelled = false;       // closed without Continuar: the run ends
};

// Tag of the template chooser: the direction it is shown for.
inline constexpr int kTagItacaToTabulix = 0;
inline constexpr int kTagTabulixToItaca = 2;

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The open dialog "Archivo XML" (filter *.xml). Nothing when cancelled:
  // the run then ends, with nothing touched.
  virtual std::optional<std::filesystem::path> ChooseXmlFile() = 0;

  // The template chooser, modal, for the run's document as the run loaded it
  // (its file is document.file); it starts from the main window's language
  // text. Choosing from the loaded document rather than reading the file
  // again spares a second copy of a large school in memory, and the choice is
  // made on the very text the run converts.
  virtual TemplateChoice ChooseTemplate(const Centro& document, const std::string& idioma,
                                        int tag) = 0;

  // The same chooser opened on `inicial`, the template the tables of the
  // working folder were written for (the Tabulix to ITACA mode starts there).
  // A window that does not say otherwise opens as ChooseTemplate does.
  virtual TemplateChoice ChooseTemplateStartingOn(const Centro& document, const std::string& idioma,
                                                  int tag, const std::string& inicial) {
    (void)inicial;
    return ChooseTemplate(document, idioma, tag);
  }

  // The school-year chooser, modal: shows `current` (CursoDestino) and
  // returns the year to write; nothing when it was closed without Continuar
  // (Escape, the close box), and the run then ends with nothing touched.
  virtual std::optional<std::string> ChooseSchoolYear(const std::string& current) = 0;

  // A confirmation box titled "Confirmación" with the buttons "&Si" and "&No",
  // showing the question's text (QuestionText) with its declared default
  // button (run/questions.h).
  virtual Answer Confirm(const AskedQuestion& question) = 0;

  // An information box titled with the application title ("Velmora"). A run's
  // final message passes its report, which the box may offer as details.
  virtual void Inform(const std::string& text, const Report* report = nullptr) = 0;

  // The application-wide hourglass cursor.
  virtual void SetHourglass(bool on) = 0;
};

}  // namespace velmora
