// A run killed half-way (power cut, end of the session) cannot put its tables
// back. The next run, once it holds the folder's run lock, does it before
// anything else from the journal the killed run left: every table comes back
// as it was (or, when the killed run had committed, as it left them), and the
// user is told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <set>

#include "faults/fault_support.h"
#include "formats/error.h"
#include "formats/files/fingerprint.h"
#include "run/questions.h"
#include "tabulix/run_journal.h"
#include "tabulix/run_lock.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "ui/run_buttons.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Both stop the run at its question on idle groups and teachers, asked
// once the load is built (the question on templates comes before the
// checks, when nothing is touched yet, and is answered No).
class MuereAlPreguntar : public FakeDialogs {
 public:
  Answer Confirm(const AskedQuestion& pregunta) override {
    if (pregunta.question == Question::QuitarSinClases) ::raise(SIGKILL);
    return Answer::No;
  }
};

class FallaAlPreguntar : public FakeDialogs {
 public:
  Answer Confirm(const AskedQuestion& pregunta) override {
    if (pregunta.question == Question::QuitarSinClases) throw Error("falla a medias");
    return Answer::No;
  }
};

// The hidden entries of a folder: journals and temporary files.
std::set<std::string> Ocultos(const fs::path& carpeta) {
  std::set<std::string> ocultos;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    const std::string nombre = e.path().filename().string();
    // The undo record of the last run that went through, and the run lock's
    // file, are no leftovers.
    if (nombre.front() == '.' && nombre != kUndoFolder && nombre != kLockFile)
      ocultos.insert(nombre);
  }
  return ocultos;
}

// The other school with its first group's morning sessions moved to the
// afternoon: that group has no classes in "MAT", and a run asks about it.
void PrimerGrupoSinClasesDeManana(const fs::path& documento) {
  const std::string xml = ReadWholeFile(documento);
  const std::size_t codigo = xml.find("<grupo codigo=\"") + 15;
  const std::string grupo = " grupo=\"" + xml.substr(codigo, xml.find('"', codigo) - codigo) + "\"";
  std::string nuevo;
  for (std::size_t i = 0; i < xml.size();) {
    std::size_t fin = xml.find('\n', i);
    fin = fin == std::string::npos ? xml.size() : fin + 1;
    std::string linea = xml.substr(i, fin - i);
    const std::string manana = "<horario_grupo plantilla=\"MAT\"";
    if (linea.find(manana) != std::string::npos && linea.find(grupo) != std::string::npos)
      linea.replace(linea.find(manana), manana.size(), "<horario_grupo plantilla=\"VES\"");
    nuevo += linea;
    i = fin;
  }
  WriteWholeFile(documento, nuevo);
}

// The school's tables after an ITACA to Tabulix run of the other school was
// killed at its question on idle groups, when the tables were built: in
// memory, so that the folder still holds them as they were, beside the run's
// journal.
class ConversionInterrumpida : public ::testing::Test {
 protected:
  void SetUp() override {
    PrimerGrupoSinClasesDeManana(escuela.OtherDocument());
    const ChildEnd final = InChild([] {},
                                   [&] {
                                     MainWindowState state = StateOf(escuela);
                                     MuereAlPreguntar dialogos;
                                     Prepare(dialogos, escuela.OtherDocument());
                                     BExportarClick(state, dialogos);
                                   });
    ASSERT_FALSE(final.terminado);
    // The killed run leaves its lock file, unlocked, and its journal.
    FileBytesMap ahora = FolderSnapshot(escuela.Xtemp());
    ASSERT_EQ(ahora.erase(kLockFile), 1u);
    ASSERT_EQ(ahora, antes) << "tocó las tablas antes de terminar";
    ASSERT_EQ(Ocultos(escuela.Xtemp()).size(), 1u);
  }

  School escuela;
  const FileBytesMap antes = FolderSnapshot(escuela.Xtemp());
  MainWindowState state = StateOf(escuela);
};

