#include "app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velmora {

void PrepareApplication() {
  QApplication::setApplicationName(kTituloAplicacion);
  QApplication::setOrganizationName(kTituloAplicacion);
  // The toolkit's own texts (file dialog, message-box buttons) in Spanish, as
  // the windows are.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  auto* translator = new QTranslator(qApp);
  if (translator->load(QLocale(), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace velmora
