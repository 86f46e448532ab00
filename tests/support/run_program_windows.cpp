// Starting a program on Windows: CreateProcessW with a command line quoted
// the way the C runtime splits it, and inherited file handles for its
// standard output and error; the process handle stands for it until waited
// for.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "tests/support/run_program.h"

namespace velmora::testing {
namespace {

std::wstring Ancho(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// One word of the command line: in quotes, the backslashes before a quote
// (or before the closing one) doubled, each quote escaped.
std::wstring Citado(const std::wstring& palabra) {
  std::wstring out = L"\"";
  std::size_t barras = 0;
  for (wchar_t c : palabra) {
    if (c == L'\\') {
      ++barras;
      continue;
    }
    out.append(c == L'"' ? 2 * barras + 1 : barras, L'\\');
    barras = 0;
    out += c;
  }
  out.append(2 * barras, L'\\');
  return out + L"\"";
}

HANDLE Heredable(const std::filesystem::path& file, DWORD acceso, DWORD creacion) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return ::CreateFileW(file.wstring().c_str(), acceso, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                       creacion, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::intptr_t StartProgram(const std::filesystem::path& programa,
                           const std::vector<std::string>& argumentos,
                           const std::filesystem::path& carpeta,
                           const std::filesystem::path& salida,
                           const std::filesystem::path& errores) {
  std::wstring linea = Citado(programa.wstring());
  for (const auto& a : argumentos) linea += L" " + Citado(Ancho(a));

  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = Heredable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  si.hStdOutput = Heredable(salida, GENERIC_WRITE, CREATE_ALWAYS);
  si.hStdError = Heredable(errores, GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION pi{};
  const bool empezado =
      ::CreateProcessW(programa.wstring().c_str(), linea.data(), nullptr, nullptr, TRUE,
                       CREATE_NO_WINDOW, nullptr, carpeta.wstring().c_str(), &si, &pi);
  for (HANDLE h : {si.hStdInput, si.hStdOutput, si.hStdError})
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  if (!empezado) return -1;
  ::CloseHandle(pi.hThread);
  return reinterpret_cast<std::intptr_t>(pi.hProcess);
}

int WaitForProgram(std::intptr_t id) {
  const HANDLE proceso = reinterpret_cast<HANDLE>(id);
  ::WaitForSingleObject(proceso, INFINITE);
  DWORD codigo = 0;
  const int estado = ::GetExitCodeProcess(proceso, &codigo) ? static_cast<int>(codigo) : -1;
  ::CloseHandle(proceso);
  return estado;
}

}  // namespace velmora::testing
