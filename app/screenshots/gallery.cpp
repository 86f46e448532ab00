/*
 * Builds every window in the order the pictures are taken, after a sample export into xtemp gives
 * undo something real to offer. The main window gets that folder before ShowUndoState reads it.
 * The undo question and its message are added only when WhatUndoWouldPutBack finds a record. None
 * of the windows has an owner, so each is shown on its own.
 */
#include "app/screenshots/gallery.h"

#include <QMessageBox>
#include <ctime>

#include "app/application.h"
#include "app/cursoexport.h"
#include "app/mainform.h"
#include "app/plantihoras.h"
#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "app/report_dialog.h"
#include "app/screenshots/sample_export.h"
#include "app/screenshots/sample_report.h"
#include "app/undo_last.h"
#include "run/questions.h"
#include "run/report.h"
#include "run/undo_words.h"

namespace velmora {
namespace {

// A template chooser with no owner, started on the school with the given tag.
std::unique_ptr<QWidget> Chooser(int tag, const QString& school) {
  auto plantillas = std::make_unique<TPlantillas>();
  plantillas->SetTag(tag);
  plantillas->SetStart(school, "VALENCIÁ");
  return plantillas;
}

}  // namespace

std::vector<GalleryWindow> MakeGallery(const QString& school, const QString& xtemp) {
  // An export to undo: the undo buttons are enabled and name it.
  ExportSample(school, xtemp, SampleMoment());
  const std::filesystem::path folder = ToPath(xtemp);
  const std::optional<UndoSummary> ultima = WhatUndoWouldPutBack(folder);

  std::vector<GalleryWindow> gallery;
  auto main = std::make_unique<TMForm>(QStringList());
  // The folder is set before ShowUndoState, so the undo buttons reflect the export.
  main->State().xtemp = folder;
  main->ShowUndoState();
  gallery.push_back({"MForm", std::move(main)});
  gallery.push_back({"MForm_exportar", std::make_unique<TMForm>(QStringList{"exportar", "1A2B"})});
  gallery.push_back({"MForm_importar", std::make_unique<TMForm>(QStringList{"importar", "1A2B"})});
  gallery.push_back({"Plantillas", Chooser(kTagItacaToTabulix, school)});
  gallery.push_back({"Plantillas_importar", Chooser(kTagTabulixToItaca, school)});
  gallery.push_back({"CurExp", std::make_unique<TCurExp>("2024")});
  gallery.push_back({"Mensaje", std::make_unique<QMessageBox>(
                                    QMessageBox::Information, kApplicationTitle,
                                    "No existe archivo XML o Solución.", QMessageBox::Ok)});
  gallery.push_back({"Pregunta", NewConfirmationBox(Question::QuitarSinClases, nullptr)});
  // The first question: No, which its text recommends, is the default.
  gallery.push_back(
      {"Pregunta_plantillas", NewConfirmationBox(Question::SeveralTemplates, nullptr)});
  if (ultima) {
    // The undo's question (No by default) and what it says after.
    gallery.push_back(
        {"Pregunta_deshacer", NewConfirmationBox(UndoQuestion(*ultima), nullptr, false)});
    gallery.push_back(
        {"Mensaje_deshecho", NewUndoMessage(UndoneText(ultima, "", folder), nullptr)});
  }
  // Only this report gets the folder, so only it can offer undo; the import report does not.
  gallery.push_back(
      {"InformeFinal", std::make_unique<ReportDialog>("Proceso finalizado", SampleReport(school),
                                                      nullptr, folder)});
  gallery.push_back(
      {"InformeFinal_importar",
       std::make_unique<ReportDialog>("Proceso finalizado", SampleImportReport(school))});
  return gallery;
}

}  // namespace velmora
