// A stand-in for the HTML Help viewer (hhctrl.ocx), put in the test's own
// Wine prefix: each call is written to the file VELMORA_HELP_LOG names, as
// "command context file", and the viewer is said to have opened.
#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllexport) HWND WINAPI
    HtmlHelpW(HWND, LPCWSTR file, UINT command, DWORD_PTR data) {
  wchar_t log[MAX_PATH];
  if (GetEnvironmentVariableW(L"VELMORA_HELP_LOG", log, MAX_PATH) == 0) return nullptr;
  if (FILE* out = _wfopen(log, L"ab")) {
    std::fprintf(out, "%u %llu %ls\n", command, static_cast<unsigned long long>(data), file);
    std::fclose(out);
  }
  return GetDesktopWindow();
}
