/*
 * Reads the four locale variables from the process environment, unset ones as null, and decides
 * the interface language.
 */
#include <cstdlib>

#include "formats/i18n/language.h"

namespace velmora {

Language SystemLanguage() {
  return LanguageFromLocaleVariables(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                     std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace velmora
