// A table that another program (Tabulix, most often) holds open, before a run
// and half-way through one: the run stops with a message that names the
// table, and every file is as it was or completely replaced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "faults/fault_support.h"
#include "formats/error.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "ui/run_buttons.h"

namespace velmora::testing::faults {
namespace {

using ::testing::HasSubstr;

// One case: the table's name as TablePath takes it, and the kind of hold the other program keeps
// on it.
struct Bloqueo {
  const char* tabla;
  LockKind cerrojo;
};

// The suffix each lock kind adds to a test name; the final "" is reached only by a value outside
// the three kinds.
const char* Sufijo(LockKind c) {
  switch (c) {
    case LockKind::Shared:
      return "compartida";
    case LockKind::Exclusive:
      return "exclusiva";
    case LockKind::DbaseRange:
      return "rango_dBASE";
  }
  return "";
}

// Lets gtest print a failing parameter as the table and its lock kind.
void PrintTo(const Bloqueo& b, std::ostream* os) {
  *os << b.tabla << " " << Sufijo(b.cerrojo);
}

// Test names such as "PROFT_exclusiva"; the two SOLUC cases of the import suite stay apart by
// their suffixes.
std::string Nombre(const ::testing::TestParamInfo<Bloqueo>& info) {
  return std::string(info.param.tabla) + "_" + Sufijo(info.param.cerrojo);
}

// --- before the run --------------------------------------------------------

class EnUsoAntesDeExportar : public ::testing::TestWithParam<Bloqueo> {};

// The other program holds the table from before the click until the test ends. The export must
// throw an Error that names the table, leave Xtemp byte for byte as it was and leave resultCode at
// 0.
TEST_P(EnUsoAntesDeExportar, NoSeTocaNingunaTabla) {
  School escuela;
  const FileBytesMap antes = FolderSnapshot(escuela.Xtemp());
  OtherProgram otro(escuela.TablePath(GetParam().tabla), GetParam().cerrojo);
  MainWindowState state = StateOf(escuela);
  FakeDialogs dialogos;
  Prepare(dialogos, escuela.OtherDocument());
  try {
    BExportarClick(state, dialogos);
    FAIL() << "la conversión terminó con " << GetParam().tabla << " en uso";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("en uso por otro programa"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().tabla));
  }
  EXPECT_EQ(FolderSnapshot(escuela.Xtemp()), antes);
  EXPECT_EQ(state.resultCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Tablas, EnUsoAntesDeExportar,
                         ::testing::Values(Bloqueo{"PROFT", LockKind::Exclusive},
                                           Bloqueo{"ASIGT", LockKind::Shared},
                                           Bloqueo{"DIASHORAST", LockKind::Shared},
                                           Bloqueo{"AULAT", LockKind::DbaseRange}),
                         Nombre);

class EnUsoAntesDeImportar : public ::testing::TestWithParam<Bloqueo> {};

// As for export, but with tables the import reads; besides Xtemp, the folder under Root must stay
// unchanged, so no result file may be left there.
TEST_P(EnUsoAntesDeImportar, NoSeTocaNadaNiSeEscribeElResultado) {
  School escuela;
  const FileBytesMap tablas = FolderSnapshot(escuela.Xtemp());
  const FileBytesMap documentos = FolderSnapshot(escuela.Root());
  OtherProgram otro(escuela.TablePath(GetParam().tabla), GetParam().cerrojo);
  MainWindowState state = StateOf(escuela);
  FakeDialogs dialogos;
  Prepare(dialogos, escuela.Document(), "VES");
  try {
    BImportarClick(state, dialogos);
    FAIL() << "la conversión terminó con " << GetParam().tabla << " en uso";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("en uso por otro programa"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().tabla));
  }
  EXPECT_EQ(FolderSnapshot(escuela.Xtemp()), tablas);
  EXPECT_EQ(FolderSnapshot(escuela.Root()), documentos);
}

INSTANTIATE_TEST_SUITE_P(Tablas, EnUsoAntesDeImportar,
                         ::testing::Values(Bloqueo{"SOLUC", LockKind::Shared},
                                           Bloqueo{"GRUPOST", LockKind::Exclusive},
                                           Bloqueo{"DIASHORAST", LockKind::Shared},
                                           Bloqueo{"SOLUC", LockKind::DbaseRange}),
                         Nombre);

// --- half-way through the ITACA to Tabulix run -----------------------------

// Tabulix opens a table while the run asks its first question (after the
// first six tables have been written).
class AbreAlPreguntar : public FakeDialogs {
 public:
  // Keeps the table path and lock kind until the first question comes.
  AbreAlPreguntar(std::filesystem::path tabla, LockKind cerrojo)
      : tabla_(std::move(tabla)), cerrojo_(cerrojo) {}
  // The hold is taken at the first question only and lasts as long as this dialogs object; the
  // answer itself is the one FakeDialogs gives.
  Answer Confirm(const AskedQuestion& asked) override {
    if (!otro_) otro_ = std::make_unique<OtherProgram>(tabla_, cerrojo_);
    return FakeDialogs::Confirm(asked);
  }

 private:
  std::filesystem::path tabla_;
  LockKind cerrojo_;
  std::unique_ptr<OtherProgram> otro_;
};

class EnUsoAMitadDeExportar : public ::testing::TestWithParam<Bloqueo> {};

// The inner block bounds the dialogs object and, with it, the other program's hold, so the checks
// after the block see the table released.
TEST_P(EnUsoAMitadDeExportar, CadaTablaQuedaComoEstabaOCompleta) {
  School escuela;
  const FileBytesMap antes = FolderSnapshot(escuela.Xtemp());
  const std::string tabla = GetParam().tabla;
  const std::string fichero = escuela.TablePath(tabla).filename().string();
  MainWindowState state = StateOf(escuela);
  {
    AbreAlPreguntar dialogos(escuela.TablePath(tabla), GetParam().cerrojo);
    Prepare(dialogos, escuela.OtherDocument());
    try {
      BExportarClick(state, dialogos);
      FAIL() << "la conversión terminó con " << tabla << " en uso";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr("en uso por otro programa"));
      EXPECT_THAT(e.what(), HasSubstr(tabla));
    }
    // The table was taken half-way: after the first six steps.
    EXPECT_FALSE(dialogos.questions.empty());
  }
  // Each table must hold either its earlier bytes or a complete new content, never part of one.
  ExpectUntouchedOrComplete(antes, escuela.Xtemp());
  // `fichero` is the table's file name, the key of the snapshot; `at` throws if the snapshot lacks
  // it.
  if (tabla == "DIASHORAST") {
    // Written only by the last step, after the other program took it.
    EXPECT_EQ(ReadWholeFile(escuela.TablePath(tabla)), antes.at(fichero));
  }
  EXPECT_EQ(state.resultCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Tablas, EnUsoAMitadDeExportar,
                         ::testing::Values(Bloqueo{"ASIGT", LockKind::Exclusive},
                                           Bloqueo{"GRUPOST", LockKind::Shared},
                                           Bloqueo{"DIASHORAST", LockKind::Shared},
                                           Bloqueo{"PROFT", LockKind::DbaseRange}),
                         Nombre);

}  // namespace
}  // namespace velmora::testing::faults
