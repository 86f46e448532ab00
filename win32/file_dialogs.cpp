#include "win32/file_dialogs.h"

#include "win32/window.h"

namespace velmora::win {
namespace {

constexpr const wchar_t* kOwnerProp = L"VelmoraDueno";

// The hook's window is a child of the dialog; once the dialog has laid
// itself out, the dialog is moved over the window that opened it (which,
// inside Tabulix, is not the dialog's top-level owner).
UINT_PTR CALLBACK CentreHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetPropW(hook, kOwnerProp, reinterpret_cast<const OPENFILENAMEW*>(lParam)->hwndOwner);
  } else if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
    CentreOnOwner(GetParent(hook), static_cast<HWND>(GetPropW(hook, kOwnerProp)));
  } else if (message == WM_DESTROY) {
    RemovePropW(hook, kOwnerProp);
  }
  return 0;
}

}  // namespace

void CentreOnOwner(OPENFILENAMEW& dialog) {
  dialog.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;
  dialog.lpfnHook = &CentreHook;
}

}  // namespace velmora::win
