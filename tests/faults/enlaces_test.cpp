// Links in the working folder that Velmora did not put there. The lock, the
// journal and the undo record never follow one; a table or a result that is
// one is refused before anything is touched, naming the link and where it
// leads (written through, its journal would keep the link and not the
// bytes, and undo would bring nothing back). Where links cannot be made
// (Windows without the right to make them) the cases are skipped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "faults/fault_support.h"
#include "formats/error.h"
#include "tabulix/journal_list.h"
#include "tabulix/run_journal.h"
#include "tabulix/run_lock.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

bool Enlazar(const fs::path& destino, const fs::path& enlace) {
  std::error_code ec;
  fs::create_symlink(destino, enlace, ec);
  return !ec;
}

std::string ErrorDe(const std::function<void()>& correr) {
  try {
    correr();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(Enlaces, ElBloqueoYElDiarioNoSeSiguen) {
  TempFolder raiz("velmora-enlaces");
  const fs::path xtemp = raiz / "XTEMP";
  fs::create_directory(xtemp);

  // A dangling lock link would make a file outside the folder.
  const fs::path fuera = raiz / "creado-fuera";
  if (!Enlazar(fuera, xtemp / kLockFile)) GTEST_SKIP() << "aquí no se pueden hacer enlaces";
  EXPECT_THAT(ErrorDe([&] { RunLock cerrojo(xtemp); }),
              AllOf(HasSubstr((xtemp / kLockFile).string()), HasSubstr("enlace simbólico"),
                    HasSubstr(fuera.string())));
  EXPECT_FALSE(fs::exists(fuera));
  fs::remove(xtemp / kLockFile);

  // A journal link would remove a file named "lista" elsewhere.
  const fs::path otra = raiz / "otra";
  fs::create_directory(otra);
  WriteWholeFile(otra / "lista", SealLines("T PROFT\n"));
  ASSERT_TRUE(Enlazar(otra, xtemp / kJournalFolder));
  EXPECT_THAT(ErrorDe([&] { RunLock cerrojo(xtemp); }),
              AllOf(HasSubstr((xtemp / kJournalFolder).string()), HasSubstr("enlace simbólico")));
  EXPECT_TRUE(fs::exists(otra / "lista"));
}

TEST(Enlaces, UnaTablaOElResultadoQueSonEnlacesSeRechazan) {
  School escuela;
  const fs::path tabla = escuela.TablePath("PROFT");
  const fs::path verdadera = escuela.Root() / "PROFT-de-verdad.DBF";
  fs::rename(tabla, verdadera);
  if (!Enlazar(verdadera, tabla)) GTEST_SKIP() << "aquí no se pueden hacer enlaces";
  const std::string proft = ReadWholeFile(verdadera);
  const FileBytesMap tablas = FolderSnapshot(escuela.Xtemp());
  EXPECT_THAT(ErrorDe([&] { RunExport(escuela); }),
              AllOf(HasSubstr(tabla.string()), HasSubstr(verdadera.string()),
                    HasSubstr("No se ha modificado ninguna tabla")));
  EXPECT_EQ(ReadWholeFile(verdadera), proft);
  EXPECT_EQ(FolderSnapshot(escuela.Xtemp()), tablas);

  School otra;
  const fs::path destino = otra.Root() / "otro-resultado.xml";
  fs::rename(otra.Result(), destino);
  ASSERT_TRUE(Enlazar(destino, otra.Result()));
  const std::string resultado = ReadWholeFile(destino);
  const FileBytesMap suyas = FolderSnapshot(otra.Xtemp());
  EXPECT_THAT(ErrorDe([&] { RunImport(otra); }),
              AllOf(HasSubstr(otra.Result().string()), HasSubstr(destino.string())));
  EXPECT_EQ(ReadWholeFile(destino), resultado);
  EXPECT_EQ(FolderSnapshot(otra.Xtemp()), suyas);
  EXPECT_FALSE(fs::exists(otra.Xtemp() / kJournalFolder));
}

}  // namespace
}  // namespace velmora::testing::faults
