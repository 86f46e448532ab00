#pragma once
// Starts a program as a user would, through the system's own process calls
// (no shell), and collects its standard output, its standard error and its
// exit status.
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::testing {

struct Ejecucion {
  int estado = -1;  // the exit status; -1 when it did not end by itself
  std::string salida, errores;
};

// Runs `programa` with `argumentos` (UTF-8); what it prints goes through two
// files in `carpeta`, which is also its working folder.
Ejecucion EjecutarPrograma(const std::filesystem::path& programa,
                           const std::vector<std::string>& argumentos,
                           const std::filesystem::path& carpeta);

// The system's half: starts the program with the two files as its standard
// output and error, waits for it and gives its exit status (-1 as above).
int EsperarPrograma(const std::filesystem::path& programa,
                    const std::vector<std::string>& argumentos,
                    const std::filesystem::path& carpeta, const std::filesystem::path& salida,
                    const std::filesystem::path& errores);

}  // namespace velmora::testing
