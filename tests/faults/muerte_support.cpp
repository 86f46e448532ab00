/*
 * Reads a school's folder into a map of relative path to bytes, copies folders so their "lista"
 * and "confirmada" files name the copy, and drives runs over a root either through the desktop
 * buttons with a fixed clock or through velmora-cli. TreeOf hides the root path and checksum in
 * those files so trees under different roots compare equal. TimeMaskOf and SameConversion let two
 * CLI runs count as one when they differ only in time stamps. CliSchool keeps a pre-imported root
 * that After copies afresh for each sequence of runs.
 */
#include "faults/muerte_support.h"

#include <cctype>
#include <cstdlib>

#include "tabulix/run_lock.h"
#include "tests/support/file_contents.h"
#include "tests/support/run_program.h"
#include "ui/run_buttons.h"

namespace velmora::testing::faults {

namespace fs = std::filesystem;

Tree TreeOf(const fs::path& raiz) {
  Tree arbol;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    if (!e.is_regular_file()) continue;
    std::string bytes = ReadWholeFile(e.path());
    if (e.path().filename() == "lista" || e.path().filename() == "confirmada") {
      // Without its checksum line, which covers the root's own path.
      if (bytes.size() > 1) bytes.resize(bytes.rfind('\n', bytes.size() - 2) + 1);
      // Searching from size - 2 skips the final newline, so the kept text ends after the line
      // before the last; every occurrence of the root then becomes "<raiz>".
      for (std::size_t at; (at = bytes.find(raiz.string())) != std::string::npos;)
        bytes.replace(at, raiz.string().size(), "<raiz>");
    }
    arbol[fs::relative(e.path(), raiz).generic_string()] = bytes;
  }
  return arbol;
}

void CopyTree(const fs::path& de, const fs::path& a) {
  fs::copy(de, a, fs::copy_options::recursive);
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    if (e.path().filename() != "lista" && e.path().filename() != "confirmada") continue;
    std::string bytes = ReadWholeFile(e.path());
    // Paths are rewritten before resealing, since the checksum covers them.
    for (std::size_t at; (at = bytes.find(de.string())) != std::string::npos;)
      bytes.replace(at, de.string().size(), a.string());
    // Sealed again, as the copy's own: its last line is the checksum.
    bytes.resize(bytes.rfind('\n', bytes.size() - 2) + 1);
    WriteWholeFile(e.path(), SealLines(bytes));
  }
}

// Names that differ or are missing from b get a leading space, names found only in b get " +"; an
// empty result means equal trees.
std::string Differences(const Tree& a, const Tree& b) {
  std::string lista;
  for (const auto& [nombre, bytes] : a)
    if (!b.contains(nombre) || b.at(nombre) != bytes) lista += " " + nombre;
  for (const auto& [nombre, bytes] : b)
    if (!a.contains(nombre)) lista += " +" + nombre;
  return lista;
}

MendOutcome Mend(const fs::path& raiz) {
  Repair::Kind tipo;
  {
    // The block ends the lock's life, so it is released before TreeOf reads the folder.
    const RunLock cerrojo(raiz / "XTEMP");
    tipo = cerrojo.Mended().tipo;
  }
  return {tipo, TreeOf(raiz)};
}

namespace {
MainWindowState StateAt(const fs::path& raiz, std::time_t ahora) {
  MainWindowState state;
  state.xtemp = raiz / "XTEMP";
  state.clock = [ahora] { return ahora; };
  return state;
}
}  // namespace

void ExportIn(const fs::path& raiz, const char* documento, const char* plantilla,
              std::time_t ahora) {
  MainWindowState state = StateAt(raiz, ahora);
  FakeDialogs dialogos;
  Prepare(dialogos, raiz / documento, plantilla);
  BExportarClick(state, dialogos);
}

void ImportIn(const fs::path& raiz, const std::string& curso, std::time_t ahora) {
  MainWindowState state = StateAt(raiz, ahora);
  FakeDialogs dialogos;
  Prepare(dialogos, raiz / "ies.xml", "VES");
  if (!curso.empty()) dialogos.years.push_back(curso);
  BImportarClick(state, dialogos);
}

