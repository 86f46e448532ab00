// VELMORA keeps every value whole, however long: a value longer than a row's
// VALOR goes on over the rows after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/dbf/table_set.h"
#include "formats/error.h"
#include "tabulix/tables.h"
#include "tabulix/velmora_table.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {
namespace {

// Writes VELMORA in the folder through a set, as a run does.
void Escribir(const std::filesystem::path& carpeta, const LastExport& datos) {
  TableSet tablas(carpeta);
  WriteVelmoraTable(tablas, datos);
  tablas.Commit();
}

TEST(TablaVelmoraTest, CadaValorVuelveEntero) {
  const std::vector<std::string> valores = {
      "AULA-INF-01",
      std::string(254, 'A'),
      std::string(255, 'B'),
      // A piece must not end in the blank that the field would drop.
      std::string(253, 'C') + " " + std::string(300, 'D'),
      std::string(200, 'E') + std::string(100, ' ') + "F",
  };
  for (const std::string& valor : valores) {
    SCOPED_TRACE(valor.size());
    TempFolder carpeta("velmora-tabla");
    LastExport datos;
    datos.plantilla = "P" + valor;
    datos.largos.AddNote({"AULAT", "AULA1", "ABREV_ITACA", valor});
    datos.largos.AddNote({"GRUPOST", "G1", "CLAVE", "1A-" + valor});
    Escribir(carpeta.Path(), datos);

    const auto leidos = ReadVelmoraTable(carpeta.Path());
    ASSERT_TRUE(leidos);
    EXPECT_EQ(leidos->plantilla, "P" + valor);
    ASSERT_EQ(leidos->largos.Notes().size(), 2u);
    const std::string* aula = leidos->largos.WholeCode("AULAT", "AULA1", "ABREV_ITACA");
    ASSERT_TRUE(aula);
    EXPECT_EQ(*aula, valor);
    const std::string* grupo = leidos->largos.WholeCode("GRUPOST", "G1", "CLAVE");
    ASSERT_TRUE(grupo);
    EXPECT_EQ(*grupo, "1A-" + valor);
  }
}

// The document's hash, its algorithm named beside the value, fits one
// VALOR and comes back as it was written.
TEST(TablaVelmoraTest, LaHuellaCabeEnUnValor) {
  TempFolder carpeta("velmora-tabla");
  LastExport datos;
  datos.huella = FingerprintOf(~std::uint64_t{0});
  EXPECT_EQ(datos.huella, "xxh3:ffffffffffffffff");
  EXPECT_LE(datos.huella.size(), static_cast<std::size_t>(layouts::VELMORA().Field("VALOR").size));
  Escribir(carpeta.Path(), datos);
  const auto leidos = ReadVelmoraTable(carpeta.Path());
  ASSERT_TRUE(leidos);
  EXPECT_EQ(leidos->huella, datos.huella);
  EXPECT_TRUE(IsComparableFingerprint(leidos->huella));
}

// More blanks in a row than a piece holds cannot be kept whole: the run
// stops and names the value rather than cut it.
TEST(TablaVelmoraTest, UnValorQueNoSePuedeGuardarEnteroDetieneLaCorrida) {
  TempFolder carpeta("velmora-tabla");
  LastExport datos;
  datos.largos.AddNote({"AULAT", "AULA1", "ABREV_ITACA", "A" + std::string(300, ' ') + "B"});
  try {
    Escribir(carpeta.Path(), datos);
    FAIL() << "no se detuvo";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("no se puede guardar entero en VELMORA"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace velmora::testing
