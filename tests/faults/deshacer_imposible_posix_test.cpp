// An undo that cannot be done says why, ends with an error and changes
// nothing: the undo record stays for a later try.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "faults/fault_support.h"
#include "formats/error.h"
#include "tabulix/run_lock.h"
#include "tabulix/undo.h"
#include "tests/support/ejecutar_programa.h"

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
    std::function<std::optional<Final>(const Escuela&)> correr;
    std::string mensaje;
  };
  auto deshacer = [](const Escuela& e) { return [&e] { DeshacerUltima(e.Xtemp()); }; };
  const std::vector<Caso> casos = {
      {"una carpeta de trabajo sin escritura",
       [&](const Escuela& e) -> std::optional<Final> {
         const auto cerrar = SinEscrituraEn(e.Xtemp());
         if (!cerrar) return std::nullopt;
         return EnHijo(*cerrar, deshacer(e));
       },
       "No se puede escribir en la carpeta de trabajo"},
      {"una tabla que otro programa tiene abierta",
       [&](const Escuela& e) -> std::optional<Final> {
         OtroPrograma tabulix(e.Tabla("ASIGT"), Cerrojo::RangoDbase);
         return EnHijo([] {}, deshacer(e));
       },
       "la tabla ASIGT"},
      {"otra conversión trabajando en la carpeta",
       [&](const Escuela& e) -> std::optional<Final> {
         WriteWholeFile(e.Xtemp() / kArchivoBloqueo, "");
         OtroPrograma otra(e.Xtemp() / kArchivoBloqueo, Cerrojo::Exclusivo);
         Final final = EnHijo([] {}, deshacer(e));
         fs::remove(e.Xtemp() / kArchivoBloqueo);
         return final;
       },
       "Otra conversión de Velmora está trabajando en la carpeta"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escuela escuela;
    ASSERT_EQ(Exportar(escuela), 1);
    const Ficheros antes = InstantaneaCompleta(escuela.Raiz());
    const auto final = caso.correr(escuela);
    if (!final) {
      std::printf("%s: root no puede pasar al usuario nobody aquí\n", caso.nombre);
      continue;
    }
    ASSERT_TRUE(final->terminado);
    ASSERT_TRUE(final->error) << "deshizo";
    EXPECT_THAT(*final->error, AllOf(HasSubstr(caso.mensaje), HasSubstr(escuela.Xtemp().string())));
    EXPECT_EQ(InstantaneaCompleta(escuela.Raiz()), antes);
    // The same undo goes through once nothing stands in its way.
    fs::permissions(escuela.Xtemp(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(DeshacerUltima(escuela.Xtemp()));
  }
}

// A working folder that is not there is named as such, not taken for one
// with nothing to undo; velmora-cli ends with an error.
TEST(DeshacerImposible, UnaCarpetaQueNoExisteSeNombra) {
  CarpetaTemporal carpeta;
  const fs::path falta = carpeta.Path() / "XTEMP";
  const Ejecucion s =
      EjecutarPrograma(VELMORA_CLI, {"deshacer", "--xtemp", falta.string()}, carpeta.Path());
  EXPECT_NE(s.estado, 0);
  EXPECT_THAT(s.errores,
              HasSubstr("No existe la carpeta de trabajo de Tabulix «" + falta.string() + "»"));
  EXPECT_THAT(s.salida, Not(HasSubstr("nada que deshacer")));
  EXPECT_FALSE(fs::exists(falta));
}

}  // namespace
}  // namespace velmora::testing::faults
