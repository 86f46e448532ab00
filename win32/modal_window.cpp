/*
 * Runs a dialog modally through the shared modal loop, and routes its close box and WM_COMMAND
 * messages to the subclass's CloseBox and Command.
 */
#include "win32/modal_window.h"

#include "win32/message_loop.h"

namespace velmora::win {

void ModalWindow::RunModalLoop() {
  RunModal(Handle(), owner_, done_);
}

LRESULT ModalWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    CloseBox();
    return 0;
  }
  if (message == WM_COMMAND && Command(LOWORD(wParam), HIWORD(wParam))) return 0;
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace velmora::win
