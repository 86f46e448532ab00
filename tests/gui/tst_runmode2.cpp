// Launched by Tabulix (run mode 2): the command line, the half of the window
// the verb asks for, and the result code that closing writes to
// "Tabulix.ini" beside the program, keeping the rest of the file.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/mainform.h"
#include "app/report_dialog.h"
#include "gui_fixtures.h"
#include "modal_script.h"
#include "tests/support/tabulix_ini.h"

using velmora::TMForm;
using velmora::gui::AnswerFile;
using velmora::gui::AnswerMessage;
using velmora::gui::AnswerReport;
using velmora::gui::ModalScript;
using velmora::gui::OnDialog;

namespace {

// What Tabulix keeps in its settings file.
const QByteArray kIniPrevio = QByteArray::fromStdString(velmora::testing::kTabulixIni);

// Builds the full bytes the settings file should hold once a run has written valor, from the
// support helper. Tests then compare the whole file, not just the written value.
QByteArray IniCon(const QByteArray& valor) {
  return QByteArray::fromStdString(velmora::testing::TabulixIniWith(valor.toStdString()));
}

// Looks a button up by object name among all of the form's descendants; Qt's findChild gives null
// when no child has that name.
QPushButton* Button(TMForm& form, const char* name) {
  return form.findChild<QPushButton*>(name);
}

}  // namespace

// Each test function and each data row gets a fresh workspace and a fresh copy of the sample
// document from init. Every test checks the settings file against its bytes before, after or
// instead of the run.
class TestRunMode2 : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void commandLine_data();
  void commandLine();
  void halves_data();
  void halves();
  void badHandle_data();
  void badHandle();
  void outcome_data();
  void outcome();
  void errorKeepsWindowOpen();
  void iniNotWritable();
  void iniCreatedWhenMissing();

 private:
  // Owns the temporary folders and the settings-file path; cleanup resets it, so no state carries
  // from one test to the next.
  std::unique_ptr<velmora::gui::Workspace> ws_;
  // Path of the sample school document copied into the workspace's documents folder; init fails
  // the test when the copy gives an empty path.
  QString doc_;
};

void TestRunMode2::init() {
  ws_ = std::make_unique<velmora::gui::Workspace>();
  doc_ = velmora::gui::CopySampleSchool(ws_->Docs());
  QVERIFY(!doc_.isEmpty());
  // Seeding the file with known bytes lets a test prove "nothing written" by byte equality with
  // kIniPrevio.
  QVERIFY(velmora::gui::WriteFile(ws_->Ini(), kIniPrevio));
}

void TestRunMode2::cleanup() {
  ws_.reset();
}

// Only exactly two parameters select run mode 2, whatever the verb. The second is the host handle
// in hex, with no prefix, in either case, and up to 16 digits. For example "1A2B" gives 0x1A2B,
// which is 6699, and sixteen F's give the largest quint64.
void TestRunMode2::commandLine_data() {
  QTest::addColumn<QStringList>("parametros");
  QTest::addColumn<int>("modo");
  QTest::addColumn<quint64>("ventana");

  QTest::newRow("sin parámetros") << QStringList() << 0 << quint64(0);
  QTest::newRow("uno") << QStringList{"exportar"} << 0 << quint64(0);
  QTest::newRow("tres") << QStringList{"exportar", "1A2B", "x"} << 0 << quint64(0);
  QTest::newRow("Exportar 1A2B") << QStringList{"Exportar", "1A2B"} << 2 << quint64(0x1A2B);
  QTest::newRow("minúsculas") << QStringList{"importar", "00ff"} << 2 << quint64(0xFF);
  QTest::newRow("16 cifras") << QStringList{"otro", "FFFFFFFFFFFFFFFF"} << 2
                             << quint64(0xFFFFFFFFFFFFFFFF);
}

