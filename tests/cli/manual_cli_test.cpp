// The manual's page on the command line and each command's --help say the
// same: the same options, and an option that --help lets the user leave out
// is not written as one that must be given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "cli_exportar_util.h"

namespace velmora::testing::cli_exportar {
namespace {

using ::testing::HasSubstr;

// The part of the page under the heading "<h2>orden: ...", up to the next.
std::string Seccion(const std::string& pagina, const std::string& orden) {
  const std::size_t inicio = pagina.find("<h2>" + orden + ":");
  if (inicio == std::string::npos) return {};
  return pagina.substr(inicio, pagina.find("<h2>", inicio + 1) - inicio);
}

std::set<std::string> Opciones(const std::string& texto, const std::regex& patron) {
  std::set<std::string> opciones;
  for (std::sregex_iterator it(texto.begin(), texto.end(), patron), fin; it != fin; ++it)
    opciones.insert((*it)[1]);
  opciones.erase("--help");
  return opciones;
}

TEST(ManualYAyuda, CadaOrdenTieneLasMismasOpcionesYLasMismasOmisibles) {
  const std::string pagina =
      ReadWholeFile(std::filesystem::path(VELMORA_SOURCE_DIR) / "docs/ayuda/linea_ordenes.htm");
  const CliFolder carpeta;
  for (const std::string orden : {"plantillas", "exportar", "importar", "tabla", "deshacer"}) {
    SCOPED_TRACE(orden);
    const std::string ayuda = carpeta.Execute({orden, "--help"}).out;
    const std::string seccion = Seccion(pagina, orden);
    ASSERT_THAT(seccion, HasSubstr("<pre>velmora-cli " + orden));
    // The page names a command's options in its synopsis and in the first
    // column of its table.
    const std::string sinopsis =
        seccion.substr(seccion.find("<pre>"), seccion.find("</pre>") - seccion.find("<pre>"));
    std::set<std::string> enElManual = Opciones(sinopsis, std::regex("(--[a-z-]+)"));
    enElManual.merge(Opciones(seccion, std::regex("<tr><td><code>(--[a-z-]+)")));
    EXPECT_EQ(enElManual, Opciones(ayuda, std::regex("\n  (--[a-z-]+)")));

    // Options that --help gives a default for may be left out: the page's
    // synopsis shows them in brackets, if at all.
    const std::regex conValor("\n  (--[a-z-]+) [A-ZÑ]+ +([^\n]*(\n {6,}[^\n]*)*)");
    for (std::sregex_iterator it(ayuda.begin(), ayuda.end(), conValor), fin; it != fin; ++it) {
      const std::string opcion = (*it)[1];
      const std::string texto = (*it)[2];
      if (texto.find("si no:") == std::string::npos &&
          texto.find("por omisión") == std::string::npos)
        continue;
      const std::size_t donde = sinopsis.find(opcion);
      if (donde == std::string::npos) continue;
      EXPECT_EQ(sinopsis.rfind('[', donde), donde - 1)
          << opcion << " puede omitirse según --help, y el manual la pide: " << sinopsis;
    }
  }
}

}  // namespace
}  // namespace velmora::testing::cli_exportar
