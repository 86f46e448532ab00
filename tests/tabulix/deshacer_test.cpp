// Undoing the last conversion: what it replaced comes back byte for byte, once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tabulix/run_journal.h"
#include "tabulix/undo.h"
#include "tests/to_itaca/viaje_muestra.h"

namespace velmora::testing {
namespace {

// The files a user sees: everything but the kept backup.
std::map<std::string, std::string> Visibles(const fs::path& carpeta) {
  std::map<std::string, std::string> ficheros = FilesIn(carpeta);
  std::erase_if(ficheros,
                [](const auto& f) { return f.first.find(kUndoFolder) != std::string::npos; });
  return ficheros;
}

TEST(UndoLast, AnExportOverEarlierTables) {
  RoundTrip t;  // exported for MAT
  const auto antes = Visibles(t.carpeta.Path());
  MainWindowState ida;
  ida.xtemp = t.xtemp;
  FakeDialogs d;
  d.files.push_back(t.documento);
  d.onTemplate = RoundTrip::Choose("VES");
  d.answers = {{Question::SeveralTemplates, Answer::No}, {Question::QuitarSinClases, Answer::Yes}};
  BExportarClick(ida, d);
  ASSERT_EQ(ida.resultCode, 1);
  ASSERT_NE(Visibles(t.carpeta.Path()), antes);

  const auto hecho = UndoLast(t.xtemp);
  ASSERT_TRUE(hecho);
  EXPECT_THAT(hecho->descripcion, ::testing::HasSubstr("exportación a Tabulix de"));
  EXPECT_THAT(hecho->tablas, ::testing::Contains("VELMORA"));
  EXPECT_FALSE(hecho->resultado);
  EXPECT_EQ(Visibles(t.carpeta.Path()), antes);
  EXPECT_FALSE(fs::exists(t.xtemp / kUndoFolder));
  EXPECT_FALSE(UndoLast(t.xtemp));
}

TEST(UndoLast, AnImportPutsBackTheResultItReplacedOrRemovesItsOwn) {
  RoundTrip t;
  ASSERT_EQ(t.RunImport("MAT").resultCode, 1);
  const auto conResultado = Visibles(t.carpeta.Path());
  // A second way back with another year writes another result.
  t.dialogos.years.push_back("2030");
  ASSERT_EQ(t.RunImport("MAT").resultCode, 1);
  ASSERT_NE(Visibles(t.carpeta.Path()), conResultado);

  auto hecho = UndoLast(t.xtemp);
  ASSERT_TRUE(hecho);
  EXPECT_TRUE(hecho->resultadoAnterior);
  EXPECT_EQ(Visibles(t.carpeta.Path()), conResultado);
  EXPECT_FALSE(UndoLast(t.xtemp));

  // Undoing a way back that found no result before removes the one it wrote.
  RoundTrip u;
  const auto sinResultado = Visibles(u.carpeta.Path());
  ASSERT_EQ(u.RunImport("MAT").resultCode, 1);
  hecho = UndoLast(u.xtemp);
  ASSERT_TRUE(hecho);
  EXPECT_FALSE(hecho->resultadoAnterior);
  EXPECT_EQ(Visibles(u.carpeta.Path()), sinResultado);
}

}  // namespace
}  // namespace velmora::testing