void TestRunMode2::commandLine() {
  QFETCH(QStringList, parametros);
  QFETCH(int, modo);
  QFETCH(quint64, ventana);
  // The form is only constructed, not started, so these checks cover what the constructor parses
  // and sets up.
  TMForm form(parametros);
  const velmora::ui::StartupArgs& args = form.Args();
  QCOMPARE(args.runMode, modo);
  QVERIFY(args.error.empty());
  // value_or(0) lets the rows without a handle compare as 0.
  QCOMPARE(args.hostHandle.value_or(0), ventana);
  QCOMPARE(form.State().runMode, modo);
  // Only run mode 2 makes the window frameless.
  QCOMPARE(bool(form.windowFlags() & Qt::FramelessWindowHint), modo == 2);
  QCOMPARE(form.State().resultCode, 0);
}

// The verb picks the half: any case of exportar shows Draw3D2 alone, importar shows Draw3D3 alone,
// and any other verb shows both.
void TestRunMode2::halves_data() {
  QTest::addColumn<QString>("verbo");
  QTest::addColumn<bool>("exportar");  // Draw3D2 visible
  QTest::addColumn<bool>("importar");  // Draw3D3 visible

  QTest::newRow("exportar") << "exportar" << true << false;
  QTest::newRow("EXPORTAR") << "EXPORTAR" << true << false;
  QTest::newRow("Importar") << "Importar" << false << true;
  QTest::newRow("otro verbo") << "otro" << true << true;
  // Only A to Z are lowered: a dotted capital I is not an I.
  QTest::newRow("İmportar") << "İmportar" << true << true;
}

void TestRunMode2::halves() {
  QFETCH(QString, verbo);
  QFETCH(bool, exportar);
  QFETCH(bool, importar);
  // A conversion to undo: the window still shows no undo button.
  QVERIFY(velmora::gui::ExportThroughCore(ws_->Xtemp(), doc_, "VALENCIÁ", std::time(nullptr))
              .isEmpty());
  TMForm form({verbo, "1A2B"});
  form.Start();
  // Visibility and geometry are only meaningful once the window has been shown, so the test waits
  // for it to be exposed.
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.State().runMode, 2);
  QWidget* mitad2 = form.findChild<QWidget*>("Draw3D2");
  QWidget* mitad3 = form.findChild<QWidget*>("Draw3D3");
  QCOMPARE(mitad2->isVisible(), exportar);
  QCOMPARE(mitad3->isVisible(), importar);
  // A half shown alone fills the whole 632 by 266 area. When both are shown they sit side by side,
  // 315 and 317 wide, at height 169.
  const QRect todo(0, 0, 632, 266);
  if (exportar && !importar) QCOMPARE(mitad2->geometry(), todo);
  if (importar && !exportar) QCOMPARE(mitad3->geometry(), todo);
  if (exportar && importar) {
    QCOMPARE(mitad2->geometry(), QRect(0, 0, 315, 169));
    QCOMPARE(mitad3->geometry(), QRect(316, 0, 317, 169));
  }
  // Inside Tabulix the undo is the final report's only.
  QVERIFY(!Button(form, "BDeshacer")->isVisible());
  // "&Salir" stays at hand over the half.
  QVERIFY(Button(form, "BClose")->isVisible());
  QVERIFY(Button(form, "BClose")->isEnabled());
  // The point 5,5 inside the button, mapped into form coordinates, must hit the button itself, so
  // no half is drawn over it.
  QCOMPARE(form.childAt(Button(form, "BClose")->mapTo(&form, QPoint(5, 5))),
           static_cast<QWidget*>(Button(form, "BClose")));
}

// Rejected handles: a 0x or $ prefix, an empty string, a non-hex digit, and 17 digits, which is
// more than 64 bits hold.
void TestRunMode2::badHandle_data() {
  QTest::addColumn<QString>("ventana");
  QTest::newRow("0x") << "0x1A2B";
  QTest::newRow("$") << "$1A2B";
  QTest::newRow("vacío") << "";
  QTest::newRow("no hexadecimal") << "12G4";
  QTest::newRow("demasiado largo") << "10000000000000000";
}

