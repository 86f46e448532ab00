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
    if (nombre.front() == '.' && nombre != kCarpetaDeshacer && nombre != kArchivoBloqueo)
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
    PrimerGrupoSinClasesDeManana(escuela.OtroDocumento());
    const Final final = EnHijo([] {},
                               [&] {
                                 MainWindowState state = Estado(escuela);
                                 MuereAlPreguntar dialogos;
                                 Preparar(dialogos, escuela.OtroDocumento());
                                 BExportarClick(state, dialogos);
                               });
    ASSERT_FALSE(final.terminado);
    // The killed run leaves its lock file, unlocked, and its journal.
    Ficheros ahora = Instantanea(escuela.Xtemp());
    ASSERT_EQ(ahora.erase(kArchivoBloqueo), 1u);
    ASSERT_EQ(ahora, antes) << "tocó las tablas antes de terminar";
    ASSERT_EQ(Ocultos(escuela.Xtemp()).size(), 1u);
  }

  Escuela escuela;
  const Ficheros antes = Instantanea(escuela.Xtemp());
  MainWindowState state = Estado(escuela);
};

TEST_F(ConversionInterrumpida, UnaConversionQueFallaDespuesDejaLasTablasDeAntes) {
  FallaAlPreguntar dialogos;
  Preparar(dialogos, escuela.OtroDocumento());
  EXPECT_THROW(BExportarClick(state, dialogos), Error);
  EXPECT_EQ(Instantanea(escuela.Xtemp()), antes);
  EXPECT_THAT(Ocultos(escuela.Xtemp()), ::testing::IsEmpty());
}

TEST_F(ConversionInterrumpida, ImportarLeeLasTablasDeAntesYLoDice) {
  FakeDialogs dialogos;
  Preparar(dialogos, escuela.Documento(), "VES");
  BImportarClick(state, dialogos);
  EXPECT_EQ(state.resultCode, 1);
  EXPECT_THAT(state.report.notices,
              ElementsAre(AllOf(HasSubstr("se interrumpió"), HasSubstr("PROFT"), HasSubstr("ASIGT"),
                                HasSubstr("DIASHORAST"))));
  EXPECT_THAT(state.report.Text(), HasSubstr("Aviso: una conversión anterior"));
  const Ficheros despues = Instantanea(escuela.Xtemp());
  for (const char* tabla : {"PROFT", "CURSOST", "GRUPOST", "ASIGNOMT", "AULAT", "ASIGT"}) {
    const std::string nombre = escuela.Tabla(tabla).filename().string();
    EXPECT_EQ(despues.at(nombre), antes.at(nombre)) << tabla;
  }
  EXPECT_THAT(Ocultos(escuela.Xtemp()), ::testing::IsEmpty());
}

// --- journals left in every state --------------------------------------------

struct Carpeta : CarpetaTemporal {
  Carpeta() : CarpetaTemporal("velmora-interrumpida") {}
  fs::path Diario() const {
    const fs::path d = Path() / kCarpetaDiario;
    fs::create_directories(d);
    return d;
  }
};

