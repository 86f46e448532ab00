#pragma once
// The system's open and save dialogs as the program shows them: centred on
// the window they belong to, as the other dialogs are, and still resizable.
#include <windows.h>

#include <commdlg.h>

namespace velmora::win {

// Sets `dialog` (its hwndOwner given) to open centred on its owner.
void CentreOnOwner(OPENFILENAMEW& dialog);

}  // namespace velmora::win