void TestRunMode2::badHandle() {
  QFETCH(QString, ventana);
  TMForm form({"exportar", ventana});
  ModalScript script;
  QString texto;
  // The script is armed before Start because the error shows while Start runs; texto receives the
  // message that was shown.
  script.Then("error", AnswerMessage("Velmora", "no es un valor entero", "OK", &texto));
  form.Start();
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  // The message quotes the handle with a $ in front, as given. For example "12G4" gives "'$12G4'
  // no es un valor entero válido".
  QCOMPARE(texto, QString("'$%1' no es un valor entero válido").arg(ventana));
  // The program runs on its own, as if started without parameters.
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.State().runMode, 0);
  QVERIFY(!(form.windowFlags() & Qt::FramelessWindowHint));
  QVERIFY(form.findChild<QWidget*>("Draw3D2")->isVisible());
  QVERIFY(form.findChild<QWidget*>("Draw3D3")->isVisible());
  QVERIFY(form.close());
  QCOMPARE(velmora::gui::ReadFile(ws_->Ini()), kIniPrevio);  // nothing written
}

// valor is the result code expected in the file: 0 after Salir or an undone export, 1 after a
// finished export, and -1 in the rows where the "No existe archivo" message appears.
void TestRunMode2::outcome_data() {
  QTest::addColumn<QString>("verbo");
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QByteArray>("valor");

  QTest::newRow("Salir antes de convertir") << "exportar"
                                            << "salir" << QByteArray("0");
  QTest::newRow("otro verbo, Salir") << "otro"
                                     << "salir" << QByteArray("0");
  QTest::newRow("exportación terminada") << "exportar"
                                         << "terminada" << QByteArray("1");
  // The tables are as before the run again: Tabulix hears nothing finished.
  QTest::newRow("exportación deshecha en el informe") << "exportar"
                                                      << "deshecha" << QByteArray("0");
  QTest::newRow("documento inexistente") << "exportar"
                                         << "sin archivo" << QByteArray("-1");
  QTest::newRow("importar sin SOLUC") << "importar"
                                      << "sin archivo" << QByteArray("-1");
}

void TestRunMode2::outcome() {
  QFETCH(QString, verbo);
  QFETCH(QString, caso);
  QFETCH(QByteArray, valor);
  TMForm form({verbo, "1A2B"});
  // Counts emissions of closed; every row expects exactly one.
  QSignalSpy closed(&form, &TMForm::closed);
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const bool importar = verbo == "importar";
  // Each Then step answers the next modal dialog the run opens, so the chain must follow the order
  // in which the dialogs appear.
  ModalScript script;
  if (caso == "salir") {
    QTest::mouseClick(Button(form, "BClose"), Qt::LeftButton);
  } else {
    if (importar) script.Then("aviso", AnswerMessage("Velmora", "Deberá Abrir", "OK"));
    if (caso == "terminada" || caso == "deshecha") {
      // Answers for the run's confirmation prompts, used in order.
      script.confirmations = {"&No", "&Sí"};
      if (caso == "deshecha") script.confirmations << "&Sí";  // undo it
      script.Then("archivo", AnswerFile(doc_))
          .Then("plantillas", OnDialog("Plantillas",
                                       [](QWidget* modal) {
                                         modal->findChild<QPushButton*>("BitBtnContinuar")->click();
                                         return QString();
                                       }))
          .Then("final", [caso](QWidget* modal) -> QString {
            // Undo is at hand in the final report.
            auto* informe = qobject_cast<velmora::ReportDialog*>(modal);
            // qobject_cast gives null for a dialog of any other type, and then the undo check is
            // skipped.
            if (informe != nullptr && !informe->OffersUndo()) return "sin «Deshacer»";
            if (caso == "deshecha") {
              // The click is queued so that it runs after this handler returns. The "deshecha"
              // step then answers the message it brings up.
              QTimer::singleShot(0, informe->findChild<QPushButton*>("Deshacer"),
                                 &QPushButton::click);
              return QString();
            }
            return AnswerReport()(modal);
          });
      if (caso == "deshecha") {
        // What came back is told; then the report closes as after any run.
        script.Then("deshecha", [](QWidget* modal) -> QString {
          // The message's parent is the report. Closing the report is queued so it happens only
          // after this message has closed.
          QWidget* informe = modal->parentWidget();
          const QString error = AnswerMessage("Velmora", "Se ha deshecho", "OK")(modal);
          if (error.isEmpty() && informe != nullptr) {
            QTimer::singleShot(0, informe, [informe] { AnswerReport()(informe); });
          }
          return error;
        });
      }
    } else {
      // An export is pointed at a file that does not exist; an import is given the sample
      // document.
      const QString archivo = importar ? doc_ : QDir(ws_->Docs()).filePath("no_esta.xml");
      script.Then("archivo", AnswerFile(archivo))
          .Then("mensaje", AnswerMessage("Velmora", "No existe archivo", "OK"));
    }
    // Arming the script first matters, because the click opens the run's dialogs at once.
    QTest::mouseClick(Button(form, importar ? "BImportar" : "BExportar"), Qt::LeftButton);
  }
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  // The run (or "&Salir") closed the window, without further input.
  QVERIFY(!form.isVisible());
  QCOMPARE(closed.count(), 1);
  // The whole file is compared, so a write that changed other keys would fail here too.
  QCOMPARE(velmora::gui::ReadFile(ws_->Ini()), IniCon(valor));
}

