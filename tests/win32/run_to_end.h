#pragma once
// Runs a program to its end (two minutes at the most), as the window tests
// run velmora-cli.exe beside the windows; true when it reports 0.
#include <windows.h>

#include <string>

namespace velmora::test {

inline bool RunToEnd(const std::wstring& program, std::wstring arguments) {
  std::wstring command = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, 120000);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return status == 0;
}

}  // namespace velmora::test
