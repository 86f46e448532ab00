/*
 * Registers and creates the gradient panel: a child window that paints a vertical three-colour
 * gradient behind its controls and draws their colours. Each panel owns a Panel record, kept in
 * GWLP_USERDATA from WM_NCCREATE until WM_NCDESTROY, whose bitmap and pattern brush are rebuilt at
 * every resize. Static controls and buttons are filled with the same brush, offset so the gradient
 * lines up; edit controls and lists get the solid colours their control keeps. Commands from the
 * controls are passed up to the window that holds the panel.
 */
#include "win32/gradient_panel.h"

#include <map>

#include "win32/dpi.h"
#include "win32/hourglass.h"

namespace velmora::win {
namespace {

constexpr const wchar_t* kClassName = L"VelmoraDraw3D";

struct Panel {
  // Top, middle and bottom colours, in that order.
  COLORREF colors[3];
  HBITMAP bitmap = nullptr;  // the gradient at the panel's size
  HBRUSH brush = nullptr;    // the same, as a brush for transparent controls
};

Panel* PanelOf(HWND window) {
  return reinterpret_cast<Panel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

TRIVERTEX Vertex(LONG x, LONG y, COLORREF color) {
  TRIVERTEX v;
  v.x = x;
  v.y = y;
  // The 8-bit channel is moved into the high byte of the 16-bit value GradientFill takes: 255
  // becomes 65280.
  v.Red = static_cast<COLOR16>(GetRValue(color) << 8);
  v.Green = static_cast<COLOR16>(GetGValue(color) << 8);
  v.Blue = static_cast<COLOR16>(GetBValue(color) << 8);
  v.Alpha = 0;
  return v;
}

void Release(Panel& panel) {
  if (panel.brush != nullptr) DeleteObject(panel.brush);
  if (panel.bitmap != nullptr) DeleteObject(panel.bitmap);
  panel.brush = nullptr;
  panel.bitmap = nullptr;
}

// Frees the old bitmap and brush, then draws the gradient at the current client size.
void Rebuild(HWND window, Panel& panel) {
  Release(panel);
  RECT r;
  GetClientRect(window, &r);
  // A zero-sized panel still gets a 1 by 1 bitmap, so the brush always exists once the panel has
  // been resized.
  const LONG w = r.right > 0 ? r.right : 1;
  const LONG h = r.bottom > 0 ? r.bottom : 1;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  panel.bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, panel.bitmap);
  // Two bands: the top half runs from the first colour to the middle one, and the bottom half from
  // the middle colour to the last.
  TRIVERTEX vertices[4] = {Vertex(0, 0, panel.colors[0]), Vertex(w, h / 2, panel.colors[1]),
                           Vertex(0, h / 2, panel.colors[1]), Vertex(w, h, panel.colors[2])};
  GRADIENT_RECT rects[2] = {{0, 1}, {2, 3}};
  GradientFill(memory, vertices, 4, rects, 2, GRADIENT_FILL_RECT_V);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  panel.brush = CreatePatternBrush(panel.bitmap);
}

// One brush per colour, created on first use and kept for the rest of the program, since the
// WM_CTLCOLOR handlers hand it out without freeing it.
HBRUSH SolidBrush(COLORREF color) {
  static std::map<COLORREF, HBRUSH> brushes;
  auto found = brushes.find(color);
  if (found == brushes.end()) found = brushes.emplace(color, CreateSolidBrush(color)).first;
  return found->second;
}

// Transparent: the control is filled with the panel's gradient where it sits.
LRESULT Transparent(HWND window, Panel& panel, HDC dc, HWND control) {
  POINT origin{0, 0};
  MapWindowPoints(control, window, &origin, 1);
  // Moving the brush origin by the control's offset makes the control show the part of the
  // gradient that lies behind it.
  SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(panel.brush);
}

// The edit part of a combo box reports with its own handle; its colours are
// the combo's.
LRESULT ControlColors(HWND window, Panel& panel, UINT message, HDC dc, HWND control) {
  COLORREF color;
  const bool inCombo = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  HWND owner = control;
  // The edit or list part of a combo keeps no colours of its own, so its parent, the combo,
  // supplies them.
  if (inCombo && !TextColorOf(owner, color) && !BackColorOf(owner, color)) {
    owner = GetParent(control);
  }
  if (TextColorOf(owner, color)) SetTextColor(dc, color);
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
    return Transparent(window, panel, dc, control);
  }
  // Where no background colour was kept, the system window colour is used.
  COLORREF back = GetSysColor(COLOR_WINDOW);
  BackColorOf(owner, back);
  SetBkColor(dc, back);
  return reinterpret_cast<LRESULT>(SolidBrush(back));
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Panel* panel = PanelOf(window);
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      // Takes the Panel pointer passed through CreateWindowExW's last argument.
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      break;
    }
    case WM_SIZE:
      if (panel != nullptr) {
        Rebuild(window, *panel);
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    // Returns 1 to skip erasing, because WM_PAINT fills the whole dirty area with the gradient
    // anyway.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (panel != nullptr && panel->brush != nullptr) {
        SetBrushOrgEx(dc, 0, 0, nullptr);
        FillRect(dc, &ps.rcPaint, panel->brush);
      }
      EndPaint(window, &ps);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // Until the first resize has built the brush, the colours are left to default handling.
      if (panel != nullptr && panel->brush != nullptr) {
        return ControlColors(window, *panel, message, reinterpret_cast<HDC>(wParam),
                             reinterpret_cast<HWND>(lParam));
      }
      break;
    case WM_COMMAND:
    case WM_NOTIFY:
      // The window the panel sits in handles its controls.
      return SendMessageW(GetParent(window), message, wParam, lParam);
    case WM_SETCURSOR:
      if (SetHourglassCursor()) return TRUE;
      break;
    case WM_NCDESTROY:
      // Frees the GDI objects and the Panel record the panel owns, then clears the pointer so no
      // later message reaches freed memory.
      if (panel != nullptr) {
        Release(*panel);
        delete panel;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterOnce() {
  // Registration runs once per process, through the static's initialiser.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PanelProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

HWND MakeGradientPanel(HWND parent, int id, ControlBox caja, COLORREF start, COLORREF middle,
                       COLORREF end) {
  RegisterOnce();
  // The panel window owns this record from its creation on and frees it in WM_NCDESTROY.
  auto* panel = new Panel{{start, middle, end}};
  const ControlBox box = ScaledBox(caja, DpiOf(parent));
  HWND window = CreateWindowExW(
      WS_EX_CONTROLPARENT, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, box.left,
      box.top, box.width, box.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      GetModuleHandleW(nullptr), panel);
  // Keeps the unscaled box so that LayOutAt places the panel again at a new DPI; with no font
  // property kept, PlaceAt leaves the panel's font alone.
  RememberBox(window, caja);
  return window;
}

}  // namespace velmora::win
