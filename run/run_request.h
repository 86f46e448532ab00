#pragma once
// A run as a plain call: a request in, an outcome out. The desktop programs
// fill the request from the main window, the command line from its options,
// the benchmarks and the tests directly; what is not given is asked through
// the dialogs.
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "run/questions.h"
#include "run/report.h"
#include "tabulix/hour_slots.h"

namespace velmora {

// "VALENCIÁ" and "CASTELLANO" in CP1252, the two items of the language combo.
inline const std::string kValencia = "VALENCI\xC1";
inline const std::string kCastellano = "CASTELLANO";

struct RunRequest {
  std::filesystem::path xtemp;  // the working folder (C:\XTEMP)
  // The ITACA document; when not given, the open dialog asks for it.
  std::optional<std::filesystem::path> document;
  std::string idioma = kValencia;  // the language combo's text (CP1252)
  // The template code (CP1252), when already known: the chooser is then not
  // shown, and the run takes what it would have handed back for that code.
  std::optional<std::string> plantilla;
  // The main window's template, shift and hours list from an earlier choice
  // (CP1252): a document without templates runs with them. Empty for the
  // command line.
  std::string plantillaAnterior;
  std::string turnoAnterior;
  std::vector<HourSlot> horasAnteriores;
  // The school year of the result document, when already known: the year
  // chooser is then not shown.
  std::optional<std::string> cursoDestino;
  // Questions answered in advance; the others are asked.
  std::map<Question, Answer> answers;
  // The run's clock, for every time a run stamps (the result's
  // fecha_exportacion, VELMORA's FECHA, the journal's date); empty means the
  // system clock.
  std::function<std::time_t()> clock;
};

enum class RunEnd {
  Finished,      // the conversion went through
  Cancelled,     // the user closed a dialog: nothing was written
  InputMissing,  // the document (or the solution) was not there: nothing was written
};

struct RunOutcome {
  RunEnd end = RunEnd::Cancelled;
  std::filesystem::path document;  // the document the run took, when one was chosen
  // What the template chooser settled (CP1252); the language is the main
  // window's when the chooser did not change it.
  std::string plantilla;
  std::string turno;
  std::vector<HourSlot> horas;
  std::string idioma;
  std::string cursoDestino;  // the school year written (the way back)
  // What the run did: the tables written and their rows, the result
  // document written, what was left out, changed or noticed.
  Report report;
  // What the run mended first of what a killed run left (its notice), as
  // soon as it is done: an error later on still tells it.
  std::string reparacion;
};

}  // namespace velmora
