// velmora-cli speaks the language the locale variables give, each of them in
// gettext's order, whether or not the machine has that locale's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli_exportar_util.h"

namespace velmora::testing::cli_exportar {
namespace {

// Listed in gettext's order of precedence, from LANGUAGE to LANG. The cases below rely on an
// earlier variable winning over a later one.
constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
using Variables = std::vector<std::pair<const char*, const char*>>;

// The locale variables set as given (the others unset) for the programs
// started meanwhile; the test's own put back afterwards.
class LocaleVariables {
 public:
  // Saves each variable's value (nullopt when unset) and unsets all four, so that nothing from the
  // outer environment reaches a case. Only then does it set the given ones.
  explicit LocaleVariables(const std::vector<std::pair<const char*, const char*>>& values) {
    for (const char* name : kVariables) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      ::unsetenv(name);
    }
    // The 1 overwrites any value already set.
    for (const auto& [name, value] : values) ::setenv(name, value, 1);
  }
  // A variable that was unset before is unset again rather than left empty.
  ~LocaleVariables() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }

 private:
  // The names point to kVariables' string literals, which outlive the object.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(CliIdioma, EachVariableChoosesTheLanguage) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> variables;
    bool valenciano;
  };
  // A case expects Valencian when the first set variable in gettext's order is Catalan, with or
  // without @valencia. It expects Spanish for es, for C.UTF-8 and when nothing is set.
  const Case cases[] = {
      {{{"LANGUAGE", "ca@valencia"}, {"LANG", "es_ES.UTF-8"}}, true},
      {{{"LC_ALL", "ca_ES@valencia"}, {"LANG", "es_ES.UTF-8"}}, true},
      {{{"LC_MESSAGES", "ca_ES.UTF-8@valencia"}, {"LANG", "es_ES.UTF-8"}}, true},
      {{{"LANG", "ca_ES.UTF-8"}}, true},
      {{{"LANG", "ca"}}, true},
      {{{"LANGUAGE", "es"}, {"LC_ALL", "ca_ES@valencia"}}, false},
      {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "ca_ES@valencia"}}, false},
      {{{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "ca_ES@valencia"}}, false},
      {{{"LANG", "C.UTF-8"}}, false},
      {{}, false},
  };
  const CliFolder carpeta;
  for (const Case& c : cases) {
    std::string nombre;
    for (const auto& [variable, valor] : c.variables)
      nombre += std::string(variable) + "=" + valor + " ";
    SCOPED_TRACE(nombre);
    // Scoped to one iteration, so the environment is restored before the next case.
    const LocaleVariables entorno(c.variables);
    const CliOutput s = carpeta.Execute({"--help"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out.rfind(c.valenciano ? "Ús: velmora-cli ORDRE [opcions]\n\nOrdres:\n"
                                       : "Uso: velmora-cli ORDEN [opciones]\n\nÓrdenes:\n",
                          0),
              0u)
        << s.out;
  }
}

TEST(CliIdioma, UsageErrorsAndHelpInBothLanguages) {
  const CliFolder carpeta;
  // Giving --plantilla twice is a usage error that names both values.
  const std::vector<std::string> repetida = {"exportar", "d.xml",       "--plantilla",
                                             "A",        "--plantilla", "B"};
  {
    const LocaleVariables entorno(Variables{{"LANG", "ca_ES@valencia"}});
    const CliOutput s = carpeta.Execute(repetida);
    EXPECT_EQ(s.estado, 2);
    // The message is compared up to the blank line that separates it from the usage text.
    EXPECT_EQ(s.err.substr(0, s.err.find("\n\n")),
              "L'opció --plantilla s'ha donat dues vegades («A» i «B»); done'n només una");
    EXPECT_NE(s.err.find("  --plantilla CODI         Plantilla horària (si no: la primera del "
                         "document)\n"),
              std::string::npos)
        << s.err;
    // 26 is the byte length of the message with its two newlines.
    EXPECT_EQ(carpeta.Execute({"tabla"}).err.substr(0, 26), "Indique una taula dBASE.\n\n");
    // 29 bytes take in "Ús", whose Ú is two bytes in UTF-8.
    EXPECT_EQ(carpeta.Execute({"ordre"}).err.substr(0, 29), "Ordre desconeguda: ordre\n\nÚs");
  }
  {
    const LocaleVariables entorno(Variables{{"LANG", "es_ES.UTF-8"}});
    const CliOutput s = carpeta.Execute(repetida);
    EXPECT_EQ(s.estado, 2);
    EXPECT_EQ(s.err.substr(0, s.err.find("\n\n")),
              "La opción --plantilla se ha dado dos veces («A» y «B»); dé una sola");
    // In Spanish the option's placeholder is CODIGO, where Valencian has CODI.
    EXPECT_NE(s.err.find("  --plantilla CODIGO       Plantilla horaria (si no: la primera del "
                         "documento)\n"),
              std::string::npos)
        << s.err;
  }
}

}  // namespace
}  // namespace velmora::testing::cli_exportar
