#pragma once
// Every window and message of the desktop program, built as the program shows
// them, for the pictures and for the test that checks their texts fit.
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace velmora {

struct GalleryWindow {
  QString name;  // also the picture's file name
  std::unique_ptr<QWidget> window;
};

// `school`: an ITACA document for the template chooser, exported into the
// working folder `xtemp` (made when missing) for what undo offers after it.
std::vector<GalleryWindow> MakeGallery(const QString& school, const QString& xtemp);

}  // namespace velmora
