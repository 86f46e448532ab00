/*
 * Keeps one nesting count for the whole program; the wait cursor shows while it is above zero, and
 * SetHourglassCursor keeps it on through WM_SETCURSOR.
 */
#include "win32/hourglass.h"

namespace velmora::win {
namespace {

int depth = 0;

void ShowCursorNow() {
  SetCursor(LoadCursorW(nullptr, depth > 0 ? IDC_WAIT : IDC_ARROW));
}

}  // namespace

void SetHourglass(bool on) {
  if (on) {
    ++depth;
  } else if (depth > 0) {
    --depth;
  }
  ShowCursorNow();
}

void ClearHourglass() {
  depth = 0;
  ShowCursorNow();
}

bool HourglassOn() {
  return depth > 0;
}

bool SetHourglassCursor() {
  if (depth == 0) return false;
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  return true;
}

}  // namespace velmora::win
