// A working folder may hold a journal, an undo record or a lock file that
// Velmora did not write (planted, or damaged). None is obeyed: the next run
// touches nothing, names what it refused, and leaves it for a person to see.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/error.h"
#include "formats/files/fingerprint.h"
#include "tabulix/journal_list.h"
#include "tabulix/run_journal.h"
#include "tabulix/run_lock.h"
#include "tabulix/undo.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

// A working folder beside a file of someone else's, which a journal must
// never reach.
struct Escena {
  TempFolder raiz{"velmora-ajeno"};
  fs::path xtemp = raiz / "XTEMP";
  fs::path ajeno = raiz / "PROFT.DBF";  // beside the folder, not in it
  Escena() {
    fs::create_directories(xtemp);
    WriteWholeFile(ajeno, "ajeno");
    WriteWholeFile(xtemp / "PROFT.DBF", "P1");
  }
  fs::path Diario() const { return xtemp / kJournalFolder; }
  void Plantar(const fs::path& carpeta, const std::string& lista) const {
    fs::create_directories(carpeta);
    WriteWholeFile(carpeta / "lista", lista);
    WriteWholeFile(carpeta / "PROFT.DBF", "P0");
  }
};

std::string Sellada(const std::string& lineas) {
  return SealLines(lineas);
}

TEST(DiarioAjeno, UnaListaQueNoEsDeVelmoraNoSeObedece) {
  struct Caso {
    const char* nombre;
    std::function<std::string(const Escena&)> lista;
    const char* nombrada;  // what the message names
  };
  const std::vector<Caso> casos = {
      {"sin suma de comprobación",
       [](const Escena& e) { return "T PROFT\nF PROFT.DBF\nR " + e.ajeno.string() + "\n"; },
       "suma de comprobación"},
      {"la suma no coincide",
       [](const Escena&) {
         std::string l = Sellada("T PROFT\nF PROFT.DBF\n");
         l[2] = 'X';
         return l;
       },
       "suma de comprobación"},
      {"un resultado que es cualquier archivo",
       [](const Escena& e) { return Sellada("T PROFT\nR " + e.ajeno.string() + "\n"); }, "«R "},
      {"un resultado por una ruta relativa",
       [](const Escena&) { return Sellada("T PROFT\nR ../ResultadoTabulixies.xml\n"); },
       "«R ../ResultadoTabulixies.xml»"},
      {"una tabla fuera de la carpeta",
       [](const Escena&) { return Sellada("T ../PROFT\nF ../PROFT.DBF\n"); }, "«T ../PROFT»"},
      {"un archivo fuera de la carpeta",
       [](const Escena&) { return Sellada("T PROFT\nF ../PROFT.DBF\n"); }, "«F ../PROFT.DBF»"},
      {"una tabla que Velmora no escribe",
       [](const Escena&) { return Sellada("T SOLUC\nF SOLUC.DBF\n"); }, "«T SOLUC»"},
      {"lo escrito, fuera de la carpeta",
       [](const Escena& e) {
         JournalList l;
         l.tablas = {"PROFT"};
         l.escritos = {{e.ajeno.string(), Fingerprint::Of("ajeno")}};
         return ListText(l);
       },
       "«W "},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escena e;
    e.Plantar(e.Diario(), caso.lista(e));
    const auto diarioAntes = ReadWholeFile(e.Diario() / "lista");
    try {
      RunLock cerrojo(e.xtemp);
      ADD_FAILURE() << "se obedeció un diario ajeno";
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), AllOf(HasSubstr(e.Diario().string()), HasSubstr(caso.nombrada),
                                      HasSubstr("No se ha tocado nada")));
    }
    EXPECT_EQ(ReadWholeFile(e.ajeno), "ajeno");
    EXPECT_EQ(ReadWholeFile(e.xtemp / "PROFT.DBF"), "P1");
    EXPECT_EQ(ReadWholeFile(e.Diario() / "lista"), diarioAntes);
    EXPECT_EQ(ReadWholeFile(e.Diario() / "PROFT.DBF"), "P0");
  }
}

