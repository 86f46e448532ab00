// velmora-cli killed at random moments (seeded): the folder is always as
// before or as after the run, never a mix, and an undo puts back the run it
// names byte for byte.
//
// VELMORA_CRASH_MUERTES makes it longer (`make crash`); VELMORA_CRASH_SEMILLA
// changes the seed.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "faults/fault_support.h"
#include "faults/muerte_support.h"
#include "tests/support/ejecutar_programa.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;

TEST(MuerteDeVelmoraCli, CadaMuerteAlAzarQuedaAntesODespuesYDeshacerDevuelve) {
  EscuelaCli e;
  const Arbol antes = Visibles(Foto(e.antes));
  struct Corrida {
    const char* nombre;
    std::vector<std::string> args;  // over e.antes
  };
  const Corrida corridas[] = {{"exportar", CliExportar(e.antes, "otro.xml", "MAT")},
                              {"importar", CliImportar(e.antes, "2030")}};
  std::mt19937 azar(static_cast<unsigned>(Entorno("VELMORA_CRASH_SEMILLA", 20261213)));
  const int muertes = Entorno("VELMORA_CRASH_MUERTES", 30);
  for (const Corrida& c : corridas) {
    // Two whole runs a second apart: what differs between them is the time.
    const auto t0 = std::chrono::steady_clock::now();
    const Arbol despues = e.Tras(std::string(c.nombre) + "-1", {c.args});
    const auto duracion = std::chrono::steady_clock::now() - t0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const Mascara hora = MascaraDeHora(despues, e.Tras(std::string(c.nombre) + "-2", {c.args}));
    const Arbol deshechoAntes = e.Tras(std::string(c.nombre) + "-d", {CliDeshacer(e.antes)});
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(duracion).count();
    int vistos[2] = {0, 0};
    for (int i = 0; i < muertes; ++i) {
      const fs::path caso = e.carpeta.Path() / "caso";
      fs::remove_all(caso);
      Copiar(e.antes, caso);
      const long espera = std::uniform_int_distribution<long>(0, micros * 6 / 5)(azar);
      SCOPED_TRACE(std::string(c.nombre) + ", muerta a los " + std::to_string(espera) + " µs");
      ProgramaEnMarcha p(VELMORA_CLI, Mover(c.args, e.antes, caso), e.carpeta.Path(), "");
      std::this_thread::sleep_for(std::chrono::microseconds(espera));
      ::kill(static_cast<pid_t>(p.Id()), SIGKILL);
      p.Esperar();
      const Arbol r = Visibles(Reparar(caso).arbol);
      const bool esAntes = r == antes;
      const bool esDespues = MismaConversion(r, despues, hora);
      ASSERT_TRUE(esAntes || esDespues) << "ni antes (" << Diferencias(r, antes) << ") ni después ("
                                        << Diferencias(r, despues) << ")";
      ++vistos[esAntes ? 0 : 1];
      ASSERT_EQ(Correr(CliDeshacer(caso), e.carpeta.Path()), 0);
      EXPECT_EQ(Visibles(Foto(caso)), esAntes ? deshechoAntes : antes);
    }
    RecordProperty(std::string(c.nombre) + "_antes", vistos[0]);
    RecordProperty(std::string(c.nombre) + "_despues", vistos[1]);
    std::printf("velmora-cli %s: %d muertes al azar, %d antes, %d después\n", c.nombre, muertes,
                vistos[0], vistos[1]);
  }
}

}  // namespace
}  // namespace velmora::testing::faults
