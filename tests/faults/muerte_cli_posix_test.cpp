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
#include "tests/support/run_program.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;

TEST(MuerteDeVelmoraCli, CadaMuerteAlAzarQuedaAntesODespuesYDeshacerDevuelve) {
  CliSchool e;
  const Tree antes = VisibleOnly(TreeOf(e.antes));
  struct TestRun {
    const char* nombre;
    std::vector<std::string> args;  // over e.antes
  };
  const TestRun corridas[] = {{"exportar", ExportArgs(e.antes, "otro.xml", "MAT")},
                              {"importar", ImportArgs(e.antes, "2030")}};
  std::mt19937 azar(static_cast<unsigned>(EnvNumber("VELMORA_CRASH_SEMILLA", 20261213)));
  const int muertes = EnvNumber("VELMORA_CRASH_MUERTES", 30);
  for (const TestRun& c : corridas) {
    // Two whole runs a second apart: what differs between them is the time.
    const auto t0 = std::chrono::steady_clock::now();
    const Tree despues = e.After(std::string(c.nombre) + "-1", {c.args});
    const auto duracion = std::chrono::steady_clock::now() - t0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const TimeMask hora = TimeMaskOf(despues, e.After(std::string(c.nombre) + "-2", {c.args}));
    const Tree deshechoAntes = e.After(std::string(c.nombre) + "-d", {UndoArgs(e.antes)});
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(duracion).count();
    int vistos[2] = {0, 0};
    for (int i = 0; i < muertes; ++i) {
      const fs::path caso = e.carpeta.Path() / "caso";
      fs::remove_all(caso);
      CopyTree(e.antes, caso);
      const long espera = std::uniform_int_distribution<long>(0, micros * 6 / 5)(azar);
      SCOPED_TRACE(std::string(c.nombre) + ", muerta a los " + std::to_string(espera) + " µs");
      RunningProgram p(VELMORA_CLI, MoveArgs(c.args, e.antes, caso), e.carpeta.Path(), "");
      std::this_thread::sleep_for(std::chrono::microseconds(espera));
      ::kill(static_cast<pid_t>(p.Id()), SIGKILL);
      p.Wait();
      const Tree r = VisibleOnly(Mend(caso).arbol);
      const bool esAntes = r == antes;
      const bool esDespues = SameConversion(r, despues, hora);
      ASSERT_TRUE(esAntes || esDespues) << "ni antes (" << Differences(r, antes) << ") ni después ("
                                        << Differences(r, despues) << ")";
      ++vistos[esAntes ? 0 : 1];
      ASSERT_EQ(RunCli(UndoArgs(caso), e.carpeta.Path()), 0);
      EXPECT_EQ(VisibleOnly(TreeOf(caso)), esAntes ? deshechoAntes : antes);
    }
    RecordProperty(std::string(c.nombre) + "_antes", vistos[0]);
    RecordProperty(std::string(c.nombre) + "_despues", vistos[1]);
    std::printf("velmora-cli %s: %d muertes al azar, %d antes, %d después\n", c.nombre, muertes,
                vistos[0], vistos[1]);
  }
}

}  // namespace
}  // namespace velmora::testing::faults
