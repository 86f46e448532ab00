/*
 * Builds the shared school once, copies it into a fresh temporary folder for each test, and checks
 * a folder against a snapshot after a failed run. Original runs an export and then an import into
 * a throwaway folder and keeps only the regular files of its root and of XTEMP. School's
 * constructor writes those bytes back under its own root. Prepare wires the fake dialogs that
 * RunExport and RunImport hand to the button handlers. ExpectUntouchedOrComplete compares the
 * folder with an earlier snapshot, using Incompleto to judge each file that changed.
 */
#include "faults/fault_support.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "itaca/centro_reader.h"
#include "itaca/result_document.h"
#include "run/templates.h"
#include "tabulix/run_lock.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "tools/lib/stand_in_solution.h"
#include "tools/lib/synthetic_school.h"
#include "ui/run_buttons.h"

namespace velmora::testing::faults {

namespace fs = std::filesystem;

FileBytesMap FolderSnapshot(const fs::path& carpeta) {
  FileBytesMap ficheros;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    // Keyed by bare file name, so ExpectUntouchedOrComplete can rebuild each path as carpeta /
    // name.
    if (e.is_regular_file()) ficheros[e.path().filename().string()] = ReadWholeFile(e.path());
  }
  return ficheros;
}

FileBytesMap TreeSnapshot(const fs::path& carpeta) {
  FileBytesMap ficheros;
  for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
    if (e.is_regular_file())
      ficheros[fs::relative(e.path(), carpeta).generic_string()] = ReadWholeFile(e.path());
  }
  return ficheros;
}

namespace {

bool EsTabla(const std::string& nombre) {
  // Only these two spellings count; "a.Dbf" is read as a document, not a table.
  return nombre.size() > 4 &&
         (nombre.substr(nombre.size() - 4) == ".DBF" || nombre.substr(nombre.size() - 4) == ".dbf");
}

// The rows a table's header announces (deleted ones included).
long FilasAnunciadas(const std::string& bytes) {
  // Too short to hold the count: treated as having no rows, so the empty-table check never fires.
  if (bytes.size() < 8) return 0;
  long n = 0;
  // Bytes 4 to 7, least significant first: 10 00 00 00 gives 16, and 00 01 00 00 gives 256.
  for (int i = 7; i >= 4; --i) n = n * 256 + static_cast<unsigned char>(bytes[i]);
  return n;
}

// Empty when the file is complete; otherwise why not. A table that held rows
// and now holds none lost them: its step deleted it and did not get its rows
// written.
std::string Incompleto(const fs::path& file, const std::string& antes) {
  try {
    if (EsTabla(file.filename().string())) {
      Table t(file, OpenMode::Shared);
      for (t.First(); !t.Eof(); t.Next()) {
        // Reading every field of every row makes a truncated table throw here instead of passing a
        // bare open.
        for (const FieldInfo& f : t.Fields()) (void)t.AsString(f.name);
      }
      const long filas = t.RecordCount();
      t.Close();
      // Compares against the old header's count, because a fully written empty table is still
      // whole by the other checks.
      if (filas == 0 && FilasAnunciadas(antes) > 0) {
        return "la tabla se ha quedado sin filas (antes tenía " +
               std::to_string(FilasAnunciadas(antes)) + ")";
      }
    } else {
      (void)ReadCentro(file);
    }
  } catch (const Error& e) {
    // Only velmora::Error becomes a reason; any other exception escapes the test helper.
    return e.what();
  }
  return {};
}

}  // namespace

void ExpectUntouchedOrComplete(const FileBytesMap& antes, const fs::path& carpeta,
                               std::vector<std::string>* cambiados) {
  for (const auto& [nombre, bytes] : antes) {
    const fs::path file = carpeta / nombre;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      ADD_FAILURE() << nombre << " existía antes y ya no está";
      continue;
    }
    // Identical bytes need no checking and are not reported in cambiados.
    if (ReadWholeFile(file) == bytes) continue;
    if (cambiados) cambiados->push_back(nombre);
    const std::string motivo = Incompleto(file, bytes);
    EXPECT_EQ(motivo, "") << nombre << " cambió y no está completo";
  }
  // Scans the folder as it is now, so files that were not in antes are checked here too; with an
  // empty antes this check is the only one.
  for (const auto& e : fs::directory_iterator(carpeta)) {
    const std::string nombre = e.path().filename().string();
    // The run lock's file stays, as every lock file does.
    if (nombre != kLockFile) {
      EXPECT_NE(nombre.front(), '.') << "queda un archivo temporal: " << nombre;
    }
  }
}

