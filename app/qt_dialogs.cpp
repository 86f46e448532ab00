/*
 * Implements the runs' dialogs as modal Qt windows under one owner widget. Every chooser, question
 * and message goes through Exec, so once Abandon has been called no new window opens and the run
 * gets an Error instead of an answer. SetHourglass counts the wait cursors it pushes, which lets
 * ClearHourglass pop exactly those. Inform shows a ReportDialog when the report has text and
 * remembers whether that dialog undid the run, for TakeUndoneInReport to hand back once. Messages
 * cross into Qt as UTF-8; school years and template names go through the code-page helpers.
 */
#include "app/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "app/application.h"
#include "app/cursoexport.h"
#include "app/document_folder.h"
#include "app/file_dialog_look.h"
#include "app/help.h"
#include "app/plantihoras.h"
#include "app/qt_text.h"
#include "app/report_dialog.h"
#include "formats/error.h"
#include "itaca/centro_reader.h"
#include "run/report.h"
#include "ui/dialog_texts.h"

namespace velmora {
namespace {

// The runs join lines with CR LF, as Windows message boxes show them; Qt
// breaks lines at LF alone.
QString MessageText(const std::string& utf8) {
  QString text = FromUtf8(utf8);
  // Only CR LF pairs are replaced; a lone CR or LF is left as it is.
  text.replace("\r\n", "\n");
  return text;
}

}  // namespace

QtDialogs::QtDialogs(QWidget* owner, QFileDialog* openDialog, std::function<void()> closeMainWindow,
                     std::function<std::filesystem::path()> workingFolder)
    : owner_(owner),
      openDialog_(openDialog),
      closeMainWindow_(std::move(closeMainWindow)),
      workingFolder_(std::move(workingFolder)) {}

std::optional<std::filesystem::path> QtDialogs::ChooseXmlFile() {
  // openDialog_ is a QPointer, so it reads null once the main window's dialog has been destroyed;
  // that counts as no file chosen.
  if (openDialog_.isNull()) return std::nullopt;
  DressFileDialog(openDialog_);
  // Exec throws instead of returning when the run has been abandoned.
  if (Exec(*openDialog_) != QDialog::Accepted) return std::nullopt;
  const QStringList files = openDialog_->selectedFiles();
  // An accepted dialog with no selection, or with an empty name, is treated like a cancel.
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  RememberDocumentFolder(files.front());
  // absoluteFilePath resolves a relative selection against the current folder before it becomes a
  // path.
  return ToPath(QFileInfo(files.front()).absoluteFilePath());
}

TemplateChoice QtDialogs::ChooseTemplate(const Centro& document, const std::string& idioma,
                                         int tag) {
  // The same chooser, with an empty name as its initial template.
  return ChooseTemplateStartingOn(document, idioma, tag, "");
}

TemplateChoice QtDialogs::ChooseTemplateStartingOn(const Centro& document,
                                                   const std::string& idioma, int tag,
                                                   const std::string& inicial) {
  // The window reads the file itself, as it does when the user opens it on
  // its own.
  TPlantillas dialog(owner_);
  dialog.SetTag(tag);
  dialog.SetStart(FromPath(document.file), FromCp(idioma));
  dialog.SetInitialTemplate(FromCp(inicial));
  // Exec's result is ignored: the choice is read from the dialog whichever way it closed, so what
  // a cancel returns depends on Choice.
  Exec(dialog);
  return dialog.Choice();
}

std::optional<std::string> QtDialogs::ChooseSchoolYear(const std::string& current) {
  TCurExp dialog(FromCp(current), owner_);
  // Only an accepted dialog gives a year, converted back to the code page; any other close gives
  // nullopt.
  if (Exec(dialog) != QDialog::Accepted) return std::nullopt;
  return ToCp(dialog.CursoDestino());
}

std::unique_ptr<QMessageBox> NewConfirmationBox(const AskedQuestion& question, QWidget* owner) {
  // Yes is the default unless the question's declaration names No.
  return NewConfirmationBox(QuestionText(question), owner,
                            DeclarationOf(question.question).defaultButton != DefaultButton::No);
}

std::unique_ptr<QMessageBox> NewConfirmationBox(const std::string& text, QWidget* owner,
                                                bool defaultYes) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                           QString::fromUtf8(ui::kConfirmationTitle),
                                           MessageText(text), QMessageBox::NoButton, owner);
  QPushButton* yes = box->addButton(ui::kSi, QMessageBox::YesRole);
  QPushButton* no = box->addButton(ui::kNo, QMessageBox::NoRole);
  // Escape and the close box answer neither: they press this hidden button.
  QPushButton* none = box->addButton(QMessageBox::Cancel);
  none->hide();
  box->setEscapeButton(none);
  // With defaultYes, Enter presses "Si"; otherwise it presses "No".
  box->setDefaultButton(defaultYes ? yes : no);
  InstallHelpKey(box.get(), IDH_PREGUNTAS);  // F1: the questions' page
  return box;
}