int EnvNumber(const char* nombre, int porDefecto) {
  const char* v = std::getenv(nombre);
  // Unset or empty gives the default; any other text goes through atoi, so a non-number yields 0.
  return v && *v ? std::atoi(v) : porDefecto;
}

std::vector<std::string> ExportArgs(const fs::path& raiz, const char* doc, const char* plantilla) {
  return {"exportar",    "--xtemp", (raiz / "XTEMP").string(),
          "--plantilla", plantilla, (raiz / doc).string()};
}
std::vector<std::string> ImportArgs(const fs::path& raiz, const char* curso) {
  return {"importar", "--xtemp", (raiz / "XTEMP").string(),  "--plantilla", "VES",
          "--curso",  curso,     (raiz / "ies.xml").string()};
}
std::vector<std::string> UndoArgs(const fs::path& raiz) {
  return {"deshacer", "--xtemp", (raiz / "XTEMP").string()};
}

std::vector<std::string> MoveArgs(std::vector<std::string> args, const fs::path& de,
                                  const fs::path& a) {
  // A prefix test: with de /t/antes and a /t/r, "/t/antes/ies.xml" becomes "/t/r/ies.xml".
  for (std::string& arg : args)
    if (arg.rfind(de.string(), 0) == 0) arg.replace(0, de.string().size(), a.string());
  return args;
}

int RunCli(const std::vector<std::string>& args, const fs::path& carpeta) {
  return RunToCompletion(VELMORA_CLI, args, carpeta).estado;
}

Tree VisibleOnly(Tree a) {
  // Keys are relative, so only ".velmora-" names below the top folder match.
  std::erase_if(a, [](const auto& f) { return f.first.find("/.velmora-") != std::string::npos; });
  return a;
}

TimeMask TimeMaskOf(const Tree& a, const Tree& b) {
  TimeMask m;
  for (const auto& [nombre, bytes] : a) {
    const std::string& otro = b.at(nombre);
    // Equal files and size changes get no mask, so SameConversion then requires them to match
    // exactly; b.at throws if b lacks a name of a.
    if (otro == bytes || otro.size() != bytes.size()) continue;
    std::vector<bool> hora(bytes.size(), false);
    auto cifra = [&](std::size_t i) {
      return std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == ':' ||
             bytes[i] == '/';
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == otro[i] || hora[i]) continue;
      // A differing byte widens over the digits, ':' and '/' around it in a: "12:30:05" against
      // "12:30:06", between spaces, marks all eight bytes.
      std::size_t desde = i, hasta = i;
      while (desde > 0 && cifra(desde - 1)) --desde;
      while (hasta + 1 < bytes.size() && cifra(hasta + 1)) ++hasta;
      for (std::size_t j = desde; j <= hasta; ++j) hora[j] = true;
    }
    m[nombre] = std::move(hora);
  }
  return m;
}

bool SameConversion(const Tree& a, const Tree& b, const TimeMask& m) {
  if (a.size() != b.size()) return false;
  for (const auto& [nombre, bytes] : a) {
    const auto otro = b.find(nombre);
    if (otro == b.end() || otro->second.size() != bytes.size()) return false;
    const auto hora = m.find(nombre);
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] != otro->second[i] && (hora == m.end() || !hora->second[i])) return false;
  }
  return true;
}

CliSchool::CliSchool() {
  CopyTree(escuela.Root(), antes);
  // antes then holds an import with its undo record, the starting point of every After.
  EXPECT_EQ(RunCli(ImportArgs(antes, "2029"), carpeta.Path()), 0);
}

Tree CliSchool::After(const std::string& nombre,
                      const std::vector<std::vector<std::string>>& corridas) {
  const fs::path r = carpeta.Path() / nombre;
  // A fresh copy per name keeps each sequence apart; exit statuses go unchecked.
  CopyTree(antes, r);
  // A run that stops in turn leaves the folder as it found it.
  for (const auto& args : corridas) RunCli(MoveArgs(args, antes, r), carpeta.Path());
  return VisibleOnly(TreeOf(r));
}

}  // namespace velmora::testing::faults