// ---------------------------------------------------------------------------

namespace {

// The school and its earlier runs, made once per test program.
struct Plantilla {
  FileBytesMap raiz;
  FileBytesMap xtemp;
};

const Plantilla& Original() {
  // A function-local static runs the lambda once, on the first School, and every later School
  // copies its result.
  static const Plantilla original = [] {
    const TempFolder base("velmora-faults-base");
    const fs::path& dir = base.Path();
    fs::create_directories(dir / "XTEMP");
    tools::WriteSyntheticSchool(dir / "ies.xml", {.seed = 1, .scale = 1});
    tools::WriteSyntheticSchool(dir / "otro.xml", {.seed = 2, .scale = 1});

    MainWindowState state;
    state.xtemp = dir / "XTEMP";
    FakeDialogs ida;
    Prepare(ida, dir / "ies.xml", "VES");
    BExportarClick(state, ida);
    tools::WriteStandInSolution(state.xtemp, 1);
    MainWindowState vuelta;
    vuelta.xtemp = state.xtemp;
    FakeDialogs dialogos;
    Prepare(dialogos, dir / "ies.xml", "VES");
    BImportarClick(vuelta, dialogos);

    // The snapshot is taken while base still exists; the folder is removed when the lambda
    // returns.
    return Plantilla{FolderSnapshot(dir), FolderSnapshot(dir / "XTEMP")};
  }();
  return original;
}

}  // namespace

School::School() {
  const Plantilla& original = Original();
  // XTEMP must exist before its files are written into it.
  fs::create_directory(Xtemp());
  for (const auto& [nombre, bytes] : original.raiz) WriteWholeFile(raiz_ / nombre, bytes);
  for (const auto& [nombre, bytes] : original.xtemp) WriteWholeFile(Xtemp() / nombre, bytes);
}

School::~School() {
  // A test may have taken permissions away from the working folder; the
  // root folder gives its own back as it goes.
  std::error_code ec;
  // The error_code form keeps a destructor from throwing when the folder is already gone.
  fs::permissions(Xtemp(), fs::perms::owner_all, fs::perm_options::add, ec);
}

fs::path School::Result() const {
  return ResultPath(Document());
}

fs::path School::TablePath(const std::string& nombre) const {
  return TableFile(Xtemp(), nombre);
}

void Prepare(FakeDialogs& dialogos, const fs::path& documento, const std::string& plantilla) {
  dialogos.files.push_back(documento);
  dialogos.answers = {{Question::SeveralTemplates, Answer::No},
                      {Question::QuitarSinClases, Answer::No},
                      {Question::EarlierSolution, Answer::No}};
  // plantilla is captured by value, because the callback runs after Prepare has returned.
  dialogos.onTemplate = [plantilla](const fs::path& ruta, const std::string& idioma, int tag) {
    const Centro d = ReadCentro(ruta);
    return RunTemplateChooser(d, plantilla, idioma, tag);
  };
}

MainWindowState StateOf(const School& escuela) {
  MainWindowState state;
  state.xtemp = escuela.Xtemp();
  return state;
}

int RunExport(const School& escuela) {
  MainWindowState state = StateOf(escuela);
  FakeDialogs dialogos;
  // Uses the default template "MAT" over the other school's document.
  Prepare(dialogos, escuela.OtherDocument());
  BExportarClick(state, dialogos);
  return state.resultCode;
}

int RunImport(const School& escuela) {
  MainWindowState state = StateOf(escuela);
  FakeDialogs dialogos;
  Prepare(dialogos, escuela.Document(), "VES");
  BImportarClick(state, dialogos);
  return state.resultCode;
}

}  // namespace velmora::testing::faults
