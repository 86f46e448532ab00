#include "win32/program_files.h"

#include <windows.h>

#include <string>

namespace velmora::win {

std::filesystem::path WorkingFolder() {
  wchar_t folder[MAX_PATH * 4];
  const DWORD length = GetEnvironmentVariableW(L"VELMORA_XTEMP", folder, MAX_PATH * 4);
  if (length > 0 && length < MAX_PATH * 4) return std::filesystem::path(folder);
  return std::filesystem::path(L"C:\\XTEMP");
}

std::filesystem::path ProgramFolder() {
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length < file.size()) {
      file.resize(length);
      break;
    }
    file.resize(file.size() * 2);
  }
  return std::filesystem::path(file).parent_path();
}

std::filesystem::path SettingsFilePath() {
  return ProgramFolder() / L"Tabulix.ini";
}

std::filesystem::path HelpFilePath() {
  return ProgramFolder() / L"ITACA.chm";
}

}  // namespace velmora::win
