// The desktop program velmora. Tabulix starts it with a verb and the handle of
// its window; on its own it takes no parameters.
//
// `velmora --comprobar-ayuda` opens no window: it prints the manual's first
// page as the program finds it, and ends with status 0 when that page is
// there (the installed package's check).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <string_view>

#include "app/application.h"
#include "app/mainform.h"
#include "app/program_files.h"
#include "ayuda/temas_ayuda.h"
#include "formats/files/file_bytes.h"

namespace {

int CheckHelp() {
  const QString page = QDir(velmora::HelpPagesFolder())
                           .filePath(QString::fromUtf8(velmora::kPaginaInicialAyuda.data(),
                                                       velmora::kPaginaInicialAyuda.size()));
  const bool found = QFileInfo(page).isFile();
  std::printf("%s: %s\n", found ? "Ayuda" : "No se encuentra la ayuda",
              qPrintable(QDir::toNativeSeparators(page)));
  return found ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  velmora::WritesBeyondSizeLimitFail();
  if (argc == 2 && std::string_view(argv[1]) == "--comprobar-ayuda") {
    QCoreApplication app(argc, argv);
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
