#pragma once
// The final message of a run with its report: the message, a few lines of
// summary and the notices, the items left out or to look at in a table under
// their headings (sortable by column, the reasons wrapped), and buttons to
// copy the report to the clipboard, save it as a spreadsheet or text file
// beside the document, and undo the conversion. F1 opens the report's page
// of the manual.
#include <QDialog>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "run/report.h"

class QLabel;
class QTreeWidget;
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
  // The report in its text form, one item a line.
  QString ReportText() const { return text_; }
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
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Copy();
  void Save();
  void Undo();
  void SizeToContent();
  // The columns' widths for the table's width.
  void FitColumns();

  QLabel* icon_;
  QLabel* message_;
  QLabel* summary_;
  QTreeWidget* table_ = nullptr;
  QPushButton* copy_;
  QPushButton* save_;
  QPushButton* undo_ = nullptr;
  QPushButton* ok_;
  QString defaultFile_;
  QString text_;
  std::vector<int> columnWidths_;  // as the texts ask, within their bounds
  Report report_;
  std::filesystem::path undoFolder_;
  bool warns_;
  bool undone_ = false;
};

}  // namespace velmora
