// A power cut at any instant leaves the folder, once the next run has mended
// it, exactly as before the run or exactly as after it; undo then puts back
// the run before byte for byte.
//
// The model of the disk (after Pillai et al., "All File Systems Are Not
// Created Equal", OSDI 2014), in power_cut_model.h:
// - Each run (the way to Tabulix, the way back, undo) is recorded through the
//   operating-system interface's observer (formats/files/file_operations.h):
//   every file made, written, flushed, renamed, linked and removed, every
//   folder made, removed and flushed. The whole record replayed gives the
//   folder the run left, byte for byte: nothing a run changes goes past the
//   interface.
// - After any number of those changes the power may go. Then:
//   - bytes written to a file and not flushed since may be lost: the file
//     is empty or cut short (all of them lost, half of them, or kept);
//   - the changes to folders reach the disk in the order they were made, as
//     a journaling file system (ext4, NTFS) logs them, but a tail of them not
//     yet flushed may be missing. Flushing a folder puts its last change on
//     the disk, and every change made before it on the same disk.
//   - the result document may be on another disk than the working folder:
//     then each disk keeps its own order, and the two tails are lost
//     independently; a hard link between the two fails, as it does.
//   - without hard links (a FAT or exFAT folder, a USB stick), every link
//     fails, and the journal keeps plain copies.
// - At each point of the run a sample of those states is built, always the
//   whole one and the one where every disk lost all it had not flushed, and
//   mixes between them chosen from the point's number (the same every time).
//   Each state is written into the school's folder, the next run takes the
//   run lock, which mends it, and must leave every file, the undo record
//   included, exactly as before or exactly as after, and say which; then
//   undo must leave exactly what it leaves from before or from after.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "faults/fault_support.h"
#include "faults/muerte_support.h"
#include "faults/power_cut_model.h"
#include "tabulix/run_journal.h"
#include "tabulix/undo.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kAntes = 1700000000;
constexpr std::time_t kAhora = 1750000000;

// Where the school's files are: the whole root on one disk, or the working
// folder on a disk of its own and the documents, the result among them, on
// another.
enum class Discos { kUno, kDos };

struct Caso {
  const char* nombre;
  std::function<void(const fs::path&)> correr;
  Links enlaces;
  Discos discos;
};

void PrintTo(const Caso& c, std::ostream* os) {
  *os << c.nombre;
}

void Exportar(const fs::path& r) {
  ExportIn(r, "otro.xml", "MAT", kAhora);
}
void Importar(const fs::path& r) {
  ImportIn(r, "2030", kAhora);
}
void Deshacer(const fs::path& r) {
  UndoLast(r / "XTEMP");
}

const Caso kCasos[] = {
    {"exportar_con_enlaces", Exportar, Links::kEverywhere, Discos::kUno},
    {"exportar_sin_enlaces", Exportar, Links::kNowhere, Discos::kUno},
    {"exportar_resultado_en_otro_disco", Exportar, Links::kWithinDisk, Discos::kDos},
    {"importar_con_enlaces", Importar, Links::kEverywhere, Discos::kUno},
    {"importar_sin_enlaces", Importar, Links::kNowhere, Discos::kUno},
    {"importar_resultado_en_otro_disco", Importar, Links::kWithinDisk, Discos::kDos},
    {"deshacer_con_enlaces", Deshacer, Links::kEverywhere, Discos::kUno},
    {"deshacer_sin_enlaces", Deshacer, Links::kNowhere, Discos::kUno},
    {"deshacer_resultado_en_otro_disco", Deshacer, Links::kWithinDisk, Discos::kDos},
};

std::vector<fs::path> DiscosDe(const Caso& c, const fs::path& raiz) {
  if (c.discos == Discos::kUno) return {raiz};
  return {raiz, raiz / "XTEMP"};
}

std::size_t Huella(const DiskState& s) {
  std::size_t h = 0;
  auto mezclar = [&h](const std::string& t) {
    h = (h ^ std::hash<std::string>{}(t)) * 0x100000001b3ULL + 0x9e3779b9;
  };
  for (const std::string& c : s.folders) mezclar(c);
  for (const auto& [path, bytes] : s.files) {
    mezclar(path);
    mezclar(bytes);
  }
  return h;
}

