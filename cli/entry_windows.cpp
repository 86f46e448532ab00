// The entry point on Windows: the arguments arrive as UTF-16 (wmain), so that
// accented paths reach the program whole, and the output is UTF-8, which the
// console is told to show as such.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/program.h"

namespace {

std::string Utf8(const wchar_t* text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n - 1));
  return out;
}

UINT consoleCodePage = 0;

void RestoreConsole() {
  ::SetConsoleOutputCP(consoleCodePage);
}

// In cmd.exe and PowerShell the console shows our UTF-8 bytes as the
// characters they are; redirected to a file or a pipe, they stay UTF-8.
void ShowUtf8InConsole() {
  consoleCodePage = ::GetConsoleOutputCP();
  if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
    std::atexit(RestoreConsole);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ShowUtf8InConsole();
  std::vector<std::string> argumentos;
  for (int i = 0; i < argc; ++i) argumentos.push_back(Utf8(argv[i]));
  return velmora::cli::RunProgram(argumentos);
}
