// A table that another program (Tabulix, most often) holds open, before a run
// and half-way through one: the run stops with a message that names the
// table, and every file is as it was or completely replaced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "faults/fault_support.h"
#include "formats/error.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "ui/run_buttons.h"

namespace velmora::testing::faults {
namespace {

using ::testing::HasSubstr;

struct Bloqueo {
  const char* tabla;
  Cerrojo cerrojo;
};

const char* Sufijo(Cerrojo c) {
  switch (c) {
    case Cerrojo::Compartido:
      return "compartida";
    case Cerrojo::Exclusivo:
      return "exclusiva";
    case Cerrojo::RangoDbase:
      return "rango_dBASE";
  }
  return "";
}

void PrintTo(const Bloqueo& b, std::ostream* os) {
  *os << b.tabla << " " << Sufijo(b.cerrojo);
}

std::string Nombre(const ::testing::TestParamInfo<Bloqueo>& info) {
  return std::string(info.param.tabla) + "_" + Sufijo(info.param.cerrojo);
}

// --- before the run --------------------------------------------------------

class EnUsoAntesDeExportar : public ::testing::TestWithParam<Bloqueo> {};

TEST_P(EnUsoAntesDeExportar, NoSeTocaNingunaTabla) {
  Escuela escuela;
  const Ficheros antes = Instantanea(escuela.Xtemp());
  OtroPrograma otro(escuela.Tabla(GetParam().tabla), GetParam().cerrojo);
  MainWindowState state = Estado(escuela);
  FakeDialogs dialogos;
  Preparar(dialogos, escuela.OtroDocumento());
  try {
    BExportarClick(state, dialogos);
    FAIL() << "la conversión terminó con " << GetParam().tabla << " en uso";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("en uso por otro programa"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().tabla));
  }
  EXPECT_EQ(Instantanea(escuela.Xtemp()), antes);
  EXPECT_EQ(state.resultCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Tablas, EnUsoAntesDeExportar,
                         ::testing::Values(Bloqueo{"PROFT", Cerrojo::Exclusivo},
                                           Bloqueo{"ASIGT", Cerrojo::Compartido},
                                           Bloqueo{"DIASHORAST", Cerrojo::Compartido},
                                           Bloqueo{"AULAT", Cerrojo::RangoDbase}),
                         Nombre);

class EnUsoAntesDeImportar : public ::testing::TestWithParam<Bloqueo> {};

TEST_P(EnUsoAntesDeImportar, NoSeTocaNadaNiSeEscribeElResultado) {
  Escuela escuela;
  const Ficheros tablas = Instantanea(escuela.Xtemp());
  const Ficheros documentos = Instantanea(escuela.Raiz());
  OtroPrograma otro(escuela.Tabla(GetParam().tabla), GetParam().cerrojo);
  MainWindowState state = Estado(escuela);
  FakeDialogs dialogos;
  Preparar(dialogos, escuela.Documento(), "VES");
  try {
    BImportarClick(state, dialogos);
    FAIL() << "la conversión terminó con " << GetParam().tabla << " en uso";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("en uso por otro programa"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().tabla));
  }
  EXPECT_EQ(Instantanea(escuela.Xtemp()), tablas);
  EXPECT_EQ(Instantanea(escuela.Raiz()), documentos);
}

INSTANTIATE_TEST_SUITE_P(Tablas, EnUsoAntesDeImportar,
                         ::testing::Values(Bloqueo{"SOLUC", Cerrojo::Compartido},
                                           Bloqueo{"GRUPOST", Cerrojo::Exclusivo},
                                           Bloqueo{"DIASHORAST", Cerrojo::Compartido},
                                           Bloqueo{"SOLUC", Cerrojo::RangoDbase}),
                         Nombre);

// --- half-way through the ITACA to Tabulix run -----------------------------

// Tabulix opens a table while the run asks its first question (after the
// first six tables have been written).
class AbreAlPreguntar : public FakeDialogs {
 public:
  AbreAlPreguntar(std::filesystem::path tabla, Cerrojo cerrojo)
      : tabla_(std::move(tabla)), cerrojo_(cerrojo) {}
  Answer Confirm(const AskedQuestion& asked) override {
    if (!otro_) otro_ = std::make_unique<OtroPrograma>(tabla_, cerrojo_);
    return FakeDialogs::Confirm(asked);
  }

 private:
  std::filesystem::path tabla_;
  Cerrojo cerrojo_;
  std::unique_ptr<OtroPrograma> otro_;
};

class EnUsoAMitadDeExportar : public ::testing::TestWithParam<Bloqueo> {};

TEST_P(EnUsoAMitadDeExportar, CadaTablaQuedaComoEstabaOCompleta) {
  Escuela escuela;
  const Ficheros antes = Instantanea(escuela.Xtemp());
  const std::string tabla = GetParam().tabla;
  const std::string fichero = escuela.Tabla(tabla).filename().string();
  MainWindowState state = Estado(escuela);
  {
    AbreAlPreguntar dialogos(escuela.Tabla(tabla), GetParam().cerrojo);
    Preparar(dialogos, escuela.OtroDocumento());
    try {
      BExportarClick(state, dialogos);
      FAIL() << "la conversión terminó con " << tabla << " en uso";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr("en uso por otro programa"));
      EXPECT_THAT(e.what(), HasSubstr(tabla));
    }
    // The table was taken half-way: after the first six steps.
    EXPECT_FALSE(dialogos.questions.empty());
  }
  ComprobarIntactosOCompletos(antes, escuela.Xtemp());
  if (tabla == "DIASHORAST") {
    // Written only by the last step, after the other program took it.
    EXPECT_EQ(ReadWholeFile(escuela.Tabla(tabla)), antes.at(fichero));
  }
  EXPECT_EQ(state.resultCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Tablas, EnUsoAMitadDeExportar,
                         ::testing::Values(Bloqueo{"ASIGT", Cerrojo::Exclusivo},
                                           Bloqueo{"GRUPOST", Cerrojo::Compartido},
                                           Bloqueo{"DIASHORAST", Cerrojo::Compartido},
                                           Bloqueo{"PROFT", Cerrojo::RangoDbase}),
                         Nombre);

}  // namespace
}  // namespace velmora::testing::faults
