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
  // Creates the window; `style` decides frame and caption.
  void Create(const wchar_t* caption, DWORD style, DWORD exStyle, int left, int top, int width,
              int height, HWND owner);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

}  // namespace velmora::win
