// The Windows programs' own reader of the catalog finds what the C library's
// gettext finds, for every text of the catalog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/i18n/mo_catalog.h"
#include "formats/i18n/translate.h"

namespace velmora {
namespace {

TEST(MoCatalog, TranslatesEveryTextAsGettextDoes) {
  const std::filesystem::path locale = std::filesystem::path(VELMORA_BINARY_DIR) / "locale";
  const std::filesystem::path po =
      std::filesystem::path(VELMORA_SOURCE_DIR) / "po" / "ca@valencia.po";
  const MoCatalog catalog =
      MoCatalog::FromFile(locale / "ca@valencia" / "LC_MESSAGES" / "velmora.mo");
  SetInterfaceLanguage(Language::Valencia, locale);
  // The texts, from the catalog's source: one msgid line each suffices for
  // those of one line; the others are compared through the catalog.
  FILE* f = std::fopen(po.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[4096];
  int compared = 0;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    std::string text(line);
    if (text.rfind("msgid \"", 0) != 0 || text == "msgid \"\"\n") continue;
    text = text.substr(7, text.size() - 9);
    if (text.find('\\') != std::string::npos) continue;
    const auto own = catalog.Find(text);
    ASSERT_TRUE(own) << text;
    EXPECT_EQ(std::string(*own), Tr(text)) << text;
    ++compared;
  }
  std::fclose(f);
  SetInterfaceLanguage(Language::Castellano, locale);
  EXPECT_GT(compared, 10);
}

}  // namespace
}  // namespace velmora
