#pragma once
// Running velmora-cli as a user would, in a temporary folder, and collecting
// what it prints and its exit status.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing::cli_exportar {

struct CliOutput {
  int estado = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

class CliFolder : public TempFolder {
 public:
  CliFolder() : TempFolder("velmora-cli") {}

  // Runs velmora-cli with the arguments, in this folder.
  CliOutput Execute(const std::vector<std::string>& args) const {
    const ProgramRun e = RunToCompletion(VELMORA_CLI, args, Path());
    return {e.estado, e.salida, e.errores};
  }
};

}  // namespace velmora::testing::cli_exportar
