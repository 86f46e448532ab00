#pragma once
// The interface language: Castilian (the texts as written in the sources) or
// Valencian (their translations in the catalog). It follows the system's
// language; there is no setting of its own.
#include <string_view>

namespace velmora {

enum class Language { Castellano, Valencia };

// The language that the locale variables give, in gettext's order: the first
// of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty decides
// (LANGUAGE by the first name of its list). Catalan names ("ca",
// "ca_ES.UTF-8@valencia", "ca@valencia"...) give Valencian; any other,
// Castilian. The values are passed in that order; nullptr for an unset one.
Language LanguageFromLocaleVariables(const char* language, const char* lcAll,
                                     const char* lcMessages, const char* lang);

// The language a Windows interface language gives, by its name
// ("ca-ES-valencia", "ca-ES", "es-ES"): Catalan and Valencian give Valencian.
Language LanguageFromWindowsName(std::string_view name);

// The system's language: the locale variables on POSIX, the user's interface
// language on Windows.
Language SystemLanguage();

}  // namespace velmora
