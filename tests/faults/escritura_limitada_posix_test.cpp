// A write that fails half-way through a file: the run goes on in a child
// process whose files may not grow beyond a limit (RLIMIT_FSIZE, SIGXFSZ
// ignored, so the write fails with EFBIG as on a full disk). Whatever the
// limit, every table, result and settings file that was there is either as
// it was or completely replaced, and the run says which file it could not
// write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "faults/fault_support.h"
#include "formats/ini/settings_file.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"

namespace velmora::testing::faults {
namespace {

using ::testing::HasSubstr;

std::string Nombre(const ::testing::TestParamInfo<long>& info) {
  return std::to_string(info.param) + "_bytes";
}

// 200 bytes: not even the journal's list fits (the run names the working
// folder); 3000 and 20000: the teachers' rows do not; 120000: only the
// assignments' rows do not.
class ExportarConLimite : public ::testing::TestWithParam<long> {};

TEST_P(ExportarConLimite, CadaTablaQuedaComoEstabaOCompleta) {
  School escuela;
  const FileBytesMap antes = FolderSnapshot(escuela.Xtemp());
  const ChildEnd final = InChild([] { LimitFileSize(GetParam()); }, [&] { RunExport(escuela); });
  ASSERT_TRUE(final.terminado) << final.error.value_or("");
  ASSERT_TRUE(final.error) << "la conversión terminó pese al límite";
  EXPECT_THAT(*final.error,
              ::testing::AnyOf(HasSubstr(".DBF"),
                               HasSubstr("No se puede escribir en la carpeta de trabajo «" +
                                         escuela.Xtemp().string() + "»")));
  ExpectUntouchedOrComplete(antes, escuela.Xtemp());
}

INSTANTIATE_TEST_SUITE_P(Limites, ExportarConLimite,
                         ::testing::Values(200L, 3000L, 20000L, 120000L), Nombre);

class ImportarConLimite : public ::testing::TestWithParam<long> {};

TEST_P(ImportarConLimite, ElResultadoAnteriorQuedaComoEstabaOCompleto) {
  School escuela;
  const FileBytesMap tablas = FolderSnapshot(escuela.Xtemp());
  const FileBytesMap documentos = FolderSnapshot(escuela.Root());
  const ChildEnd final = InChild([] { LimitFileSize(GetParam()); }, [&] { RunImport(escuela); });
  ASSERT_TRUE(final.terminado) << final.error.value_or("");
  ASSERT_TRUE(final.error) << "la conversión terminó pese al límite";
  ExpectUntouchedOrComplete(tablas, escuela.Xtemp());
  ExpectUntouchedOrComplete(documentos, escuela.Root());
}

// 1000 bytes: the slots table's rows do not fit; 100000: only the result
// document does not.
INSTANTIATE_TEST_SUITE_P(Limites, ImportarConLimite, ::testing::Values(1000L, 100000L), Nombre);

TEST(AjustesConLimite, ElArchivoQuedaComoEstaba) {
  School escuela;
  const auto ini = escuela.Root() / "Tabulix.ini";
  std::string contenido = "[Tabulix]\r\nCarpeta=C:\\XTEMP\r\n";
  for (int i = 0; i < 400; ++i) contenido += "; linea de relleno " + std::to_string(i) + "\r\n";
  contenido += "[Transformadores]\r\nTransformado=0\r\n";
  WriteWholeFile(ini, contenido);
  const ChildEnd final =
      InChild([] { LimitFileSize(4096); },
              [&] { WriteSettingsValue(ini, "Transformadores", "Transformado", "1"); });
  ASSERT_TRUE(final.terminado) << final.error.value_or("");
  ASSERT_TRUE(final.error) << "se escribió pese al límite";
  EXPECT_THAT(*final.error, HasSubstr("Tabulix.ini"));
  EXPECT_EQ(ReadWholeFile(ini), contenido);
  ExpectUntouchedOrComplete({}, escuela.Root());  // no temporary file left
}

}  // namespace
}  // namespace velmora::testing::faults
