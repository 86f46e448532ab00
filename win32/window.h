#pragma once
// A top-level window of the program, bound to the C++ object that handles its
// messages.
#include <windows.h>

namespace velmora::win {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND Handle() const { return hwnd_; }

 protected:
  // Creates the window; `style` decides frame and caption. The size is of
  // the drawing (96 DPI), made at the window's DPI.
  void Create(const wchar_t* caption, DWORD style, DWORD exStyle, int left, int top, int width,
              int height, HWND owner);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The window now shows at `dpi` (moved to a screen of another scale): its
  // controls are laid out again.
  virtual void DpiChanged(UINT dpi);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

// Places a dialog centred on its owner's window (on the screen without one),
// whole inside the work area of the owner's monitor.
void CentreOnOwner(HWND dialog, HWND owner);

// Shows the focus rectangle and the mnemonics' underlines from the start,
// not only once a key has been pressed.
void ShowKeyboardCues(HWND window);

// Paints at once what a closed dialog uncovered on `window`, while a run
// keeps the message loop busy.
void RepaintNow(HWND window);

}  // namespace velmora::win
