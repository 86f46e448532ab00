#pragma once
// Every yes/no question a run asks, and the one place where its words live.
// A run asks by value; each window shows the declared text with the declared
// default button, and the command line answers each value from its options.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

enum class Question {
  // Asked by CargarHorariosGrupo when the document has group sessions:
  // Yes takes every template's sessions, No only the chosen template's.
  SeveralTemplates,
  // Asked by QuitarSinClases at the first idle group: Yes removes the idle
  // groups and teachers, No keeps them.
  QuitarSinClases,
  // Asked by the Tabulix to ITACA run when SOLUC is older than the last
  // export; its text names the export's date and time. Only Yes goes on.
  EarlierSolution,
  // A new question takes its words in kQuestions, and its answer in the
  // command line's options: cli/cli_dialogs.cpp does not compile without it.
};

inline constexpr std::size_t kQuestionCount = 3;

// A question as a run asks it: which one, and the values its text names
// (UTF-8), in the order of its marks %1, %2...
struct AskedQuestion {
  // Not explicit: a question without values is asked by its bare value.
  AskedQuestion(Question q, std::vector<std::string> v = {}) : question(q), values(std::move(v)) {}
  Question question;
  std::vector<std::string> values;
};

// The button that Enter presses.
enum class DefaultButton { Yes, No };

// How a question was answered: a button, or the box closed without one.
enum class Answer { Yes, No, Closed };

struct QuestionDeclaration {
  Question question;
  DefaultButton defaultButton;
  bool importante;        // headed by the "!!! I M P O R T A N T E !!!" line
  std::string_view text;  // UTF-8; lines joined by CR LF, no line break at the end
};

// Word for word as Tabulix's users know them. A question that recommends No
// has No as its default button.
inline constexpr std::array<QuestionDeclaration, kQuestionCount> kQuestions = {{
    {Question::SeveralTemplates, DefaultButton::No, true,
     "Se han encontrado Datos que pueden pertenecer a varias Plantillas Horarias.\r\n"
     "RECOMENDAMOS IMPORTAR SOLAMENTE LOS DATOS PERTENECIENTES A UNA SOLA PLANTILLA.\r\n"
     "Si quiere Importar los Datos de todas las Plantillas Pulse el Botón \"Sí\".\r\n"
     "Para Importar solo los Datos de la Plantilla seleccionada,Pulse el Botón \"No\".\r\n"
     "(Recomendamos Pulsar \"No\", y trabajar solo con datos de una Plantilla.)"},
    {Question::QuitarSinClases, DefaultButton::Yes, true,
     "Existen Grupos de Clase y Profesores que NO tienen Clases en esta Plantilla.\r\n"
     "Tanto, QUITAR como DEJAR estos Grupos y Profesores, No afectará al Horario.\r\n"
     "¿Quieren quitar dichos Grupos y Profesores, del Horario que se va a Importar?."},
    {Question::EarlierSolution, DefaultButton::No, false,
     "La solución de Tabulix (SOLUC) es anterior a la última exportación a Tabulix (%1): "
     "pertenece a una carga anterior y puede no corresponder a las tablas actuales.\r\n"
     "¿Quiere importarla de todos modos?"},
}};

static_assert(
    [] {
      for (std::size_t i = 0; i < kQuestions.size(); ++i)
        if (kQuestions[i].question != static_cast<Question>(i)) return false;
      return true;
    }(),
    "kQuestions lists every question once, in the order of the enumeration");

inline constexpr std::string_view kImportantHeader =
    "                       !!! I M P O R T A N T E !!!                         ";

inline const QuestionDeclaration& DeclarationOf(Question question) {
  return kQuestions.at(static_cast<std::size_t>(question));
}

// The text a window shows: the declared words, the header line when the
// question has one, and the values in place of their marks. Throws an Error
// when a mark has no value.
std::string QuestionText(const AskedQuestion& asked);

}  // namespace velmora
