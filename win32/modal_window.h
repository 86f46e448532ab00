#pragma once
// A modal dialog of the program: shown over its owner, which stays disabled,
// until the dialog closes itself; the close box closes it as well.
#include <windows.h>

#include "win32/window.h"

namespace velmora::win {

class ModalWindow : public Window {
 protected:
  explicit ModalWindow(HWND owner) : owner_(owner) {}

  // Shows the dialog and returns when it has closed.
  void RunModalLoop();
  // Ends the modal loop.
  void Close() { done_ = true; }
  // What the close box does: Close, unless the dialog has more to do.
  virtual void CloseBox() { Close(); }
  // A WM_COMMAND from control `id` with notification `code`; true when the
  // dialog handled it.
  virtual bool Command(int id, WORD code) = 0;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HWND owner_;
  bool done_ = false;
};

}  // namespace velmora::win
