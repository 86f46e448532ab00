// The final message of a run with its report: summary, icon, the whole report
// in an area wide enough for it, and the buttons that copy and save it and
// undo the conversion.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <optional>

#include "app/help_window.h"
#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "app/report_dialog.h"
#include "app/screenshots/sample_report.h"
#include "gui_fixtures.h"
#include "modal_script.h"
#include "run/report.h"
#include "run/report_file.h"
#include "tabulix/run_lock.h"

using velmora::Report;
using velmora::ReportDialog;
using velmora::gui::FolderFiles;
using velmora::gui::ModalScript;

namespace {

Report SampleReport(bool leftOut, const QString& documento = "centro.xml") {
  Report report;
  report.document = velmora::ToPath(documento);
  report.SetRows("PROFT", 12);
  report.SetRows("ASIGT", 340);
  // A session left out, named as a run names it.
  if (leftOut) report.Omit(velmora::SampleReport(documento).items.front());
  return report;
}

}  // namespace

class TestReportDialog : public QObject {
  Q_OBJECT

 private slots:
  void showsSummaryAndReport_data();
  void showsSummaryAndReport();
  void longSummaryWraps();
  void helpOpensTheReportsPage();
  void copies();
  void saves_data();
  void saves();
  void offersUndoAfterAWrite_data();
  void offersUndoAfterAWrite();
  void undoesTheExport_data();
  void undoesTheExport();
};

void TestReportDialog::showsSummaryAndReport_data() {
  QTest::addColumn<bool>("leftOut");
  QTest::newRow("todo convertido") << false;
  QTest::newRow("elementos fuera") << true;
}

void TestReportDialog::showsSummaryAndReport() {
  QFETCH(bool, leftOut);
  const Report report = SampleReport(leftOut);
  QWidget owner;
  owner.show();
  QFileDialog open(&owner);
  velmora::QtDialogs dialogs(&owner, &open, {});
  ModalScript script;
  script.Then("informe", [&](QWidget* modal) -> QString {
    auto* dialog = qobject_cast<ReportDialog*>(modal);
    if (dialog == nullptr) return "no es el informe: " + velmora::gui::Describe(modal);
    if (dialog->parentWidget() != &owner) return "sin dueño";
    if (dialog->Warns() != leftOut) return "icono";
    auto* table = dialog->findChild<QTreeWidget*>("Informe");
    if ((table != nullptr) != leftOut) return "tabla";
    const QRect screen = dialog->screen()->availableGeometry();
    if (dialog->width() > screen.width() || dialog->height() > screen.height()) return "tamaño";
    if (table == nullptr) return velmora::gui::AnswerReport()(modal);
    // The columns of the items, sortable; the item under its heading, its
    // reason in full (wrapped, never sideways).
    QStringList titles;
    for (int c = 0; c < table->columnCount(); ++c) titles << table->headerItem()->text(c);
    if (titles != QStringList{"Día", "Sesión", "Grupo", "Asignatura", "Profesor", "Aula",
                              "Qué ha pasado", "Por qué"}) {
      return "columnas: " + titles.join(",");
    }
    if (!table->isSortingEnabled() || table->accessibleName().isEmpty()) return "orden o nombre";
    if (table->horizontalScrollBar()->isVisible()) return "barra horizontal";
    const QTreeWidgetItem* heading = table->topLevelItem(0);
    if (heading == nullptr || heading->text(0) != "No convertidos (1)" ||
        heading->childCount() != 1)
      return "apartado";
    const QTreeWidgetItem* row = heading->child(0);
    if (row->text(0) != "Martes" || row->text(2) != "1ESOA" ||
        !row->text(7).startsWith("La asignatura no está en los contenidos del documento"))
      return "fila: " + row->text(0) + "|" + row->text(7);
    // The reason's column is on the table, and its row as tall as its text.
    const QRect cell = table->visualItemRect(row);
    if (table->header()->sectionViewportPosition(7) + table->header()->sectionSize(7) >
        table->viewport()->width() + 1)
      return "«Por qué» fuera de la tabla";
    const int width = table->header()->sectionSize(7) - 10;
    const int needed =
        table->fontMetrics()
            .boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, row->text(7))
            .height();
    if (cell.height() < needed) return "razón cortada";
    return velmora::gui::AnswerReport()(modal);
  });
  QString summary;
  QString text;
  script.Then("otra vez", velmora::gui::AnswerReport(&summary, &text));
  dialogs.Inform("Proceso finalizado", &report);
  dialogs.Inform("Proceso finalizado", &report);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  QCOMPARE(summary, velmora::FromUtf8(report.Summary()).trimmed());
  QCOMPARE(summary.contains("Elementos no convertidos: 1."), leftOut);
  QCOMPARE(text, velmora::FromUtf8(report.Text()).trimmed());
  // Tables by what they hold, each item as the school knows it.
  QVERIFY2(text.contains("Profesores (PROFT): 12\nCarga horaria (ASIGT): 340"), qPrintable(text));
  QCOMPARE(text.contains("Martes, 6.ª sesión, 1ESOA, asignatura 9999 (no está en los contenidos "
                         "del documento): no se ha contado en la carga. [horario_grupo 4]"),
           leftOut);
}

