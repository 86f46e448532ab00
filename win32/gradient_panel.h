#pragma once
// A gradient panel: a child window painted top to bottom from one colour
// through a second to a third. Labels on it are transparent over the gradient;
// it passes its controls' notifications on to the window it sits in.
#include <windows.h>

#include "win32/controls.h"

namespace velmora::win {

HWND MakeGradientPanel(HWND parent, int id, ControlBox caja, COLORREF start, COLORREF middle,
                       COLORREF end);

}  // namespace velmora::win
