#pragma once
// What a run has settled and carries from step to step, in either direction:
// the folder, the document, the template and its hours, the language, the
// report. It is the run's own, made from the request when the run starts.
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run/dialogs.h"
#include "run/questions.h"
#include "run/report.h"
#include "run/run_request.h"
#include "tabulix/hour_slots.h"

namespace velmora {

struct RunData {
  explicit RunData(const RunRequest& request)
      : xtemp(request.xtemp),
        plantilla(request.plantillaAnterior),
        turno(request.turnoAnterior),
        horas(request.horasAnteriores),
        idioma(request.idioma),
        answers(request.answers),
        clock(request.clock) {}

  std::filesystem::path xtemp;     // working folder (C:\XTEMP)
  std::filesystem::path document;  // the ITACA document the run reads

  // Handed over by the template chooser (CP1252).
  std::string plantilla;        // chosen template code
  std::string turno;            // chosen template shift
  std::vector<HourSlot> horas;  // hours list (ListBoxPlanti)
  std::string idioma;           // text of the language combo (ComboBoxValCast)

  Report report;

  // Questions answered in advance by the request.
  std::map<Question, Answer> answers;
  std::function<std::time_t()> clock;

  // Now, by the run's clock (the system clock when the request gave none).
  std::time_t Now() const { return clock ? clock() : std::time(nullptr); }

  // The answer given in advance, else the user's.
  Answer Ask(Dialogs& dialogs, const AskedQuestion& question) const {
    const auto given = answers.find(question.question);
    return given != answers.end() ? given->second : dialogs.Confirm(question);
  }
};

}  // namespace velmora
