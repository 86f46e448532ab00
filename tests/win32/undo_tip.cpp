// The main window on its own: "&Deshacer…" is off while there is nothing to
// undo and on after a conversion, and its tooltip says which (or that there
// is nothing) wherever the mouse over the button goes: to the enabled
// button itself, or to the panel under the disabled one. Looked at in this process, where
// the tooltip control answers; the conversion is velmora-cli's.
//
//   win32_undo_tip CLI.EXE DOC.XML FOLDER   exit status 0 when all holds
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <string>

#include "run_to_end.h"
#include "win32/control_ids.h"
#include "win32/mainform.h"

using velmora::test::RunToEnd;

namespace {

namespace fs = std::filesystem;
namespace ids = velmora::win::ids;

int failures = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    ++failures;
    std::fprintf(stderr, "FALLO: %s\n", what);
  }
}

HWND TipOf(HWND form) {
  for (HWND w = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); w != nullptr;
       w = FindWindowExW(nullptr, w, TOOLTIPS_CLASSW, nullptr)) {
    if (GetWindow(w, GW_OWNER) == form) return w;
  }
  return nullptr;
}

// The tip's text over the middle of `button`: of the tool of the window
// that takes the mouse there (the button while enabled, the panel under it
// while disabled, as the system passes the mouse on).
std::wstring TipOver(HWND tip, HWND button) {
  RECT area;
  GetWindowRect(button, &area);
  POINT middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  HWND under = WindowFromPoint(middle);
  Check(under == button || !IsWindowEnabled(button),
        "el ratón sobre \"&Deshacer…\" activo no va al botón");
  ScreenToClient(under, &middle);
  wchar_t text[512] = L"";
  TTHITTESTINFOW hit{};
  hit.hwnd = under;
  hit.pt = middle;
  hit.ti.cbSize = sizeof(hit.ti);
  if (!SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return L"";
  hit.ti.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&hit.ti));
  return text;
}

// "dd/mm/aaaa hh:mm" at the end of `text`.
bool EndsWithTime(const std::wstring& text) {
  const std::wstring pattern = L"00/00/0000 00:00";
  if (text.size() < pattern.size()) return false;
  const std::wstring end = text.substr(text.size() - pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if ((pattern[i] == L'0') != (std::iswdigit(end[i]) != 0)) return false;
    if (pattern[i] != L'0' && end[i] != pattern[i]) return false;
  }
  return true;
}

// Looks at the button and its tip; `done`: after a conversion.
void LookAt(HWND form, bool done) {
  HWND button = nullptr;
  HWND panel = GetDlgItem(form, ids::kDraw3D1);
  if (panel != nullptr) button = GetDlgItem(panel, ids::kBDeshacer);
  HWND tip = TipOf(form);
  Check(button != nullptr && tip != nullptr, "falta \"&Deshacer…\" o su indicación");
  if (button == nullptr || tip == nullptr) return;
  Check((IsWindowEnabled(button) != FALSE) == done,
        done ? "\"&Deshacer…\" no se activa tras convertir" : "\"&Deshacer…\" activo sin nada");
  const std::wstring text = TipOver(tip, button);
  std::printf("indicación: %ls\n", text.c_str());
  if (done) {
    const std::wstring start = L"Deshace la exportación a Tabulix de «ies_la_vall.xml» del ";
    Check(text.compare(0, start.size(), start) == 0 && EndsWithTime(text),
          "la indicación no dice qué se desharía");
  } else {
    Check(text == L"No hay nada que deshacer", "la indicación no dice que no hay nada");
  }
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "uso: win32_undo_tip CLI.EXE DOCUMENTO.XML CARPETA\n");
    return 2;
  }
  const fs::path xtemp = fs::path(argv[3]) / L"xtemp";
  fs::remove_all(xtemp);
  fs::create_directories(xtemp);
  // The program reads its environment through the C runtime.
  _wputenv_s(L"VELMORA_XTEMP", xtemp.wstring().c_str());
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  {
    velmora::win::TMForm form({});
    form.Start();
    LookAt(form.Handle(), false);
    Check(RunToEnd(argv[1], L"exportar \"" + std::wstring(argv[2]) + L"\" --xtemp \"" +
                                xtemp.wstring() + L"\""),
          "velmora-cli falla");
    // Coming back to the window, the user finds it up to date.
    SendMessageW(form.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    LookAt(form.Handle(), true);
  }
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  return failures == 0 ? 0 : 1;
}
