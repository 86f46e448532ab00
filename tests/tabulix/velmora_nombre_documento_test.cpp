// VELMORA.DBF keeps the document's name in CP1252, as every text of the
// tables, and still reads the UTF-8 name that earlier tables stored.
#include <gtest/gtest.h>

#include "formats/dbf/dbf_table.h"
#include "formats/dbf/table_set.h"
#include "formats/text/text.h"
#include "tabulix/tables.h"
#include "tabulix/velmora_table.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

using velmora::testing::TempFolder;

// The bytes of the DOCUMENTO row.
std::string DocumentoGuardado(const std::filesystem::path& xtemp) {
  Table t(TableFile(xtemp, kVelmoraTable), OpenMode::Shared);
  if (!t.Locate("NOMBRE", "DOCUMENTO")) return "(sin fila)";
  return t.AsString("VALOR");
}

void GuardarDocumento(const std::filesystem::path& xtemp, const std::string& bytes) {
  Table t(TableFile(xtemp, kVelmoraTable), OpenMode::Exclusive);
  ASSERT_TRUE(t.Locate("NOMBRE", "DOCUMENTO"));
  t.SetString("VALOR", bytes);
  t.Post();
  t.Close();
}

TEST(TablaVelmoraTest, ElNombreDelDocumentoVaEnCp1252YSeLeeEnUtf8) {
  struct Caso {
    const char* nombre;     // UTF-8, as the run hands it over
    std::string enLaTabla;  // CP1252
  };
  const Caso casos[] = {
      {"ies.xml", "ies.xml"},
      {"Horari Sueca 2ºBAT – València.xml",
       "Horari Sueca 2\xBA"
       "BAT \x96 Val\xE8ncia.xml"},
      {"€ñ.xml", "\x80\xF1.xml"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TempFolder xtemp;
    LastExport datos;
    datos.documento = caso.nombre;
    datos.plantilla = "MAT";
    {
      TableSet tablas(xtemp.Path());
      WriteVelmoraTable(tablas, datos);
      tablas.Commit();
    }
    EXPECT_EQ(DocumentoGuardado(xtemp.Path()), caso.enLaTabla);
    EXPECT_EQ(ReadVelmoraTable(xtemp.Path())->documento, caso.nombre);

    // Tables written before kept the UTF-8 bytes: they read the same.
    GuardarDocumento(xtemp.Path(), caso.nombre);
    EXPECT_EQ(ReadVelmoraTable(xtemp.Path())->documento, caso.nombre);
  }
}

}  // namespace
}  // namespace velmora
