#pragma once
// The application-wide hourglass: while it is on, every window of the program
// shows the wait cursor.
#include <windows.h>

namespace velmora::win {

void SetHourglass(bool on);  // calls nest: each "on" wants its "off"
void ClearHourglass();
bool HourglassOn();

// For WM_SETCURSOR: sets the wait cursor and returns true while the hourglass
// is on.
bool SetHourglassCursor();

}  // namespace velmora::win
