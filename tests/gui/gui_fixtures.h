#pragma once
// What the window tests share: a temporary working folder, the sample school,
// files written from text, and table comparisons.
#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ctime>
#include <string>
#include <vector>

#include "app/screenshots/sample_export.h"

class QListWidget;

namespace velmora {
struct Report;
}

namespace velmora::gui {

// A temporary place for one test: the working folder ("xtemp", also set as
// VELMORA_XTEMP), a folder for documents ("docs") and one for the program's
// own files ("programa", set as VELMORA_INI_DIR and VELMORA_HELP_DIR, and
// where the user's settings of the program go).
class Workspace {
 public:
  Workspace();
  ~Workspace();
  bool IsValid() const { return dir_.isValid(); }
  QString Xtemp() const { return Path("xtemp"); }
  QString Docs() const { return Path("docs"); }
  QString Programa() const { return Path("programa"); }
  QString Path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }
  QString Ini() const { return QDir(Programa()).filePath("Tabulix.ini"); }

 private:
  QTemporaryDir dir_;
};

// The bundled sample school, copied into `folder` as "centro.xml" so the
// result document is written there too. Empty when it cannot be found.
QString CopySampleSchool(const QString& folder);

// The manual's pages from the sources (docs/ayuda), copied into `folder` as
// the build puts them beside the program. False when one cannot be copied.
bool CopyHelpPages(const QString& folder);

// The texts of a list's items, in order.
QStringList Items(const QListWidget* list);

// Texts in the tables' code page, as the windows show them.
QStringList FromCp(const std::vector<std::string>& values);

bool WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

// The tables that the ITACA to Tabulix run writes.
QStringList TablasExportadas();

// Compares the tables of two working folders byte for byte, apart from the
// date of last change in the header. Returns the first difference, or an
// empty text when they are equal.
QString CompareTables(const QString& xtempA, const QString& xtempB, const QStringList& tablas);

// 13/12/2026 10:42:05, local time: the clock of the runs whose undo the
// tests name.

// An export of `document` into `xtemp` through the core, without windows: the
// template MAT, names in `idioma`, idle groups and teachers removed, at
// `cuando`. Its report goes to `report`. Returns the run's error, if any.
QString ExportThroughCore(const QString& xtemp, const QString& document, const QString& idioma,
                          std::time_t cuando, Report* report = nullptr);

// The files of a folder, its hidden ones aside, with their bytes, by name.
QMap<QString, QByteArray> FolderFiles(const QString& folder);

}  // namespace velmora::gui
