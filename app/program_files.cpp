#include "app/program_files.h"

#include <QCoreApplication>
#include <QDir>

#include "app/qt_text.h"

namespace velmora {
namespace {

QString FolderOr(const char* variable, const QString& fallback) {
  const QString folder = qEnvironmentVariable(variable);
  return folder.isEmpty() ? fallback : folder;
}

QDir HelpFolder() {
  return QDir(FolderOr("VELMORA_HELP_DIR", QCoreApplication::applicationDirPath()));
}

}  // namespace

QString SettingsFilePath() {
  return QDir(FolderOr("VELMORA_INI_DIR", QCoreApplication::applicationDirPath()))
      .filePath("Tabulix.ini");
}

QString HelpFilePath() {
  return HelpFolder().filePath("ITACA.chm");
}

QString HelpPagesFolder() {
  return HelpFolder().filePath("ayuda");
}

}  // namespace velmora
