#include "win32/message_loop.h"

#include "win32/help.h"

namespace velmora::win {
namespace {

// F1 opens the help of the control it is pressed on; Tab, Enter and Escape
// act as in a dialog.
bool PreTranslate(MSG& msg) {
  if (msg.hwnd == nullptr) return false;
  HWND top = OwnTopWindow(msg.hwnd);
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
    ShowHelp(top, HelpContextOf(msg.hwnd));
    return true;
  }
  return IsDialogMessageW(top, &msg) != FALSE;
}

void Dispatch(MSG& msg) {
  if (PreTranslate(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

int RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
  return static_cast<int>(msg.wParam);
}

void RunModal(HWND dialog, HWND owner, const bool& done) {
  const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  SetForegroundWindow(dialog);
  MSG msg;
  while (!done) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The program is ending: WM_QUIT goes on to the main loop.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    Dispatch(msg);
  }
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  ShowWindow(dialog, SW_HIDE);
  if (owner != nullptr) SetActiveWindow(owner);
}

}  // namespace velmora::win
