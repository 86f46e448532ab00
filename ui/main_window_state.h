#pragma once
// What the main window holds for the runs, in both desktop programs: the
// working folder, the language combo, the template chosen last and its hours
// list, how the program was started, and what Tabulix hears at the end.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run/report.h"
#include "run/run_request.h"
#include "tabulix/hour_slots.h"

namespace velmora {

struct MainWindowState {
  std::filesystem::path xtemp;  // working folder (C:\XTEMP)

  // The chooser's last choice (CP1252): the hours list shows its hours, and a
  // document without templates runs with it.
  std::string plantilla;
  std::string turno;
  std::vector<HourSlot> horas;     // hours list (ListBoxPlanti)
  std::string idioma = kValencia;  // text of the language combo (ComboBoxValCast)

  int runMode = 0;             // 0 on its own, 2 launched by Tabulix
  int resultCode = 0;          // 0 nothing finished, 1 finished, -1 input file missing (run mode 2)
  bool buttonsEnabled = true;  // BExportar and BImportar; off after a finished run

  Report report;  // of the last run

  // The runs' clock; empty means the system clock.
  std::function<std::time_t()> clock;
};

}  // namespace velmora
