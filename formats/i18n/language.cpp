#include "formats/i18n/language.h"

namespace velmora {

namespace {

// "ca", or "ca" followed by a territory, a code set or a modifier; not "C"
// nor "cat..." nor another language.
bool IsCatalan(std::string_view name, char territorySeparator) {
  if (name.size() < 2 || name.substr(0, 2) != "ca") return false;
  if (name.size() == 2) return true;
  const char next = name[2];
  return next == territorySeparator || next == '.' || next == '@';
}

}  // namespace

Language LanguageFromLocaleVariables(const char* language, const char* lcAll,
                                     const char* lcMessages, const char* lang) {
  for (const char* value : {language, lcAll, lcMessages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    std::string_view name(value);
    if (value == language) name = name.substr(0, name.find(':'));
    return IsCatalan(name, '_') ? Language::Valencia : Language::Castellano;
  }
  return Language::Castellano;
}

Language LanguageFromWindowsName(std::string_view name) {
  return IsCatalan(name, '-') ? Language::Valencia : Language::Castellano;
}

}  // namespace velmora
