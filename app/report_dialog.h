#pragma once
// The final message of a run with its report: the message, a few lines of
// summary, the whole report in a scrollable area, and buttons to copy it to
// the clipboard or save it as a text file beside the document. F1 opens the
// report's page of the manual.
#include <QDialog>
#include <QString>

#include "run/report.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class ReportDialog : public QDialog {
  Q_OBJECT

 public:
  ReportDialog(const QString& message, const Report& report, QWidget* owner = nullptr);

  QString Message() const;
  QString Summary() const;
  QString ReportText() const;
  // The file "Guardar informe…" offers first.
  QString DefaultFile() const { return defaultFile_; }
  // Whether the warning icon is shown (something was left out).
  bool Warns() const { return warns_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Copy();
  void Save();
  void SizeToContent();

  QLabel* icon_;
  QLabel* message_;
  QLabel* summary_;
  QPlainTextEdit* report_;
  QPushButton* copy_;
  QPushButton* save_;
  QPushButton* ok_;
  QString defaultFile_;
  bool warns_;
};

}  // namespace velmora