// The way back's summary names the result's path and every table: it wraps
// instead of setting the dialog's width, and the dialog stays whole inside
// the screen.
void TestReportDialog::longSummaryWraps() {
  Report report = SampleReport(true);
  report.result = velmora::ToPath(
      "/home/jefatura/Documentos/Horarios del centro/Curso 2026-2027/Definitivos/"
      "ResultadoTabulixcentro_con_un_nombre_largo.xml");
  for (const char* tabla : {"CURSOST", "GRUPOST", "ASIGNOMT", "AULAT", "DIASHORAST"}) {
    report.SetRows(tabla, 1234);
  }
  report.SetRows("horarios_grupo", 4321);
  report.SetRows("horarios_ocupaciones", 765);
  report.Change(velmora::SampleImportReport("centro.xml").changed.front());
  QWidget owner;
  owner.show();
  ReportDialog dialog("Proceso finalizado", report, &owner);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto* summary = dialog.findChild<QLabel*>("Resumen");
  QVERIFY(summary->wordWrap());
  QVERIFY(dialog.Summary().contains("Documento escrito: "));
  QVERIFY(dialog.Summary().contains("Convertidos, pero revíselos: 1."));
  const QRect screen = dialog.screen()->availableGeometry();
  QVERIFY2(screen.contains(dialog.frameGeometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                   .arg(dialog.x())
                                                                   .arg(dialog.y())
                                                                   .arg(dialog.width())
                                                                   .arg(dialog.height())));
  // No summary line is cut off: the label is as tall as its wrapped text.
  QVERIFY(summary->height() >= summary->heightForWidth(summary->width()));
}

// F1 in the report opens its page of the manual.
void TestReportDialog::helpOpensTheReportsPage() {
  velmora::gui::Workspace ws;
  QVERIFY(velmora::gui::CopyHelpPages(QDir(ws.Programa()).filePath("ayuda")));
  ReportDialog dialog("Proceso finalizado", SampleReport(false));
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QApplication::setActiveWindow(&dialog);
  QTest::keyClick(dialog.findChild<QPushButton*>("Aceptar"), Qt::Key_F1);
  auto* ayuda = dialog.findChild<velmora::HelpWindow*>();
  QVERIFY(ayuda != nullptr);
  QCOMPARE(ayuda->Browser()->source().fileName(), QString("informe.htm"));
  // Escape closes the help window.
  QVERIFY(QTest::qWaitForWindowExposed(ayuda));
  QApplication::setActiveWindow(ayuda);
  QTest::keyClick(ayuda, Qt::Key_Escape);
  QTRY_VERIFY(dialog.findChild<velmora::HelpWindow*>() == nullptr);
}

void TestReportDialog::copies() {
  ReportDialog dialog("Proceso finalizado", SampleReport(true));
  dialog.show();
  QApplication::clipboard()->clear();
  QTest::mouseClick(dialog.findChild<QPushButton*>("Copiar"), Qt::LeftButton);
  QCOMPARE(QApplication::clipboard()->text(), dialog.ReportText());
  QVERIFY(dialog.ReportText().contains("Martes, 6.ª sesión"));
}

