// What is the same on every system: the two files, and reading them back.
#include "tests/support/run_program.h"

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

RunningProgram::RunningProgram(const std::filesystem::path& programa,
                               const std::vector<std::string>& argumentos,
                               const std::filesystem::path& carpeta, const std::string& nombre)
    : salida_(carpeta / (".salida" + nombre)), errores_(carpeta / (".errores" + nombre)) {
  id_ = StartProgram(programa, argumentos, carpeta, salida_, errores_);
}

RunningProgram::~RunningProgram() {
  if (!esperado_) Wait();
}

ProgramRun RunningProgram::Wait() {
  esperado_ = true;
  ProgramRun e;
  e.estado = id_ == -1 ? -1 : WaitForProgram(id_);
  e.salida = Leer(salida_);
  e.errores = Leer(errores_);
  return e;
}

ProgramRun RunToCompletion(const std::filesystem::path& programa,
                           const std::vector<std::string>& argumentos,
                           const std::filesystem::path& carpeta) {
  return RunningProgram(programa, argumentos, carpeta, "").Wait();
}

}  // namespace velmora::testing
