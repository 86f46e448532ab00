// A run killed at any instant comes back as exactly before or exactly after.
//
// Each run (the way to Tabulix, the way back, and undo) is killed in turn at
// every point where it changes a folder (before and after each write,
// rename and removal of a table, the result, the journal and the undo
// record: fault_point.h), in another process of this program (SIGKILL on
// POSIX, TerminateProcess on Windows). The next holder of the run lock,
// itself killed once at one of its own points, and then one more, must leave
// every file of the school, the undo record included, byte for byte as
// before the run or as after it, and say which; an undo (killed once too,
// then run again) must then put back the run it names byte for byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "faults/fault_support.h"
#include "faults/muerte_support.h"
#include "formats/error.h"
#include "formats/files/fault_point.h"
#include "formats/files/file_bytes.h"
#include "tabulix/run_journal.h"
#include "tabulix/undo.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "ui/run_buttons.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;

int contados = 0;
int matarEn = 0;
void Contar(const char*) {
  ++contados;
}
void Matar(const char*) {
  if (++contados == matarEn) DieNow();
}

constexpr std::time_t kAntes = 1700000000;
constexpr std::time_t kAhora = 1750000000;

// A run to kill, over a school whose last run (an import) left its undo record.
struct Escenario {
  const char* nombre;
  std::function<void(const fs::path&)> antes;  // what ran before it, beyond the import
  std::function<void(const fs::path&)> correr;
};

void PrintTo(const Escenario& e, std::ostream* os) {
  *os << e.nombre;
}

const Escenario kEscenarios[] = {
    {"exportar", [](const fs::path&) {},
     [](const fs::path& r) { ExportIn(r, "otro.xml", "MAT", kAhora); }},
    {"importar", [](const fs::path&) {}, [](const fs::path& r) { ImportIn(r, "2030", kAhora); }},
    {"deshacer", [](const fs::path& r) { ExportIn(r, "otro.xml", "MAT", kAhora); },
     [](const fs::path& r) { UndoLast(r / "XTEMP"); }},
};
// The states each kill is checked against, made once per scenario.
struct Referencia {
  TempFolder carpeta{"velmora-muerte"};
  fs::path antes, despues;
  Tree fotoAntes, fotoDespues;
  Tree deshechoAntes, deshechoDespues;  // after an undo from either
  int puntos = 0;
};

Tree UndoSummary(const fs::path& de, const fs::path& a) {
  CopyTree(de, a);
  UndoLast(a / "XTEMP");
  return TreeOf(a);
}

// What a child process of this test program runs, killed at its `punto`-th
// point: the phase `fase` of a scenario on the school under `raiz`.
enum class Fase { kCorrer, kReparar, kDeshacer };

void CorrerFase(const Escenario& e, Fase fase, const fs::path& raiz) {
  switch (fase) {
    case Fase::kCorrer:
      e.correr(raiz);
      break;
    case Fase::kReparar:
      Mend(raiz);
      break;
    case Fase::kDeshacer:
      UndoLast(raiz / "XTEMP");
      break;
  }
}

constexpr const char* kEncargo = "VELMORA_PRUEBA_MUERTE";

// Whether the phase, run in another process of this program, died at `punto`
// (it may end by itself first, when it has fewer points).
bool MuereEn(int punto, const Escenario& e, Fase fase, const fs::path& raiz) {
  const std::string encargo = std::string(e.nombre) + "|" + std::to_string(static_cast<int>(fase)) +
                              "|" + std::to_string(punto) + "|" + PathText(raiz);
  return DiesInAnotherProcess(kEncargo, encargo);
}

// In that other process, before the tests start: the phase, then the end.
const bool kSoyElHijo = [] {
  const char* encargo = std::getenv(kEncargo);
  if (encargo == nullptr || *encargo == '\0') return false;
  std::vector<std::string> partes(1);
  for (const char* c = encargo; *c != '\0'; ++c) {
    if (*c == '|' && partes.size() < 4) {
      partes.emplace_back();
    } else {
      partes.back() += *c;
    }
  }
  if (partes.size() == 4) {
    for (const Escenario& e : kEscenarios) {
      if (partes[0] != e.nombre) continue;
      contados = 0;
      matarEn = std::atoi(partes[2].c_str());
      fault::SetHook(Matar);
      try {
        CorrerFase(e, static_cast<Fase>(std::atoi(partes[1].c_str())), PathFromUtf8(partes[3]));
      } catch (...) {
      }
    }
  }
  std::_Exit(0);
}();

