// The final message of a run with its report: summary, icon, the whole report
// in an area wide enough for it, and the buttons that copy and save it.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "app/report_dialog.h"
#include "gui_fixtures.h"
#include "modal_script.h"
#include "run/report.h"

using velmora::Report;
using velmora::ReportDialog;
using velmora::gui::ModalScript;

namespace {

Report SampleReport(bool leftOut, const QString& documento = "centro.xml") {
  Report report;
  report.document = velmora::ToPath(documento);
  report.SetRows("PROFT", 12);
  report.SetRows("ASIGT", 340);
  if (leftOut) {
    report.Omit(
        "sesión de /centro/horarios_grupo/horario_grupo[1234]: no hay fila de ASIGT para "
        "«MATEMÁTICAS»");
  }
  return report;
}

}  // namespace

class TestReportDialog : public QObject {
  Q_OBJECT

 private slots:
  void showsSummaryAndReport_data();
  void showsSummaryAndReport();
  void copies();
  void saves();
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
    auto* area = dialog->findChild<QPlainTextEdit*>("Informe");
    // Wide enough that no line needs the horizontal scroll bar, and within
    // the screen.
    const QRect screen = dialog->screen()->availableGeometry();
    if (area->horizontalScrollBar()->maximum() > 0 && dialog->width() < screen.width() * 9 / 10) {
      return "informe cortado";
    }
    if (dialog->width() > screen.width() || dialog->height() > screen.height()) return "tamaño";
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
}

void TestReportDialog::copies() {
  ReportDialog dialog("Proceso finalizado", SampleReport(true));
  dialog.show();
  QApplication::clipboard()->clear();
  QTest::mouseClick(dialog.findChild<QPushButton*>("Copiar"), Qt::LeftButton);
  QCOMPARE(QApplication::clipboard()->text(), dialog.ReportText());
  QVERIFY(dialog.ReportText().contains("«MATEMÁTICAS»"));
}

void TestReportDialog::saves() {
  velmora::gui::Workspace ws;
  const QString documento = QDir(ws.Docs()).filePath("centro.xml");
  const QString esperado = QDir(ws.Docs()).filePath("centro-informe.txt");
  ReportDialog dialog("Proceso finalizado", SampleReport(true, documento));
  dialog.show();

  ModalScript script;
  QString offered;
  script.Then("guardar", velmora::gui::OnDialog("GuardarInformeArchivo", [&](QWidget* modal) {
                offered = qobject_cast<QFileDialog*>(modal)->selectedFiles().value(0);
                return velmora::gui::AnswerFile(offered)(modal);
              }));
  QTest::mouseClick(dialog.findChild<QPushButton*>("GuardarInforme"), Qt::LeftButton);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  QCOMPARE(offered, esperado);  // beside the document, named after it
  QCOMPARE(QString::fromUtf8(velmora::gui::ReadFile(esperado)), dialog.ReportText() + "\n");
}

QTEST_MAIN(TestReportDialog)
#include "tst_report_dialog.moc"
