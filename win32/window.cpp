/*
 * Binds each top-level Win32 window to a Window object. Create registers the window class once and
 * passes `this` through CreateWindowExW; Proc stores that pointer in GWLP_USERDATA at WM_NCCREATE
 * and forwards later messages to the virtual HandleMessage. The pointer is cleared at WM_NCDESTROY
 * and in the destructor, so any message after either goes to DefWindowProcW. DPI-change messages
 * reach DpiChanged, which lays out again and repaints.
 */
#include "win32/window.h"

#include <algorithm>

#include "win32/dpi.h"
#include "win32/hourglass.h"
#include "win32/resource_ids.h"

namespace velmora::win {
namespace {

constexpr const wchar_t* kClassName = L"VelmoraVentana";
// From the Windows 10 SDK, which MinGW may lack.
constexpr UINT kWmDpiChanged = 0x02E0;
constexpr UINT kWmDpiChangedAfterParent = 0x02E3;

// The program's icon at a system size; Windows' own icon for a program
// without resources (the tests' programs).
HICON ProgramIcon(int widthMetric, int heightMetric) {
  // With LR_SHARED the system owns the icon, so it is never destroyed here.
  HANDLE icon =
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VELMORA_ICONO), IMAGE_ICON,
                 GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED);
  return icon != nullptr ? static_cast<HICON>(icon) : LoadIconW(nullptr, IDI_APPLICATION);
}

}  // namespace

// Clearing the user data first keeps messages sent during DestroyWindow from reaching this
// half-destroyed object's virtual HandleMessage.
Window::~Window() {
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void Window::Create(const wchar_t* caption, DWORD style, DWORD exStyle, int left, int top,
                    int width, int height, HWND owner) {
  // The static runs the registration once per process, on the first Create; a failed registration
  // is not retried.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Window::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = ProgramIcon(SM_CXICON, SM_CYICON);
    wc.hIconSm = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
    // A system colour index plus one, as the class background requires.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  // Proc sets hwnd_ during this call, at WM_NCCREATE.
  CreateWindowExW(exStyle | WS_EX_CONTROLPARENT, kClassName, caption, style, left, top, width,
                  height, owner, nullptr, GetModuleHandleW(nullptr), this);
  const UINT dpi = DpiOf(hwnd_);
  if (hwnd_ != nullptr && dpi != kDesignDpi) {
    SetWindowPos(hwnd_, nullptr, 0, 0, Scale(width, dpi), Scale(height, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Window::DpiChanged(UINT dpi) {
  LayOutAt(hwnd_, dpi);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETCURSOR && SetHourglassCursor()) return TRUE;
  if (message == kWmDpiChanged) {
    // For this message lParam points to the suggested window rectangle and HIWORD(wParam) carries
    // the new DPI.
    MoveToSuggested(hwnd_, lParam);
    DpiChanged(HIWORD(wParam));
    return 0;
  }
  if (message == kWmDpiChangedAfterParent) {
    // Inside another program's window (Tabulix's), which has moved.
    DpiChanged(DpiOf(hwnd_));
    return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages before WM_NCCREATE find no pointer in the user data and go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

void CentreOnOwner(HWND dialog, HWND owner) {
  RECT outer;
  GetWindowRect(dialog, &outer);
  const int w = outer.right - outer.left;
  const int h = outer.bottom - outer.top;
  HMONITOR monitor = MonitorFromWindow(owner != nullptr ? owner : dialog, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(monitor, &info);
  const RECT area = info.rcWork;
  RECT centre = area;
  // A hidden owner is ignored, and the work area is centred on instead.
  if (owner != nullptr && IsWindowVisible(owner)) GetWindowRect(owner, &centre);
  int left = (centre.left + centre.right - w) / 2;
  int top = (centre.top + centre.bottom - h) / 2;
  // The right edge is clamped first and then the left, so the left edge wins when the dialog is
  // wider than the area. For example, with an area of 0..1920, w 400 and a computed left of -100,
  // left becomes max(0, min(-100, 1520)) = 0.
  left = std::max<int>(area.left, std::min<int>(left, area.right - w));
  top = std::max<int>(area.top, std::min<int>(top, area.bottom - h));
  SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowKeyboardCues(HWND window) {
  // To the window and its controls only: an embedded window's parent is
  // Tabulix's.
  SendMessageW(window, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

void RepaintNow(HWND window) {
  if (window != nullptr && IsWindow(window)) {
    // RDW_UPDATENOW paints the pending invalid regions now rather than waiting for the busy loop's
    // WM_PAINT.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

}  // namespace velmora::win
