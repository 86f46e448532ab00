#include "app/application.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "formats/i18n/translate.h"

namespace velmora {

void PrepareApplication() {
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setOrganizationName(kApplicationTitle);
  // The program's icon in every size rendered into the resources.
  QIcon icon;
  for (const QFileInfo& png : QDir(":/icono").entryInfoList(QDir::Files))
    icon.addFile(png.filePath());
  QApplication::setWindowIcon(icon);
  // Wayland compositors take the icon from the installed desktop entry.
  QApplication::setDesktopFileName("velmora");
  // The interface language, from the system's; the toolkit's own texts (file
  // dialog, message-box buttons) in the same language as the windows: Qt's
  // Catalan for Valencian.
  StartInterfaceLanguage();
  QLocale::setDefault(InterfaceLanguage() == Language::Valencia
                          ? QLocale(QLocale::Catalan, QLocale::Spain)
                          : QLocale(QLocale::Spanish, QLocale::Spain));
  auto* translator = new QTranslator(qApp);
  if (translator->load(QLocale(), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace velmora
