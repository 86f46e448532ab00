// The interface's texts on Windows: the catalog read by MoCatalog, not
// gettext's own runtime. libintl for Windows would choose its catalog by the
// thread's locale and LANG, not by the user's interface language that the
// programs follow, so the language would be decided here anyway; what is left
// of it, finding a text in a .mo file, is the hundred lines of MoCatalog
// (checked against the C library's gettext on Linux). gettext-runtime's own
// build under MinGW would also add minutes of configure to every Windows
// build for that.
#include "formats/i18n/mo_catalog.h"
#include "formats/i18n/translate.h"

namespace velmora {

namespace {

Language current = Language::Castellano;

MoCatalog& Catalog() {
  static MoCatalog catalog;
  return catalog;
}

}  // namespace

void SetInterfaceLanguage(Language language, const std::filesystem::path& localeFolder) {
  current = language;
  if (language == Language::Castellano) return;
  Catalog() = MoCatalog::FromFile(localeFolder / "ca@valencia" / "LC_MESSAGES" / "velmora.mo");
}

Language InterfaceLanguage() {
  return current;
}

std::string Tr(std::string_view castellano) {
  if (current == Language::Castellano) return std::string(castellano);
  const auto translation = Catalog().Find(castellano);
  return translation ? std::string(*translation) : std::string(castellano);
}

}  // namespace velmora
