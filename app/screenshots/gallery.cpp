#include "app/screenshots/gallery.h"

#include <QMessageBox>

#include "app/application.h"
#include "app/cursoexport.h"
#include "app/mainform.h"
#include "app/plantihoras.h"
#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "app/report_dialog.h"
#include "app/screenshots/sample_report.h"
#include "run/report.h"
#include "to_tabulix/questions.h"

namespace velmora {
namespace {

std::unique_ptr<QWidget> Chooser(int tag, const QString& school) {
  auto plantillas = std::make_unique<TPlantillas>();
  plantillas->SetTag(tag);
  plantillas->SetInicio(school, "VALENCIÁ");
  return plantillas;
}

}  // namespace

std::vector<GalleryWindow> MakeGallery(const QString& school) {
  std::vector<GalleryWindow> gallery;
  gallery.push_back({"MForm", std::make_unique<TMForm>(QStringList())});
  gallery.push_back({"MForm_exportar", std::make_unique<TMForm>(QStringList{"exportar", "1A2B"})});
  gallery.push_back({"MForm_importar", std::make_unique<TMForm>(QStringList{"importar", "1A2B"})});
  gallery.push_back({"Plantillas", Chooser(kTagItacaToTabulix, school)});
  gallery.push_back({"Plantillas_importar", Chooser(kTagTabulixToItaca, school)});
  gallery.push_back({"CurExp", std::make_unique<TCurExp>("2024")});
  gallery.push_back({"Mensaje", std::make_unique<QMessageBox>(
                                    QMessageBox::Information, kTituloAplicacion,
                                    "No existe archivo XML o Solución.", QMessageBox::Ok)});
  gallery.push_back({"Pregunta", NewConfirmationBox(kPreguntaQuitarSinClases, nullptr)});
  // The first question: No, which its text recommends, is the default.
  gallery.push_back(
      {"Pregunta_plantillas", NewConfirmationBox(kPreguntaVariasPlantillas, nullptr, false)});
  gallery.push_back(
      {"InformeFinal", std::make_unique<ReportDialog>("Proceso finalizado", SampleReport(school))});
  gallery.push_back(
      {"InformeFinal_importar",
       std::make_unique<ReportDialog>("Proceso finalizado", SampleImportReport(school))});
  return gallery;
}

}  // namespace velmora