TEST_F(ConversionInterrumpida, UnaConversionQueFallaDespuesDejaLasTablasDeAntes) {
  FallaAlPreguntar dialogos;
  Prepare(dialogos, escuela.OtherDocument());
  EXPECT_THROW(BExportarClick(state, dialogos), Error);
  EXPECT_EQ(FolderSnapshot(escuela.Xtemp()), antes);
  EXPECT_THAT(Ocultos(escuela.Xtemp()), ::testing::IsEmpty());
}

TEST_F(ConversionInterrumpida, ImportarLeeLasTablasDeAntesYLoDice) {
  FakeDialogs dialogos;
  Prepare(dialogos, escuela.Document(), "VES");
  BImportarClick(state, dialogos);
  EXPECT_EQ(state.resultCode, 1);
  EXPECT_THAT(state.report.notices,
              ElementsAre(AllOf(HasSubstr("se interrumpió"), HasSubstr("PROFT"), HasSubstr("ASIGT"),
                                HasSubstr("DIASHORAST"))));
  EXPECT_THAT(state.report.Text(), HasSubstr("Aviso: una conversión anterior"));
  const FileBytesMap despues = FolderSnapshot(escuela.Xtemp());
  for (const char* tabla : {"PROFT", "CURSOST", "GRUPOST", "ASIGNOMT", "AULAT", "ASIGT"}) {
    const std::string nombre = escuela.TablePath(tabla).filename().string();
    EXPECT_EQ(despues.at(nombre), antes.at(nombre)) << tabla;
  }
  EXPECT_THAT(Ocultos(escuela.Xtemp()), ::testing::IsEmpty());
}

// --- journals left in every state --------------------------------------------

struct Carpeta : TempFolder {
  Carpeta() : TempFolder("velmora-interrumpida") {}
  fs::path Diario() const {
    const fs::path d = Path() / kJournalFolder;
    fs::create_directories(d);
    return d;
  }
};

// A killed run that had replaced PROFT ("P1"), created AULAT, which was not
// there ("A1"), and was putting the tables back when it died: CURSOST is
// back already ("C0"); the journal still keeps both old tables.
fs::path RestauracionAMedias(const Carpeta& c) {
  const fs::path d = c.Diario();
  JournalList lista;
  lista.tablas = {"PROFT", "CURSOST", "AULAT"};
  lista.archivos = {"PROFT.DBF", "CURSOST.DBF"};
  lista.escritos = {{"PROFT.DBF", Fingerprint::Of("P1")}, {"AULAT.DBF", Fingerprint::Of("A1")}};
  WriteWholeFile(d / "lista", ListText(lista));
  WriteWholeFile(d / "PROFT.DBF", "P0");
  WriteWholeFile(d / "CURSOST.DBF", "C0");
  WriteWholeFile(c.Path() / "PROFT.DBF", "P1");
  WriteWholeFile(c.Path() / "CURSOST.DBF", "C0");
  WriteWholeFile(c.Path() / "AULAT.DBF", "A1");
  WriteWholeFile(c.Path() / ".PROFT.DBF.velmora-x8Fk2a", "medio escrito");
  return d;
}

