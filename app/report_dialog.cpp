/*
 * Builds the final report window of a run from a Report: labels for the message and for the
 * summary with its notices, an optional tree table with one heading row per kind of item, and
 * buttons to copy, save, undo and close. The constructor fills all of this and measures each data
 * column's wanted width into columnWidths_. SizeToContent then picks the window size, and
 * FitColumns scales those widths to the viewport at every show and resize. WrapDelegate makes
 * cells wrap and ItemRow sorts rows while headings keep their order. Save and Undo work on the
 * copy of the report and the undo folder kept at construction.
 */
#include "app/report_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/application.h"
#include "app/help.h"
#include "app/qt_text.h"
#include "app/undo_last.h"
#include "formats/files/atomic_write.h"
#include "run/report_file.h"
#include "run/undo_words.h"
#include "ui/informe_layout.h"

namespace velmora {
namespace {

// The cells of an item wrap within their column; the row is as tall as its
// tallest cell at the columns' widths.
class WrapDelegate : public QStyledItemDelegate {
 public:
  // header_ is not owned. The delegate's parent is the table, so it lives no longer than the
  // header it reads.
  WrapDelegate(QHeaderView* header, QObject* owner) : QStyledItemDelegate(owner), header_(header) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Top-level items are the headings, which keep the base size.
    if (!index.parent().isValid()) return size;  // a heading: one line
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    // The text wraps at the column's width less 10 pixels, never below 8; a 200-pixel column wraps
    // at 190.
    const int width = std::max(8, header_->sectionSize(index.column()) - 10);
    // The 1<<20-pixel height lets boundingRect return the full wrapped height of the text.
    const QRect text =
        o.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, o.text);
    // Six pixels are added for padding, and the row is never shorter than the base hint.
    size.setHeight(std::max(size.height(), text.height() + 6));
    return size;
  }

 private:
  QHeaderView* header_;
};

// A row of the table: sorted by its column's key. A heading keeps its
// place whichever way the table is sorted.
class ItemRow : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    // An item outside a tree sorts by column 0.
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(0, kOrderRole), theirs = other.data(0, kOrderRole);
    // Only headings carry kOrderRole. Qt compares only siblings, and headings are the only
    // top-level items, so this branch is heading against heading.
    if (mine.isValid() && theirs.isValid()) {
      // Headings: by their order, turned round when the table sorts down.
      const bool down = treeWidget() != nullptr &&
                        treeWidget()->header()->sortIndicatorOrder() == Qt::DescendingOrder;
      // The view reverses the comparison itself when sorting down. Flipping it here as well leaves
      // the headings in their own order either way.
      return down ? mine.toInt() > theirs.toInt() : mine.toInt() < theirs.toInt();
    }
    // Rows compare the sort key of the sorted column, not the text shown, with the locale's rules
    // for accents and case.
    return data(column, kSortRole)
               .toString()
               .localeAwareCompare(other.data(column, kSortRole).toString()) < 0;
  }
  // kSortRole is set on every cell of an item row; kOrderRole only on column 0 of a heading.
  static constexpr int kSortRole = Qt::UserRole;
  static constexpr int kOrderRole = Qt::UserRole + 1;
};