// "Guardar informe…" offers the spreadsheet file first, beside the document
// and named after it, or text; it writes the core's file and says where.
void TestReportDialog::saves_data() {
  QTest::addColumn<QString>("nombre");  // the name typed; empty: the one offered
  QTest::addColumn<bool>("hoja");
  QTest::newRow("hoja de cálculo") << "" << true;
  QTest::newRow("texto") << "informe.txt" << false;
}

void TestReportDialog::saves() {
  QFETCH(QString, nombre);
  QFETCH(bool, hoja);
  velmora::gui::Workspace ws;
  const QString documento = QDir(ws.Docs()).filePath("centro.xml");
  const QString ofrecido = QDir(ws.Docs()).filePath("centro-informe.csv");
  const QString esperado = nombre.isEmpty() ? ofrecido : QDir(ws.Docs()).filePath(nombre);
  Report report = SampleReport(true, documento);
  report.school = "IES La Vall";
  ReportDialog dialog("Proceso finalizado", report);
  dialog.show();

  ModalScript script;
  QString offered;
  QString filters;
  script.Then("guardar", velmora::gui::OnDialog("GuardarInformeArchivo", [&](QWidget* modal) {
                auto* files = qobject_cast<QFileDialog*>(modal);
                offered = files->selectedFiles().value(0);
                filters = files->nameFilters().join("|");
                return velmora::gui::AnswerFile(esperado)(modal);
              }));
  QString dicho;
  script.Then("dónde",
              velmora::gui::AnswerMessage("Velmora", "Se ha guardado el informe en", "OK", &dicho));
  QTest::mouseClick(dialog.findChild<QPushButton*>("GuardarInforme"), Qt::LeftButton);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  QCOMPARE(offered, ofrecido);  // beside the document, named after it
  QCOMPARE(filters, QString("Hoja de cálculo (*.csv)|Texto (*.txt)"));
  QVERIFY2(dicho.contains(QDir::toNativeSeparators(esperado)), qPrintable(dicho));
  QCOMPARE(velmora::gui::ReadFile(esperado),
           QByteArray::fromStdString(velmora::ReportFileText(
               report, hoja ? velmora::ReportFormat::Spreadsheet : velmora::ReportFormat::Text)));
}

// "Deshacer esta conversión" is there for a run that wrote something and kept
// its undo record, and only in the program's final message.
void TestReportDialog::offersUndoAfterAWrite_data() {
  QTest::addColumn<bool>("exportada");   // an export went through in the folder
  QTest::addColumn<bool>("conCarpeta");  // the dialog is given the working folder
  QTest::addColumn<bool>("escribio");    // the report has written something
  QTest::addColumn<bool>("ofrece");
  QTest::newRow("exportación terminada") << true << true << true << true;
  QTest::newRow("sin carpeta de trabajo") << true << false << true << false;
  QTest::newRow("nada que deshacer") << false << true << true << false;
  QTest::newRow("nada escrito") << true << true << false << false;
}

void TestReportDialog::offersUndoAfterAWrite() {
  QFETCH(bool, exportada);
  QFETCH(bool, conCarpeta);
  QFETCH(bool, escribio);
  QFETCH(bool, ofrece);
  velmora::gui::Workspace ws;
  const QString doc = velmora::gui::CopySampleSchool(ws.Docs());
  Report report = SampleReport(false, doc);
  if (exportada) {
    QVERIFY(velmora::gui::ExportThroughCore(ws.Xtemp(), doc, "VALENCIÁ", velmora::SampleMoment(),
                                            &report)
                .isEmpty());
  }
  if (!escribio) report.rows.clear();
  std::optional<std::filesystem::path> carpeta;
  if (conCarpeta) carpeta = velmora::ToPath(ws.Xtemp());
  ReportDialog dialog("Proceso finalizado", report, nullptr, carpeta);
  dialog.show();
  QCOMPARE(dialog.OffersUndo(), ofrece);
  auto* boton = dialog.findChild<QPushButton*>("Deshacer");
  QCOMPARE(boton != nullptr, ofrece);
  if (!ofrece) return;
  QVERIFY(boton->isVisible() && boton->isEnabled());
  QCOMPARE(boton->text(), QString("&Deshacer esta conversión"));
  QCOMPARE(boton->toolTip(),
           QString("Deshace la exportación a Tabulix de «centro.xml» del 13/12/2026 10:42"));
  // Beside "Copiar" and "Guardar informe…", in the dialog's keyboard order.
  QCOMPARE(dialog.findChild<QPushButton*>("GuardarInforme")->nextInFocusChain(),
           static_cast<QWidget*>(boton));
}

