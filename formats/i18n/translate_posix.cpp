// The interface's texts on POSIX systems: the C library's gettext (libintl),
// domain "velmora", translations given as UTF-8.
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "formats/i18n/translate.h"

namespace velmora {

namespace {

constexpr const char* kDomain = "velmora";
Language current = Language::Castellano;

}  // namespace

void SetInterfaceLanguage(Language language, const std::filesystem::path& localeFolder) {
  current = language;
  if (language == Language::Castellano) return;
  ::bindtextdomain(kDomain, localeFolder.c_str());
  ::bind_textdomain_codeset(kDomain, "UTF-8");
  // The language was decided from the locale variables, which may name a
  // locale this machine lacks ("ca_ES@valencia" without its locale files):
  // gettext would then fall back to "C", where it translates nothing and
  // reads no LANGUAGE. Messages take the C library's UTF-8 locale instead,
  // and LANGUAGE names the catalog; a locale that is there stays as it is.
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (messages == nullptr || std::strcmp(messages, "C") == 0 ||
      std::strcmp(messages, "POSIX") == 0) {
    if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) std::setlocale(LC_MESSAGES, "");
  }
  ::setenv("LANGUAGE", "ca@valencia", 1);
}

Language InterfaceLanguage() {
  return current;
}

std::string Tr(std::string_view castellano) {
  if (current == Language::Castellano || castellano.empty()) return std::string(castellano);
  const std::string text(castellano);
  return ::dgettext(kDomain, text.c_str());
}

}  // namespace velmora