class MuerteEnCadaPunto : public ::testing::TestWithParam<Escenario> {};

TEST_P(MuerteEnCadaPunto, LaSiguienteConversionDejaAntesODespuesYDeshacerDevuelve) {
  const Escenario& e = GetParam();
  School escuela;
  Referencia ref;
  ref.antes = ref.carpeta.Path() / "antes";
  ref.despues = ref.carpeta.Path() / "despues";
  CopyTree(escuela.Root(), ref.antes);
  ImportIn(ref.antes, "", kAntes);
  e.antes(ref.antes);
  ref.fotoAntes = TreeOf(ref.antes);
  CopyTree(ref.antes, ref.despues);
  fault::SetHook(Contar);
  contados = 0;
  e.correr(ref.despues);
  fault::SetHook(nullptr);
  ref.puntos = contados;
  ref.fotoDespues = TreeOf(ref.despues);
  ASSERT_NE(ref.fotoAntes, ref.fotoDespues);
  ref.deshechoAntes = UndoSummary(ref.antes, ref.carpeta.Path() / "deshecho-antes");
  ref.deshechoDespues = UndoSummary(ref.despues, ref.carpeta.Path() / "deshecho-despues");
  ASSERT_GT(ref.puntos, 10);
  RecordProperty("puntos", ref.puntos);

  int antes = 0, despues = 0, muertes = 0;
  for (int k = 1; k <= ref.puntos; ++k) {
    SCOPED_TRACE(std::string(e.nombre) + ", muerta en el punto " + std::to_string(k) + " de " +
                 std::to_string(ref.puntos));
    const fs::path caso = ref.carpeta.Path() / ("caso" + std::to_string(k));
    CopyTree(ref.antes, caso);
    ASSERT_TRUE(MuereEn(k, e, Fase::kCorrer, caso)) << "no murió";
    ++muertes;
    // The mend itself may be killed too (at a point of its own, when it has
    // that many): the one after it finishes the job.
    muertes += MuereEn(1 + (k * 5) % 7, e, Fase::kReparar, caso);
    const MendOutcome r = Mend(caso);
    const bool esAntes = r.arbol == ref.fotoAntes;
    const bool esDespues = r.arbol == ref.fotoDespues;
    ASSERT_TRUE(esAntes || esDespues)
        << "ni antes (" << Differences(r.arbol, ref.fotoAntes) << ") ni después ("
        << Differences(r.arbol, ref.fotoDespues) << ")";
    // The report says which.
    if (r.tipo == Repair::Kind::kBefore) {
      EXPECT_TRUE(esAntes);
    }
    if (r.tipo == Repair::Kind::kAfter || r.tipo == Repair::Kind::kUndoFinished) {
      EXPECT_TRUE(esDespues);
    }
    (esAntes ? antes : despues)++;
    // So may the undo: the next one finishes it.
    muertes += MuereEn(1 + (k * 3) % 11, e, Fase::kDeshacer, caso);
    UndoLast(caso / "XTEMP");
    EXPECT_EQ(TreeOf(caso), esAntes ? ref.deshechoAntes : ref.deshechoDespues)
        << Differences(TreeOf(caso), esAntes ? ref.deshechoAntes : ref.deshechoDespues);
    fs::remove_all(caso);
  }
  RecordProperty("muertes", muertes);
  std::printf("%s: %d puntos, %d muertes, %d antes, %d después\n", e.nombre, ref.puntos, muertes,
              antes, despues);
  // Both ends are reached: the kills fall on both sides of the commit.
  EXPECT_GT(antes, 0);
  EXPECT_GT(despues, 0);
}

INSTANTIATE_TEST_SUITE_P(Conversiones, MuerteEnCadaPunto, ::testing::ValuesIn(kEscenarios),
                         [](const auto& info) { return std::string(info.param.nombre); });
}  // namespace
}  // namespace velmora::testing::faults
