// Two velmora-cli runs started at once in one folder, on every system: the
// folder is always as one run, or the two in turn, left it, never a mix.
//
// VELMORA_CRASH_RONDAS makes it longer (`make crash`).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "faults/fault_support.h"
#include "faults/muerte_support.h"
#include "tests/support/run_program.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;

// Rounds of the two runs at once. Under Wine a round takes about a quarter
// of a second (the runs that give every order take most of the time), and
// fewer rounds than these seldom see the two overlap there.
constexpr int kRondas = 6;

// Two runs started at once in one folder: one of them waits for nothing and
// stops with the message, or they ran one after the other; the folder is
// always as one run, or the two in turn, left it.
TEST(DosConversionesALaVez, LaCarpetaQuedaComoLaDejoUnaSola) {
  CliSchool e;
  struct Pareja {
    const char* nombre;
    std::vector<std::string> a, b;  // over e.antes
  };
  const Pareja parejas[] = {
      {"exportar y exportar", ExportArgs(e.antes, "otro.xml", "MAT"),
       ExportArgs(e.antes, "ies.xml", "VES")},
      {"importar e importar", ImportArgs(e.antes, "2030"), ImportArgs(e.antes, "2031")},
      {"exportar e importar", ExportArgs(e.antes, "ies.xml", "VES"), ImportArgs(e.antes, "2030")},
      {"exportar y deshacer", ExportArgs(e.antes, "otro.xml", "MAT"), UndoArgs(e.antes)},
  };
  const int rondas = EnvNumber("VELMORA_CRASH_RONDAS", kRondas);
  for (const Pareja& p : parejas) {
    SCOPED_TRACE(p.nombre);
    const std::string n = p.nombre;
    // Every order the two may take; the time is masked as in one run a
    // second after another.
    std::vector<Tree> posibles = {e.After(n + "a", {p.a}), e.After(n + "b", {p.b}),
                                  e.After(n + "ab", {p.a, p.b}), e.After(n + "ba", {p.b, p.a})};
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    TimeMask mascara = TimeMaskOf(posibles[0], e.After(n + "a2", {p.a}));
    for (auto& [nombre, m] : TimeMaskOf(posibles[1], e.After(n + "b2", {p.b}))) {
      auto& junta = mascara[nombre];
      if (junta.size() != m.size()) junta = m;
      for (std::size_t i = 0; i < m.size(); ++i) junta[i] = junta[i] || m[i];
    }
    int perdedores = 0;
    for (int ronda = 0; ronda < rondas; ++ronda) {
      const fs::path caso = e.carpeta.Path() / "caso";
      fs::remove_all(caso);
      CopyTree(e.antes, caso);
      RunningProgram pa(VELMORA_CLI, MoveArgs(p.a, e.antes, caso), e.carpeta.Path(), "a");
      RunningProgram pb(VELMORA_CLI, MoveArgs(p.b, e.antes, caso), e.carpeta.Path(), "b");
      const ProgramRun a = pa.Wait();
      const ProgramRun b = pb.Wait();
      for (const ProgramRun* x : {&a, &b}) {
        if (x->estado == 0) continue;
        ++perdedores;
        EXPECT_THAT(x->errores, ::testing::HasSubstr("Otra conversión de Velmora está trabajando "
                                                     "en la carpeta «" +
                                                     (caso / "XTEMP").string() + "»"));
      }
      EXPECT_TRUE(a.estado == 0 || b.estado == 0) << a.errores << b.errores;
      const Tree r = VisibleOnly(TreeOf(caso));
      bool una = false;
      for (const Tree& posible : posibles) una = una || SameConversion(r, posible, mascara);
      EXPECT_TRUE(una) << "mezcla de dos conversiones:" << Differences(r, posibles[0]);
    }
    RecordProperty(n + "_perdedores", perdedores);
    std::printf("%s: %d rondas, %d detenidas por la otra\n", p.nombre, rondas, perdedores);
  }
}

}  // namespace
}  // namespace velmora::testing::faults
