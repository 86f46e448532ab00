// Shows every window and message of the program at once, for a screen
// reader's view of them (tests/gui/atspi_names.py), until it is ended.
// Prints "listo" when they are all on show.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/application.h"
#include "app/screenshots/gallery.h"
#include "gui_fixtures.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velmora::PrepareApplication();
  velmora::gui::Workspace ws;
  const QString school = velmora::gui::CopySampleSchool(ws.Docs());
  if (school.isEmpty()) return 2;
  std::vector<velmora::GalleryWindow> gallery = velmora::MakeGallery(school, ws.Xtemp());
  for (velmora::GalleryWindow& shot : gallery) {
    // The screen reader tells the windows apart by their titles.
    shot.window->setWindowTitle(shot.window->windowTitle() + " [" + shot.name + "]");
    shot.window->show();
  }
  QTimer::singleShot(500, [] {
    std::printf("listo\n");
    std::fflush(stdout);
  });
  return QApplication::exec();
}
