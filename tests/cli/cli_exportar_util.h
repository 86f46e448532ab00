#pragma once
// Running velmora-cli as a user would, in a temporary folder, and collecting
// what it prints and its exit status.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/support/carpeta_temporal.h"
#include "tests/support/ejecutar_programa.h"
#include "tests/support/file_contents.h"

namespace velmora::testing::cli_exportar {

struct Salida {
  int estado = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

class Carpeta : public CarpetaTemporal {
 public:
  Carpeta() : CarpetaTemporal("velmora-cli") {}

  // Runs velmora-cli with the arguments, in this folder.
  Salida Ejecutar(const std::vector<std::string>& args) const {
    const Ejecucion e = EjecutarPrograma(VELMORA_CLI, args, Path());
    return {e.estado, e.salida, e.errores};
  }
};

}  // namespace velmora::testing::cli_exportar
