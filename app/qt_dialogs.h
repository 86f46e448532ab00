#pragma once
// The runs' dialogs as real windows: the open dialog of the main window, the
// template chooser, the school-year chooser and Qt's message boxes.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "ui/desktop_dialogs.h"

class QDialog;
class QFileDialog;
class QMessageBox;
class QWidget;

namespace velmora {

// The confirmation box of a question: its text, "&Si" and "&No" (the
// question's default button), and Escape or the close box answering neither.
std::unique_ptr<QMessageBox> NewConfirmationBox(const AskedQuestion& question, QWidget* owner);
// The same box for a question of the program's own (not a run's), with its
// default button given.
std::unique_ptr<QMessageBox> NewConfirmationBox(const std::string& text, QWidget* owner,
                                                bool defaultYes);

class QtDialogs : public DesktopDialogs {
 public:
  // `owner` owns every dialog and message box; `openDialog` is the main
  // window's OpenDialogXML; `closeMainWindow` closes the main window;
  // `workingFolder`, when given, is where the runs work: the final report
  // then offers to undo the run.
  QtDialogs(QWidget* owner, QFileDialog* openDialog, std::function<void()> closeMainWindow,
            std::function<std::filesystem::path()> workingFolder = {});

  std::optional<std::filesystem::path> ChooseXmlFile() override;
  TemplateChoice ChooseTemplate(const Centro& document, const std::string& idioma,
                                int tag) override;
  TemplateChoice ChooseTemplateStartingOn(const Centro& document, const std::string& idioma,
                                          int tag, const std::string& inicial) override;
  std::optional<std::string> ChooseSchoolYear(const std::string& current) override;
  Answer Confirm(const AskedQuestion& question) override;
  void Inform(const std::string& text, const Report* report = nullptr) override;
  void SetHourglass(bool on) override;
  void CloseMainWindow() override;

  // Takes back an hourglass that a run left on when it stopped with an error.
  void ClearHourglass();

  // Nobody is left to answer (the host window has gone): the open dialog or
  // message closes, and this and every later question stops the run.
  void Abandon();

  // Whether a final report undid its conversion since the last call: the
  // tables are then as before the run.
  bool TakeUndoneInReport();

 private:
  QPointer<QWidget> owner_;
  QPointer<QFileDialog> openDialog_;
  std::function<void()> closeMainWindow_;
  std::function<std::filesystem::path()> workingFolder_;
  int hourglass_ = 0;
  bool abandoned_ = false;
  bool undoneInReport_ = false;

  // Shows a dialog modally; once the run has been abandoned, stops it
  // instead, before or after.
  int Exec(QDialog& dialog) const;
  void CheckNotAbandoned() const;
};

}  // namespace velmora