// Each state a killed run or undo leaves its journal in, and what the next
// run finds once it holds the folder: every file before or after, never a mix.
TEST(DiarioInterrumpido, LaSiguienteConversionDejaLaCarpetaAntesODespues) {
  struct Caso {
    const char* nombre;
    std::function<void(const Carpeta&)> dejar;
    Repair::Kind tipo;
    FileBytesMap despues;            // the folder's files, the lock's aside
    std::set<std::string> deshacer;  // the undo record's files afterwards
  };
  const std::vector<Caso> casos = {
      {"muerta mientras devolvía las tablas",
       [](const Carpeta& c) { RestauracionAMedias(c); },
       Repair::Kind::kBefore,
       {{"PROFT.DBF", "P0"}, {"CURSOST.DBF", "C0"}},
       {}},
      {"muerta antes de escribir la lista: no había tocado nada",
       [](const Carpeta& c) {
         WriteWholeFile(c.Path() / "PROFT.DBF", "P0");
         WriteWholeFile(c.Diario() / "PROFT.DBF", "P0");
       },
       Repair::Kind::kNothing,
       {{"PROFT.DBF", "P0"}},
       {}},
      {"muerta tras confirmar: queda como la dejó, y se puede deshacer",
       [](const Carpeta& c) {
         const fs::path d = RestauracionAMedias(c);
         WriteWholeFile(d / "confirmada", SealLines("D exportación\nH 1000\n"));
         // The undo record of the run before, half removed.
         WriteWholeFile(c.Path() / kUndoFolder / "lista", SealLines("T PROFT\n"));
       },
       Repair::Kind::kAfter,
       {{"PROFT.DBF", "P1"}, {"CURSOST.DBF", "C0"}, {"AULAT.DBF", "A1"}},
       {"lista", "confirmada", "PROFT.DBF", "CURSOST.DBF"}},
      {"un deshacer muerto a medias se termina",
       [](const Carpeta& c) {
         RestauracionAMedias(c);
         const fs::path u = c.Path() / kUndoFolder;
         fs::rename(c.Path() / kJournalFolder, u);
         WriteWholeFile(u / "confirmada", SealLines("D exportación\nH 1000\n"));
         WriteWholeFile(u / "deshaciendo", "");
       },
       Repair::Kind::kUndoFinished,
       {{"PROFT.DBF", "P0"}, {"CURSOST.DBF", "C0"}},
       {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Carpeta c;
    caso.dejar(c);
    {
      const RunLock cerrojo(c.Path());
      EXPECT_EQ(cerrojo.Mended().tipo, caso.tipo);
      if (caso.tipo != Repair::Kind::kNothing) {
        EXPECT_THAT(cerrojo.Notice(), AllOf(HasSubstr("se interrumpió"), HasSubstr("PROFT")));
      }
    }
    FileBytesMap despues = FolderSnapshot(c.Path());
    despues.erase(kLockFile);
    EXPECT_EQ(despues, caso.despues);
    EXPECT_THAT(Ocultos(c.Path()), ::testing::IsEmpty());
    std::set<std::string> deshacer;
    if (fs::exists(c.Path() / kUndoFolder)) {
      for (const auto& e : fs::directory_iterator(c.Path() / kUndoFolder))
        deshacer.insert(e.path().filename().string());
    }
    EXPECT_EQ(deshacer, caso.deshacer);
  }
}

// A journal is hot only when nobody holds the run lock: while another run
// holds it, by either kind of lock, the next one stops and touches nothing.
TEST(DiarioInterrumpido, ElDeUnaConversionQueSigueEnMarchaNoSeToca) {
  for (LockKind cerrojo : {LockKind::Exclusive, LockKind::DbaseRange}) {
    Carpeta c;
    const fs::path d = RestauracionAMedias(c);
    WriteWholeFile(c.Path() / kLockFile, "");
    const FileBytesMap antes = FolderSnapshot(c.Path());
    const FileBytesMap diarioAntes = FolderSnapshot(d);
    OtherProgram otraConversion(c.Path() / kLockFile, cerrojo);
    try {
      RunLock segundo(c.Path());
      ADD_FAILURE() << "dos conversiones a la vez en una carpeta";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), AllOf(HasSubstr("Otra conversión de Velmora está trabajando en la "
                                            "carpeta «" +
                                            c.Path().string() + "»")));
    }
    EXPECT_EQ(FolderSnapshot(c.Path()), antes);
    EXPECT_EQ(FolderSnapshot(d), diarioAntes);
  }
}

TEST(DiarioInterrumpido, UnaTablaEnUsoDetieneLaConversionSinTocarNada) {
  Carpeta c;
  const fs::path d = RestauracionAMedias(c);
  const FileBytesMap antes = FolderSnapshot(c.Path());
  const FileBytesMap diarioAntes = FolderSnapshot(d);
  OtherProgram otro(c.Path() / "AULAT.DBF", LockKind::Shared);
  try {
    RunLock cerrojo(c.Path());
    FAIL() << "se restauró con AULAT en uso";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("AULAT"), HasSubstr("en uso por otro programa")));
  }
  FileBytesMap despues = FolderSnapshot(c.Path());
  despues.erase(kLockFile);
  EXPECT_EQ(despues, antes);
  EXPECT_EQ(FolderSnapshot(d), diarioAntes);
}

}  // namespace
}  // namespace velmora::testing::faults