// Undo checks that it may write in a folder with a probe file, made and
// removed at once: a cut between the two leaves it, touching no table and no
// journal. What becomes of it is not the journal's business; it is left out
// here.
Tree WithoutProbe(Tree t) {
  std::erase_if(t, [](const auto& f) {
    return fs::path(f.first).filename().string().starts_with(".velmora-prueba-");
  });
  return t;
}

class CorteDeLuz : public ::testing::TestWithParam<Caso> {};

TEST_P(CorteDeLuz, LaSiguienteConversionDejaAntesODespuesYDeshacerDevuelve) {
  const Caso& c = GetParam();
  School escuela;
  TempFolder carpeta{"velmora-corte"};
  const fs::path raiz = carpeta.Path() / "escuela";
  const std::vector<fs::path> discos = DiscosDe(c, raiz);
  // The school with an import behind it (its undo record keeps the result
  // it replaced), made on the same disks.
  CopyTree(escuela.Root(), raiz);
  {
    const ChangeRecorder disco(c.enlaces, discos);
    ImportIn(raiz, "", kAntes);
  }
  const DiskState antes = StateOf(raiz);
  const Tree fotoAntes = TreeOf(raiz);
  std::vector<RecordedChange> cambios;
  {
    const ChangeRecorder grabacion(c.enlaces, discos);
    c.correr(raiz);
    cambios = grabacion.Changes();
  }
  const DiskState despues = StateOf(raiz);
  const Tree fotoDespues = TreeOf(raiz);
  ASSERT_NE(fotoAntes, fotoDespues);

  // What undo leaves from either end.
  auto deshacer = [&] {
    const ChangeRecorder disco(c.enlaces, discos);
    UndoLast(raiz / "XTEMP");
  };
  deshacer();
  const Tree deshechoDespues = TreeOf(raiz);
  Restore(antes, raiz);
  deshacer();
  const Tree deshechoAntes = TreeOf(raiz);

  const PowerCutModel modelo(antes, cambios, discos);
  ASSERT_EQ(modelo.Whole(0), antes);
  ASSERT_EQ(modelo.Whole(modelo.Points()), despues)
      << "the record replayed is not what the run left: a change went past the interface";

  std::set<std::size_t> vistos;
  int estados = 0, aAntes = 0, aDespues = 0;
  for (std::size_t punto = 0; punto <= modelo.Points(); ++punto) {
    for (const DiskState& estado : modelo.CutsAt(punto)) {
      if (!vistos.insert(Huella(estado)).second) continue;
      ++estados;
      SCOPED_TRACE(std::string(c.nombre) + ", corte tras el cambio " + std::to_string(punto) +
                   " de " + std::to_string(modelo.Points()) + ", estado " +
                   std::to_string(estados));
      Restore(estado, raiz);
      MendOutcome r{Repair::Kind::kNothing, {}};
      {
        const ChangeRecorder disco(c.enlaces, discos);
        ASSERT_NO_THROW(r = Mend(raiz));
      }
      r.arbol = WithoutProbe(std::move(r.arbol));
      const bool esAntes = r.arbol == fotoAntes;
      const bool esDespues = r.arbol == fotoDespues;
      ASSERT_TRUE(esAntes || esDespues)
          << "ni antes (" << Differences(r.arbol, fotoAntes) << ") ni después ("
          << Differences(r.arbol, fotoDespues) << ")";
      // The notice says which.
      if (r.tipo == Repair::Kind::kBefore) {
        EXPECT_TRUE(esAntes);
      }
      if (r.tipo == Repair::Kind::kAfter || r.tipo == Repair::Kind::kUndoFinished) {
        EXPECT_TRUE(esDespues);
      }
      (esAntes ? aAntes : aDespues)++;
      deshacer();
      const Tree deshecho = WithoutProbe(TreeOf(raiz));
      ASSERT_EQ(deshecho, esAntes ? deshechoAntes : deshechoDespues)
          << Differences(deshecho, esAntes ? deshechoAntes : deshechoDespues);
    }
  }
  std::printf("%s: %zu cambios, %d estados, %d antes, %d después\n", c.nombre, modelo.Points(),
              estados, aAntes, aDespues);
  EXPECT_GT(aAntes, 0);
  EXPECT_GT(aDespues, 0);
}

INSTANTIATE_TEST_SUITE_P(Conversiones, CorteDeLuz, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace velmora::testing::faults
