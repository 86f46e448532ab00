// The interface's texts: Castilian as written, Valencian from the build's
// catalog, and messages whose arguments a translation may move.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/error.h"
#include "formats/i18n/mo_catalog.h"
#include "formats/i18n/translate.h"

namespace velmora {
namespace {

// The build tree's locale folder; SetInterfaceLanguage is given this folder, while MoCatalog reads
// the Valencian catalog file below it directly.
const std::filesystem::path kLocale = std::filesystem::path(VELMORA_BINARY_DIR) / "locale";
const std::filesystem::path kCatalog = kLocale / "ca@valencia" / "LC_MESSAGES" / "velmora.mo";

// The interface language is state of the whole process, so TearDown puts Castilian back even when
// an expectation fails midway, and later tests are not left reading Valencian texts.
class InterfaceLanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { SetInterfaceLanguage(Language::Castellano, kLocale); }
};

TEST_F(InterfaceLanguageTest, CastilianIsTheTextAsWrittenValencianItsTranslation) {
  SetInterfaceLanguage(Language::Castellano, kLocale);
  EXPECT_EQ(Tr("Opciones:"), "Opciones:");
  SetInterfaceLanguage(Language::Valencia, kLocale);
  EXPECT_EQ(InterfaceLanguage(), Language::Valencia);
  EXPECT_EQ(Tr("Opciones:"), "Opcions:");
  EXPECT_EQ(Format(Tr("Opción desconocida: {1}"), "--xyz"), "Opció desconeguda: --xyz");
  // A text the catalog lacks stays Castilian; so does every text when the
  // catalog is missing.
  EXPECT_EQ(Tr("Texto que ningún catálogo tiene"), "Texto que ningún catálogo tiene");
  // A folder that does not exist leaves the language Valencian but with no catalog to draw on, so
  // Tr hands back its argument unchanged.
  SetInterfaceLanguage(Language::Valencia, kLocale / "no-existe");
  EXPECT_EQ(Tr("Texto que ningún catálogo tiene"), "Texto que ningún catálogo tiene");
}

TEST(Format, PutsEachArgumentInItsPlaceWhereverTheTextMovesIt) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  const Case cases[] = {
      {"No se puede abrir «{1}»: {2}", "No se puede abrir «a.xml»: sin permiso"},
      {"{2}: no es pot obrir «{1}»", "sin permiso: no es pot obrir «a.xml»"},
      {"{1} y {1}", "a.xml y a.xml"},
      {"{3} filas", "7 filas"},
      // Braces that name no argument stay as they are.
      {"{4} {0} {} {x} {1", "{4} {0} {} {x} {1"},
      {"sin argumentos", "sin argumentos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // The three arguments are a C string, a std::string and an int, and {n} picks the nth whatever
    // its place in the pattern, so "{3} filas" shows the 7 as text and a repeated {1} is filled
    // twice.
    EXPECT_EQ(Format(c.pattern, "a.xml", std::string("sin permiso"), 7), c.expected);
  }
}

TEST(MoCatalog, ReadsTheBuildsCatalogAndRefusesADamagedOne) {
  const MoCatalog catalog = MoCatalog::FromFile(kCatalog);
  EXPECT_GT(catalog.Size(), 10u);
  EXPECT_EQ(catalog.Find("Órdenes:").value_or(""), "Ordres:");
  EXPECT_FALSE(catalog.Find("Texto que ningún catálogo tiene"));
  EXPECT_FALSE(catalog.Find(""));
  EXPECT_EQ(MoCatalog::FromFile(kLocale / "no-existe.mo").Size(), 0u);

  // Reads at most the first 1000 bytes of the built catalog; the resize keeps only what fread
  // returned, so the cuts below are taken from real catalog bytes.
  const std::string bytes = [] {
    std::string b(1000, '\0');
    FILE* f = std::fopen(kCatalog.string().c_str(), "rb");
    b.resize(std::fread(b.data(), 1, b.size(), f));
    std::fclose(f);
    return b;
  }();
  // A .mo header is seven 32-bit words, 28 bytes, so cuts of 0 and 27 stop inside it, and half of
  // what was read cuts through the tables it points to.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{27}, bytes.size() / 2}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(MoCatalog::FromBytes(std::string_view(bytes).substr(0, cut), "velmora.mo"), Error);
  }
  // Twenty-eight bytes are enough for a header, but these carry no valid magic number, so this
  // refusal comes from the content and not from the length.
  EXPECT_THROW(MoCatalog::FromBytes(std::string(28, 'x'), "velmora.mo"), Error);
}

}  // namespace
}  // namespace velmora
