// Renders the windows of velmora to PNG files, so anyone can look at them
// without starting the program: the main window, its two halves as Tabulix
// shows them, the template chooser in both modes, the school-year chooser, a
// message, a question, a final report with items left out, and the undo of
// an export: its buttons, its question and what it says after.
//
//   velmora_screenshots OUTPUT_FOLDER
//
// The template chooser reads the bundled sample school (or a synthetic one
// when the sample is missing).
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>

#include "app/application.h"
#include "app/qt_text.h"
#include "app/screenshots/gallery.h"
#include "tools/lib/synthetic_school.h"

namespace {

bool Save(QWidget& window, const QDir& folder, const QString& name) {
  window.show();
  QApplication::processEvents();
  const QString file = folder.filePath(name + ".png");
  if (!window.grab().save(file)) {
    std::fprintf(stderr, "no se ha podido guardar %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
  window.hide();
  return true;
}

QString SampleSchool(const QTemporaryDir& temp) {
  const QDir examples(QStringLiteral(VELMORA_SOURCE_DIR "/examples"));
  const QStringList xml = examples.entryList({"*.xml"}, QDir::Files, QDir::Name);
  if (!xml.isEmpty()) return examples.filePath(xml.front());
  const QString file = QDir(temp.path()).filePath("centro.xml");
  velmora::tools::WriteSyntheticSchool(velmora::ToPath(file), {});
  return file;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velmora::PrepareApplication();
  const QStringList args = QApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "uso: velmora_screenshots CARPETA\n");
    return 2;
  }
  QDir folder(args[1]);
  if (!folder.mkpath(".")) {
    std::fprintf(stderr, "no se ha podido crear %s\n", qPrintable(args[1]));
    return 1;
  }
  QTemporaryDir temp;
  const QString school = SampleSchool(temp);

  bool ok = true;
  for (velmora::GalleryWindow& shot :
       velmora::MakeGallery(school, QDir(temp.path()).filePath("xtemp"))) {
    ok &= Save(*shot.window, folder, shot.name);
  }
  return ok ? 0 : 1;
}
