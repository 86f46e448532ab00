// Which interface language the system's settings give.
#include <gtest/gtest.h>

#include "formats/i18n/language.h"

namespace velmora {
namespace {

constexpr Language V = Language::Valencia;
constexpr Language C = Language::Castellano;

TEST(LanguageFromLocaleVariables, FollowsGettextsOrderAndTheCatalanNames) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang;
    Language expected;
  };
  const Case cases[] = {
      // Each variable on its own, with each of the names that give Valencian.
      {"ca@valencia", nullptr, nullptr, nullptr, V},
      {nullptr, "ca_ES@valencia", nullptr, nullptr, V},
      {nullptr, nullptr, "ca_ES.UTF-8@valencia", nullptr, V},
      {nullptr, nullptr, nullptr, "ca_ES.UTF-8", V},
      {nullptr, nullptr, nullptr, "ca", V},
      {nullptr, nullptr, nullptr, "ca_AD.UTF-8", V},
      // Anything else is Castilian.
      {nullptr, nullptr, nullptr, "es_ES.UTF-8", C},
      {nullptr, nullptr, nullptr, "C.UTF-8", C},
      {nullptr, nullptr, nullptr, "C", C},
      {nullptr, nullptr, nullptr, "cy_GB.UTF-8", C},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", C},
      {nullptr, nullptr, nullptr, nullptr, C},
      // The first one set decides, in the order LANGUAGE, LC_ALL,
      // LC_MESSAGES, LANG; an empty one counts as unset.
      {"es", "ca_ES@valencia", "ca_ES@valencia", "ca_ES@valencia", C},
      {"ca@valencia", "es_ES.UTF-8", "es_ES.UTF-8", "es_ES.UTF-8", V},
      {nullptr, "es_ES.UTF-8", "ca_ES@valencia", "ca_ES@valencia", C},
      {nullptr, "ca_ES@valencia", "es_ES.UTF-8", "es_ES.UTF-8", V},
      {nullptr, nullptr, "es_ES.UTF-8", "ca_ES@valencia", C},
      {nullptr, nullptr, "ca_ES@valencia", "es_ES.UTF-8", V},
      {"", "", "", "ca_ES@valencia", V},
      // LANGUAGE is a list: its first name decides.
      {"ca_ES@valencia:es", nullptr, nullptr, "es_ES.UTF-8", V},
      {"es:ca", nullptr, nullptr, "ca_ES@valencia", C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "LANGUAGE=" << (c.language ? c.language : "-")
                                      << " LC_ALL=" << (c.lcAll ? c.lcAll : "-")
                                      << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "-")
                                      << " LANG=" << (c.lang ? c.lang : "-"));
    EXPECT_EQ(LanguageFromLocaleVariables(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
  }
}

TEST(LanguageFromWindowsName, ValencianAndCatalanGiveValencian) {
  const std::pair<const char*, Language> cases[] = {
      {"ca-ES-valencia", V}, {"ca-ES", V}, {"ca", V},    {"ca-AD", V},
      {"es-ES", C},          {"en-US", C}, {"cy-GB", C}, {"", C},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LanguageFromWindowsName(name), expected);
  }
}

}  // namespace
}  // namespace velmora