// An undo record put there by hand would make undo write its bytes over a
// file elsewhere.
TEST(DiarioAjeno, UnRegistroParaDeshacerAjenoNoSeDeshace) {
  Escena e;
  const fs::path registro = e.xtemp / kUndoFolder;
  e.Plantar(registro, "T PROFT\nF ../PROFT.DBF\n");
  WriteWholeFile(registro / "confirmada", Sellada("D exportación\nH 1000\n"));
  EXPECT_FALSE(LastConversion(e.xtemp));
  try {
    UndoLast(e.xtemp);
    ADD_FAILURE() << "se deshizo un registro ajeno";
  } catch (const Error& error) {
    EXPECT_THAT(error.what(),
                AllOf(HasSubstr(registro.string()), HasSubstr("suma de comprobación")));
  }
  EXPECT_EQ(ReadWholeFile(e.ajeno), "ajeno");
  EXPECT_EQ(ReadWholeFile(e.xtemp / "PROFT.DBF"), "P1");
}

// A journal whose copies are gone cannot put the folder back: it says so,
// touches nothing, and tells how to go on with the tables as they are.
TEST(DiarioAjeno, UnDiarioSinSusCopiasLoDiceYDejaDecidir) {
  Escena e;
  e.Plantar(e.Diario(), Sellada("T PROFT\nT AULAT\nF PROFT.DBF\nF AULAT.DBF\n"));
  WriteWholeFile(e.xtemp / "AULAT.DBF", "A1");
  try {
    RunLock cerrojo(e.xtemp);
    ADD_FAILURE() << "se devolvió sin su copia";
  } catch (const Error& error) {
    EXPECT_THAT(error.what(),
                AllOf(HasSubstr("falta la copia de «AULAT.DBF»"), HasSubstr("No se ha tocado nada"),
                      HasSubstr("borre la carpeta «" + e.Diario().string() + "»")));
  }
  EXPECT_EQ(ReadWholeFile(e.xtemp / "PROFT.DBF"), "P1");
  EXPECT_EQ(ReadWholeFile(e.xtemp / "AULAT.DBF"), "A1");
  EXPECT_TRUE(fs::exists(e.Diario() / "lista"));
  // The user chose: the tables stay as they are.
  fs::remove_all(e.Diario());
  EXPECT_NO_THROW(RunLock{e.xtemp});
  EXPECT_EQ(ReadWholeFile(e.xtemp / "AULAT.DBF"), "A1");
}

// A folder where the lock file goes blocks every run: the message names it.
TEST(DiarioAjeno, UnaCarpetaEnLugarDelBloqueoSeNombra) {
  Escena e;
  fs::create_directory(e.xtemp / kLockFile);
  try {
    RunLock cerrojo(e.xtemp);
    ADD_FAILURE() << "se tomó una carpeta por el bloqueo";
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), AllOf(HasSubstr("«" + (e.xtemp / kLockFile).string() + "»"),
                                    HasSubstr("es una carpeta")));
  }
  EXPECT_TRUE(fs::is_directory(e.xtemp / kLockFile));
}

// The write checks a killed undo left go with the next holder of the lock.
TEST(DiarioAjeno, LasPruebasDeEscrituraDeUnDeshacerMuertoSeQuitan) {
  Escena e;
  for (const char* resto : {"a8Fk2b", "zzzzzz"})
    WriteWholeFile(e.xtemp / (std::string(kProbePrefix) + resto), "");
  WriteWholeFile(e.xtemp / ".velmora-otra-cosa", "x");
  { RunLock cerrojo(e.xtemp); }
  for (const auto& entrada : fs::directory_iterator(e.xtemp))
    EXPECT_THAT(entrada.path().filename().string(), ::testing::Not(HasSubstr(kProbePrefix)));
  EXPECT_TRUE(fs::exists(e.xtemp / ".velmora-otra-cosa"));
}

}  // namespace
}  // namespace velmora::testing
