#include "app/report_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/application.h"
#include "app/help.h"
#include "app/qt_text.h"
#include "app/undo_last.h"
#include "formats/files/atomic_write.h"
#include "run/undo_words.h"
#include "ui/informe_layout.h"

namespace velmora {
namespace {

// Lines of the report shown at once before the area scrolls.
constexpr int kVisibleLines = 16;

QString LinesOf(const std::string& utf8) {
  QString text = FromUtf8(utf8);
  text.replace("\r\n", "\n");
  while (text.endsWith('\n')) text.chop(1);
  return text;
}

}  // namespace

ReportDialog::ReportDialog(const QString& message, const Report& report, QWidget* owner,
                           const std::optional<std::filesystem::path>& undoFolder)
    : QDialog(owner), warns_(report.LeftOut()) {
  setObjectName("InformeFinal");
  setWindowTitle(kApplicationTitle);
  SetHelpContext(this, kHelpReport);
  InstallHelpKey(this);

  icon_ = new QLabel(this);
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_->setPixmap(
      style()
          ->standardIcon(warns_ ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation)
          .pixmap(iconSize, iconSize));
  icon_->setAlignment(Qt::AlignTop);

  message_ = new QLabel(message, this);
  message_->setObjectName("Mensaje");
  summary_ = new QLabel(LinesOf(report.Summary()), this);
  summary_->setObjectName("Resumen");
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long summary (the result's path, many tables) is wrapped, so that it
  // does not set the dialog's width.
  summary_->setWordWrap(true);

  report_ = new QPlainTextEdit(LinesOf(report.Text()), this);
  report_->setObjectName("Informe");
  report_->setAccessibleName("Informe");
  report_->setReadOnly(true);
  report_->setLineWrapMode(QPlainTextEdit::NoWrap);

  copy_ = new QPushButton(ui::informe::kCopiar, this);
  copy_->setObjectName("Copiar");
  save_ = new QPushButton(ui::informe::kGuardarInforme, this);
  save_->setObjectName("GuardarInforme");
  // Undo is offered for a conversion that wrote something and kept its undo
  // record; the button names what it would put back.
  const bool wrote = !report.rows.empty() || !report.result.empty();
  if (const auto ultima = wrote && undoFolder ? WhatUndoWouldPutBack(*undoFolder) : std::nullopt) {
    undoFolder_ = *undoFolder;
    undo_ = new QPushButton(ui::informe::kDeshacerConversion, this);
    undo_->setObjectName("Deshacer");
    undo_->setToolTip(FromUtf8(UndoTooltip(*ultima)));
  }
  ok_ = new QPushButton(ui::informe::kAceptar, this);
  ok_->setObjectName("Aceptar");
  ok_->setDefault(true);
  ok_->setFocus();

  auto* texts = new QVBoxLayout;
  texts->addWidget(message_);
  texts->addWidget(summary_);
  auto* top = new QHBoxLayout;
  top->addWidget(icon_);
  top->addLayout(texts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy_);
  buttons->addWidget(save_);
  if (undo_ != nullptr) buttons->addWidget(undo_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(report_, 1);
  layout->addLayout(buttons);

  defaultFile_ = report.document.empty()
                     ? QDir::current().filePath(ui::informe::kArchivoSinDocumento)
                     : QFileInfo(FromPath(ReportFileBeside(report.document))).absoluteFilePath();

  connect(copy_, &QPushButton::clicked, this, &ReportDialog::Copy);
  connect(save_, &QPushButton::clicked, this, &ReportDialog::Save);
  if (undo_ != nullptr) connect(undo_, &QPushButton::clicked, this, &ReportDialog::Undo);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  SizeToContent();
}

QString ReportDialog::Message() const {
  return message_->text();
}

QString ReportDialog::Summary() const {
  return summary_->text();
}

QString ReportDialog::ReportText() const {
  return report_->toPlainText();
}

void ReportDialog::Copy() {
  QApplication::clipboard()->setText(ReportText());
}

void ReportDialog::Save() {
  QFileDialog dialog(this, "Guardar informe");
  dialog.setObjectName("GuardarInformeArchivo");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter("Texto (*.txt)");
  dialog.setDefaultSuffix(ui::informe::kExtension);
  dialog.setDirectory(QFileInfo(defaultFile_).absolutePath());
  dialog.selectFile(defaultFile_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString file = dialog.selectedFiles().front();
  try {
    WriteFileAtomically(ToPath(file), (ReportText() + "\n").toStdString());
  } catch (const std::exception& e) {
    QMessageBox::critical(this, kApplicationTitle, FromUtf8(e.what()));
  }
}

void ReportDialog::Undo() {
  const UndoOutcome outcome = UndoLastConversion(this, undoFolder_);
  if (outcome != UndoOutcome::Undone && outcome != UndoOutcome::Nothing) return;
  undone_ = outcome == UndoOutcome::Undone;
  // Done once: the button stays, greyed, as a reminder.
  undo_->setEnabled(false);
  undo_->setToolTip(outcome == UndoOutcome::Undone ? "Esta conversión ya se ha deshecho."
                                                   : "No queda nada que deshacer.");
  ok_->setFocus();
}

void ReportDialog::SizeToContent() {
  // The report area is as wide as its longest line and as tall as a few
  // lines; the summary wraps within that width (a wrapped summary of at most
  // kSummaryWidth pixels a line); the whole dialog stays within the screen.
  const QFontMetrics metrics(report_->font());
  int widest = 0;
  const QStringList lines = ReportText().split('\n');
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  const int chrome = 2 * report_->frameWidth() +
                     2 * static_cast<int>(report_->document()->documentMargin()) +
                     report_->verticalScrollBar()->sizeHint().width();
  const int shown = std::min<int>(static_cast<int>(lines.size()), kVisibleLines);
  // Room for a scroll bar each way, should the screen be too small.
  const QSize wanted(widest + chrome + 4, shown * metrics.lineSpacing() + chrome +
                                              report_->horizontalScrollBar()->sizeHint().height());
  const QMargins margins = layout()->contentsMargins();
  const int summaryWidth = std::min(
      QFontMetrics(summary_->font()).size(0, summary_->text()).width(), ui::informe::kSummaryWidth);
  const int textLeft = margins.left() + icon_->sizeHint().width() + layout()->spacing();
  int width = std::max({wanted.width() + margins.left() + margins.right(),
                        textLeft + summaryWidth + margins.right(),
                        textLeft + message_->sizeHint().width() + margins.right(),
                        layout()->minimumSize().width(), 420});
  QSize room(4096, 4096);
  if (const QScreen* screen = this->screen()) {
    room = screen->availableGeometry().size() * 9 / 10;
    // The frame of the window takes some room too.
    room -= QSize(16, 40);
  }
  width = std::min(width, room.width());
  // The height that this width gives, with the report's area at its wanted height.
  report_->setMinimumHeight(wanted.height());
  int height = layout()->totalHeightForWidth(width);
  report_->setMinimumHeight(0);
  if (height <= 0) height = layout()->sizeHint().height();
  resize(width, std::min(height, room.height()));
}

void ReportDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the main window and whole inside its screen.
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  QRect frame = frameGeometry();
  if (QWidget* owner = parentWidget(); owner != nullptr && owner->isVisible()) {
    frame.moveCenter(owner->window()->frameGeometry().center());
  }
  frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
  frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
  move(frame.topLeft());
}

}  // namespace velmora
