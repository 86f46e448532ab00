#include "win32/file_dialogs.h"

#include "win32/window.h"

namespace velmora::win {
namespace {

// The hook's window is a child of the dialog; once the dialog has laid
// itself out, the dialog is moved.
UINT_PTR CALLBACK CentreHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
    HWND dialog = GetParent(hook);
    CentreOnOwner(dialog, GetWindow(dialog, GW_OWNER));
  }
  return 0;
}

}  // namespace

void CentreOnOwner(OPENFILENAMEW& dialog) {
  dialog.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;
  dialog.lpfnHook = &CentreHook;
}

}  // namespace velmora::win
