#pragma once
// The dialogs of a desktop program: a run's windows, and the main window
// that a run started by Tabulix closes when it ends.
#include "run/dialogs.h"

namespace velmora {

class DesktopDialogs : public Dialogs {
 public:
  // In run mode 2 a run ends by closing the main window (which then writes
  // the result code to "Tabulix.ini").
  virtual void CloseMainWindow() = 0;
};

}  // namespace velmora
