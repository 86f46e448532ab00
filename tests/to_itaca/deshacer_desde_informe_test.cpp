// The final report is shown once the run has let go of the working folder:
// while it is open, its "Deshacer esta conversión" and velmora-cli deshacer
// both find the folder free and put back what the run replaced, in either
// direction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tabulix/undo.h"
#include "tests/support/run_program.h"
#include "viaje_muestra.h"

namespace velmora::testing {
namespace {

// The files of a folder but the undo's and the journal's own, and what the
// program printed.
std::map<std::string, std::string> SinRegistro(std::map<std::string, std::string> ficheros) {
  std::erase_if(ficheros, [](const auto& f) {
    const std::string nombre = fs::path(f.first).filename().string();
    const std::string ruta = fs::path(f.first).generic_string();
    return ruta.find("/.velmora-") != std::string::npos || nombre.starts_with(".salida") ||
           nombre.starts_with(".errores");
  });
  return ficheros;
}

enum class Como { DesdeElInforme, ConVelmoraCli };

struct Caso {
  const char* nombre;
  bool vuelta;  // Tabulix to ITACA; otherwise ITACA to Tabulix
  Como como;
};

class DeshacerDesdeElInformeTest : public ::testing::TestWithParam<Caso> {};

TEST_P(DeshacerDesdeElInformeTest, LaCarpetaEstaLibreMientrasElInformeEstaAbierto) {
  const Caso& caso = GetParam();
  if (caso.como == Como::ConVelmoraCli && !fs::exists(VELMORA_CLI)) {
    GTEST_SKIP() << "sin " << VELMORA_CLI << " (compílelo antes)";
  }
  RoundTrip viaje;
  const auto antes = SinRegistro(FilesIn(viaje.carpeta.Path()));

  std::optional<std::string> fallo;
  bool informeVisto = false;
  viaje.dialogos.onReport = [&](const Report&) {
    informeVisto = true;
    if (caso.como == Como::DesdeElInforme) {
      try {
        if (!UndoLast(viaje.xtemp)) fallo = "nada que deshacer";
      } catch (const std::exception& e) {
        fallo = e.what();
      }
    } else {
      const ProgramRun cli = RunToCompletion(
          VELMORA_CLI, {"deshacer", "--xtemp", viaje.xtemp.string()}, viaje.carpeta.Path());
      if (cli.estado != 0) fallo = cli.errores;
    }
  };

  if (caso.vuelta) {
    EXPECT_EQ(viaje.RunImport("MAT").resultCode, 1);
  } else {
    MainWindowState ida;
    ida.xtemp = viaje.xtemp;
    viaje.dialogos.files.push_back(viaje.documento);
    viaje.dialogos.onTemplate = RoundTrip::Choose("MAT");
    viaje.dialogos.answers = {{Question::SeveralTemplates, Answer::No},
                              {Question::QuitarSinClases, Answer::Yes}};
    BExportarClick(ida, viaje.dialogos);
    EXPECT_EQ(ida.resultCode, 1);
  }
  ASSERT_TRUE(informeVisto);
  EXPECT_EQ(fallo, std::nullopt);
  // Undone: the folder and the document's folder as before the run.
  // The files that differ, by name.
  const auto antesSin = SinRegistro(antes), despues = SinRegistro(FilesIn(viaje.carpeta.Path()));
  std::vector<std::string> distintos;
  for (const auto& [nombre, bytes] : despues) {
    if (!antesSin.contains(nombre) || antesSin.at(nombre) != bytes) distintos.push_back(nombre);
  }
  for (const auto& [nombre, bytes] : antesSin) {
    if (!despues.contains(nombre)) distintos.push_back(nombre);
  }
  EXPECT_THAT(distintos, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Informe, DeshacerDesdeElInformeTest,
    ::testing::Values(Caso{"exportacion_desde_el_informe", false, Como::DesdeElInforme},
                      Caso{"importacion_desde_el_informe", true, Como::DesdeElInforme},
                      Caso{"exportacion_con_velmora_cli", false, Como::ConVelmoraCli},
                      Caso{"importacion_con_velmora_cli", true, Como::ConVelmoraCli}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace velmora::testing
