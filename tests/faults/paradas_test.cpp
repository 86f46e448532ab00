// Where a run stops, and what it says there. One table of cases: each one
// readies the school (a document that is no file, a bad document, a missing
// folder...), starts one conversion through the windows' interface or as
// velmora-cli, and the run must stop with a message that says what is wrong,
// leaving the working folder and the document's folder byte for byte as
// they were, subfolders (the undo record) included. Another stop is one more
// row: `preparar` writes what it needs under the school's folder (a document
// beside ies.xml, a table in XTEMP), and Exporta, Importa or Cli runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "faults/fault_support.h"
#include "formats/error.h"
#include "tests/support/run_program.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "ui/run_buttons.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// A folder as a whole: every entry under it by its relative path, with the
// bytes of a file, or what else it is. Links are not followed.
std::map<std::string, std::string> Tree(const fs::path& carpeta) {
  std::map<std::string, std::string> arbol;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().lexically_relative(carpeta).generic_string();
    const fs::file_status estado = it->symlink_status(ec);
    if (fs::is_symlink(estado)) {
      arbol[nombre] = "enlace a " + fs::read_symlink(it->path(), ec).generic_string();
    } else if (fs::is_regular_file(estado)) {
      arbol[nombre] = ReadWholeFile(it->path());
    } else {
      arbol[nombre] = "tipo " + std::to_string(static_cast<int>(estado.type()));
    }
  }
  return arbol;
}

// What a run said where it stopped; nothing when it went through.
using Dicho = std::optional<std::string>;
using TestRun = std::function<Dicho(const School&)>;
using Ruta = std::function<fs::path(const School&)>;

// A run through the windows' interface, answered as a user would answer it
// (Preparar). It stops with an error, or with the message of its own check
// of the input files.
Dicho PorLasVentanas(RunOutcome (*clic)(MainWindowState&, DesktopDialogs&), const School& escuela,
                     const fs::path& documento, const std::string& plantilla) {
  MainWindowState state = StateOf(escuela);
  FakeDialogs dialogos;
  Prepare(dialogos, documento, plantilla);
  try {
    clic(state, dialogos);
  } catch (const Error& e) {
    return e.what();
  }
  if (state.resultCode == 1) return std::nullopt;
  return dialogos.messages.empty() ? std::string() : dialogos.messages.back();
}

// The way to Tabulix over `documento`, and the way back over it with the
// template of the earlier run.
TestRun Exporta(Ruta documento) {
  return [documento](const School& e) {
    return PorLasVentanas(BExportarClick, e, documento(e), "MAT");
  };
}
TestRun Importa(Ruta documento) {
  return [documento](const School& e) {
    return PorLasVentanas(BImportarClick, e, documento(e), "VES");
  };
}

// velmora-cli with the arguments that `argumentos` makes for the school, from
// a folder of its own; it stops when it ends with a status other than 0, and
// says its standard error.
TestRun Cli(std::function<std::vector<std::string>(const School&)> argumentos) {
  return [argumentos](const School& e) -> Dicho {
    const TempFolder aparte("velmora-paradas");
    const ProgramRun s = RunToCompletion(VELMORA_CLI, argumentos(e), aparte.Path());
    if (s.estado == 0) return std::nullopt;
    return "(estado " + std::to_string(s.estado) + ") " + s.errores;
  };
}

#ifndef _WIN32
// The run in a child process whose files may not grow beyond `bytes`: every
// write beyond fails as on a full disk.
TestRun ConLimite(long bytes, TestRun corrida) {
  return [bytes, corrida](const School& e) -> Dicho {
    const ChildEnd final = InChild([bytes] { LimitFileSize(bytes); },
                                   [&] {
                                     if (const Dicho dicho = corrida(e)) throw Error(*dicho);
                                   });
    if (!final.terminado) return "(el proceso murió) " + final.error.value_or("");
    return final.error;
  };
}

void Tuberia(const fs::path& ruta) {
  fs::remove(ruta);
  ASSERT_EQ(::mkfifo(ruta.c_str(), 0644), 0) << ruta;
}
#endif

Ruta En(std::string nombre) {
  return [nombre](const School& e) { return e.Root() / nombre; };
}
const Ruta kDocumento = [](const School& e) { return e.Document(); };
const Ruta kOtro = [](const School& e) { return e.OtherDocument(); };
const Ruta kResultado = [](const School& e) { return e.Result(); };

struct Parada {
  std::string nombre;
  std::function<void(const School&)> preparar;  // before the folders are taken down
  TestRun corrida;
  std::vector<std::string> dice;        // the message holds each of these
  std::vector<std::string> calla = {};  // and none of these
};

void PrintTo(const Parada& p, std::ostream* os) {
  *os << p.nombre;
}

