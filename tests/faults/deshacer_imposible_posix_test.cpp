// An undo that cannot be done says why, ends with an error and changes
// nothing: the undo record stays for a later try.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "faults/fault_support.h"
#include "formats/error.h"
#include "tabulix/run_lock.h"
#include "tabulix/undo.h"
#include "tests/support/run_program.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(DeshacerImposible, LoDiceYNoCambiaNada) {
  struct Caso {
    const char* nombre;
    // Makes the undo impossible and runs it in a child; what it left of the child.
    std::function<std::optional<ChildEnd>(const School&)> correr;
    std::string mensaje;
  };
  auto deshacer = [](const School& e) { return [&e] { UndoLast(e.Xtemp()); }; };
  const std::vector<Caso> casos = {
      {"una carpeta de trabajo sin escritura",
       [&](const School& e) -> std::optional<ChildEnd> {
         const auto cerrar = WithoutWriteAccessTo(e.Xtemp());
         if (!cerrar) return std::nullopt;
         return InChild(*cerrar, deshacer(e));
       },
       "No se puede escribir en la carpeta de trabajo"},
      {"una tabla que otro programa tiene abierta",
       [&](const School& e) -> std::optional<ChildEnd> {
         OtherProgram tabulix(e.TablePath("ASIGT"), LockKind::DbaseRange);
         return InChild([] {}, deshacer(e));
       },
       "la tabla ASIGT"},
      {"otra conversión trabajando en la carpeta",
       [&](const School& e) -> std::optional<ChildEnd> {
         WriteWholeFile(e.Xtemp() / kLockFile, "");
         OtherProgram otra(e.Xtemp() / kLockFile, LockKind::Exclusive);
         ChildEnd final = InChild([] {}, deshacer(e));
         fs::remove(e.Xtemp() / kLockFile);
         return final;
       },
       "Otra conversión de Velmora está trabajando en la carpeta"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    ASSERT_EQ(RunExport(escuela), 1);
    const FileBytesMap antes = TreeSnapshot(escuela.Root());
    const auto final = caso.correr(escuela);
    if (!final) {
      std::printf("%s: root no puede pasar al usuario nobody aquí\n", caso.nombre);
      continue;
    }
    ASSERT_TRUE(final->terminado);
    ASSERT_TRUE(final->error) << "deshizo";
    EXPECT_THAT(*final->error, AllOf(HasSubstr(caso.mensaje), HasSubstr(escuela.Xtemp().string())));
    EXPECT_EQ(TreeSnapshot(escuela.Root()), antes);
    // The same undo goes through once nothing stands in its way.
    fs::permissions(escuela.Xtemp(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(UndoLast(escuela.Xtemp()));
  }
}

// A working folder that is not there is named as such, not taken for one
// with nothing to undo; velmora-cli ends with an error.
TEST(DeshacerImposible, UnaCarpetaQueNoExisteSeNombra) {
  TempFolder carpeta;
  const fs::path falta = carpeta.Path() / "XTEMP";
  const ProgramRun s =
      RunToCompletion(VELMORA_CLI, {"deshacer", "--xtemp", falta.string()}, carpeta.Path());
  EXPECT_NE(s.estado, 0);
  EXPECT_THAT(s.errores,
              HasSubstr("No existe la carpeta de trabajo de Tabulix «" + falta.string() + "»"));
  EXPECT_THAT(s.salida, Not(HasSubstr("nada que deshacer")));
  EXPECT_FALSE(fs::exists(falta));
}

}  // namespace
}  // namespace velmora::testing::faults
