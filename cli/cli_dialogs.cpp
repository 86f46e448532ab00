/*
 * Answers each dialog of a run without a window. Template choices still go through the template
 * chooser. Each question takes the answer its option set in Answers, and information messages are
 * kept in order for the command to print after the run.
 */
#include "cli/cli_dialogs.h"

#include "cli/options.h"
#include "formats/error.h"
#include "formats/i18n/translate.h"
#include "itaca/centro_reader.h"
#include "run/questions.h"
#include "run/templates.h"

namespace velmora::cli {

TemplateChoice CliDialogs::ChooseTemplate(const Centro& document, const std::string& idioma,
                                          int tag) {
  return RunTemplateChooser(document, std::nullopt, idioma, tag);
}

TemplateChoice CliDialogs::ChooseTemplateStartingOn(const Centro& document,
                                                    const std::string& idioma, int tag,
                                                    const std::string& inicial) {
  // An empty starting code means the working folder does not tell which template was exported, so
  // without --plantilla there is nothing to open on, and the command line is wrong rather than
  // guessed.
  if (inicial.empty()) {
    throw UsageError(
        Tr("Indique la plantilla horaria con --plantilla CODIGO "
           "(velmora-cli plantillas DOC.xml las lista): la carpeta de trabajo no dice con "
           "cuál se exportó."));
  }
  return RunTemplateChooser(document, inicial, idioma, tag);
}

std::optional<std::string> CliDialogs::ChooseSchoolYear(const std::string& current) {
  return current;
}

Answer CliDialogs::Confirm(const AskedQuestion& asked) {
  switch (asked.question) {
    case Question::SeveralTemplates:
      return r_.todasLasPlantillas ? Answer::Yes : Answer::No;
    case Question::QuitarSinClases:
      // The question asks whether to remove the groups and teachers without classes, so keeping
      // them (the flag) answers No.
      return r_.conservarSinClases ? Answer::No : Answer::Yes;
    case Question::EarlierSolution:
      if (r_.solucionAnterior) return Answer::Yes;
      // Without --solucion-anterior, an older SOLUC stops the run with an error instead of an
      // answer of No.
      throw Error(
          "La solución de Tabulix (SOLUC) es anterior a la última exportación a Tabulix: "
          "pertenece a una carga anterior. Para importarla de todos modos, añada "
          "--solucion-anterior. No se ha modificado ningún archivo.");
  }
  throw Error("Pregunta sin respuesta en la línea de órdenes: " +
              std::to_string(static_cast<int>(asked.question)));
}

void CliDialogs::Inform(const std::string& text, const Report*) {
  // The report is not kept; only the text is, for the command to print when the run stops.
  mensajes_.push_back(text);
}

}  // namespace velmora::cli
