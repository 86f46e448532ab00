#pragma once
// Starts a program as a user would, through the system's own process calls
// (no shell), and collects its standard output, its standard error and its
// exit status; at once, or later, while other programs run beside it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::testing {

struct ProgramRun {
  int estado = -1;  // the exit status; -1 when it did not end by itself
  std::string salida, errores;
};

// Runs `programa` with `argumentos` (UTF-8); what it prints goes through two
// files in `carpeta`, which is also its working folder.
ProgramRun RunToCompletion(const std::filesystem::path& programa,
                           const std::vector<std::string>& argumentos,
                           const std::filesystem::path& carpeta);

// The same, started without waiting for it: several may run at once, each
// printing into files of its own in `carpeta` (named after `nombre`).
// Destroyed before Wait, it still waits for the program to end.
class RunningProgram {
 public:
  RunningProgram(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                 const std::filesystem::path& carpeta, const std::string& nombre);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // The process's id (POSIX) or handle (Windows); -1 when it did not start.
  std::intptr_t Id() const { return id_; }
  // Waits for the program to end, once.
  ProgramRun Wait();

 private:
  std::filesystem::path salida_, errores_;
  std::intptr_t id_ = -1;
  bool esperado_ = false;
};

// The system's half: starts the program with the two files as its standard
// output and error and gives its id (-1 when it cannot start); waits for it
// and gives its exit status (-1 as above).
std::intptr_t StartProgram(const std::filesystem::path& programa,
                           const std::vector<std::string>& argumentos,
                           const std::filesystem::path& carpeta,
                           const std::filesystem::path& salida,
                           const std::filesystem::path& errores);
int WaitForProgram(std::intptr_t id);

}  // namespace velmora::testing