std::vector<Parada> Paradas() {
  std::vector<Parada> casos = {
      // The document, or SOLUC, is there but is no file.
      {"documento que es una carpeta",
       [](const School& e) { fs::create_directory(e.Root() / "carpeta.xml"); },
       Exporta(En("carpeta.xml")),
       {"No se puede leer «", "carpeta.xml»: es una carpeta"},
       {"No existe archivo"}},
      // The working folder that is not there is named, also when the
      // template would be taken from its tables.
      {"importar en una carpeta de trabajo que no existe",
       nullptr,
       Cli([](const School& e) {
         return std::vector<std::string>{"importar", e.Document().string(), "--xtemp",
                                         (e.Root() / "NO-HAY").string()};
       }),
       {"(estado 1) Error: No existe la carpeta de trabajo de Tabulix «", "NO-HAY»"},
       {"--plantilla", "Uso:"}},
      {"importar con plantilla en una carpeta de trabajo que no existe",
       nullptr,
       Cli([](const School& e) {
         return std::vector<std::string>{"importar",    e.Document().string(),
                                         "--plantilla", "VES",
                                         "--xtemp",     (e.Root() / "NO-HAY").string()};
       }),
       {"No existe la carpeta de trabajo de Tabulix «", "NO-HAY»"},
       {"No existe archivo XML o Solución."}},
      // A UTF-8 mark before a declaration of Latin-1, over Latin-1 bytes.
      {"marca de UTF-8 y declaración de otra codificación",
       [](const School& e) {
         WriteWholeFile(e.Root() / "marca.xml",
                        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                        "<centro codigo=\"1\" denominacion=\"Educaci\xF3n\"/>\n");
       },
       Exporta(En("marca.xml")),
       {"marca.xml", "la declaración dice «ISO-8859-1»", "la marca y la declaración no coinciden",
        "(línea 2, columna"}},
      {"una opción dada dos veces",
       nullptr,
       Cli([](const School& e) {
         return std::vector<std::string>{"exportar",    e.OtherDocument().string(),
                                         "--xtemp",     e.Xtemp().string(),
                                         "--plantilla", "MAT",
                                         "--plantilla", "VES"};
       }),
       {"(estado 2) La opción --plantilla se ha dado dos veces («MAT» y «VES»)",
        "Uso: velmora-cli exportar"}},
      {"una opción sin valor dada dos veces",
       nullptr,
       Cli([](const School& e) {
         return std::vector<std::string>{
             "exportar",         e.OtherDocument().string(), "--xtemp",
             e.Xtemp().string(), "--todas-plantillas",       "--todas-plantillas"};
       }),
       {"(estado 2) La opción --todas-plantillas se ha dado dos veces"}},
      // Velmora's own result, given where the ITACA document goes.
      {"importar un resultado de Velmora",
       nullptr,
       Importa(kResultado),
       {"ResultadoTabulixies.xml» es un resultado de Velmora", "elija el documento de ITACA"}},
      {"exportar un resultado de Velmora",
       nullptr,
       Exporta(kResultado),
       {"ResultadoTabulixies.xml» es un resultado de Velmora"}},
  };
#ifndef _WIN32
  const std::vector<Parada> posix = {
      // A pipe would block a reader that opened it to read; it is never opened.
      {"documento que es una tubería, a Tabulix",
       [](const School& e) { Tuberia(e.Root() / "tuberia.xml"); },
       Exporta(En("tuberia.xml")),
       {"No se puede leer «", "tuberia.xml»: es una tubería (FIFO), no un archivo."}},
      {"documento que es una tubería, a ITACA",
       [](const School& e) { Tuberia(e.Root() / "tuberia.xml"); },
       Importa(En("tuberia.xml")),
       {"tuberia.xml»: es una tubería (FIFO)"},
       {"No existe archivo XML o Solución."}},
      {"SOLUC que es una tubería",
       [](const School& e) { Tuberia(e.TablePath("SOLUC")); },
       Importa(kDocumento),
       {"SOLUC.DBF»: es una tubería (FIFO)"}},
      {"documento que es un dispositivo",
       nullptr,
       Exporta([](const School&) { return fs::path("/dev/null"); }),
       {"«/dev/null»: es un dispositivo"}},
      {"documento que es un enlace en bucle",
       [](const School& e) {
         fs::create_symlink("b.xml", e.Root() / "a.xml");
         fs::create_symlink("a.xml", e.Root() / "b.xml");
       },
       Exporta(En("a.xml")),
       {"a.xml»: es un enlace simbólico que forma un bucle"}},
      {"documento que es un enlace a nada",
       [](const School& e) { fs::create_symlink("no-esta.xml", e.Root() / "roto.xml"); },
       Exporta(En("roto.xml")),
       {"roto.xml»: es un enlace simbólico a un archivo que no existe"}},
      // A full disk: the first write that does not fit says why.
      {"disco lleno, a Tabulix",
       nullptr,
       ConLimite(16, Exporta(kOtro)),
       {"No se puede escribir en", "supera el tamaño máximo permitido"}},
      {"disco lleno, a ITACA",
       nullptr,
       ConLimite(16, Importa(kDocumento)),
       {"No se puede escribir en", "supera el tamaño máximo permitido"}},
  };
  casos.insert(casos.end(), posix.begin(), posix.end());
#endif
  return casos;
}

class ParadaDeLaConversion : public ::testing::TestWithParam<Parada> {};

TEST_P(ParadaDeLaConversion, DiceQuePasaYDejaLasCarpetasComoEstaban) {
  const Parada& caso = GetParam();
  School escuela;
  if (caso.preparar) caso.preparar(escuela);
  const auto raiz = Tree(escuela.Root());
  const Dicho dicho = caso.corrida(escuela);
  ASSERT_TRUE(dicho) << "la conversión no se paró";
  for (const std::string& parte : caso.dice) EXPECT_THAT(*dicho, HasSubstr(parte));
  for (const std::string& parte : caso.calla) EXPECT_THAT(*dicho, Not(HasSubstr(parte)));
  EXPECT_EQ(Tree(escuela.Root()), raiz);
}

INSTANTIATE_TEST_SUITE_P(Casos, ParadaDeLaConversion, ::testing::ValuesIn(Paradas()),
                         [](const auto& info) {
                           std::string nombre;
                           for (const char c : info.param.nombre) {
                             const auto u = static_cast<unsigned char>(c);
                             if (std::isalnum(u) && u < 0x80)
                               nombre += c;
                             else if (c == ' ')
                               nombre += '_';
                           }
                           return nombre;
                         });

}  // namespace
}  // namespace velmora::testing::faults
