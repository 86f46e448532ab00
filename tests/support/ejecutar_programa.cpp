// What is the same on every system: the two files, and reading them back.
#include "tests/support/ejecutar_programa.h"

#include <fstream>

namespace velmora::testing {
namespace {

// What the program printed, its lines ended by "\n" whatever the system ends
// them with ("\r\n" on Windows).
std::string Leer(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string texto;
  char c;
  while (in.get(c)) {
    if (c == '\n' && !texto.empty() && texto.back() == '\r') texto.pop_back();
    texto += c;
  }
  return texto;
}

}  // namespace

Ejecucion EjecutarPrograma(const std::filesystem::path& programa,
                           const std::vector<std::string>& argumentos,
                           const std::filesystem::path& carpeta) {
  const auto salida = carpeta / ".salida";
  const auto errores = carpeta / ".errores";
  Ejecucion e;
  e.estado = EsperarPrograma(programa, argumentos, carpeta, salida, errores);
  e.salida = Leer(salida);
  e.errores = Leer(errores);
  return e;
}

}  // namespace velmora::testing
