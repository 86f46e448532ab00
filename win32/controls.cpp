/*
 * Makes Win32 child controls from boxes in drawing units at 96 DPI and scales them to the parent's
 * DPI when they are created. Each control keeps, as window properties, its unscaled box, its
 * design font, a combo's edit height, an auto-size flag and its colours. PlaceAt reads those
 * properties back to place the control again at a new DPI; MoveControl and the DPI code's LayOutAt
 * go through it. Colours are only stored here, and the panel a control sits on reads them through
 * TextColorOf and BackColorOf when it paints.
 */
#include "win32/controls.h"

#include "win32/dpi.h"
#include "win32/win_text.h"

namespace velmora::win {
namespace {

constexpr const wchar_t* kTextColorProp = L"VelmoraColorTexto";
constexpr const wchar_t* kBackColorProp = L"VelmoraColorFondo";
// Set only on labels made with width 0; PlaceAt and SetLabelText then size such a label to its
// text instead of using a kept width.
constexpr const wchar_t* kAutoSizeProp = L"VelmoraAutoTamano";
// The control's box and font as drawn (at 96 DPI), and a combo's edit height.
constexpr const wchar_t* kBoxProps[4] = {L"VelmoraIzquierda", L"VelmoraArriba", L"VelmoraAncho",
                                         L"VelmoraAlto"};
// Tells PlaceAt that the four box properties were written, since a kept length alone cannot show
// whether it was ever set.
constexpr const wchar_t* kHasBoxProp = L"VelmoraCaja";
// The font as made for 96 DPI, kept as its raw handle; FontAt derives the scaled one each time the
// control is placed.
constexpr const wchar_t* kFontProp = L"VelmoraFuente";
// Only MakeCombo sets this; it holds the edit part's height, not the taller box of the whole
// combo.
constexpr const wchar_t* kComboEditProp = L"VelmoraAltoEdicion";
// Lengths are kept shifted, so that no kept value is 0 (no property at all).
constexpr INT_PTR kShift = 1 << 20;

// Stores value + 1048576, so a length of 0 becomes 1048576 and any length above -1048576 keeps a
// nonzero handle.
void SetLength(HWND control, const wchar_t* name, int value) {
  SetPropW(control, name, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value) + kShift));
}

// Reverses SetLength; an unset property reads back as -1048576, which is why PlaceAt checks
// GetPropW before calling this.
int Length(HWND control, const wchar_t* name) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(control, name)) - kShift);
}

// A colour is kept as a window property, one more than its value, so that
// black differs from no colour at all.
void SetColorProp(HWND control, const wchar_t* name, COLORREF color) {
  // Black (0) is stored as 1, so a stored value of 0 can only mean that no colour was set.
  SetPropW(control, name, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(color) + 1));
}

bool ColorProp(HWND control, const wchar_t* name, COLORREF& color) {
  const auto value = reinterpret_cast<UINT_PTR>(GetPropW(control, name));
  // No property was ever set, so the caller keeps its own default colour.
  if (value == 0) return false;
  color = static_cast<COLORREF>(value - 1);
  return true;
}