// Also drops the trailing line ends, so "a\r\nb\r\n" becomes "a\nb" and the label has no empty
// last line.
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

  // The notices in full below the summary: they are not in the table.
  QString summary = LinesOf(report.Summary());
  // Each notice gets a line of its own starting with "Aviso: ", after the summary's own lines.
  for (const std::string& notice : report.notices) summary += "\nAviso: " + FromUtf8(notice);
  summary_->setText(summary);

  // With no items, table_ stays null and the layout gets a stretch instead. FitColumns and
  // SizeToContent both test table_ for null.
  if (!report.items.empty()) {
    namespace informe = ui::informe;
    table_ = new QTreeWidget(this);
    table_->setObjectName("Informe");
    table_->setAccessibleName(FromUtf8(informe::kNombreTabla));
    table_->setColumnCount(informe::kColumnas);
    QStringList titles;
    for (const char* title : informe::kTitulosColumnas) titles << FromUtf8(title);
    table_->setHeaderLabels(titles);
    table_->setRootIsDecorated(false);
    table_->setIndentation(0);
    table_->setItemDelegate(new WrapDelegate(table_->header(), table_));
    table_->setWordWrap(true);
    table_->setTextElideMode(Qt::ElideNone);
    table_->setUniformRowHeights(false);
    table_->setAlternatingRowColors(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // order counts only the kinds that get a heading, so the headings are numbered 0, 1, 2… in
    // kApartados order.
    int order = 0;
    for (ItemKind kind : informe::kApartados) {
      const auto items = report.ItemsOf(kind);
      // A kind with no items gets no heading.
      if (items.empty()) continue;
      auto* heading = new ItemRow(table_);
      // The heading shows its item count; three items give " (3)".
      heading->setText(0, FromUtf8(HeadingOf(kind)) + QString(" (%1)").arg(items.size()));
      heading->setData(0, ItemRow::kOrderRole, order++);
      QFont bold = heading->font(0);
      bold.setBold(true);
      heading->setFont(0, bold);
      // Enabled but not selectable, so row selection skips headings.
      heading->setFlags(Qt::ItemIsEnabled);
      for (const ReportItem* item : items) {
        auto* row = new ItemRow(heading);
        for (int c = 0; c < informe::kColumnas; ++c) {
          row->setText(c, FromUtf8(informe::CellText(*item, c)));
          row->setData(c, ItemRow::kSortRole, FromUtf8(informe::SortKey(*item, c)));
        }
        // The last column's tooltip holds the item's line from the source.
        row->setToolTip(informe::kColumnas - 1, FromUtf8(item->line));
      }
      // The heading spans every column once it and its children are in place.
      heading->setFirstColumnSpanned(true);
      heading->setExpanded(true);
    }
    table_->setSortingEnabled(true);
    table_->sortByColumn(-1, Qt::AscendingOrder);
    QHeaderView* header = table_->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // The cells that name the item as wide as their texts, within a bound;
    // what happened and why share the rest, wrapped.
    const QFontMetrics metrics(table_->font());
    // Every column but the last is measured; the last one stretches.
    for (int c = 0; c < informe::kColumnas - 1; ++c) {
      // The start is the title's width plus 24 pixels; each item's text adds 12, and the widest
      // wins.
      int widest = metrics.horizontalAdvance(titles[c]) + 24;
      for (int t = 0; t < table_->topLevelItemCount(); ++t) {
        const QTreeWidgetItem* heading = table_->topLevelItem(t);
        for (int r = 0; r < heading->childCount(); ++r) {
          widest = std::max(widest, metrics.horizontalAdvance(heading->child(r)->text(c)) + 12);
        }
      }
      header->setSectionResizeMode(c, QHeaderView::Interactive);
      // The next-to-last column is capped at kAnchoMinimoTexto and the others at kAnchoMaximoDato.
      // A text wider than its cap wraps in the cell.
      columnWidths_.push_back(std::min(widest, c == informe::kColumnas - 2
                                                   ? informe::kAnchoMinimoTexto
                                                   : informe::kAnchoMaximoDato));
      header->resizeSection(c, columnWidths_.back());
    }
    // Why takes the rest.
    header->setSectionResizeMode(informe::kColumnas - 1, QHeaderView::Stretch);
    header->setMinimumSectionSize(24);
    // The rows take their wrapped height again when the columns change.
    connect(header, &QHeaderView::sectionResized, table_, [this] { table_->doItemsLayout(); });
  }

  copy_ = new QPushButton(ui::informe::kCopiar, this);
  copy_->setObjectName("Copiar");
  save_ = new QPushButton(ui::informe::kGuardarInforme, this);
  save_->setObjectName("GuardarInforme");
  // Undo is offered for a conversion that wrote something and kept its undo
  // record; the button names what it would put back.
  const bool wrote = !report.rows.empty() || !report.result.empty();
  // Undo is offered only when something was written, a folder was given and WhatUndoWouldPutBack
  // finds a record there. Otherwise undo_ stays null and undoFolder_ stays empty.
  if (const auto ultima = wrote && undoFolder ? WhatUndoWouldPutBack(*undoFolder) : std::nullopt) {
    undoFolder_ = *undoFolder;
    undo_ = new QPushButton(ui::informe::kDeshacerConversion, this);
    undo_->setObjectName("Deshacer");
    undo_->setToolTip(FromUtf8(UndoTooltip(*ultima)));
  }
  ok_ = new QPushButton(ui::informe::kAceptar, this);
  ok_->setObjectName("Aceptar");
  // Enter presses Aceptar.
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
  if (table_ != nullptr) {
    layout->addWidget(table_, 1);
  } else {
    layout->addStretch(1);
  }
  layout->addLayout(buttons);

  // text_ is what Copy puts on the clipboard; report_ is the copy that Save writes.
  text_ = LinesOf(report.Text());
  report_ = report;
  // Without a document, the default file is kArchivoSinDocumento in the current folder. Otherwise
  // it is the report file beside the document, made absolute.
  defaultFile_ =
      report.document.empty()
          ? QDir::current().filePath(QString(ui::informe::kArchivoSinDocumento) + "." +
                                     ui::informe::kExtension)
          : QFileInfo(FromPath(ReportFileBeside(report.document, ui::informe::kExtension)))
                .absoluteFilePath();

  connect(copy_, &QPushButton::clicked, this, &ReportDialog::Copy);
  connect(save_, &QPushButton::clicked, this, &ReportDialog::Save);
  if (undo_ != nullptr) connect(undo_, &QPushButton::clicked, this, &ReportDialog::Undo);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // Sized last, when the layout, labels and table exist to be measured.
  SizeToContent();
}

