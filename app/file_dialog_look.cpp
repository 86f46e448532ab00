#include "app/file_dialog_look.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>
#include <algorithm>

namespace velmora {
namespace {

// The columns of the file system's model.
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;
constexpr const char* kDateFormat = "dd/MM/yyyy HH:mm";

// The toolkit writes dates by the system's locale and calls a folder by an
// English word its translations lack; these columns speak the program's
// language (QLocale's default) instead. Sorting stays the model's own.
class FileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files != nullptr && role == Qt::DisplayRole && index.isValid()) {
      const QModelIndex source = mapToSource(index);
      if (index.column() == kDateColumn) {
        return QLocale().toString(files->lastModified(source), kDateFormat);
      }
      if (index.column() == kTypeColumn && files->isDir(source)) return QString("Carpeta");
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

void DressFileDialog(QFileDialog* dialog) {
  // The toolkit's own dialog, the same on every desktop, whose columns are
  // the program's to set.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  if (dialog->proxyModel() == nullptr) dialog->setProxyModel(new FileColumns(dialog));
  auto* view = dialog->findChild<QTreeView*>("treeView");
  if (view == nullptr) return;
  // The date column fits a whole date and time, the type column a type;
  // wider ones (the user's, kept by the dialog) stay.
  const QFontMetrics metrics = view->fontMetrics();
  const int margin = metrics.horizontalAdvance("    ");
  const QString date = QLocale().toString(QDateTime({2026, 12, 31}, {23, 59}), kDateFormat);
  QHeaderView* header = view->header();
  const auto widen = [header](int column, int width) {
    header->resizeSection(column, std::max(header->sectionSize(column), width));
  };
  widen(kDateColumn, metrics.horizontalAdvance(date) + margin);
  widen(kTypeColumn, metrics.horizontalAdvance("Documento XML") + margin);
}

}  // namespace velmora
