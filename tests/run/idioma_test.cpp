// The language box's text, as a user types it.
#include <gtest/gtest.h>

#include "formats/text/text.h"
#include "run/language.h"
#include "ui/main_window_state.h"

namespace velmora {
namespace {

// Blanks and tabs around the text are ignored, and case and accents don't matter. Any other word,
// or extra text after a valid one, gives nullopt.
TEST(RecognisedLanguage, TakesBothValuesWhateverTheirCaseAndAccents) {
  struct Caso {
    const char* tecleado;  // UTF-8
    std::optional<std::string> idioma;
  };
  for (const Caso& c : {
           Caso{"VALENCIÁ", kValencia},
           Caso{"valencià", kValencia},
           Caso{"Valencia", kValencia},
           Caso{"  VALÈNCIA ", kValencia},
           Caso{"CASTELLANO", kCastellano},
           Caso{"castellano", kCastellano},
           Caso{"Castellano\t", kCastellano},
           Caso{"", std::nullopt},
           Caso{"valenciano", std::nullopt},
           Caso{"VALENCIÁ X", std::nullopt},
           Caso{"inglés", std::nullopt},
       }) {
    SCOPED_TRACE(c.tecleado);
    // Each typed text goes through Cp first, as the language box's text would.
    EXPECT_EQ(RecognisedLanguage(Cp(c.tecleado)), c.idioma);
  }
}

// The refusal quotes the typed text and names both accepted spellings and the box to type them in.
TEST(RecognisedLanguage, TheRefusalNamesTheTextAndTheTwoValues) {
  EXPECT_EQ(InvalidLanguageMessage(Cp("inglés")),
            "«inglés» no es un idioma de los nombres.\nEscriba VALENCIÁ o CASTELLANO en «Recoger "
            "Textos en:».");
}

}  // namespace
}  // namespace velmora
