// A working folder or a result folder that cannot be written: the run goes
// on in a child process to which the folder is closed (WithoutWriteAccessTo); a
// folder whose path runs through a regular file is closed to everyone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "faults/fault_support.h"
#include "formats/error.h"
#include "tabulix/undo.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "ui/run_buttons.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(CarpetaDeTrabajoSinEscritura, LaConversionLoDiceYNoTocaNada) {
  struct Caso {
    const char* nombre;
    std::function<void(const School&)> correr;
  };
  const std::vector<Caso> casos = {
      {"exportar", [](const School& e) { RunExport(e); }},
      {"deshacer", [](const School& e) { UndoLast(e.Xtemp()); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    const FileBytesMap antes = FolderSnapshot(escuela.Xtemp());
    const auto cerrar = WithoutWriteAccessTo(escuela.Xtemp());
    if (!cerrar) GTEST_SKIP() << "root no puede pasar al usuario nobody aquí";
    const ChildEnd final = InChild(*cerrar, [&] { caso.correr(escuela); });
    ASSERT_TRUE(final.terminado) << final.error.value_or("");
    ASSERT_TRUE(final.error) << "la conversión terminó en una carpeta sin escritura";
    // It says the folder cannot be written, not that it is missing.
    EXPECT_THAT(*final.error, ::testing::AllOf(HasSubstr("No se puede escribir en la carpeta de "
                                                         "trabajo «" +
                                                         escuela.Xtemp().string() + "»"),
                                               ::testing::Not(HasSubstr("no existe"))));
    EXPECT_EQ(FolderSnapshot(escuela.Xtemp()), antes);
  }
}

TEST(CarpetaDelResultadoSinEscritura, ElResultadoAnteriorQuedaComoEstaba) {
  School escuela;
  // The slots table is rebuilt in the working folder, which stays open.
  fs::permissions(escuela.Xtemp(), fs::perms::all);
  const FileBytesMap tablas = FolderSnapshot(escuela.Xtemp());
  const FileBytesMap documentos = FolderSnapshot(escuela.Root());
  const auto cerrar = WithoutWriteAccessTo(escuela.Root());
  if (!cerrar) GTEST_SKIP() << "root no puede pasar al usuario nobody aquí";
  const ChildEnd final = InChild(*cerrar, [&] { RunImport(escuela); });
  ASSERT_TRUE(final.terminado) << final.error.value_or("");
  ASSERT_TRUE(final.error) << "la conversión terminó en una carpeta sin escritura";
  EXPECT_THAT(*final.error, HasSubstr(escuela.Result().filename().string()));
  EXPECT_EQ(FolderSnapshot(escuela.Root()), documentos);
  ExpectUntouchedOrComplete(tablas, escuela.Xtemp());
}

// C:\XTEMP on a drive that is gone: the path runs through a regular file.
TEST(CarpetaDeTrabajoImposible, LaConversionLoDiceAntesDeEmpezar) {
  School escuela;
  const fs::path fichero = escuela.Root() / "unidad";
  WriteWholeFile(fichero, "no es una carpeta");
  const FileBytesMap documentos = FolderSnapshot(escuela.Root());

  MainWindowState ida = StateOf(escuela);
  ida.xtemp = fichero / "XTEMP";
  FakeDialogs dialogos;
  Prepare(dialogos, escuela.Document());
  try {
    BExportarClick(ida, dialogos);
    FAIL() << "la conversión terminó sin carpeta de trabajo";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr(ida.xtemp.string()));
  }

  MainWindowState vuelta = StateOf(escuela);
  vuelta.xtemp = fichero / "XTEMP";
  FakeDialogs otros;
  Prepare(otros, escuela.Document());
  BImportarClick(vuelta, otros);  // its own check: SOLUC is not there
  EXPECT_THAT(otros.messages, ::testing::Contains("No existe archivo XML o Solución."));
  EXPECT_EQ(vuelta.resultCode, 0);
  EXPECT_EQ(FolderSnapshot(escuela.Root()), documentos);
}

}  // namespace
}  // namespace velmora::testing::faults
