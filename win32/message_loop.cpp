#include "win32/message_loop.h"

#include "win32/help.h"

namespace velmora::win {
namespace {

bool IsPushButton(HWND window) {
  wchar_t cls[16] = L"";
  GetClassNameW(window, cls, 16);
  const LONG_PTR kind = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
  return lstrcmpiW(cls, L"Button") == 0 && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

// F1 opens the help of the control it is pressed on; Enter presses the
// focused button, in the main window too, which is no dialog; Tab, Enter
// elsewhere and Escape act as in a dialog.
bool PreTranslate(MSG& msg) {
  if (msg.hwnd == nullptr) return false;
  HWND top = OwnTopWindow(msg.hwnd);
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
    ShowHelp(top, HelpTopicOf(msg.hwnd));
    return true;
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
    // The key goes to the focused control; the window is told of the click
    // as a dialog tells it.
    if (IsPushButton(msg.hwnd) && IsWindowEnabled(msg.hwnd)) {
      SendMessageW(top, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(msg.hwnd), BN_CLICKED),
                   reinterpret_cast<LPARAM>(msg.hwnd));
      return true;
    }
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
