// A run given everything in its request: nothing is asked, and both ways
// write what the windows' runs write with the same answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/to_itaca/viaje_muestra.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;

// The tables and the documents under a folder, by file name (the undo
// record names its folder, and is left out).
std::map<std::string, std::string> Escrito(const fs::path& carpeta) {
  std::map<std::string, std::string> escrito;
  for (const auto& [ruta, bytes] : FilesIn(carpeta)) {
    const fs::path nombre = fs::path(ruta).filename();
    if (nombre.extension() == ".DBF" || nombre.extension() == ".xml") escrito[nombre.string()] = bytes;
  }
  return escrito;
}

TEST(RunRequest, GivenEverythingNothingIsAskedAndBothWaysWriteWhatTheWindowsWrite) {
  const auto reloj = [] { return std::time_t{1797152400}; };
  const std::map<Question, Answer> respuestas = {{Question::SeveralTemplates, Answer::No},
                                                 {Question::QuitarSinClases, Answer::Yes}};

  // Through the windows: the file, the template, the questions and the year answered there.
  TestFolder ventanas;
  fs::create_directory(ventanas / "XTEMP");
  CopySample(ventanas / "ies.xml");
  MainWindowState estado;
  estado.xtemp = ventanas / "XTEMP";
  estado.clock = reloj;
  FakeDialogs d;
  d.files = {ventanas / "ies.xml", ventanas / "ies.xml"};
  d.onTemplate = RoundTrip::Choose("MAT");
  d.answers = respuestas;
  d.years = {"2015"};
  BExportarClick(estado, d);
  tools::WriteStandInSolution(estado.xtemp, 3);
  estado.buttonsEnabled = true;
  BImportarClick(estado, d);
  ASSERT_EQ(estado.resultCode, 1);

  // Through a request that gives all of it; the windows answer nothing.
  TestFolder directa;
  fs::create_directory(directa / "XTEMP");
  CopySample(directa / "ies.xml");
  RunRequest peticion;
  peticion.document = directa / "ies.xml";
  peticion.xtemp = directa / "XTEMP";
  peticion.plantilla = "MAT";
  peticion.answers = respuestas;
  peticion.cursoDestino = "2015";
  peticion.clock = reloj;
  FakeDialogs nadie;
  const RunOutcome ida = ConvertToTabulix(peticion, nadie);
  tools::WriteStandInSolution(peticion.xtemp, 3);
  const RunOutcome vuelta = ConvertToItaca(peticion, nadie);

  EXPECT_EQ(ida.end, RunEnd::Finished);
  EXPECT_EQ(ida.plantilla, "MAT");
  EXPECT_EQ(vuelta.end, RunEnd::Finished);
  EXPECT_EQ(vuelta.cursoDestino, "2015");
  EXPECT_EQ(vuelta.report.result, directa / "ResultadoTabulixies.xml");
  EXPECT_EQ(nadie.fileDialogs, 0);
  EXPECT_TRUE(nadie.questions.empty());
  EXPECT_TRUE(nadie.templateTags.empty());
  EXPECT_TRUE(nadie.yearsShown.empty());
  EXPECT_THAT(nadie.messages, ElementsAre("Proceso finalizado",
                                          ::testing::StartsWith("Deberá Abrir el fichero XML"),
                                          "Proceso finalizado"));
  EXPECT_EQ(Escrito(directa.Path()), Escrito(ventanas.Path()));
}

}  // namespace
}  // namespace velmora::testing
