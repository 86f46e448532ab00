#pragma once
// The command line of the desktop program. Tabulix starts it with exactly two
// parameters: a verb ("importar" or "exportar", any case) and the handle of
// the window to show itself in, written as bare hexadecimal digits (1A2B).
// Any other number of parameters runs the program on its own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::win {

enum class Mitad { Ambas, Exportar, Importar };

struct StartupArgs {
  int runMode = 0;                          // 0 on its own, 2 launched by Tabulix
  std::optional<std::uint64_t> hostHandle;  // the window to show itself in (run mode 2)
  Mitad mitad = Mitad::Ambas;               // the half of the main window shown
  std::wstring error;                       // a handle that is not a hexadecimal number
};

// Reads the parameters (without the program's own name).
StartupArgs ReadStartupArgs(const std::vector<std::wstring>& params);

}  // namespace velmora::win