QString ReportDialog::Message() const {
  return message_->text();
}

QString ReportDialog::Summary() const {
  return summary_->text();
}

void ReportDialog::Copy() {
  QApplication::clipboard()->setText(ReportText());
}

void ReportDialog::Save() {
  QFileDialog dialog(this, ui::informe::kTituloGuardar);
  dialog.setObjectName("GuardarInformeArchivo");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QString csv = FromUtf8(ui::informe::kFiltroHojaDeCalculo);
  const QString txt = FromUtf8(ui::informe::kFiltroTexto);
  dialog.setNameFilters({csv, txt});
  dialog.setDefaultSuffix(ui::informe::kExtension);
  dialog.setDirectory(QFileInfo(defaultFile_).absolutePath());
  dialog.selectFile(defaultFile_);
  // The name follows the format chosen.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    const QString suffix = filter == txt ? "txt" : "csv";
    dialog.setDefaultSuffix(suffix);
    // With no file chosen yet, only the default suffix changes.
    if (dialog.selectedFiles().isEmpty()) return;
    const QFileInfo chosen(dialog.selectedFiles().front());
    dialog.selectFile(chosen.completeBaseName() + "." + suffix);
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString file = dialog.selectedFiles().front();
  // The file's ending wins over the filter. "x.txt" under the spreadsheet filter is Text, and
  // "x.csv" under the text filter is a Spreadsheet. A name with neither ending follows the filter.
  const ReportFormat format =
      file.endsWith(".txt", Qt::CaseInsensitive) ||
              (dialog.selectedNameFilter() == txt && !file.endsWith(".csv", Qt::CaseInsensitive))
          ? ReportFormat::Text
          : ReportFormat::Spreadsheet;
  // If the write fails, the error is shown and the "saved" message is not.
  try {
    WriteFileAtomically(ToPath(file), ReportFileText(report_, format));
  } catch (const std::exception& e) {
    QMessageBox::critical(this, kApplicationTitle, FromUtf8(e.what()));
    return;
  }
  QMessageBox saved(QMessageBox::Information, kApplicationTitle,
                    FromUtf8(ui::informe::SavedText(QDir::toNativeSeparators(file).toStdString())),
                    QMessageBox::Ok, this);
  saved.setObjectName("InformeGuardado");
  saved.exec();
}

void ReportDialog::Undo() {
  const UndoOutcome outcome = UndoLastConversion(this, undoFolder_);
  // Any other outcome leaves the dialog unchanged, with the button still enabled.
  if (outcome != UndoOutcome::Undone && outcome != UndoOutcome::Nothing) return;
  // For Nothing, undone_ stays false but the button is still greyed.
  undone_ = outcome == UndoOutcome::Undone;
  // Done once: the button stays, greyed, as a reminder.
  undo_->setEnabled(false);
  undo_->setToolTip(outcome == UndoOutcome::Undone ? "Esta conversión ya se ha deshecho."
                                                   : "No queda nada que deshacer.");
  ok_->setFocus();
}

