#pragma once
// The command line of the desktop programs. Tabulix starts them with exactly
// two parameters: a verb ("importar" or "exportar", any case) and the handle
// of the window to show itself in, written as bare hexadecimal digits (1A2B).
// Any other number of parameters runs the program on its own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::ui {

enum class Half { Both, Export, Import };

struct StartupArgs {
  int runMode = 0;                          // 0 on its own, 2 launched by Tabulix
  std::optional<std::uint64_t> hostHandle;  // the window to show itself in (run mode 2)
  Half mitad = Half::Both;                  // the half of the main window shown
  std::string error;                        // a handle that is not a hexadecimal number (UTF-8)
};

// Reads the parameters (without the program's own name), as UTF-16.
StartupArgs ReadStartupArgs(const std::vector<std::u16string>& params);

}  // namespace velmora::ui
