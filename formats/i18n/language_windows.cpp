#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

#include "formats/i18n/language.h"

namespace velmora {

namespace {

std::string Ascii(const wchar_t* text) {
  std::string out;
  for (; *text != 0; ++text) out += static_cast<char>(*text < 128 ? *text : '?');
  return out;
}

}  // namespace

// The user's interface language: the first of the preferred ones, or the
// default one's language number when Windows gives no list.
Language SystemLanguage() {
  ULONG count = 0;
  ULONG size = 0;
  if (::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
    std::vector<wchar_t> names(size);
    if (::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size) &&
        count > 0 && names[0] != 0)
      return LanguageFromWindowsName(Ascii(names.data()));
  }
  return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_CATALAN ? Language::Valencia
                                                                     : Language::Castellano;
}

}  // namespace velmora
