// VELMORA keeps every value whole, however long: a value longer than a row's
// VALOR goes on over the rows after it; its notes are checked when read.
#include <gmock/gmock.h>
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

// As many blanks in a row as a piece holds cannot be kept whole: the run
// stops and names the value, and how many blanks it has, rather than cut it.
TEST(TablaVelmoraTest, UnValorQueNoSePuedeGuardarEnteroDetieneLaCorrida) {
  for (const std::size_t blancos : {254u, 300u}) {
    SCOPED_TRACE(blancos);
    TempFolder carpeta("velmora-tabla");
    LastExport datos;
    datos.largos.AddNote({"AULAT", "AULA1", "ABREV_ITACA", "A" + std::string(blancos, ' ') + "B"});
    try {
      Escribir(carpeta.Path(), datos);
      FAIL() << "no se detuvo";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(") tiene " + std::to_string(blancos) +
                                           " blancos seguidos y no se puede guardar entero en "
                                           "VELMORA"),
                std::string::npos)
          << e.what();
    }
  }
}

// --- Damaged notes ------------------------------------------------------------

// VELMORA's rows: NOMBRE, VALOR, TABLA, CLAVE.
using Filas = std::vector<std::vector<std::string>>;

Filas Leer(const std::filesystem::path& carpeta) {
  Table t(TableFile(carpeta, kVelmoraTable), OpenMode::Shared);
  Filas filas;
  for (t.First(); !t.Eof(); t.Next()) {
    filas.push_back(
        {t.AsString("NOMBRE"), t.AsString("VALOR"), t.AsString("TABLA"), t.AsString("CLAVE")});
  }
  return filas;
}

void Reescribir(const std::filesystem::path& carpeta, const Filas& filas) {
  const auto file = TableFile(carpeta, kVelmoraTable);
  std::filesystem::remove(file);
  Table::Create(file, layouts::VELMORA().fields);
  Table t(file, OpenMode::Exclusive);
  for (const auto& f : filas) {
    t.Append();
    t.SetString("NOMBRE", f[0]);
    t.SetString("VALOR", f[1]);
    t.SetString("TABLA", f[2]);
    t.SetString("CLAVE", f[3]);
    t.Post();
  }
  t.Close();
}

// The first row whose NOMBRE and CLAVE are these.
std::size_t FilaDe(const Filas& filas, std::string_view nombre, std::string_view clave) {
  for (std::size_t i = 0; i < filas.size(); ++i)
    if (filas[i][0] == nombre && filas[i][3] == clave) return i;
  ADD_FAILURE() << "sin fila " << nombre << " " << clave;
  return 0;
}

// Each note is checked, and all of them against their hash: a damaged table
// gives no note (the way back then completes codes as without VELMORA), and
// says what is wrong; the rest of it still reads.
TEST(TablaVelmoraTest, UnasNotasDanadasNoSeUsan) {
  const std::string largo1 = std::string(200, 'X') + "-UNO-" + std::string(100, 'Y');
  const std::string largo2 = std::string(200, 'X') + "-DOS-" + std::string(100, 'Z');
  struct Caso {
    const char* nombre;
    void (*danar)(Filas&);
    const char* dano;  // what the reading says; empty: sound
  };
  const Caso casos[] = {
      {"sana", [](Filas&) {}, ""},
      {"de una version anterior, sin huella de las notas",
       [](Filas& f) { f.erase(f.begin() + static_cast<long>(FilaDe(f, "NOTAS", ""))); }, ""},
      {"claves cambiadas entre dos notas",
       [](Filas& f) {
         std::swap(f[FilaDe(f, "ABREV_ITAC", "A1")][3], f[FilaDe(f, "ABREV_ITAC", "A2")][3]);
       },
       "no son las que se escribieron"},
      {"valores de dos filas de continuacion cambiados",
       [](Filas& f) { std::swap(f[FilaDe(f, "+", "G1")][1], f[FilaDe(f, "+", "G2")][1]); },
       "no son las que se escribieron"},
      {"filas de continuacion cambiadas de sitio",
       [](Filas& f) { std::swap(f[FilaDe(f, "+", "G1")], f[FilaDe(f, "+", "G2")]); },
       "sigue un valor que no está en la fila anterior"},
      {"fila de continuacion borrada",
       [](Filas& f) { f.erase(f.begin() + static_cast<long>(FilaDe(f, "+", "G1"))); },
       "no son las que se escribieron"},
      {"segunda nota para una fila",
       [](Filas& f) {
         f.push_back({"ABREV_ITAC", "AULA-INF-09", "AULAT", "A1"});
       },
       "la nota de AULAT.ABREV_ITAC de la fila «A1» está dos veces"},
      {"segunda nota para una fila, sin huella",
       [](Filas& f) {
         f.push_back({"ABREV_ITAC", "AULA-INF-09", "AULAT", "A1"});
         f.erase(f.begin() + static_cast<long>(FilaDe(f, "NOTAS", "")));
       },
       "la nota de AULAT.ABREV_ITAC de la fila «A1» está dos veces"},
      {"nota de un codigo que no se corto",
       [](Filas& f) { f[FilaDe(f, "ABREV_ITAC", "A1")][1] = "A-1"; },
       "es un código que cabe en su campo"},
      {"nota de un campo que no existe",
       [](Filas& f) { f[FilaDe(f, "ABREV_ITAC", "A1")][0] = "OTRO"; },
       "no es de ningún campo de las tablas"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TempFolder carpeta("velmora-tabla");
    LastExport datos;
    datos.plantilla = "MAT";
    datos.largos.AddNote({"AULAT", "A1", "ABREV_ITACA", "AULA-INF-01"});
    datos.largos.AddNote({"AULAT", "A2", "ABREV_ITACA", "AULA-INF-02"});
    datos.largos.AddNote({"GRUPOST", "G1", "CLAVE", largo1});
    datos.largos.AddNote({"GRUPOST", "G2", "CLAVE", largo2});
    Escribir(carpeta.Path(), datos);
    Filas filas = Leer(carpeta.Path());
    caso.danar(filas);
    Reescribir(carpeta.Path(), filas);

    const auto leidos = ReadVelmoraTable(carpeta.Path());
    ASSERT_TRUE(leidos);
    EXPECT_EQ(leidos->plantilla, "MAT");
    if (std::string_view(caso.dano).empty()) {
      EXPECT_EQ(leidos->notasDanadas, "");
      EXPECT_EQ(leidos->largos.Notes().size(), 4u);
      const std::string* grupo = leidos->largos.WholeCode("GRUPOST", "G1", "CLAVE");
      ASSERT_TRUE(grupo);
      EXPECT_EQ(*grupo, largo1);
    } else {
      EXPECT_THAT(leidos->notasDanadas, ::testing::HasSubstr(caso.dano));
      EXPECT_TRUE(leidos->largos.Notes().empty());
    }
  }
}

// VELMORA as an earlier version wrote it, without the notes' hash, reads
// with its notes.
TEST(TablaVelmoraTest, LaDeUnaVersionAnteriorSeLeeConSusNotas) {
  TempFolder carpeta("velmora-tabla");
  std::filesystem::copy_file(
      std::filesystem::path(VELMORA_FIXTURES) / "earlier_versions" / "VELMORA.DBF",
      TableFile(carpeta.Path(), kVelmoraTable));
  const auto leidos = ReadVelmoraTable(carpeta.Path());
  ASSERT_TRUE(leidos);
  EXPECT_EQ(leidos->notasDanadas, "");
  EXPECT_EQ(leidos->largos.Notes().size(), 2u);
}

}  // namespace
}  // namespace velmora::testing
