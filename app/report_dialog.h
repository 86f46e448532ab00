#pragma once
// The final message of a run with its report: the message, a few lines of
// summary, the whole report in a scrollable area, and buttons to copy it to
// the clipboard, save it as a text file beside the document, and undo the
// conversion. F1 opens the report's page of the manual.
#include <QDialog>
#include <QString>
#include <filesystem>
#include <optional>

#include "run/report.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class ReportDialog : public QDialog {
  Q_OBJECT

 public:
  // `undoFolder`: the working folder of a conversion that went through; the
  // dialog then offers to undo it ("Deshacer esta conversión") when it wrote
  // something and its undo record is there.
  ReportDialog(const QString& message, const Report& report, QWidget* owner = nullptr,
               const std::optional<std::filesystem::path>& undoFolder = std::nullopt);

  QString Message() const;
  QString Summary() const;
  QString ReportText() const;
  // The file "Guardar informe…" offers first.
  QString DefaultFile() const { return defaultFile_; }
  // Whether the warning icon is shown (something was left out).
  bool Warns() const { return warns_; }
  // Whether "Deshacer esta conversión" is offered.
  bool OffersUndo() const { return undo_ != nullptr; }
  // Whether the conversion was undone from the dialog.
  bool Undone() const { return undone_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Copy();
  void Save();
  void Undo();
  void SizeToContent();

  QLabel* icon_;
  QLabel* message_;
  QLabel* summary_;
  QPlainTextEdit* report_;
  QPushButton* copy_;
  QPushButton* save_;
  QPushButton* undo_ = nullptr;
  QPushButton* ok_;
  QString defaultFile_;
  std::filesystem::path undoFolder_;
  bool warns_;
  bool undone_ = false;
};

}  // namespace velmora
