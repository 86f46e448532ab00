// Undo in the desktop programs' words: the question, the tooltip and what an
// undo put back.
#include "run/undo_words.h"

#include <gtest/gtest.h>

#include <ctime>

namespace velmora {
namespace {

// 13/12/2026 10:42:37, local time.
std::time_t At1042() {
  // tm_mon counts from zero and tm_year from 1900. tm_isdst set to -1 lets mktime decide daylight
  // saving itself, so the expected minute shows the same on any machine.
  std::tm t{};
  t.tm_mday = 13;
  t.tm_mon = 11;
  t.tm_year = 2026 - 1900;
  t.tm_hour = 10;
  t.tm_min = 42;
  t.tm_sec = 37;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Each case pairs the description stored in the summary with the phrase expected for it.
struct PhraseCase {
  const char* name;
  std::string descripcion;
  std::string phrase;
};

class UndoPhraseTest : public ::testing::TestWithParam<PhraseCase> {};

// The question and the tooltip wrap this same phrase, so one expected phrase checks all three
// functions.
TEST_P(UndoPhraseTest, NamesTheRunByItsFileAndMinute) {
  UndoSummary d;
  d.descripcion = GetParam().descripcion;
  d.fecha = At1042();
  EXPECT_EQ(UndoPhrase(d), GetParam().phrase);
  EXPECT_EQ(UndoQuestion(d), "¿Deshacer " + GetParam().phrase + "?");
  EXPECT_EQ(UndoTooltip(d), "Deshace " + GetParam().phrase);
}

// Only the file name is kept between «» whether the path uses "/" or "\\". Without a closing » the
// path stays whole, an empty description falls back to "la última conversión,", and the seconds
// are dropped.
INSTANTIATE_TEST_SUITE_P(
    UndoWords, UndoPhraseTest,
    ::testing::Values(
        PhraseCase{"export", "exportación a Tabulix de «/home/jefa/ITACA/centro.xml»",
                   "la exportación a Tabulix de «centro.xml» del 13/12/2026 10:42"},
        PhraseCase{"import_windows_path",
                   "importación a ITACA en «C:\\Datos\\ResultadoTabulixcentro.xml»",
                   "la importación a ITACA en «ResultadoTabulixcentro.xml» del 13/12/2026 10:42"},
        PhraseCase{"file_without_folder", "exportación a Tabulix de «centro.xml»",
                   "la exportación a Tabulix de «centro.xml» del 13/12/2026 10:42"},
        PhraseCase{"unclosed_quote", "exportación a Tabulix de «/a/centro.xml",
                   "la exportación a Tabulix de «/a/centro.xml del 13/12/2026 10:42"},
        PhraseCase{"no_description", "", "la última conversión, del 13/12/2026 10:42"}),
    [](const auto& info) { return std::string(info.param.name); });

// undone is nullopt when nothing was undone, and aviso is the text of a repair made before the
// undo, empty when there was none.
struct UndoneCase {
  const char* name;
  std::optional<UndoSummary> undone;
  std::string aviso;
  std::string text;
};

UndoSummary Export() {
  UndoSummary d;
  d.descripcion = "exportación a Tabulix de «/datos/centro.xml»";
  d.fecha = At1042();
  // Each table name here must come out as its label, in this same order.
  d.tablas = {"PROFT", "ASIGT", "VELMORA"};
  return d;
}

// resultadoAnterior chooses between saying the result was put back and saying it was deleted
// because none existed before.
UndoSummary Import(bool resultadoAnterior) {
  UndoSummary d;
  d.descripcion = "importación a ITACA en «/datos/ResultadoTabulixcentro.xml»";
  d.fecha = At1042();
  d.tablas = {"DIASHORAST"};
  d.resultado = "/datos/ResultadoTabulixcentro.xml";
  d.resultadoAnterior = resultadoAnterior;
  return d;
}

class UndoneTextTest : public ::testing::TestWithParam<UndoneCase> {};

TEST_P(UndoneTextTest, SaysWhatCameBack) {
  // The folder is named only in the lines said when nothing, or nothing more, was undone.
  EXPECT_EQ(UndoneText(GetParam().undone, GetParam().aviso, "/xtemp"), GetParam().text);
}

// A non-empty aviso always opens the text as "Aviso: …." on its own line. With nothing undone it
// is followed by "No se ha deshecho nada más" instead of "No hay nada que deshacer".
INSTANTIATE_TEST_SUITE_P(
    UndoWords, UndoneTextTest,
    ::testing::Values(
        UndoneCase{"nothing", std::nullopt, "", "No hay nada que deshacer en «/xtemp».\n"},
        UndoneCase{"only_a_mend", std::nullopt, "se ha deshecho una conversión interrumpida",
                   "Aviso: se ha deshecho una conversión interrumpida.\n"
                   "No se ha deshecho nada más en «/xtemp».\n"},
        UndoneCase{"export", Export(), "",
                   "Se ha deshecho la exportación a Tabulix de «centro.xml» del 13/12/2026 "
                   "10:42.\n"
                   "Tablas devueltas a como estaban antes:\n"
                   "  Profesores (PROFT)\n"
                   "  Carga horaria (ASIGT)\n"
                   "  Datos de Velmora (VELMORA)\n"},
        UndoneCase{"import_result_removed", Import(false), "",
                   "Se ha deshecho la importación a ITACA en «ResultadoTabulixcentro.xml» del "
                   "13/12/2026 10:42.\n"
                   "Tablas devueltas a como estaban antes:\n"
                   "  Días y horas (DIASHORAST)\n"
                   "Resultado borrado (no había otro antes): "
                   "«/datos/ResultadoTabulixcentro.xml».\n"},
        UndoneCase{"import_result_back_after_a_mend", Import(true), "reparada",
                   "Aviso: reparada.\n"
                   "Se ha deshecho la importación a ITACA en «ResultadoTabulixcentro.xml» del "
                   "13/12/2026 10:42.\n"
                   "Tablas devueltas a como estaban antes:\n"
                   "  Días y horas (DIASHORAST)\n"
                   "Resultado devuelto a como estaba antes: "
                   "«/datos/ResultadoTabulixcentro.xml».\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
