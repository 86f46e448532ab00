// The desktop program velmora. Tabulix starts it with a verb and the handle of
// its window; on its own it takes no parameters.
//
// `velmora --comprobar-ayuda` opens no window: it prints the manual's first
// page as the program finds it, and ends with status 0 when that page and
// the page of every help topic that F1 opens are there (the installed
// package's check); otherwise it names each page it misses.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <string_view>

#include "app/application.h"
#include "app/mainform.h"
#include "app/program_files.h"
#include "ayuda/temas_ayuda.h"
#include "formats/files/file_bytes.h"
#include "formats/i18n/translate.h"

namespace {

QString PagePath(std::string_view page) {
  return QDir::toNativeSeparators(
      QDir(velmora::HelpPagesFolder()).filePath(QString::fromUtf8(page.data(), page.size())));
}

int CheckHelp() {
  QStringList missing;
  if (!QFileInfo(PagePath(velmora::kHelpStartPage)).isFile()) {
    missing << PagePath(velmora::kHelpStartPage);
  }
  for (const velmora::HelpTopic& tema : velmora::kHelpTopics) {
    if (!QFileInfo(PagePath(tema.pagina)).isFile()) missing << PagePath(tema.pagina);
  }
  if (missing.isEmpty()) {
    std::printf("Ayuda: %s\n", qPrintable(PagePath(velmora::kHelpStartPage)));
    return 0;
  }
  for (const QString& page : missing) {
    std::printf("No se encuentra la ayuda: %s\n", qPrintable(page));
  }
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  velmora::WritesBeyondSizeLimitFail();
  if (argc == 2 && std::string_view(argv[1]) == "--comprobar-ayuda") {
    QCoreApplication app(argc, argv);
    velmora::StartInterfaceLanguage();
    return CheckHelp();
  }
  QApplication app(argc, argv);
  velmora::PrepareApplication();
  velmora::TMForm mForm(QApplication::arguments().mid(1));
  QObject::connect(&mForm, &velmora::TMForm::closed, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  mForm.Start();
  return QApplication::exec();
}
