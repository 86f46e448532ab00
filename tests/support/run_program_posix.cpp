// Starting a program on POSIX: fork, the output files in place of its
// standard output and error, exec; its pid stands for it until waitpid.
#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/run_program.h"

namespace velmora::testing {
std::intptr_t StartProgram(const std::filesystem::path& programa,
                           const std::vector<std::string>& argumentos,
                           const std::filesystem::path& carpeta,
                           const std::filesystem::path& salida,
                           const std::filesystem::path& errores) {
  // The first word is the program's path, then the arguments. execv does not search PATH, so the
  // path must name the file itself.
  std::vector<std::string> palabras{programa.string()};
  palabras.insert(palabras.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  // argv points into the strings of palabras, so palabras must stay alive until execv has run in
  // the child.
  for (auto& p : palabras) argv.push_back(p.data());
  argv.push_back(nullptr);

  const pid_t hijo = ::fork();
  if (hijo == 0) {
    // The child opens both files (created or truncated, mode 0644) before chdir, so relative
    // output paths resolve from the parent's folder. A failed open, chdir, dup2 or exec ends the
    // child with 127.
    const int out = ::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::chdir(carpeta.c_str()) != 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0)
      ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // A failed fork returns -1; otherwise the child's pid is returned.
  return hijo < 0 ? -1 : hijo;
}

int WaitForProgram(std::intptr_t id) {
  int estado = 0;
  // The wait is retried when a signal interrupts it; any other error gives -1. A child ended by a
  // signal also gives -1.
  while (::waitpid(static_cast<pid_t>(id), &estado, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

}  // namespace velmora::testing
