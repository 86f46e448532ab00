// Windows: a table that another program holds the way Tabulix's table engine
// does (opened sharing nothing, or a byte-range lock) is "en uso por otro
// programa"; once it lets go, the table opens. Paths with accents go through
// whole.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/files/platform.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The holder program, beside this test program.
fs::path Sostenedor() {
  // The holder is looked up in the folder of the running test program, so the build has to put
  // velmora_sostener_tabla.exe there; if it is missing, CreateProcessW fails and the constructor
  // records that failure.
  return platform::ProgramFolder() / L"velmora_sostener_tabla.exe";
}

// A second process holding `tabla` until destroyed.
class OtherProgram {
 public:
  // Starts the holder and waits until it reports that it has the table. Failures are recorded with
  // ADD_FAILURE rather than thrown, so the test still runs to its own checks.
  OtherProgram(const fs::path& tabla, const wchar_t* modo) {
    // The ready file is the table's whole path with ".listo" appended, e.g. PROFT.DBF.listo beside
    // PROFT.DBF. The copy keeps `tabla` itself unchanged.
    const fs::path listo = fs::path(tabla) += L".listo";
    // Every path is quoted, so folders with accents and blanks reach the holder as single
    // arguments.
    std::wstring linea = L"\"" + Sostenedor().wstring() + L"\" " + modo + L" \"" + tabla.wstring() +
                         L"\" \"" + listo.wstring() + L"\"";
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    // CreateProcessW takes a writable command line, hence linea.data() on a non-const wstring.
    if (!::CreateProcessW(nullptr, linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &inicio, &proceso_)) {
      ADD_FAILURE() << "no se pudo arrancar el otro programa";
      return;
    }
    // Polls at most 500 times at 20 ms, about ten seconds. It stops early if the holder has
    // already ended, e.g. returning 1 because it could not open or lock the table.
    for (int i = 0; i < 500 && !fs::exists(listo); ++i) {
      if (::WaitForSingleObject(proceso_.hProcess, 0) == WAIT_OBJECT_0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!fs::exists(listo)) ADD_FAILURE() << "el otro programa no sostiene la tabla";
  }
  // Ending the holder releases its handle or lock. Waiting for it to finish makes sure the table
  // is free before the test's following checks run.
  ~OtherProgram() {
    // Still null when CreateProcessW failed, because proceso_ starts value-initialised.
    if (proceso_.hProcess == nullptr) return;
    ::TerminateProcess(proceso_.hProcess, 0);
    ::WaitForSingleObject(proceso_.hProcess, INFINITE);
    ::CloseHandle(proceso_.hThread);
    ::CloseHandle(proceso_.hProcess);
  }

 private:
  PROCESS_INFORMATION proceso_{};
};

// Creates the folders and a one-field table with one row. The table is closed before returning, so
// this process holds nothing when the holder opens it.
fs::path TablaDePrueba(const fs::path& carpeta) {
  fs::create_directories(carpeta);
  const fs::path tabla = carpeta / L"PROFT.DBF";
  Table::Create(tabla, {{"CODPROF", FieldKind::Text, 10}});
  {
    // The inner block makes the Table's destructor close the file here.
    Table t(tabla, OpenMode::Exclusive);
    t.Append();
    t.SetString("CODPROF", "\xC0NGELS");
    t.Post();
  }
  return tabla;
}

struct Modo {
  const wchar_t* argumento;
  const char* nombre;
};

class EnUsoEnWindows : public ::testing::TestWithParam<Modo> {};

TEST_P(EnUsoEnWindows, NoSeAbreMientrasOtroLaTiene) {
  testing::TempFolder carpeta;
  // Folder names with an accent and a blank check that the path reaches the holder, the table code
  // and the error message whole.
  const fs::path tabla = TablaDePrueba(carpeta.Path() / L"Àngels" / L"centre 2025");
  {
    OtherProgram otro(tabla, GetParam().argumento);
    EXPECT_TRUE(IsTableInUse(tabla));
    // Both open modes must be refused while the other program holds the table.
    for (OpenMode modo : {OpenMode::Exclusive, OpenMode::Shared}) {
      try {
        Table t(tabla, modo);
        ADD_FAILURE() << "la tabla se abrió mientras otro programa la tenía";
      } catch (const Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("está en uso por otro programa"));
        EXPECT_THAT(e.what(), HasSubstr("Àngels"));
      }
    }
  }
  // By now the OtherProgram destructor has ended the holder, so the table must read as free.
  EXPECT_FALSE(IsTableInUse(tabla));
  Table t(tabla, OpenMode::Exclusive);
  // Reading back the value TablaDePrueba wrote shows the table opens and is intact after being
  // held.
  EXPECT_EQ(t.AsString("CODPROF"), "\xC0NGELS");
}

// Each instantiation is named from nombre, e.g.
// Modos/EnUsoEnWindows.NoSeAbreMientrasOtroLaTiene/compartir_nada. Test names take no hyphens,
// hence the separate underscore names.
INSTANTIATE_TEST_SUITE_P(Modos, EnUsoEnWindows,
                         ::testing::Values(Modo{L"compartir-nada", "compartir_nada"},
                                           Modo{L"rango-dbase", "rango_dBASE"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace velmora