void TestRunMode2::errorKeepsWindowOpen() {
  const QString roto = QDir(ws_->Docs()).filePath("roto.xml");
  // A well-formed file whose root is not centro, so reading it fails with a message naming centro.
  QVERIFY(velmora::gui::WriteFile(roto, "<otro/>"));
  TMForm form({"exportar", "1A2B"});
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  ModalScript script;
  script.Then("archivo", AnswerFile(roto)).Then("error", AnswerMessage("Velmora", "centro", "OK"));
  QTest::mouseClick(Button(form, "BExportar"), Qt::LeftButton);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  // After the error the window stays open and the file is untouched; only close writes the result
  // code 0.
  QVERIFY(form.isVisible());
  QCOMPARE(velmora::gui::ReadFile(ws_->Ini()), kIniPrevio);
  QVERIFY(form.close());
  QCOMPARE(velmora::gui::ReadFile(ws_->Ini()), IniCon("0"));
}

void TestRunMode2::iniNotWritable() {
  // A folder where the file should be: the write fails, the user is told
  // where and why, and the window closes anyway, as Tabulix waits for it.
  QVERIFY(QFile::remove(ws_->Ini()));
  // Creating a folder at the settings path makes writing the file fail.
  QVERIFY(QDir().mkpath(ws_->Ini()));
  TMForm form({"exportar", "1A2B"});
  QSignalSpy closed(&form, &TMForm::closed);
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  ModalScript script;
  QString texto;
  script.Then("error", AnswerMessage("Velmora", "Tabulix", "OK", &texto));
  // close still returns true although the write failed.
  QVERIFY(form.close());
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  // The message must name the path with native separators and say that it is a folder.
  QVERIFY2(texto.contains(QDir::toNativeSeparators(ws_->Ini())), qPrintable(texto));
  QVERIFY2(texto.contains("carpeta"), qPrintable(texto));
  QVERIFY(!form.isVisible());
  QCOMPARE(closed.count(), 1);
}

void TestRunMode2::iniCreatedWhenMissing() {
  QVERIFY(QFile::remove(ws_->Ini()));
  {
    // Run mode 0 with no parameters; the block ends this form before the next one is built.
    TMForm form({});
    form.Start();
    QVERIFY(form.close());
  }
  QVERIFY(!QFileInfo::exists(ws_->Ini()));  // run mode 0 writes nothing
  TMForm form({"importar", "1A2B"});
  form.Start();
  QVERIFY(form.close());
  // Only the key line is checked, as this file is new rather than the seeded kIniPrevio.
  QVERIFY(velmora::gui::ReadFile(ws_->Ini()).contains("Transformado=0"));
}

// Generates the test program's main, which creates the QApplication the widgets need and runs
// every private slot.
QTEST_MAIN(TestRunMode2)
#include "tst_runmode2.moc"
