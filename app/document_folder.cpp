/*
 * Stores the folder of the last document under one QSettings key, using the application title as
 * both organisation and application name.
 */
#include "app/document_folder.h"

#include <QFileInfo>
#include <QSettings>

#include "app/application.h"

namespace velmora {
namespace {

constexpr const char* kKey = "documentos/carpeta";

}  // namespace

QString RememberedDocumentFolder() {
  const QString folder = QSettings(kApplicationTitle, kApplicationTitle).value(kKey).toString();
  // A stored folder that no longer exists reads as empty.
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RememberDocumentFolder(const QString& document) {
  QSettings settings(kApplicationTitle, kApplicationTitle);
  settings.setValue(kKey, QFileInfo(document).absolutePath());
}

}  // namespace velmora
