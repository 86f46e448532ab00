// velmora-cli exportar under what a POSIX shell sets for it: the
// environment that names the working folder (a Wine prefix on Linux), and a
// limit on file sizes.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "cli_exportar_fixture.h"
#include "tests/support/shell_quote.h"

namespace velmora::testing::cli_exportar {
namespace {

struct CliExportarInShell : CliExportar {
  // Runs velmora-cli with the arguments, after `entorno` (assignments, "env
  // -u NAME" or a command such as prlimit), in the test's folder.
  CliOutput ExecuteInShell(const std::vector<std::string>& args, const std::string& entorno) const {
    std::string orden = "cd " + ShellQuote(carpeta.Path().string()) + " && " + entorno + " " +
                        ShellQuote(VELMORA_CLI);
    for (const auto& a : args) orden += " " + ShellQuote(a);
    orden += " >" + ShellQuote((carpeta.Path() / ".out").string()) + " 2>" +
             ShellQuote((carpeta.Path() / ".err").string());
    CliOutput s;
    const int r = std::system(orden.c_str());
    s.estado = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    s.out = ReadWholeFile(carpeta.Path() / ".out");
    s.err = ReadWholeFile(carpeta.Path() / ".err");
    return s;
  }
};

TEST_F(CliExportarInShell, TheWorkingFolderComesFromTheEnvironment) {
  const std::string wine = (carpeta.Path() / "wine").string();
  std::filesystem::create_directories(wine + "/drive_c/XTEMP");
  struct Caso {
    std::string entorno;
    std::string carpeta;
  };
  const std::vector<Caso> casos = {
      {"VELMORA_XTEMP=" + ShellQuote(xtemp) + " WINEPREFIX=" + ShellQuote(wine), xtemp},
      {"env -u VELMORA_XTEMP WINEPREFIX=" + ShellQuote(wine), wine + "/drive_c/XTEMP"},
      {"env -u VELMORA_XTEMP -u WINEPREFIX HOME=" + ShellQuote(carpeta.Path().string()),
       (carpeta.Path() / ".wine/drive_c/XTEMP").string()},
  };
  std::filesystem::create_directories(carpeta.Path() / ".wine/drive_c/XTEMP");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.entorno);
    const CliOutput s = ExecuteInShell({"exportar", doc}, caso.entorno);
    ASSERT_EQ(s.estado, 0) << s.err;
    EXPECT_NE(s.out.find("Tablas escritas en " + caso.carpeta + " "), std::string::npos) << s.out;
    EXPECT_TRUE(std::filesystem::exists(caso.carpeta + "/PROFT.DBF"));
  }
}

// Under a limit on file sizes (ulimit -f) the write that goes beyond it is an
// error like a full disk: the program says which table it could not write
// and puts every table back, rather than dying half-way through them.
TEST_F(CliExportarInShell, AWriteBeyondTheFileSizeLimitIsReportedAndUndone) {
  ASSERT_EQ(carpeta.Execute({"exportar", "ies.xml", "--xtemp", "XTEMP"}).estado, 0);
  // Every entry of the folder with its bytes (a folder left behind as such).
  const auto instantanea = [&] {
    std::vector<std::pair<std::string, std::string>> entradas;
    for (const auto& e : std::filesystem::directory_iterator(xtemp))
      entradas.emplace_back(e.path().filename().string(),
                            e.is_directory() ? "(carpeta)" : ReadWholeFile(e.path()));
    std::sort(entradas.begin(), entradas.end());
    return entradas;
  };
  const auto antes = instantanea();

  const CliOutput s =
      ExecuteInShell({"exportar", "ies.xml", "--xtemp", "XTEMP"}, "prlimit --fsize=600");
  EXPECT_EQ(s.estado, 1) << s.err;
  EXPECT_EQ(s.err.rfind("Error: ", 0), 0u) << s.err;
  EXPECT_NE(s.err.find(".DBF"), std::string::npos) << s.err;
  EXPECT_NE(s.err.find("el archivo supera el tamaño máximo permitido"), std::string::npos) << s.err;

  EXPECT_EQ(instantanea(), antes);
}

}  // namespace
}  // namespace velmora::testing::cli_exportar