void ReportDialog::SizeToContent() {
  // With a table: a fixed size that shows a good part of it, within the
  // screen, and resizable. Without one: as the texts ask. The summary wraps
  // within kSummaryWidth pixels a line.
  namespace informe = ui::informe;
  // With no screen, the window is bounded only by 4096 pixels a side.
  QSize room(4096, 4096);
  if (const QScreen* screen = this->screen()) {
    // Nine tenths of the screen, less the frame. A 1920×1040 work area gives 1728×936, then
    // 1712×896.
    room = screen->availableGeometry().size() * 9 / 10;
    // The frame of the window takes some room too.
    room -= QSize(16, 40);
  }
  const QMargins margins = layout()->contentsMargins();
  // The summary's width on one line, capped at kSummaryWidth so that it wraps beyond that.
  const int summaryWidth = std::min(
      QFontMetrics(summary_->font()).size(0, summary_->text()).width(), informe::kSummaryWidth);
  const int textLeft = margins.left() + icon_->sizeHint().width() + layout()->spacing();
  // The width is at least what the summary or the message needs beside the icon, the layout's
  // minimum, and 420 pixels.
  int width = std::max({textLeft + summaryWidth + margins.right(),
                        textLeft + message_->sizeHint().width() + margins.right(),
                        layout()->minimumSize().width(), 420});
  if (table_ != nullptr) width = std::max(width, informe::kAnchoConTabla);
  width = std::min(width, room.width());
  // The height is taken for the chosen width, so the wrapped summary counts. A layout with no
  // height-for-width gives 0 or less and falls back to its size hint.
  int height = layout()->totalHeightForWidth(width);
  if (height <= 0) height = layout()->sizeHint().height();
  if (table_ != nullptr) height = std::max(height, informe::kAltoConTabla);
  // With a table, the minimum height is kAltoMinimo; without one, the computed height. Both are
  // kept within the room.
  setMinimumSize(std::min(informe::kAnchoMinimo, room.width()),
                 std::min(table_ != nullptr ? informe::kAltoMinimo : height, room.height()));
  resize(width, std::min(height, room.height()));
}

void ReportDialog::FitColumns() {
  if (table_ == nullptr || columnWidths_.empty()) return;
  // The columns as wide as they want, unless that leaves why less than
  // twice kAnchoMinimoTexto: then all of them narrower, in proportion.
  const int room = table_->viewport()->width();
  int wanted = 0;
  for (int w : columnWidths_) wanted += w;
  const int why = 2 * ui::informe::kAnchoMinimoTexto;
  // The factor never goes below 0.4. With why 400 and wanted 500: at room 700 the factor is
  // (700−400)/500 = 0.6, so widths 150, 150, 200 become 90, 90, 120. At room 500 it would be 0.2,
  // raised to 0.4.
  const double factor = wanted + why <= room ? 1.0 : std::max(0.4, double(room - why) / wanted);
  for (std::size_t c = 0; c < columnWidths_.size(); ++c) {
    // Only the measured columns are set; the last one stretches into whatever is left.
    table_->header()->resizeSection(static_cast<int>(c),
                                    static_cast<int>(columnWidths_[c] * factor));
  }
}

void ReportDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitColumns();
}

void ReportDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Fitted at show too, since the viewport has its real width by then.
  FitColumns();
  // Centred on the main window and whole inside its screen.
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  QRect frame = frameGeometry();
  // Centred on the owner's window only when the owner is visible; otherwise the position Qt chose
  // is kept.
  if (QWidget* owner = parentWidget(); owner != nullptr && owner->isVisible()) {
    frame.moveCenter(owner->window()->frameGeometry().center());
  }
  // The frame is clamped inside the work area; when it is wider, the left edge wins. In an area
  // 0–1919, an 800-wide frame at left 1500 moves to 1120.
  frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
  frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
  move(frame.topLeft());
}

}  // namespace velmora
