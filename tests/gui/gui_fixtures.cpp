/*
 * Helpers for the window tests. Workspace builds a temporary tree and points the program's folder
 * variables and its settings at it, removing those variables again when it goes. Other helpers
 * copy the sample school and the help pages into place and read and write whole files. Two more
 * compare the exported tables of two working folders and run an export through the core with
 * scripted dialog answers, so no window is needed.
 */
#include "gui_fixtures.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSettings>

#include "app/qt_text.h"
#include "formats/error.h"
#include "itaca/centro_reader.h"
#include "run/questions.h"
#include "run/templates.h"
#include "tests/support/fake_dialogs.h"
#include "to_tabulix/exportar.h"
#include "ui/run_buttons.h"

namespace velmora::gui {

Workspace::Workspace() {
  QDir root(dir_.path());
  root.mkpath("xtemp");
  root.mkpath("docs");
  root.mkpath("programa");
  // The variables are set at construction, so a Workspace must exist before the code that reads
  // them runs.
  qputenv("VELMORA_XTEMP", QFile::encodeName(Xtemp()));
  qputenv("VELMORA_INI_DIR", QFile::encodeName(Programa()));
  qputenv("VELMORA_HELP_DIR", QFile::encodeName(Programa()));
  // What the program remembers from one start to the next (the documents'
  // folder) stays in this workspace, not in the user's settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Programa());
}

Workspace::~Workspace() {
  // Only the folders that are still this workspace's: a fixture that makes
  // the next workspace before this one goes keeps the new one's.
  const auto unset = [](const char* name, const QString& folder) {
    // A variable is removed only if it still holds this workspace's folder, encoded the same way
    // it was set.
    if (qgetenv(name) == QFile::encodeName(folder)) qunsetenv(name);
  };
  unset("VELMORA_XTEMP", Xtemp());
  unset("VELMORA_INI_DIR", Programa());
  unset("VELMORA_HELP_DIR", Programa());
}

QString CopySampleSchool(const QString& folder) {
  // Takes the first .xml file in name order from the examples folder.
  const QDir examples(QStringLiteral(VELMORA_SOURCE_DIR "/examples"));
  const QStringList xml = examples.entryList({"*.xml"}, QDir::Files, QDir::Name);
  if (xml.isEmpty()) return {};
  const QString target = QDir(folder).filePath("centro.xml");
  // QFile::copy does not overwrite, so any earlier centro.xml is removed first.
  QFile::remove(target);
  if (!QFile::copy(examples.filePath(xml.front()), target)) return {};
  return target;
}

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

QStringList FromCp(const std::vector<std::string>& values) {
  QStringList list;
  for (const std::string& v : values) list << velmora::FromCp(v);
  return list;
}

// Copies the pages into `folder`, rebuilding their subfolders. It returns false on the first page
// that fails, and also when no page was found, since copied stays false.
bool CopyHelpPages(const QString& folder) {
  const QDir sources(QStringLiteral(VELMORA_SOURCE_DIR "/docs/ayuda"));
  QDirIterator it(sources.path(), {"*.htm", "*.css", "*.png"}, QDir::Files,
                  QDirIterator::Subdirectories);
  bool copied = false;
  while (it.hasNext()) {
    const QString relative = sources.relativeFilePath(it.next());
    const QString target = QDir(folder).filePath(relative);
    // QFile::copy fails when the target exists, so a folder that already holds a page makes this
    // return false.
    if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(it.filePath(), target)) {
      return false;
    }
    copied = true;
  }
  return copied;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // True only when every byte was written.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // An unreadable file and an empty file both give an empty result, and CompareTables treats both
  // as a missing table.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QStringList TablasExportadas() {
  return {"PROFT", "CURSOST", "GRUPOST", "ASIGNOMT", "AULAT", "ASIGT", "DIASHORAST"};
}

QString CompareTables(const QString& xtempA, const QString& xtempB, const QStringList& tablas) {
  for (const QString& tabla : tablas) {
    QByteArray a = ReadFile(QDir(xtempA).filePath(tabla + ".DBF"));
    QByteArray b = ReadFile(QDir(xtempB).filePath(tabla + ".DBF"));
    if (a.isEmpty() || b.isEmpty()) return tabla + ": falta la tabla";
    // Bytes 1 to 3 of the header hold the date of last change.
    if (a.size() > 4 && b.size() > 4) {
      a.replace(1, 3, QByteArray(3, '\0'));
      b.replace(1, 3, QByteArray(3, '\0'));
    }
    if (a != b) return tabla + ": las tablas difieren";
  }
  return {};
}

QString ExportThroughCore(const QString& xtemp, const QString& document, const QString& idioma,
                          std::time_t cuando, Report* report) {
  MainWindowState state;
  state.xtemp = ToPath(xtemp);
  state.idioma = ToCp(idioma);
  // The run always sees `cuando` as the time, so its output does not depend on when the test runs.
  state.clock = [cuando] { return cuando; };
  testing::FakeDialogs fake;
  fake.files.push_back(ToPath(document));
  // The template chooser is called with MAT and the language it is given, in place of a user's
  // choice.
  fake.onTemplate = [](const std::filesystem::path& p, const std::string& lengua, int tag) {
    return RunTemplateChooser(ReadCentro(p), std::string("MAT"), lengua, tag);
  };
  // Only the chosen template; idle groups and teachers removed.
  fake.answers = {{Question::SeveralTemplates, Answer::No},
                  {Question::QuitarSinClases, Answer::Yes}};
  try {
    // Errors come back as UTF-8 text, and a run that ends without resultCode 1 is reported as
    // unfinished; the report is copied only when the run succeeds.
    BExportarClick(state, fake);
  } catch (const Error& e) {
    return FromUtf8(e.what());
  }
  if (state.resultCode != 1) return "la exportación no ha terminado";
  if (report != nullptr) *report = state.report;
  return {};
}

QMap<QString, QByteArray> FolderFiles(const QString& folder) {
  QMap<QString, QByteArray> files;
  // QDir::Files without QDir::Hidden leaves hidden files out.
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) {
    files.insert(f.fileName(), ReadFile(f.filePath()));
  }
  return files;
}

}  // namespace velmora::gui
