// A group session that names a teacher or a room the document does not list
// is converted without one; both directions name each such reference.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "viaje_muestra.h"

namespace velmora::testing {
namespace {

using ::testing::Contains;

TEST(ReferenciasDesconocidasTest, AmbasDireccionesNombranCadaReferencia) {
  TestFolder carpeta;
  const fs::path xtemp = carpeta / "XTEMP";
  const fs::path documento = carpeta / "ies.xml";
  fs::create_directory(xtemp);
  // The sample school, its first group session given a teacher and a room
  // that it does not list.
  CopySample(documento);
  std::string bytes = ReadWholeFile(documento);
  const std::string antes = R"(contenido="2001" docente="29345120H" aula="A101"/>)";
  const auto i = bytes.find(antes);
  ASSERT_NE(i, std::string::npos);
  bytes.replace(i, antes.size(), R"(contenido="2001" docente="99999999Z" aula="Z99"/>)");
  WriteWholeFile(documento, bytes);

  MainWindowState ida;
  ida.xtemp = xtemp;
  FakeDialogs d;
  d.files.push_back(documento);
  d.onTemplate = RoundTrip::Choose("MAT");
  d.answers = {{Question::SeveralTemplates, Answer::No}, {Question::QuitarSinClases, Answer::Yes}};
  BExportarClick(ida, d);
  ASSERT_EQ(ida.resultCode, 1);
  // The session as the school knows it; the unknown teacher by the documento
  // it carries, the unknown room by its code.
  const std::string sesion =
      "Lunes, 1.ª sesión, 1ESOA, asignatura 2001 (Valenciano: Lengua y Literatura), docente "
      "99999999Z";
  const std::string ref = ". [horario_grupo 1]";
  EXPECT_THAT(ida.report.changed,
              Contains(sesion +
                       ": el docente no está en Profesores (PROFT): se ha contado en la "
                       "carga sin profesor" +
                       ref));
  EXPECT_THAT(ida.report.changed, Contains(sesion +
                                           ", aula Z99: el aula no está en Aulas (AULAT): "
                                           "se ha contado en la carga sin aula" +
                                           ref));

  tools::WriteStandInSolution(xtemp, 3);
  MainWindowState vuelta;
  vuelta.xtemp = xtemp;
  FakeDialogs d2;
  d2.files.push_back(documento);
  d2.onTemplate = RoundTrip::Choose("MAT");
  BImportarClick(vuelta, d2);
  ASSERT_EQ(vuelta.resultCode, 1);
  EXPECT_THAT(vuelta.report.changed,
              Contains(sesion +
                       ": el docente no está entre los docentes del documento: vuelve a "
                       "ITACA sin docente" +
                       ref));
  EXPECT_THAT(vuelta.report.changed,
              Contains(sesion +
                       ", aula Z99: el aula no está entre las aulas del documento: vuelve "
                       "a ITACA sin aula" +
                       ref));
}

}  // namespace
}  // namespace velmora::testing