// Measures the text with DT_CALCRECT in the control's current font, so the size matches what the
// control will draw.
SIZE TextSize(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  // The font is selected into the DC only for the measurement and is restored before the DC is
  // released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT r{0, 0, 0, 0};
  // A label with a key shows its text without the '&' that marks it.
  const bool withKey = (GetWindowLongPtrW(control, GWL_STYLE) & SS_NOPREFIX) == 0;
  // Empty text is measured as one space, so an empty auto-sized label keeps the height of one
  // line.
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r,
            DT_CALCRECT | (withKey ? 0 : DT_NOPREFIX));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void FitToText(HWND label, const std::wstring& text) {
  const SIZE size = TextSize(label, text);
  SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The area of a control in its parent's client coordinates.
RECT AreaInParent(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  // Passing 2 points converts both corners of the RECT from screen coordinates to the parent's
  // client coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

// At 112 DPI, a box with left 2 and width 2 gets left 2 and right Scale(4) = 5, so its width is 3,
// where Scale(2) alone would give 2; a box starting at 4 also starts at 5, so the two still touch.
ControlBox ScaledBox(ControlBox caja, UINT dpi) {
  // Edges are scaled, not sizes: boxes that touch in the drawing still touch.
  const int left = Scale(caja.left, dpi);
  const int top = Scale(caja.top, dpi);
  return {left, top, Scale(caja.left + caja.width, dpi) - left,
          Scale(caja.top + caja.height, dpi) - top};
}

// Keeps the unscaled box, so PlaceAt can scale it again from the drawing at any later DPI rather
// than rescaling pixels that were already rounded.
void RememberBox(HWND control, ControlBox caja) {
  SetLength(control, kBoxProps[0], caja.left);
  SetLength(control, kBoxProps[1], caja.top);
  SetLength(control, kBoxProps[2], caja.width);
  SetLength(control, kBoxProps[3], caja.height);
  SetPropW(control, kHasBoxProp, reinterpret_cast<HANDLE>(1));
}

// Applies, in turn, whatever the control kept: its font at `dpi`, a combo's edit height, then its
// box; a control with none of these properties is only repainted.
void PlaceAt(HWND control, UINT dpi) {
  if (auto font = static_cast<HFONT>(GetPropW(control, kFontProp))) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontAt(font, dpi)), FALSE);
  }
  if (GetPropW(control, kComboEditProp) != nullptr) {
    // Rescales the edit height that MakeCombo kept, with the same adjustment MakeCombo used.
    SendMessageW(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 Scale(Length(control, kComboEditProp), dpi) - 6);
  }
  if (GetPropW(control, kHasBoxProp) != nullptr) {
    const ControlBox box = ScaledBox({Length(control, kBoxProps[0]), Length(control, kBoxProps[1]),
                                      Length(control, kBoxProps[2]), Length(control, kBoxProps[3])},
                                     dpi);
    // An auto-sized label is only moved and is then fitted to its text in the font it has just
    // been given, because its kept width is 0.
    if (GetPropW(control, kAutoSizeProp) != nullptr) {
      SetWindowPos(control, nullptr, box.left, box.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      FitToText(control, WindowText(control));
    } else {
      SetWindowPos(control, nullptr, box.left, box.top, box.width, box.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  InvalidateRect(control, nullptr, TRUE);
}

// Keeps the new box first, because PlaceAt reads the box from the properties and not from the
// argument.
void MoveControl(HWND control, ControlBox caja) {
  RememberBox(control, caja);
  PlaceAt(control, DpiOf(control));
}

// Creates the control at the scaled box, passing `id` through the HMENU argument, then keeps the
// unscaled box and design font for later DPI changes.
HWND MakeControl(HWND parent, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                 int id, ControlBox caja, HFONT font) {
  const UINT dpi = DpiOf(parent);
  const ControlBox box = ScaledBox(caja, dpi);
  HWND control = CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                 box.left, box.top, box.width, box.height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  RememberBox(control, caja);
  SetPropW(control, kFontProp, font);
  // FALSE: the control is not redrawn on this message.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontAt(font, dpi)), FALSE);
  return control;
}

HWND MakeLabel(HWND parent, int id, const std::wstring& text, ControlBox caja, HFONT font,
               COLORREF color, bool wordWrap, bool withKey) {
  const DWORD style = (withKey ? 0 : SS_NOPREFIX) | (wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP);
  HWND label = MakeControl(parent, L"STATIC", text, style, id, caja, font);
  SetTextColorOf(label, color);
  // A width of 0 marks an auto-sized label, which is fitted to its text right away and again
  // whenever its caption or DPI changes.
  if (caja.width == 0) {
    SetPropW(label, kAutoSizeProp, reinterpret_cast<HANDLE>(1));
    FitToText(label, text);
  }
  return label;
}

void SetLabelText(HWND label, const std::wstring& text) {
  // The label is transparent: what it covered before is painted again.
  RECT before = AreaInParent(label);
  SetWindowTextW(label, text.c_str());
  if (GetPropW(label, kAutoSizeProp) != nullptr) FitToText(label, text);
  RECT after = AreaInParent(label);
  RECT both;
  UnionRect(&both, &before, &after);
  InvalidateRect(GetParent(label), &both, TRUE);
  InvalidateRect(label, nullptr, TRUE);
}

HWND MakeButton(HWND parent, int id, const std::wstring& text, ControlBox caja, HFONT font,
                bool isDefault) {
  const DWORD style = WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  return MakeControl(parent, L"BUTTON", text, style, id, caja, font);
}

HWND MakeCombo(HWND parent, int id, const std::vector<std::wstring>& items, ControlBox caja,
               HFONT font) {
  ControlBox withList = caja;
  // The window's box is made 160 drawing units taller to leave room for the drop-down list; the
  // edit height itself is kept separately below.
  withList.height = caja.height + 160;
  HWND combo =
      MakeControl(parent, L"COMBOBOX", L"",
                  WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, id, withList, font);
  SetLength(combo, kComboEditProp, caja.height);
  SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
               Scale(caja.height, DpiOf(combo)) - 6);
  SetComboItems(combo, items);
  return combo;
}

std::wstring ComboText(HWND combo, WORD notification) {
  // For a selection, the picked item's text is read from the list by its index into a buffer one
  // longer than the text, for the terminator, which is then trimmed away.
  if (notification == CBN_SELCHANGE) {
    const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index != CB_ERR) {
      const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
      std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<std::size_t>(length));
      return text;
    }
  }
  // Otherwise the edit text is read, and the string is cut to the count GetWindowTextW actually
  // copied.
  const int length = GetWindowTextLengthW(combo);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(combo, text.data(), length + 1)));
  return text;
}

void SetComboItems(HWND combo, const std::vector<std::wstring>& items) {
  // Clearing first means the combo holds exactly `items` afterwards, not the new items added to
  // the old ones.
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const std::wstring& item : items) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
}

void SetListItems(HWND list, const std::vector<std::wstring>& items) {
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const std::wstring& item : items) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
}

void SetTextColorOf(HWND control, COLORREF color) {
  SetColorProp(control, kTextColorProp, color);
}

void SetBackColorOf(HWND control, COLORREF color) {
  SetColorProp(control, kBackColorProp, color);
}

bool TextColorOf(HWND control, COLORREF& color) {
  return ColorProp(control, kTextColorProp, color);
}

bool BackColorOf(HWND control, COLORREF& color) {
  return ColorProp(control, kBackColorProp, color);
}

void SetClientSize(HWND window, int width, int height) {
  const UINT dpi = DpiOf(window);
  // For example, 200 drawing units at 144 DPI give a client area 300 pixels wide.
  SetClientSizePx(window, Scale(width, dpi), Scale(height, dpi));
}

void SetClientSizePx(HWND window, int width, int height) {
  RECT r{0, 0, width, height};
  // Grows the rectangle by the borders and caption of the window's own styles; FALSE means the
  // window has no menu bar.
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace velmora::win