Answer QtDialogs::Confirm(const AskedQuestion& question) {
  const std::unique_ptr<QMessageBox> box = NewConfirmationBox(question, owner_);
  Exec(*box);
  QAbstractButton* clicked = box->clickedButton();
  // A null clicked button, or the hidden escape button, means the box was closed without an
  // answer.
  if (clicked == nullptr || clicked == box->escapeButton()) return Answer::Closed;
  // Any other button is judged by its role, so only the Yes-role button gives Yes.
  return box->buttonRole(clicked) == QMessageBox::YesRole ? Answer::Yes : Answer::No;
}

void QtDialogs::Inform(const std::string& text, const Report* report) {
  // A report with empty text falls through to the plain message box.
  if (report != nullptr && !report->Text().empty()) {
    // A run's final message, with what it did and what it left out, and the
    // undo of the run.
    std::optional<std::filesystem::path> undoFolder;
    // The folder is asked for at each Inform. Without the callback undoFolder stays empty and the
    // report offers no undo.
    if (workingFolder_) undoFolder = workingFolder_();
    ReportDialog dialog(MessageText(text), *report, owner_, undoFolder);
    Exec(dialog);
    // This flag is only ever set here. It is cleared only by TakeUndoneInReport, so several undos
    // between two calls still read as one true.
    if (dialog.Undone()) undoneInReport_ = true;
    return;
  }
  QMessageBox box(QMessageBox::Information, kApplicationTitle, MessageText(text), QMessageBox::Ok,
                  owner_);
  Exec(box);
}

void QtDialogs::SetHourglass(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each "on" pushes one override cursor and counts it. For example, on, on, off leaves
    // hourglass_ at 1 with one wait cursor still pushed.
    ++hourglass_;
  } else if (hourglass_ > 0) {
    QApplication::restoreOverrideCursor();
    --hourglass_;
  }
}

void QtDialogs::ClearHourglass() {
  while (hourglass_ > 0) SetHourglass(false);
}

void QtDialogs::Abandon() {
  abandoned_ = true;
  // Closing the active modal makes its exec return. The check after exec then throws, so the
  // question it showed gets no answer.
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}

int QtDialogs::Exec(QDialog& dialog) const {
  // The check before exec stops a new dialog from opening; the check after stops a dialog closed
  // by Abandon from passing on its result.
  CheckNotAbandoned();
  const int result = dialog.exec();
  CheckNotAbandoned();
  // What the dialog covered is painted again at once, while the run goes on
  // without returning to the event loop.
  if (owner_ != nullptr && owner_->isVisible()) owner_->window()->repaint();
  return result;
}

void QtDialogs::CheckNotAbandoned() const {
  if (abandoned_) throw Error("La ventana de Tabulix se ha cerrado: la conversión se detiene.");
}

bool QtDialogs::TakeUndoneInReport() {
  // Read and clear: a second call returns false unless a report undid its run in between.
  const bool undone = undoneInReport_;
  undoneInReport_ = false;
  return undone;
}

void QtDialogs::CloseMainWindow() {
  // Without a callback this does nothing.
  if (closeMainWindow_) closeMainWindow_();
}

}  // namespace velmora
