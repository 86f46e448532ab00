// Launched by Tabulix with the handle of one of its windows: the main window
// shows itself inside that window, at 0,0, without border or caption. Needs
// a real window system (run under xvfb-run); the offscreen platform has no
// windows of other programs.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "app/mainform.h"
#include "gui_fixtures.h"
#include "modal_script.h"

using velmora::TMForm;

class TestEmbedding : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void embedsInHostWindow_data();
  void embedsInHostWindow();
  void closesWhenHostGoes_data();
  void closesWhenHostGoes();
};

void TestEmbedding::initTestCase() {
  if (!QApplication::platformName().startsWith("xcb")) {
    QSKIP("needs a real X server (xvfb-run -a)");
  }
}

void TestEmbedding::embedsInHostWindow_data() {
  QTest::addColumn<QString>("verbo");
  QTest::addColumn<bool>("exportar");
  QTest::addColumn<bool>("importar");
  QTest::newRow("exportar") << "exportar" << true << false;
  QTest::newRow("Importar") << "Importar" << false << true;
  QTest::newRow("otro") << "otro" << true << true;
}

void TestEmbedding::embedsInHostWindow() {
  QFETCH(QString, verbo);
  QFETCH(bool, exportar);
  QFETCH(bool, importar);
  velmora::gui::Workspace ws;

  // The host: a plain window of its own, as Tabulix's would be.
  QWidget host;
  host.setWindowTitle("Tabulix");
  host.setGeometry(100, 80, 800, 500);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  const WId hostId = host.winId();

  {
    TMForm form({verbo, QString::number(quint64(hostId), 16).toUpper()});
    QSignalSpy closed(&form, &TMForm::closed);
    form.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.State().runMode, 2);
    QVERIFY(form.HostWindow() != nullptr);
    QCOMPARE(form.HostWindow()->winId(), hostId);
    QCOMPARE(form.windowHandle()->parent(), form.HostWindow());
    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form.windowHandle()->position(), QPoint(0, 0));
    // The window system agrees: our top-left corner is the host's.
    QTRY_COMPARE(form.mapToGlobal(QPoint(0, 0)), host.mapToGlobal(QPoint(0, 0)));
    QCOMPARE(form.findChild<QWidget*>("Draw3D2")->isVisible(), exportar);
    QCOMPARE(form.findChild<QWidget*>("Draw3D3")->isVisible(), importar);

    QTest::mouseClick(form.findChild<QPushButton*>("BClose"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!form.isVisible());
  }
  QVERIFY(velmora::gui::ReadFile(ws.Ini()).contains("Transformado=0"));
  QVERIFY(host.isVisible());  // the host is Tabulix's: it stays
}

void TestEmbedding::closesWhenHostGoes_data() {
  QTest::addColumn<bool>("duranteConversion");
  QTest::newRow("sin conversión") << false;
  QTest::newRow("con el diálogo de archivo abierto") << true;
}

void TestEmbedding::closesWhenHostGoes() {
  // Tabulix's window goes away while we are inside it: the program does not
  // linger without a window; it closes itself and reports that nothing
  // was converted.
  QFETCH(bool, duranteConversion);
  velmora::gui::Workspace ws;
  auto* host = new QWidget;
  host->setGeometry(100, 80, 800, 500);
  host->show();
  QVERIFY(QTest::qWaitForWindowExposed(host));

  TMForm form({"exportar", QString::number(quint64(host->winId()), 16)});
  QSignalSpy closed(&form, &TMForm::closed);
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  velmora::gui::ModalScript script;
  if (duranteConversion) {
    script.Then("archivo", [&](QWidget*) {
      delete host;  // the open dialog is left for the program to close
      return QString();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("BExportar"), Qt::LeftButton);
  } else {
    delete host;
  }
  QTRY_COMPARE(closed.count(), 1);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Errors().join('\n')));
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QCOMPARE(form.State().resultCode, 0);
  QVERIFY(velmora::gui::ReadFile(ws.Ini()).contains("Transformado=0"));
  QVERIFY(QDir(ws.Xtemp()).isEmpty());  // the run stopped before any table
}

QTEST_MAIN(TestEmbedding)
#include "tst_embedding.moc"
