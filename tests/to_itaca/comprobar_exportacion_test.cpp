// The way back checks that its pieces belong together before it writes
// anything: the template the tables were written for, the school they were
// written from, and a solution newer than them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "formats/error.h"
#include "solucion_prueba.h"
#include "support/fake_dialogs.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "to_tabulix/plantillas.h"
#include "to_tabulix/run_state.h"
#include "to_tabulix/tabla_velmora.h"
#include "tools/lib/stand_in_solution.h"

namespace velmora::testing {
namespace {

using ::testing::HasSubstr;

namespace fs = std::filesystem;

// Every file under a folder with its bytes.
std::map<std::string, std::string> Ficheros(const fs::path& carpeta) {
  std::map<std::string, std::string> ficheros;
  for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
    if (e.is_regular_file()) ficheros[e.path().string()] = LeerBytes(e.path());
  }
  return ficheros;
}

// The sample school exported for MAT, and a solution of its tables.
struct Viaje {
  Viaje() {
    fs::create_directory(xtemp);
    fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "examples" / "ies_la_vall.xml", documento);
    RunState ida;
    ida.xtemp = xtemp;
    FakeDialogs d;
    d.files.push_back(documento);
    d.onTemplate = Elegir("MAT");
    d.answers = {Answer::No, Answer::Yes};
    BExportarClick(ida, d);
    EXPECT_EQ(ida.resultCode, 1);
    tools::WriteStandInSolution(xtemp, 3);
  }

  static std::function<TemplateChoice(const fs::path&, const std::string&, int)> Elegir(
      std::optional<std::string> codigo) {
    return [codigo](const fs::path& ruta, const std::string& idioma, int tag) {
      return ElegirPlantilla(XmlDocument::Load(ruta), codigo, idioma, tag);
    };
  }

  // The way back; the template typed into the chooser, the answers to its questions.
  RunState Importar(const std::string& plantilla, std::deque<Answer> respuestas = {}) {
    RunState vuelta;
    vuelta.xtemp = xtemp;
    dialogos.files.push_back(documento);
    dialogos.onTemplate = Elegir(plantilla);
    dialogos.answers = std::move(respuestas);
    BImportarClick(vuelta, dialogos);
    return vuelta;
  }

  void SolucionAnterior() {
    fs::last_write_time(
        TableFile(xtemp, "SOLUC"),
        fs::last_write_time(TableFile(xtemp, kTablaVelmora)) - std::chrono::hours(1));
  }

  CarpetaPrueba carpeta;
  fs::path xtemp = carpeta / "XTEMP";
  fs::path documento = carpeta / "ies.xml";
  FakeDialogs dialogos;
};

TEST(ComprobarExportacion, APieceThatDoesNotBelongStopsTheRunBeforeAnyWrite) {
  struct Caso {
    const char* nombre;
    std::function<void(Viaje&)> preparar;
    std::string plantilla;
    std::deque<Answer> respuestas;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {"another template than the export's",
       [](Viaje&) {},
       "VES",
       {},
       "se escribieron para la plantilla horaria «MAT», no para «VES»"},
      {"another school's document",
       [](Viaje& t) {
         std::string bytes = LeerBytes(t.documento);
         bytes.replace(bytes.find("46999001"), 8, "46999002");
         EscribirBytes(t.documento, bytes);
       },
       "MAT",
       {},
       "es del centro «46999002», pero las tablas"},
      {"an older solution, answered No",
       [](Viaje& t) { t.SolucionAnterior(); },
       "MAT",
       {Answer::No},
       "SOLUC es anterior a la última exportación"},
      {"an older solution, the question closed",
       [](Viaje& t) { t.SolucionAnterior(); },
       "MAT",
       {Answer::Closed},
       "SOLUC es anterior a la última exportación"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Viaje t;
    caso.preparar(t);
    const auto antes = Ficheros(t.carpeta.Path());
    EXPECT_THAT([&] { t.Importar(caso.plantilla, caso.respuestas); },
                ::testing::ThrowsMessage<Error>(HasSubstr(caso.mensaje)));
    EXPECT_EQ(Ficheros(t.carpeta.Path()), antes);
  }
}

TEST(ComprobarExportacion, WhatIsOnlyToldOrAsked) {
  Viaje t;
  // The document changed since the export: said, and the run goes on.
  EscribirBytes(t.documento, LeerBytes(t.documento) + "<!-- editado -->\n");
  t.SolucionAnterior();
  const RunState vuelta = t.Importar(" MAT ", {Answer::Yes});
  EXPECT_EQ(vuelta.resultCode, 1);
  ASSERT_EQ(t.dialogos.questions.size(), 1u);
  EXPECT_THAT(t.dialogos.questions[0], HasSubstr("¿Quiere importarla de todos modos?"));
  EXPECT_THAT(vuelta.report.Text(), HasSubstr("ha cambiado desde la exportación a Tabulix"));
}

TEST(ComprobarExportacion, TablesOfAnOlderVersionAreSaidToLackTheirCheck) {
  Viaje t;
  fs::remove(TableFile(t.xtemp, kTablaVelmora));
  // DIASHORAST still names the template.
  EXPECT_THROW(t.Importar("VES"), Error);
  const RunState vuelta = t.Importar("MAT");
  EXPECT_EQ(vuelta.resultCode, 1);
  EXPECT_THAT(vuelta.report.Text(), HasSubstr("no tienen la tabla VELMORA"));
}

}  // namespace
}  // namespace velmora::testing
