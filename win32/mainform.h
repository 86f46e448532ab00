#pragma once
// The main window `MForm`: the two directions, one half each, the language of
// the names, help and "&Salir". It owns the state the runs share, and in run
// mode 2 (launched by Tabulix) shows itself inside Tabulix's window and
// reports the outcome in "Tabulix.ini" when it closes.
#include <memory>
#include <string>
#include <vector>

#include "run/dialogs.h"
#include "ui/desktop_dialogs.h"
#include "ui/main_window_state.h"
#include "ui/startup_args.h"
#include "win32/window.h"

namespace velmora::win {

class WinDialogs;

// TMForm: Tabulix's name for this window, the one its users and the manual know.
class TMForm : public Window {
 public:
  // `params`: the command line without the program's name.
  explicit TMForm(const std::vector<std::wstring>& params);
  ~TMForm() override;

  // Shows the window: inside the host window in run mode 2, centred on the
  // screen otherwise. A bad host handle is reported first.
  void Start();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DpiChanged(UINT dpi) override;

 private:
  // Tabulix's handler names, the ones its users and the manual know.
  void FormCreate(const std::vector<std::wstring>& params);
  void BExportarClick();
  void BImportarClick();
  void Button1Click();
  void BDeshacerClick();
  // "Deshacer…" on for what there is to undo, its tooltip saying what.
  void ShowUndo();
  void RestoreFocus();
  void Run(RunOutcome (*run)(MainWindowState&, DesktopDialogs&));
  void ShowState();
  void FormClose();
  void ReportToTabulix();
  void WatchHost();

  HWND itacaToTabulixPanel_ = nullptr;
  HWND comboBoxValCast_ = nullptr;
  HWND bExportar_ = nullptr;
  HWND tabulixToItacaPanel_ = nullptr;
  HWND bImportar_ = nullptr;
  HWND footPanel_ = nullptr;
  HWND helpButton_ = nullptr;
  HWND listBoxPlanti_ = nullptr;
  HWND bDeshacer_ = nullptr;  // on its own only
  HWND undoTip_ = nullptr;
  HWND focusBefore_ = nullptr;  // the control with the focus when the window went inactive

  ui::StartupArgs args_;
  MainWindowState state_;
  std::unique_ptr<WinDialogs> dialogs_;
  HWND host_ = nullptr;
  bool running_ = false;
  bool hostGone_ = false;
  bool reported_ = false;
};

}  // namespace velmora::win
