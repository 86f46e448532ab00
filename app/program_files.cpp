#include "app/program_files.h"

#include <QCoreApplication>
#include <QDir>

#include "app/qt_text.h"
#include "ui/help_file.h"

namespace velmora {
namespace {

bool HoldsHelp(const QDir& folder) {
  return folder.exists(ui::kArchivoAyuda) || folder.exists("ayuda");
}

// Beside the program, as the Windows zip and the build lay it out; else where
// the Linux package installs it, <prefix>/share/velmora beside <prefix>/bin.
// With neither, beside the program, where the message says it was looked for.
QDir HelpFolder() {
  const QString chosen = qEnvironmentVariable("VELMORA_HELP_DIR");
  if (!chosen.isEmpty()) return QDir(chosen);
  const QDir beside(QCoreApplication::applicationDirPath());
  const QDir installed(beside.filePath("../share/velmora"));
  if (!HoldsHelp(beside) && HoldsHelp(installed)) return QDir(installed.canonicalPath());
  return beside;
}

}  // namespace

QString HelpFilePath() {
  return HelpFolder().filePath(ui::HelpFileName());
}

QString HelpPagesFolder() {
  return HelpFolder().filePath(ui::HelpPagesName());
}

}  // namespace velmora
