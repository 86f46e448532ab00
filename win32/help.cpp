/*
 * Finds the help topic for a window and opens the help file at that topic's page. Context numbers
 * are the windows' context help ids, sought from a control outward through its parents within this
 * process. A window's own topic is a property on its outermost window. HelpTopicOf combines the
 * two through TopicInWindow, HelpPage names the page, and ShowHelp opens "file::/page" in a viewer
 * loaded once, warning in a message box when that fails.
 */
#include "win32/help.h"

#include <string>

#include "ayuda/temas_ayuda.h"
#include "ui/help_file.h"
#include "win32/program_files.h"
#include "win32/win_text.h"

namespace velmora::win {
namespace {

// From htmlhelp.h, which MinGW does not ship: the viewer is loaded at run
// time from the system's hhctrl.ocx.
constexpr UINT kHhDisplayTopic = 0x0000;
using HtmlHelpW = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

HtmlHelpW Viewer() {
  // Resolved on the first call and kept for the program's life; a null result is kept too, so a
  // failed load is not retried. Only the System32 folder is searched for hhctrl.ocx.
  static const HtmlHelpW viewer = [] {
    HMODULE module = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) return HtmlHelpW{nullptr};
    return reinterpret_cast<HtmlHelpW>(
        reinterpret_cast<void*>(GetProcAddress(module, "HtmlHelpW")));
  }();
  return viewer;
}

constexpr const wchar_t* kTopicProp = L"VelmoraTemaVentana";

// The parent walks below stop at any window of another process, such as a host window the form has
// been parented into.
bool OwnWindow(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

}  // namespace

void SetHelpContext(HWND window, DWORD context) {
  SetWindowContextHelpId(window, context);
}

DWORD HelpContextOf(HWND window) {
  // A zero id means none is set. The walk ends after the first window without WS_CHILD, because
  // GetParent on a top-level window returns its owner, whose number must not be taken.
  for (HWND w = window; w != nullptr && OwnWindow(w); w = GetParent(w)) {
    const DWORD context = GetWindowContextHelpId(w);
    if (context != 0) return context;
    if ((GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return kHelpContents;
}

void SetWindowTopic(HWND window, DWORD topic) {
  // The number is stored as the property's handle value; HelpTopicOf casts it back, and a window
  // without the property reads as 0.
  SetPropW(window, kTopicProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(topic)));
}

DWORD HelpTopicOf(HWND window) {
  // The edit part of a combo box is the combo.
  HWND control = window;
  // Sixteen characters hold "ComboBox"; a longer class name is cut short and simply fails the
  // comparison.
  wchar_t cls[16] = L"";
  if (HWND parent = GetParent(window); parent != nullptr && OwnWindow(parent)) {
    GetClassNameW(parent, cls, 16);
    if (lstrcmpiW(cls, L"ComboBox") == 0) control = parent;
  }
  const auto own = static_cast<int>(GetWindowContextHelpId(control));
  const auto topic =
      static_cast<int>(reinterpret_cast<UINT_PTR>(GetPropW(OwnTopWindow(window), kTopicProp)));
  return static_cast<DWORD>(TopicInWindow(own, static_cast<int>(HelpContextOf(control)), topic));
}

std::wstring HelpPage(DWORD topic) {
  // Each number as ITACA.hhp maps it.
  const std::string_view page = HelpPageOf(static_cast<int>(topic));
  return std::wstring(page.begin(), page.end());
}

HWND OwnTopWindow(HWND window) {
  HWND top = window;
  for (HWND w = window; w != nullptr && OwnWindow(w); w = GetParent(w)) {
    top = w;
    if ((GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return top;
}

void ShowHelp(HWND owner, DWORD context) {
  const std::filesystem::path file = HelpFilePath();
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    const std::wstring text =
        L"No se encuentra el archivo de ayuda \"ITACA.chm\".\nSe ha buscado en: " + file.wstring();
    MessageBoxW(owner, text.c_str(), kApplicationTitle.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  // Each context number's page is opened by name ("ITACA.chm::/ventanas.htm"):
  // the file carries no context map, which would hold the paths of the
  // machine that built it.
  const HtmlHelpW viewer = Viewer();
  HWND shown = nullptr;
  if (viewer != nullptr) {
    // For a topic whose page is ventanas.htm this gives "<path>\ITACA.chm::/ventanas.htm".
    const std::wstring topic = file.wstring() + L"::/" + HelpPage(context);
    shown = viewer(owner, topic.c_str(), kHhDisplayTopic, 0);
  }
  // Reached both when the viewer could not be loaded and when it was loaded but returned no
  // window.
  if (shown == nullptr) {
    const std::wstring text = Wide(ui::MensajeAyudaNoAbierta(Utf8(file.wstring())));
    MessageBoxW(owner, text.c_str(), kApplicationTitle.c_str(), MB_OK | MB_ICONWARNING);
  }
}

}  // namespace velmora::win
