// What the fault tests need of Windows: a process that ends at once, and
// another process of this program.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <stdexcept>
#include <string>

#include "faults/fault_support.h"

namespace velmora::testing::faults {

namespace {
// The exit code of a process ended by DieNow.
constexpr UINT kMuerto = 77;
}  // namespace

void DieNow() {
  ::TerminateProcess(::GetCurrentProcess(), kMuerto);
  ::ExitProcess(1);
}

bool DiesInAnotherProcess(const char* variable, const std::string& valor) {
  wchar_t programa[MAX_PATH];
  ::GetModuleFileNameW(nullptr, programa, MAX_PATH);
  std::wstring linea = L"\"" + std::wstring(programa) + L"\"";
  // The child inherits this process's environment, with the variable set.
  ::SetEnvironmentVariableA(variable, valor.c_str());
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION proceso{};
  const BOOL ok = ::CreateProcessW(programa, linea.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &inicio, &proceso);
  ::SetEnvironmentVariableA(variable, nullptr);
  if (!ok) throw std::runtime_error("CreateProcessW");
  ::WaitForSingleObject(proceso.hProcess, INFINITE);
  DWORD codigo = 0;
  ::GetExitCodeProcess(proceso.hProcess, &codigo);
  ::CloseHandle(proceso.hThread);
  ::CloseHandle(proceso.hProcess);
  return codigo == kMuerto;
}

}  // namespace velmora::testing::faults
