#pragma once
// The program's message loops: the main one and that of each modal dialog.
// Both give F1 to help and let the keyboard move between controls.
#include <windows.h>

namespace velmora::win {

// Runs until WM_QUIT; returns its exit code.
int RunMessageLoop();

// Shows `dialog` modally over `owner` (disabled meanwhile) until `done`.
void RunModal(HWND dialog, HWND owner, const bool& done);

}  // namespace velmora::win