// A killed run that had replaced PROFT ("P1"), created AULAT, which was not
// there ("A1"), and was putting the tables back when it died: CURSOST is
// back already ("C0"); the journal still keeps both old tables.
fs::path RestauracionAMedias(const Carpeta& c) {
  const fs::path d = c.Diario();
  WriteWholeFile(d / "lista", "T PROFT\nT CURSOST\nT AULAT\nF PROFT.DBF\nF CURSOST.DBF\n");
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
    Reparacion::Tipo tipo;
    Ficheros despues;                // the folder's files, the lock's aside
    std::set<std::string> deshacer;  // the undo record's files afterwards
  };
  const std::vector<Caso> casos = {
      {"muerta mientras devolvía las tablas",
       [](const Carpeta& c) { RestauracionAMedias(c); },
       Reparacion::Tipo::kAntes,
       {{"PROFT.DBF", "P0"}, {"CURSOST.DBF", "C0"}},
       {}},
      {"muerta antes de escribir la lista: no había tocado nada",
       [](const Carpeta& c) {
         WriteWholeFile(c.Path() / "PROFT.DBF", "P0");
         WriteWholeFile(c.Diario() / "PROFT.DBF", "P0");
       },
       Reparacion::Tipo::kNada,
       {{"PROFT.DBF", "P0"}},
       {}},
      {"muerta tras confirmar: queda como la dejó, y se puede deshacer",
       [](const Carpeta& c) {
         const fs::path d = RestauracionAMedias(c);
         WriteWholeFile(d / "confirmada", "D exportación\nH 1000\n");
         // The undo record of the run before, half removed.
         WriteWholeFile(c.Path() / kCarpetaDeshacer / "lista", "T PROFT\n");
       },
       Reparacion::Tipo::kDespues,
       {{"PROFT.DBF", "P1"}, {"CURSOST.DBF", "C0"}, {"AULAT.DBF", "A1"}},
       {"lista", "confirmada", "PROFT.DBF", "CURSOST.DBF"}},
      {"un deshacer muerto a medias se termina",
       [](const Carpeta& c) {
         RestauracionAMedias(c);
         const fs::path u = c.Path() / kCarpetaDeshacer;
         fs::rename(c.Path() / kCarpetaDiario, u);
         WriteWholeFile(u / "confirmada", "D exportación\nH 1000\n");
         WriteWholeFile(u / "deshaciendo", "");
       },
       Reparacion::Tipo::kDeshacerTerminado,
       {{"PROFT.DBF", "P0"}, {"CURSOST.DBF", "C0"}},
       {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Carpeta c;
    caso.dejar(c);
    {
      const RunLock cerrojo(c.Path());
      EXPECT_EQ(cerrojo.Reparado().tipo, caso.tipo);
      if (caso.tipo != Reparacion::Tipo::kNada) {
        EXPECT_THAT(cerrojo.Aviso(), AllOf(HasSubstr("se interrumpió"), HasSubstr("PROFT")));
      }
    }
    Ficheros despues = Instantanea(c.Path());
    despues.erase(kArchivoBloqueo);
    EXPECT_EQ(despues, caso.despues);
    EXPECT_THAT(Ocultos(c.Path()), ::testing::IsEmpty());
    std::set<std::string> deshacer;
    if (fs::exists(c.Path() / kCarpetaDeshacer)) {
      for (const auto& e : fs::directory_iterator(c.Path() / kCarpetaDeshacer))
        deshacer.insert(e.path().filename().string());
    }
    EXPECT_EQ(deshacer, caso.deshacer);
  }
}

// A journal is hot only when nobody holds the run lock: while another run
// holds it, by either kind of lock, the next one stops and touches nothing.
TEST(DiarioInterrumpido, ElDeUnaConversionQueSigueEnMarchaNoSeToca) {
  for (Cerrojo cerrojo : {Cerrojo::Exclusivo, Cerrojo::RangoDbase}) {
    Carpeta c;
    const fs::path d = RestauracionAMedias(c);
    WriteWholeFile(c.Path() / kArchivoBloqueo, "");
    const Ficheros antes = Instantanea(c.Path());
    const Ficheros diarioAntes = Instantanea(d);
    OtroPrograma otraConversion(c.Path() / kArchivoBloqueo, cerrojo);
    try {
      RunLock segundo(c.Path());
      ADD_FAILURE() << "dos conversiones a la vez en una carpeta";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), AllOf(HasSubstr("Otra conversión de Velmora está trabajando en la "
                                            "carpeta «" +
                                            c.Path().string() + "»")));
    }
    EXPECT_EQ(Instantanea(c.Path()), antes);
    EXPECT_EQ(Instantanea(d), diarioAntes);
  }
}

TEST(DiarioInterrumpido, UnaTablaEnUsoDetieneLaConversionSinTocarNada) {
  Carpeta c;
  const fs::path d = RestauracionAMedias(c);
  const Ficheros antes = Instantanea(c.Path());
  const Ficheros diarioAntes = Instantanea(d);
  OtroPrograma otro(c.Path() / "AULAT.DBF", Cerrojo::Compartido);
  try {
    RunLock cerrojo(c.Path());
    FAIL() << "se restauró con AULAT en uso";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("AULAT"), HasSubstr("en uso por otro programa")));
  }
  Ficheros despues = Instantanea(c.Path());
  despues.erase(kArchivoBloqueo);
  EXPECT_EQ(despues, antes);
  EXPECT_EQ(Instantanea(d), diarioAntes);
}

}  // namespace
}  // namespace velmora::testing::faults