// The button undoes a real export: asked first (No by default), then the
// tables come back byte for byte; No, Escape or an error leave everything.
void TestReportDialog::undoesTheExport_data() {
  QTest::addColumn<QString>("respuesta");  // "&Sí", "&No", or "" for Escape
  QTest::addColumn<bool>("ocupada");       // another run holds the folder
  QTest::addColumn<QString>("mensaje");    // the message that follows; empty: none
  QTest::addColumn<bool>("deshecha");

  QTest::newRow("Sí") << "&Sí" << false
                      << "Se ha deshecho la exportación a Tabulix de «centro.xml» del "
                         "13/12/2026 10:42."
                      << true;
  QTest::newRow("No") << "&No" << false << "" << false;
  QTest::newRow("Escape") << "" << false << "" << false;
  QTest::newRow("otra conversión en la carpeta")
      << "&Sí" << true << "Otra conversión de Velmora está trabajando en la carpeta" << false;
}

void TestReportDialog::undoesTheExport() {
  QFETCH(QString, respuesta);
  QFETCH(bool, ocupada);
  QFETCH(QString, mensaje);
  QFETCH(bool, deshecha);
  velmora::gui::Workspace ws;
  const QString doc = velmora::gui::CopySampleSchool(ws.Docs());
  // Tables of an earlier export, in the other language: what comes back.
  QVERIFY(
      velmora::gui::ExportThroughCore(ws.Xtemp(), doc, "CASTELLANO", velmora::SampleMoment() - 3600)
          .isEmpty());
  const auto antes = FolderFiles(ws.Xtemp());
  Report report;
  QVERIFY(
      velmora::gui::ExportThroughCore(ws.Xtemp(), doc, "VALENCIÁ", velmora::SampleMoment(), &report)
          .isEmpty());
  const auto despues = FolderFiles(ws.Xtemp());
  QVERIFY(antes.contains("PROFT.DBF") && antes != despues);
  std::optional<velmora::RunLock> otra;
  if (ocupada) otra.emplace(velmora::ToPath(ws.Xtemp()));

  ReportDialog dialog("Proceso finalizado", report, nullptr, velmora::ToPath(ws.Xtemp()));
  dialog.show();
  auto* boton = dialog.findChild<QPushButton*>("Deshacer");
  QVERIFY(boton != nullptr);
  ModalScript script;
  QString pregunta;
  QString porDefecto;
  QString texto;
  script.Then("pregunta", [&](QWidget* modal) -> QString {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr || box->windowTitle() != QString("Confirmación")) {
      return "se esperaba la pregunta, no " + velmora::gui::Describe(modal);
    }
    pregunta = box->text();
    if (box->defaultButton() != nullptr) porDefecto = box->defaultButton()->text();
    if (respuesta.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else {
      velmora::gui::FindButton(box, respuesta)->click();
    }
    return {};
  });
  if (!mensaje.isEmpty()) {
    script.Then("mensaje", velmora::gui::AnswerMessage("Velmora", mensaje, "OK", &texto));
  }
  QTest::mouseClick(boton, Qt::LeftButton);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  otra.reset();
  QCOMPARE(pregunta,
           QString("¿Deshacer la exportación a Tabulix de «centro.xml» del 13/12/2026 10:42?"));
  QCOMPARE(porDefecto, QString("&No"));
  QVERIFY(QApplication::overrideCursor() == nullptr);
  const auto ahora = FolderFiles(ws.Xtemp());
  QVERIFY(ahora == (deshecha ? antes : despues));
  QCOMPARE(boton->isEnabled(), !deshecha);
  if (deshecha) {
    // The tables by what they hold.
    for (const char* tabla : {"Profesores (PROFT)", "Carga horaria (ASIGT)", "Días y horas"}) {
      QVERIFY2(texto.contains(tabla), qPrintable(texto));
    }
  }
}

QTEST_MAIN(TestReportDialog)
#include "tst_report_dialog.moc"
