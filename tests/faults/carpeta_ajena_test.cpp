// What a person does to the folder between a killed run and the next one,
// and paths given as the user typed them: the next run keeps a file changed
// since, says what its mend did even when it then stops, and an undo
// started from another folder undoes this school's result, not that one's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "faults/fault_support.h"
#include "formats/error.h"
#include "formats/files/fault_point.h"
#include "tabulix/run_journal.h"
#include "tabulix/run_lock.h"
#include "tabulix/undo.h"
#include "ui/run_buttons.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

// The working folder as a run killed just after it replaced its first table
// (PROFT) leaves it: taken from inside an export, at that rename.
fs::path proftPath;
std::string proftAntes;
fs::path copiaDestino;
void CopiarTrasPrimeraTabla(const char* punto) {
  if (std::string(punto) != "renombrado" || fs::exists(copiaDestino)) return;
  if (ReadWholeFile(proftPath) == proftAntes) return;
  // All but the run lock's file, which is the live run's (and on Windows
  // cannot be opened while it holds it).
  fs::create_directory(copiaDestino);
  for (const auto& e : fs::directory_iterator(proftPath.parent_path())) {
    if (e.path().filename() == kLockFile) continue;
    fs::copy(e.path(), copiaDestino / e.path().filename(), fs::copy_options::recursive);
  }
}

// The hook goes however the run ends.
struct ConGancho {
  explicit ConGancho(fault::Hook gancho) { fault::SetHook(gancho); }
  ~ConGancho() { fault::SetHook(nullptr); }
};

// Exports over `escuela` and leaves in its working folder what the export
// had left when killed after its first table.
void DejarExportacionMuerta(const School& escuela) {
  proftPath = escuela.TablePath("PROFT");
  proftAntes = ReadWholeFile(proftPath);
  copiaDestino = escuela.Root() / "muerta";
  int codigo = 0;
  {
    const ConGancho gancho(&CopiarTrasPrimeraTabla);
    codigo = RunExport(escuela);
  }
  ASSERT_EQ(codigo, 1);
  ASSERT_TRUE(fs::exists(copiaDestino / kJournalFolder / "lista"));
  fs::remove_all(escuela.Xtemp());
  fs::rename(copiaDestino, escuela.Xtemp());
}

FileBytesMap SinBloqueo(FileBytesMap m) {
  m.erase(kLockFile);
  return m;
}

TEST(TrasUnaConversionMuerta, UnaTablaCambiadaDespuesSeConservaYSeDice) {
  struct Caso {
    const char* nombre;
    bool editada;  // the user put a PROFT of their own in place meanwhile
  };
  for (const Caso caso : {Caso{"nadie tocó nada", false}, Caso{"PROFT editada en Tabulix", true}}) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    const FileBytesMap antes = SinBloqueo(FolderSnapshot(escuela.Xtemp()));
    DejarExportacionMuerta(escuela);
    const std::string editada = proftAntes + "editada en Tabulix";
    if (caso.editada) WriteWholeFile(proftPath, editada);

    std::string aviso;
    {
      const RunLock cerrojo(escuela.Xtemp());
      EXPECT_EQ(cerrojo.Mended().tipo, Repair::Kind::kBefore);
      aviso = cerrojo.Notice();
    }
    FileBytesMap despues = SinBloqueo(FolderSnapshot(escuela.Xtemp()));
    const fs::path copia = escuela.Xtemp() / kKeptFolder / proftPath.filename();
    if (caso.editada) {
      EXPECT_EQ(despues[proftPath.filename().string()], editada);
      EXPECT_EQ(ReadWholeFile(copia), editada);
      EXPECT_THAT(aviso, AllOf(HasSubstr(proftPath.string()), HasSubstr("había cambiado"),
                               HasSubstr(copia.string())));
      despues[proftPath.filename().string()] = proftAntes;
    } else {
      EXPECT_FALSE(fs::exists(copia));
      EXPECT_THAT(aviso, ::testing::Not(HasSubstr("había cambiado")));
    }
    EXPECT_EQ(despues, antes);
  }
}

TEST(TrasUnaConversionMuerta, UnaConversionQueLuegoFallaDiceLoQueSeReparo) {
  School escuela;
  DejarExportacionMuerta(escuela);
  MainWindowState state = StateOf(escuela);
  FakeDialogs dialogos;
  Prepare(dialogos, escuela.Document(), "NO-EXISTE");
  try {
    BImportarClick(state, dialogos);
    ADD_FAILURE() << "la conversión terminó con una plantilla que no existe";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("NO-EXISTE"),
                                HasSubstr("Aviso: antes de eso, una conversión anterior se "
                                          "interrumpió a medias"),
                                HasSubstr("PROFT")));
  }
  EXPECT_FALSE(fs::exists(escuela.Xtemp() / kJournalFolder));
}

// The current folder of the process, put back when the test ends.
struct EnCarpeta {
  fs::path antes = fs::current_path();
  explicit EnCarpeta(const fs::path& carpeta) { fs::current_path(carpeta); }
  ~EnCarpeta() { fs::current_path(antes); }
};

TEST(ResultadoConRutaRelativa, DeshacerDesdeOtraCarpetaDevuelveElDeEsteCentro) {
  School este;
  School otro;
  const std::string esteAntes = ReadWholeFile(este.Result());
  const std::string otroAntes = ReadWholeFile(otro.Result());
  {
    const EnCarpeta aqui(este.Root());
    MainWindowState state = StateOf(este);
    state.clock = [] { return std::time_t{1750000000}; };  // another time than the earlier result's
    FakeDialogs dialogos;
    Prepare(dialogos, este.Document().filename(), "VES");
    BImportarClick(state, dialogos);
    ASSERT_EQ(state.resultCode, 1);
  }
  ASSERT_NE(ReadWholeFile(este.Result()), esteAntes);
  {
    const EnCarpeta alli(otro.Root());
    ASSERT_TRUE(UndoLast(este.Xtemp()));
  }
  EXPECT_EQ(ReadWholeFile(este.Result()), esteAntes);
  EXPECT_EQ(ReadWholeFile(otro.Result()), otroAntes);
}

}  // namespace
}  // namespace velmora::testing::faults
