// velmora-solucion: writes a stand-in SOLUC.DBF into Tabulix's working
// folder from its ASIGT and DIASHORAST, for demos and tests of the Tabulix to
// ITACA direction without Tabulix. It is not a timetabler: sessions are
// scattered over the week at random (see tools/lib/stand_in_solution.h).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "formats/error_report.h"
#include "tools/lib/stand_in_solution.h"

namespace {

// Printed to stdout by --help, and to stderr after the error line by UsageError.
const char* const kUsage =
    "Uso: velmora-solucion --xtemp CARPETA [--seed N]\n"
    "\n"
    "Escribe en la carpeta de trabajo de Tabulix una tabla SOLUC.DBF de\n"
    "prueba, a partir de sus tablas ASIGT y DIASHORAST: una fila por cada hora\n"
    "de cada sesión, repartidas al azar de lunes a viernes (cada 40.ª sesión\n"
    "queda sin colocar, con DIA 0 y HORA 0).\n"
    "\n"
    "Es una ayuda para demostraciones y pruebas, NO un generador de horarios:\n"
    "no busca un horario válido y puede dejar choques de grupo, docente o aula.\n"
    "\n"
    "  --xtemp CARPETA  carpeta de trabajo (por omisión, la variable VELMORA_XTEMP)\n"
    "  --seed N         semilla (por omisión 1); la misma semilla da la misma tabla\n";

int UsageError(const std::string& what) {
  std::fprintf(stderr, "velmora-solucion: %s\n\n%s", what.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> xtemp;
  // An unset or empty VELMORA_XTEMP leaves xtemp empty; an --xtemp on the command line replaces
  // the variable's value.
  if (const char* env = std::getenv("VELMORA_XTEMP"); env && *env) xtemp = env;
  unsigned seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Only two options exist, so any other argument is refused before a value is looked for.
    if (arg != "--xtemp" && arg != "--seed") return UsageError("opción desconocida: " + arg);
    if (i + 1 >= argc) return UsageError("falta el valor de " + arg);
    const std::string value = argv[++i];
    if (arg == "--xtemp") {
      xtemp = value;
    } else {
      char* end = nullptr;
      // strtoul accepts a leading minus and negates the number, so "-1" would come out huge; the
      // value[0] == '-' test refuses it, and the empty test refuses "".
      const unsigned long n = std::strtoul(value.c_str(), &end, 10);
      // The cap is the largest unsigned 32-bit value, so the cast below keeps the seed whole.
      if (value.empty() || *end != '\0' || value[0] == '-' || n > 4294967295UL) {
        return UsageError("semilla no válida: " + value);
      }
      seed = static_cast<unsigned>(n);
    }
  }
  // Neither the variable nor --xtemp gave a working folder.
  if (!xtemp) return UsageError("falta la carpeta de trabajo (--xtemp)");
  return velmora::RunReportingErrors([&] {
    const auto stats = velmora::tools::WriteStandInSolution(*xtemp, seed);
    std::printf(
        "SOLUC.DBF: %zu filas, %zu sesiones (%zu sin colocar, %zu con choque), %d horas al día\n",
        stats.rows, stats.sessions, stats.unplaced, stats.clashes, stats.hours);
    return 0;
  });
}
