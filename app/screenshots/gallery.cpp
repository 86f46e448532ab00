#include "app/screenshots/gallery.h"

#include <QFileInfo>
#include <QMessageBox>

#include "app/application.h"
#include "app/cursoexport.h"
#include "app/mainform.h"
#include "app/plantihoras.h"
#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "app/report_dialog.h"
#include "run/questions.h"
#include "run/report.h"

namespace velmora {
namespace {

std::unique_ptr<QWidget> Chooser(int tag, const QString& school) {
  auto plantillas = std::make_unique<TPlantillas>();
  plantillas->SetTag(tag);
  plantillas->SetInicio(school, "VALENCIÁ");
  return plantillas;
}

// A finished run that left a few elements out, as a head of studies meets it.
Report SampleReport(const QString& school) {
  Report report;
  report.document = ToPath(school);
  const std::pair<const char*, long> rows[] = {{"PROFT", 68},     {"CURSOST", 14}, {"GRUPOST", 31},
                                               {"ASIGNOMT", 152}, {"AULAT", 45},   {"ASIGT", 811},
                                               {"DIASHORAST", 42}};
  for (const auto& [table, n] : rows) report.SetRows(table, n);
  report.Omit(
      "/centro/horarios_grupo/horario_grupo[212]: no hay fila de ASIGT para el grupo «2BACHB», "
      "la asignatura «FIS2» y el docente «12345678Z»");
  report.Omit(
      "/centro/horarios_ocupaciones/horario_ocupacion[37]: la ocupación «GUARD» no está en "
      "ASIGNOMT");
  return report;
}

// The way back's report: the result's path, sessions, items to look at.
Report SampleImportReport(const QString& school) {
  Report report;
  report.document = ToPath(school);
  report.result =
      ToPath(QFileInfo(school).absolutePath() + "/ResultadoTabulix" + QFileInfo(school).fileName());
  report.SetRows("DIASHORAST", 42);
  report.SetRows("horarios_grupo", 812);
  report.SetRows("horarios_ocupaciones", 97);
  report.Change(
      "SOLUC fila 40 (horarios_grupo): el aula «A215» no está en AULAT; se escribe sin aula");
  report.Change(
      "SOLUC fila 77 (horarios_grupo): la plantilla no tiene la sesión 7 el día V; se "
      "escribe igualmente");
  report.unplaced = 3;
  return report;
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
  gallery.push_back({"Pregunta", NewConfirmationBox(Question::QuitarSinClases, nullptr)});
  // The first question: No, which its text recommends, is the default.
  gallery.push_back(
      {"Pregunta_plantillas", NewConfirmationBox(Question::VariasPlantillas, nullptr)});
  gallery.push_back(
      {"InformeFinal", std::make_unique<ReportDialog>("Proceso finalizado", SampleReport(school))});
  gallery.push_back(
      {"InformeFinal_importar",
       std::make_unique<ReportDialog>("Proceso finalizado", SampleImportReport(school))});
  return gallery;
}

}  // namespace velmora
