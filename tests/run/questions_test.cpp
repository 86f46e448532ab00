// The texts of the run's questions, as the windows show them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/error.h"
#include "run/questions.h"

namespace velmora {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

TEST(QuestionText, TheHeaderLineAndTheValuesTakeTheirPlaces) {
  EXPECT_EQ(QuestionText({Question::EarlierSolution, {"01/02/2025 10:20:30"}}),
            "La solución de Tabulix (SOLUC) es anterior a la última exportación a Tabulix "
            "(01/02/2025 10:20:30): pertenece a una carga anterior y puede no corresponder a las "
            "tablas actuales.\r\n¿Quiere importarla de todos modos?");
  // A value is put in as it is, a mark in it included.
  EXPECT_THAT(QuestionText({Question::EarlierSolution, {"%1"}}), ::testing::HasSubstr("(%1)"));
  const std::string quitar = QuestionText(Question::QuitarSinClases);
  EXPECT_THAT(quitar, StartsWith("                       !!! I M P O R T A N T E !!!       "
                                 "                  \r\nExisten Grupos de Clase"));
  EXPECT_THAT(quitar, EndsWith("del Horario que se va a Importar?."));
}

TEST(QuestionText, AMarkWithoutItsValueIsAnError) {
  EXPECT_THROW(QuestionText(Question::EarlierSolution), Error);
}

}  // namespace
}  // namespace velmora
