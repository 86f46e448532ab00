/*
 * Recognises the language combo's text by folding each CP1252 byte to an unaccented capital
 * letter, then comparing the result with the two names. For example, "valencià" trims and folds to
 * "VALENCIA".
 */
#include "run/language.h"

#include "formats/text/text.h"
#include "run/run_request.h"

namespace velmora {
namespace {

// A CP1252 letter as a capital without its accent.
char BaseLetter(unsigned char c) {
  // Plain a-z are raised to capitals.
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  // Bytes below 0xC0 are kept as they are; these include A-Z, digits and punctuation.
  if (c < 0xC0) return static_cast<char>(c);
  // Small accented letters lie 0x20 above their capitals, so subtracting 0x20 gives the capital.
  // For example, à (0xE0) becomes 0xC0.
  const unsigned char capital = (c >= 0xE0 && c != 0xF7) ? static_cast<unsigned char>(c - 0x20) : c;
  // Everything from 0xC0 to 0xC5 folds to 'A'; the 0xE0 range has already been lowered to these
  // values.
  if (capital <= 0xC5) return 'A';
  if (capital == 0xC7) return 'C';
  if (capital >= 0xC8 && capital <= 0xCB) return 'E';
  if (capital >= 0xCC && capital <= 0xCF) return 'I';
  if (capital == 0xD1) return 'N';
  if (capital >= 0xD2 && capital <= 0xD6) return 'O';
  if (capital >= 0xD9 && capital <= 0xDC) return 'U';
  // An unmapped byte is returned as given, not as its capital, so it never matches either name.
  return static_cast<char>(c);
}

}  // namespace

std::optional<std::string> RecognisedLanguage(std::string_view texto) {
  std::string plano;
  // Trimming comes before folding, so blanks around the text do not count.
  for (char c : TrimBlanksAndControls(texto)) plano += BaseLetter(static_cast<unsigned char>(c));
  if (plano == "VALENCIA") return kValencia;
  if (plano == "CASTELLANO") return kCastellano;
  return std::nullopt;
}

std::string InvalidLanguageMessage(std::string_view texto) {
  return "«" + Cp1252ToUtf8(texto) +
         "» no es un idioma de los nombres.\nEscriba VALENCIÁ o CASTELLANO en «Recoger Textos "
         "en:».";
}

}  // namespace velmora
