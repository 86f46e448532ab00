#pragma once
// The main window `MForm`: the two directions, one half each, the language of
// the names, help, the undo of the last conversion and "&Salir". It owns the
// state the runs share, and in run mode 2 (launched by Tabulix) shows itself
// inside Tabulix's window, without the undo button, and reports the outcome
// in "Tabulix.ini" when it closes.
#include <QStringList>
#include <QWidget>
#include <memory>

#include "run/dialogs.h"
#include "ui/desktop_dialogs.h"
#include "ui/main_window_state.h"
#include "ui/startup_args.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QWindow;

namespace velmora {

class GradientPanel;
class HostWatch;
class QtDialogs;

// TMForm: Tabulix's name for this window, the one its users and the manual know.
class TMForm : public QWidget {
  Q_OBJECT

 public:
  // `params`: the command line without the program's name.
  explicit TMForm(const QStringList& params, QWidget* parent = nullptr);
  ~TMForm() override;

  // Shows the window: inside the host window in run mode 2, centred on the
  // screen otherwise. A bad host handle is reported first.
  void Start();

  MainWindowState& State() { return state_; }
  const ui::StartupArgs& Args() const { return args_; }
  // The host window of run mode 2; null when the platform cannot reach
  // windows of other programs.
  QWindow* HostWindow() const { return host_; }

  // Sets "Deshacer…" by what an undo in the working folder would put back:
  // enabled with its tooltip naming it, or disabled. The window does it
  // itself after each run and undo, and when it becomes active.
  void ShowUndoState();

 signals:
  // The window has closed (and, in run mode 2, the result code was written).
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Tabulix's handler names, the ones its users and the manual know.
  void FormCreate(const QStringList& params);
  void BExportarClick();
  void BImportarClick();
  void Button1Click();
  void BDeshacerClick();
  void Run(RunOutcome (*run)(MainWindowState&, DesktopDialogs&));
  void ShowState();
  void TakeUndoneInReport();
  void HostGone();

  // Each carries its component's name as its object name (Draw3D2, Label3...).
  // The component names are Tabulix's, the ones its users and the manual know.
  GradientPanel* itacaToTabulixPanel_;
  QLabel* itacaToTabulixTitle_;
  QLabel* languageLabel_;
  QComboBox* comboBoxValCast_;
  QPushButton* bExportar_;
  GradientPanel* tabulixToItacaPanel_;
  QLabel* tabulixToItacaTitle_;
  QPushButton* bImportar_;
  GradientPanel* footPanel_;
  QLabel* versionLabel_;
  QPushButton* helpButton_;
  QPushButton* bDeshacer_;
  QPushButton* bClose_;
  QListWidget* listBoxPlanti_;
  QFileDialog* openDialogXML_;

  ui::StartupArgs args_;
  MainWindowState state_;
  std::unique_ptr<QtDialogs> dialogs_;
  QWindow* host_ = nullptr;
  HostWatch* hostWatch_ = nullptr;
  bool hostGone_ = false;
  bool running_ = false;
};

}  // namespace velmora
