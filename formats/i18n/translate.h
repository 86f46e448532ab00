#pragma once
// The interface's texts in the interface language. The sources hold every
// text in Castilian; Tr gives it in the language chosen at the program's
// start (SetInterfaceLanguage), from the "velmora" gettext catalog:
//
//   Tr("Salir")                                     "Eixir" in Valencian
//   Format(Tr("No se puede abrir «{1}»: {2}"), ruta, motivo)
//
// A message with arguments is one text with numbered places, which a
// translator may move; never pieces put together. In Castilian, Tr gives its
// text back untouched. Texts are UTF-8.
#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/i18n/language.h"

// Marks a text for the catalog where it is declared; Tr translates it where it
// is shown (for tables of texts that are also written untranslated, as the
// manual page is).
#define N_(text) text

namespace velmora {

// The language of every later Tr, with the catalogs under `localeFolder`
// (<localeFolder>/ca@valencia/LC_MESSAGES/velmora.mo). A missing catalog
// leaves the texts in Castilian.
void SetInterfaceLanguage(Language language, const std::filesystem::path& localeFolder);
Language InterfaceLanguage();

// The folder of the catalogs as the programs find it: "locale" beside the
// program (the Windows programs' folder), one folder up (the build's), or
// <prefix>/share/locale when the program is in <prefix>/bin.
std::filesystem::path ProgramLocaleFolder();

// For the programs' start: the system's language, with the program's catalogs.
void StartInterfaceLanguage();

// `castellano` in the interface language.
std::string Tr(std::string_view castellano);

// `pattern` with {1}, {2}... replaced by the arguments, in the order of the
// arguments whatever their order in the text. A brace not followed by the
// number of an argument and "}" is kept as it is.
std::string FormatArguments(std::string_view pattern, const std::vector<std::string>& arguments);

inline std::string FormatArgument(std::string_view text) {
  return std::string(text);
}
inline std::string FormatArgument(const char* text) {
  return std::string(text);
}
inline std::string FormatArgument(const std::string& text) {
  return text;
}
template <std::integral N>
std::string FormatArgument(N number) {
  return std::to_string(number);
}

template <typename... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
  return FormatArguments(pattern, {FormatArgument(arguments)...});
}

}  // namespace velmora
