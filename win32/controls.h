#pragma once
// Real Win32 controls carrying their captions, so that Tabulix, screen
// readers and tests find them; their colours are drawn by the gradient panel
// they sit on.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/box.h"

namespace velmora::win {

// A control's box in the units of the drawing (96 DPI, ui/box.h); the
// control is made and placed at its window's DPI.
using ControlBox = ui::Box;

ControlBox ScaledBox(ControlBox caja, UINT dpi);
// Keeps a control's box of the drawing, for PlaceAt.
void RememberBox(HWND control, ControlBox caja);
// Puts a control that kept its box and font at `dpi`.
void PlaceAt(HWND control, UINT dpi);
// Moves a control to a new box of the drawing.
void MoveControl(HWND control, ControlBox caja);

HWND MakeControl(HWND parent, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                 int id, ControlBox caja, HFONT font);

// A label; a width of 0 sizes it to its text (as an auto-sized label does).
// `withKey`: the text marks a key with '&' that takes the keyboard to the
// next control, which the label names for a screen reader; it must be made
// just before that control.
HWND MakeLabel(HWND parent, int id, const std::wstring& text, ControlBox caja, HFONT font,
               COLORREF color, bool wordWrap = false, bool withKey = false);
// Sets a label's caption; an auto-sized label follows its text.
void SetLabelText(HWND label, const std::wstring& text);

HWND MakeButton(HWND parent, int id, const std::wstring& text, ControlBox caja, HFONT font,
                bool isDefault = false);
// An editable drop-down combo box with its items; `caja.height` is the edit
// part's height (the list drops below it).
HWND MakeCombo(HWND parent, int id, const std::vector<std::wstring>& items, ControlBox caja,
               HFONT font);

// The combo's text after a CBN_SELCHANGE or CBN_EDITCHANGE notification (the
// edit part shows a picked item only after the notification).
std::wstring ComboText(HWND combo, WORD notification);
void SetComboItems(HWND combo, const std::vector<std::wstring>& items);

void SetListItems(HWND list, const std::vector<std::wstring>& items);

// Colours drawn by the panel the control sits on.
void SetTextColorOf(HWND control, COLORREF color);
void SetBackColorOf(HWND control, COLORREF color);
bool TextColorOf(HWND control, COLORREF& color);
bool BackColorOf(HWND control, COLORREF& color);

// Moves a window so that its client area has the given size: of the
// drawing, at the window's DPI; or in pixels.
void SetClientSize(HWND window, int width, int height);
void SetClientSizePx(HWND window, int width, int height);

}  // namespace velmora::win
