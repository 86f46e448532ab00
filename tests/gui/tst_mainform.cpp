// The main window MForm on its own (run mode 0): its components, both
// directions end to end on the sample school through the windows, the two
// questions answered both ways, a missing file, a run that stops with an
// error followed by one that finishes, help, and the undo of the last
// conversion.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "app/gradient_panel.h"
#include "app/help.h"
#include "app/help_window.h"
#include "app/mainform.h"
#include "app/qt_text.h"
#include "formats/text/text.h"
#include "gui_fixtures.h"
#include "itaca/centro_reader.h"
#include "modal_script.h"
#include "run/templates.h"
#include "tests/support/fake_dialogs.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "tools/lib/stand_in_solution.h"
#include "ui/run_buttons.h"

using velmora::TMForm;
using velmora::gui::AnswerFile;
using velmora::gui::AnswerMessage;
using velmora::gui::AnswerReport;
using velmora::gui::FromCp;
using velmora::gui::Items;
using velmora::gui::ModalScript;
using velmora::gui::OnDialog;

namespace {

constexpr std::time_t kAhora = 1718000000;  // the clock of both runs of a comparison

// Help as the user asks for it: a click on "F1 Ayuda" (Button1), or F1 on
// another component.
void AskHelp(TMForm& form, const QString& desde) {
  // findChild matches the objectName given in the test data, and the component must exist; no
  // check is made before it is clicked or focused.
  auto* widget = form.findChild<QWidget*>(desde);
  if (desde == "Button1") {
    QTest::mouseClick(widget, Qt::LeftButton);
  } else {
    widget->setFocus();
    // The key goes to whatever widget actually holds focus after setFocus, as a real F1 would, not
    // necessarily to the widget that was looked up.
    QTest::keyClick(form.focusWidget(), Qt::Key_F1);
  }
}

// Maps the scripted confirmation labels to the core's answers; any other label, including the
// empty one used for a box closed with Escape, becomes Closed.
velmora::Answer ToAnswer(const QString& button) {
  if (button == "&Sí") return velmora::Answer::Yes;
  if (button == "&No") return velmora::Answer::No;
  return velmora::Answer::Closed;
}

// The same run through the core with scripted answers, in a folder of its
// own: what the windows must give.
struct Oraculo {
  QTemporaryDir dir;
  velmora::MainWindowState state;
  velmora::testing::FakeDialogs fake;
  QString doc;

  Oraculo() {
    // xtemp is created before state points at it, so the core run writes its tables into a folder
    // that already exists.
    QDir(dir.path()).mkpath("xtemp");
    state.xtemp = velmora::ToPath(Xtemp());
    // Every call returns kAhora, so the stamps written by this core run do not depend on when the
    // test runs.
    state.clock = [] { return kAhora; };
    // Copies the sample school into the private folder; doc is the path of that copy and is what
    // the fake file dialog hands back.
    doc = velmora::gui::CopySampleSchool(dir.path());
  }
  QString Xtemp() const { return QDir(dir.path()).filePath("xtemp"); }
};

// Returns nullptr when no push button has that objectName.
QPushButton* Button(TMForm& form, const char* name) {
  return form.findChild<QPushButton*>(name);
}

// The template chooser: picks the language and the code (empty: the one it
// opens on), checks the mode it was shown in, then goes on with Continuar,
// clicked or by Enter.
ModalScript::Step ChooseTemplate(int tag, const QString& idioma, const QString& codigo,
                                 bool conBoton) {
  // The lambda returns a text describing what did not match ("modo …" or "sin turno"), or an empty
  // text once it has pressed Continuar or Enter.
  return OnDialog("Plantillas", [=](QWidget* modal) -> QString {
    auto* label9 = modal->findChild<QLabel*>("Label9");
    const bool haciaItaca = tag == velmora::kTagTabulixToItaca;
    // Each side of != is a bool: the label must read "EXPORTACIÓN A ITACA" exactly when the tag is
    // Tabulix to ITACA. With kTagItacaToTabulix and that label, true != false, so the step fails
    // with the label's text.
    if ((label9->text() == "EXPORTACIÓN A ITACA") != haciaItaca) return "modo " + label9->text();
    auto* lengua = modal->findChild<QComboBox*>("ComboBoxValCast");
    auto* plantilla = modal->findChild<QComboBox*>("ComboBoxPlantilla");
    if (!idioma.isEmpty()) lengua->setCurrentText(idioma);
    if (!codigo.isEmpty()) {
      // Selects the edit's current text first, so the typed code replaces the template shown on
      // opening instead of being appended to it.
      plantilla->lineEdit()->selectAll();
      QTest::keyClicks(plantilla->lineEdit(), codigo);
    }
    // Checked after the code has been typed, so "-" means that the chosen template has no turn
    // shown and the step fails.
    if (modal->findChild<QLabel*>("LabelTurno")->text() == "-") return "sin turno";
    if (conBoton) {
      modal->findChild<QPushButton*>("BitBtnContinuar")->click();
    } else {
      // Enter is sent to the template edit itself, the path taken when conBoton is false.
      QTest::keyClick(plantilla->lineEdit(), Qt::Key_Return);
    }
    return {};
  });
}

}  // namespace

class TestMainForm : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void window_data();
  void window();
  void openDialog();
  void exportEndToEnd_data();
  void exportEndToEnd();
  void importEndToEnd();
  void missingFile_data();
  void missingFile();
  void languageBox_data();
  void languageBox();
  void keyboard();
  void errorThenFinishedRun();
  void undoButton();
  void help_data();
  void help();
  void helpPages_data();
  void helpPages();

 private:
  // A fresh workspace is built by init for every test function and every data row, and cleanup
  // destroys it afterwards.
  std::unique_ptr<velmora::gui::Workspace> ws_;
  // Path of the sample school copied into the workspace's Docs folder; init leaves it empty when
  // the copy fails.
  QString doc_;
};

void TestMainForm::init() {
  ws_ = std::make_unique<velmora::gui::Workspace>();
  doc_ = velmora::gui::CopySampleSchool(ws_->Docs());
  // CopySampleSchool returns an empty path when the example is missing, and every test that opens
  // doc_ would fail later without this check.
  QVERIFY2(!doc_.isEmpty(), "no se encuentra la escuela de ejemplo en examples/");
}

void TestMainForm::cleanup() {
  // The viewer lambdas in help and helpPages capture that test's locals by reference, so the
  // viewer is cleared before those locals are gone and before the workspace is removed.
  velmora::SetHelpViewer({});
  ws_.reset();
}

void TestMainForm::window_data() {
  QTest::addColumn<QString>("nombre");
  QTest::addColumn<QString>("texto");
  // The horizontal positions of the buttons work out symmetrically: Button1 starts at x 16,
  // BDeshacer at 16 + 75 + 8 = 99, and BClose ends at 541 + 75 = 616, leaving 16 pixels of the
  // 632-pixel window on the right.
  QTest::addColumn<QRect>("geometria");  // empty: not checked

  QTest::newRow("Draw3D2") << "Draw3D2"
                           << "" << QRect(0, 0, 315, 169);
  QTest::newRow("Draw3D3") << "Draw3D3"
                           << "" << QRect(316, 0, 317, 169);
  QTest::newRow("Draw3D1") << "Draw3D1"
                           << "" << QRect(0, 168, 633, 97);
  QTest::newRow("Label3") << "Label3"
                          << "Transformar datos desde ITACA hacia Tabulix" << QRect();
  QTest::newRow("Label4") << "Label4"
                          << "Transformar datos desde Tabulix hacia ITACA" << QRect();
  QTest::newRow("Label9") << "Label9"
                          << "&Recoger Textos en:" << QRect();
  QTest::newRow("Label1") << "Label1"
                          << "Velmora para TB22 V-1.2" << QRect();
  QTest::newRow("BExportar") << "BExportar"
                             << "&Aceptar" << QRect();
  QTest::newRow("BImportar") << "BImportar"
                             << "A&ceptar" << QRect();
  QTest::newRow("Button1") << "Button1"
                           << "F1 A&yuda" << QRect(16, 56, 75, 25);
  QTest::newRow("BDeshacer") << "BDeshacer"
                             << "&Deshacer…" << QRect(99, 56, 75, 25);
  QTest::newRow("BClose") << "BClose"
                          << "&Salir" << QRect(541, 56, 75, 25);
  QTest::newRow("ComboBoxValCast") << "ComboBoxValCast"
                                   << "VALENCIÁ" << QRect();
}

// Each data row starts its own window, so the form-level checks repeat for every component that is
// checked.
void TestMainForm::window() {
  QFETCH(QString, nombre);
  QFETCH(QString, texto);
  QFETCH(QRect, geometria);
  TMForm form({});
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.objectName(), QString("MForm"));
  QCOMPARE(form.windowTitle(), QString("Exportar e importar datos entre Tabulix e ITACA"));
  QCOMPARE(form.size(), QSize(632, 266));
  // Equal minimum and maximum sizes mean the window cannot be resized.
  QCOMPARE(form.minimumSize(), form.maximumSize());
  QCOMPARE(form.State().runMode, 0);

  auto* widget = form.findChild<QWidget*>(nombre);
  QVERIFY(widget != nullptr);
  QVERIFY(widget->isVisible());
  // Only the cast that fits the widget runs; a component that is neither label, button nor combo
  // box, like the Draw3D rows with empty text, is checked only for existence, visibility and
  // geometry.
  if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), texto);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) QCOMPARE(button->text(), texto);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QCOMPARE(combo->currentText(), texto);
    // The language box must stay editable because languageBox types free text into it.
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->itemText(0), QString("VALENCIÁ"));
    QCOMPARE(combo->itemText(1), QString("CASTELLANO"));
  }
  if (!geometria.isNull()) QCOMPARE(widget->geometry(), geometria);

  // The list of template hours exists from the start but stays hidden; exportEndToEnd checks what
  // it holds after a run.
  auto* lista = form.findChild<QListWidget*>("ListBoxPlanti");
  QVERIFY(lista != nullptr && !lista->isVisible());
}

void TestMainForm::openDialog() {
  // The form is not started: the XML open dialog exists as a named child from construction.
  TMForm form({});
  auto* dialog = form.findChild<QFileDialog*>("OpenDialogXML");
  QVERIFY(dialog != nullptr);
  QCOMPARE(dialog->windowTitle(), QString("Archivo XML"));
  QCOMPARE(dialog->nameFilters(), QStringList({"*.xml"}));
  QCOMPARE(dialog->defaultSuffix(), QString("xml"));
  QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
}

void TestMainForm::exportEndToEnd_data() {
  QTest::addColumn<QString>("idioma");     // chosen in the template chooser; empty: unchanged
  QTest::addColumn<QString>("plantilla");  // typed; empty: the first one
  QTest::addColumn<bool>("conBoton");      // Continuar, or Enter
  // Labels of the buttons pressed on the confirmation boxes, in the order the boxes appear; an
  // empty label closes the box without a button.
  QTest::addColumn<QStringList>("respuestas");
  // The number of questions expected. Row one shows that answering "&Sí" to the first question
  // leaves the run with that single question, while "&No" leads to a second one.
  QTest::addColumn<int>("preguntas");

  QTest::newRow("todas las plantillas") << ""
                                        << "" << true << QStringList{"&Sí"} << 1;
  QTest::newRow("solo MAT, quitar los grupos sin clases")
      << ""
      << "MAT" << true << QStringList{"&No", "&Sí"} << 2;
  QTest::newRow("solo MAT, dejarlos") << ""
                                      << "MAT" << false << QStringList{"&No", "&No"} << 2;
  QTest::newRow("VES en castellano, pregunta cerrada con Escape")
      << "CASTELLANO"
      << "VES" << false << QStringList{"&No", ""} << 2;
}

void TestMainForm::exportEndToEnd() {
  QFETCH(QString, idioma);
  QFETCH(QString, plantilla);
  QFETCH(bool, conBoton);
  QFETCH(QStringList, respuestas);
  QFETCH(int, preguntas);

  TMForm form({});
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // The steps given to Then answer the modal windows in that order, and the confirmations list
  // answers the question boxes in between them.
  ModalScript script;
  script.confirmations = respuestas;
  QString details;
  // Starts true so that the check at the end fails if the final step never sees the cursor
  // cleared.
  bool hourglassAtEnd = true;
  script.Then("archivo", AnswerFile(doc_))
      .Then("plantillas", ChooseTemplate(velmora::kTagItacaToTabulix, idioma, plantilla, conBoton))
      .Then("final", [&](QWidget* modal) {
        // Records whether the hourglass cursor is still set when the final report appears; the run
        // must have restored it by then, while it must be set at every question.
        hourglassAtEnd = QApplication::overrideCursor() != nullptr;
        return AnswerReport(nullptr, &details)(modal);
      });
  // The whole run, with its nested modal windows, happens inside this click, so the script is
  // finished by the next line.
  QTest::mouseClick(Button(form, "BExportar"), Qt::LeftButton);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));

  const velmora::MainWindowState& state = form.State();
  QCOMPARE(state.resultCode, 1);
  // A finished export leaves both run buttons disabled, and the window stays open in run mode 0.
  QVERIFY(!Button(form, "BExportar")->isEnabled());
  QVERIFY(!Button(form, "BImportar")->isEnabled());
  QVERIFY(form.isVisible());  // run mode 0: the window stays
  QCOMPARE(script.questions.size(), preguntas);
  QCOMPARE(script.hourglassAtQuestions, QList<bool>(preguntas, true));
  QVERIFY(!hourglassAtEnd);
  QVERIFY(QApplication::overrideCursor() == nullptr);
  // The details shown in the final report must match the run's report text once it is trimmed.
  QCOMPARE(details, velmora::FromUtf8(state.report.Text()).trimmed());
  QVERIFY(!details.isEmpty());

  // The main window shows what the chooser handed back.
  const QString lengua = idioma.isEmpty() ? QString("VALENCIÁ") : idioma;
  QCOMPARE(form.findChild<QComboBox*>("ComboBoxValCast")->currentText(), lengua);
  QCOMPARE(velmora::FromCp(state.idioma), lengua);
  // With no code typed, the chooser keeps the template it opened on, which in the sample school is
  // MAT.
  QCOMPARE(velmora::FromCp(state.plantilla), plantilla.isEmpty() ? QString("MAT") : plantilla);
  QVERIFY(!state.horas.empty());
  QCOMPARE(Items(form.findChild<QListWidget*>("ListBoxPlanti")),
           FromCp(HourSlotTexts(state.horas)));

  // The same answers given to the core write the same tables.
  Oraculo oraculo;
  oraculo.fake.files.push_back(velmora::ToPath(oraculo.doc));
  // Stands in for the chooser window: it gets the same code (nullopt when none was typed, so the
  // core keeps its default) and the language the window ended on, not the raw column value.
  oraculo.fake.onTemplate = [&](const std::filesystem::path& p, const std::string&, int tag) {
    const std::optional<std::string> codigo =
        plantilla.isEmpty() ? std::nullopt : std::optional(velmora::ToCp(plantilla));
    return velmora::RunTemplateChooser(velmora::ReadCentro(p), codigo, velmora::ToCp(lengua), tag);
  };
  // The boxes were answered in the order the run asks its questions.
  const velmora::Question orden[] = {velmora::Question::SeveralTemplates,
                                     velmora::Question::QuitarSinClases};
  // respuestas has one or two entries, so i only reaches the two questions in orden; an empty
  // label becomes Answer::Closed through ToAnswer.
  for (int i = 0; i < respuestas.size(); ++i)
    oraculo.fake.answers[orden[i]] = ToAnswer(respuestas[i]);
  velmora::BExportarClick(oraculo.state, oraculo.fake);
  QCOMPARE(oraculo.state.resultCode, 1);
  QCOMPARE(int(oraculo.fake.questions.size()), preguntas);
  for (int i = 0; i < preguntas; ++i) {
    // The core writes its question texts with CRLF line ends, while the window's boxes show plain
    // newlines, so the line ends are made the same before comparing.
    QCOMPARE(script.questions[i],
             velmora::FromUtf8(oraculo.fake.questionTexts[i]).replace("\r\n", "\n"));
  }
  const QString diferencia =
      velmora::gui::CompareTables(ws_->Xtemp(), oraculo.Xtemp(), velmora::gui::TablasExportadas());
  QVERIFY2(diferencia.isEmpty(), qPrintable(diferencia));
}

void TestMainForm::importEndToEnd() {
  // Both directions through the windows, the school year changed to 2015.
  TMForm form({});
  // The clock is set before Start, and then the same kAhora as the core run, so the stamps in both
  // result files can match.
  form.State().clock = [] { return kAhora; };
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  {
    ModalScript script;
    script.confirmations = {"&No", "&Sí"};
    script.Then("archivo", AnswerFile(doc_))
        .Then("plantillas", ChooseTemplate(velmora::kTagItacaToTabulix, "", "MAT", true))
        .Then("final", AnswerReport());
    velmora::MainWindowState& state = form.State();
    // The export leaves the buttons off; the import is checked on a fresh
    // window below, as after a restart of the program.
    QTest::mouseClick(Button(form, "BExportar"), Qt::LeftButton);
    QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
    QCOMPARE(state.resultCode, 1);
  }
  // Writes a solution into the workspace's xtemp after the export, which the import then reads;
  // the core run below copies its SOLUC.DBF.
  velmora::tools::WriteStandInSolution(velmora::ToPath(ws_->Xtemp()), 7);

  // A second window starts with both buttons enabled again, while the first one still has them
  // disabled after its export.
  TMForm again({});
  again.State().clock = [] { return kAhora; };
  again.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&again));
  ModalScript script;
  QString curso;
  QString details;
  // The import asks, in order, for the notice, the ITACA file, the template in import mode, the
  // school year and then the final report.
  script
      .Then("aviso", AnswerMessage("Velmora",
                                   "Deberá Abrir el fichero XML de ITACA,\ndesde el cual realizó "
                                   "la Importación a Tabulix",
                                   "OK"))
      .Then("archivo", AnswerFile(doc_))
      .Then("plantillas", ChooseTemplate(velmora::kTagTabulixToItaca, "", "MAT", true))
      .Then("curso",
            OnDialog("CurExp",
                     [&](QWidget* modal) -> QString {
                       // The year on show is read before it is changed, so the check below sees
                       // the school's own year.
                       curso = modal->findChild<QLabel*>("LabelCurActual")->text();
                       // Typed: the list holds the years around 2024.
                       modal->findChild<QComboBox*>("ComboBoxCurso")->setCurrentText("2015");
                       modal->findChild<QPushButton*>("BitBtnContinuar")->click();
                       return {};
                     }))
      .Then("final", AnswerReport(nullptr, &details));
  QTest::mouseClick(Button(again, "BImportar"), Qt::LeftButton);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  QCOMPARE(curso, QString("2024"));  // the sample school's year, on show at first
  QCOMPARE(again.State().resultCode, 1);
  QVERIFY(!Button(again, "BExportar")->isEnabled());
  QVERIFY(!Button(again, "BImportar")->isEnabled());
  QCOMPARE(details, velmora::FromUtf8(again.State().report.Text()).trimmed());

  // The import writes its result beside the chosen ITACA file, so the window's result lands in
  // Docs and the core's in the Oraculo folder.
  const QString resultado = QDir(ws_->Docs()).filePath("ResultadoTabulixcentro.xml");
  QVERIFY(QFileInfo::exists(resultado));
  const velmora::Centro doc = velmora::ReadCentro(velmora::ToPath(resultado));
  QCOMPARE(std::string(doc.centro.curso.Raw()), std::string("2015"));
  QVERIFY(!doc.horarios_grupo.empty());

  // The core, given the same answers and the same solution, writes the same file.
  Oraculo oraculo;
  // One file answer for the core export and one for the core import, both the Oraculo's copy of
  // the school.
  oraculo.fake.files = {velmora::ToPath(oraculo.doc), velmora::ToPath(oraculo.doc)};
  // The same two answers the window export got from its confirmations, No then Yes.
  oraculo.fake.answers = {{velmora::Question::SeveralTemplates, velmora::Answer::No},
                          {velmora::Question::QuitarSinClases, velmora::Answer::Yes}};
  oraculo.fake.onTemplate = [](const std::filesystem::path& p, const std::string& idioma, int tag) {
    return velmora::RunTemplateChooser(velmora::ReadCentro(p), std::string("MAT"), idioma, tag);
  };
  // Answers the year question with the year typed in the window.
  oraculo.fake.years = {"2015"};
  // The core export is run first to build the tables that its import needs in the Oraculo's xtemp.
  velmora::BExportarClick(oraculo.state, oraculo.fake);
  // Copies the window run's solution, so both imports read the same solution.
  QVERIFY(QFile::copy(QDir(ws_->Xtemp()).filePath("SOLUC.DBF"),
                      QDir(oraculo.Xtemp()).filePath("SOLUC.DBF")));
  // Switched back on here, since the export leaves the buttons off as it does in the window, and
  // the import is run right after it.
  oraculo.state.buttonsEnabled = true;
  velmora::BImportarClick(oraculo.state, oraculo.fake);
  QCOMPARE(oraculo.state.resultCode, 1);
  // Both result files must match byte for byte.
  QCOMPARE(velmora::gui::ReadFile(resultado),
           velmora::gui::ReadFile(QDir(oraculo.dir.path()).filePath("ResultadoTabulixcentro.xml")));
}

void TestMainForm::missingFile_data() {
  QTest::addColumn<QString>("boton");
  QTest::addColumn<QString>("archivo");  // empty: the dialog is cancelled
  QTest::addColumn<QString>("mensaje");  // empty: none, the run just ends

  QTest::newRow("exportar, diálogo cancelado") << "BExportar"
                                               << ""
                                               << "";
  QTest::newRow("importar, diálogo cancelado") << "BImportar"
                                               << ""
                                               << "";
  QTest::newRow("exportar, archivo inexistente") << "BExportar"
                                                 << "no_esta.xml"
                                                 << "No existe archivo";
  // centro.xml is a real file in Docs, but no solution has been written to xtemp, so the import
  // stops with a message.
  QTest::newRow("importar sin SOLUC") << "BImportar"
                                      << "centro.xml"
                                      << "No existe archivo XML o Solución.";
}

void TestMainForm::missingFile() {
  QFETCH(QString, boton);
  QFETCH(QString, archivo);
  QFETCH(QString, mensaje);
  TMForm form({});
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  ModalScript script;
  // Every import first shows its notice, before any file is asked for.
  if (boton == "BImportar") script.Then("aviso", AnswerMessage("Velmora", "Deberá Abrir", "OK"));
  QString texto;
  script.Then("archivo",
              AnswerFile(archivo.isEmpty() ? QString() : QDir(ws_->Docs()).filePath(archivo)));
  if (!mensaje.isEmpty()) script.Then("mensaje", AnswerMessage("Velmora", mensaje, "OK", &texto));
  // Button takes a char pointer, so the name from the data row is converted first.
  QTest::mouseClick(Button(form, boton.toLatin1().constData()), Qt::LeftButton);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  QCOMPARE(texto, mensaje);
  // A run that stops this way leaves resultCode at 0, both buttons enabled and xtemp empty, so
  // nothing was written.
  QCOMPARE(form.State().resultCode, 0);
  QVERIFY(form.isVisible());
  QVERIFY(Button(form, "BExportar")->isEnabled());
  QVERIFY(Button(form, "BImportar")->isEnabled());
  QVERIFY(QDir(ws_->Xtemp()).isEmpty());
}

// The language box takes its two values whatever their letter case and
// accents (the run starts: here its file dialog, cancelled); any other text
// is refused before the run starts.
void TestMainForm::languageBox_data() {
  QTest::addColumn<QString>("tecleado");
  QTest::addColumn<QString>("tomado");  // empty: refused
  QTest::newRow("valencià en minúsculas") << "valencià"
                                          << "VALENCIÁ";
  QTest::newRow("Castellano") << "Castellano"
                              << "CASTELLANO";
  QTest::newRow("otro texto") << "inglés"
                              << "";
}

void TestMainForm::languageBox() {
  QFETCH(QString, tecleado);
  QFETCH(QString, tomado);
  TMForm form({});
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  auto* combo = form.findChild<QComboBox*>("ComboBoxValCast");
  // Sets the text as if typed, without choosing one of the items in the list.
  combo->setEditText(tecleado);
  ModalScript script;
  if (tomado.isEmpty()) {
    // A refused text is quoted back to the user in the message, and no file dialog follows it.
    script.Then("rechazo", AnswerMessage("Velmora", "«" + tecleado + "» no es un idioma", "OK"));
  } else {
    // An accepted value lets the run start; cancelling its file dialog ends the run at once, with
    // nothing written.
    script.Then("archivo", AnswerFile(QString()));
  }
  QTest::mouseClick(Button(form, "BExportar"), Qt::LeftButton);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  // An accepted text is shown back as the item's own spelling, while a refused one stays exactly
  // as typed.
  QCOMPARE(combo->currentText(), tomado.isEmpty() ? tecleado : tomado);
  QCOMPARE(form.State().resultCode, 0);
  QVERIFY(QDir(ws_->Xtemp()).isEmpty());
}

// The run button has the focus from the start, Enter presses the focused
// button, and every button has its mnemonic.
void TestMainForm::keyboard() {
  TMForm form({});
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // The window must be active before the focus check can pass; QTRY_COMPARE then polls until the
  // focus settles.
  QApplication::setActiveWindow(&form);
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button(form, "BExportar")));
  ModalScript script;
  script.Then("archivo", AnswerFile(QString()));
  // Return on the focused run button starts the export; the cancelled file dialog ends the run.
  QTest::keyClick(Button(form, "BExportar"), Qt::Key_Return);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  for (const char* name : {"BExportar", "BImportar", "Button1", "BDeshacer", "BClose"}) {
    const QString text = Button(form, name)->text();
    // Each button's text must hold an ampersand to mark its mnemonic.
    QVERIFY2(text.contains('&'), qPrintable(text));
  }
}

void TestMainForm::errorThenFinishedRun() {
  const QString roto = QDir(ws_->Docs()).filePath("roto.xml");
  // The docentes element is never closed, so reading this file fails.
  QVERIFY(velmora::gui::WriteFile(roto, "<centro><docentes></centro>"));
  TMForm form({});
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  {
    ModalScript script;
    QString texto;
    script.Then("archivo", AnswerFile(roto))
        .Then("error", AnswerMessage("Velmora", "roto.xml", "OK", &texto));
    QTest::mouseClick(Button(form, "BExportar"), Qt::LeftButton);
    QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
    QVERIFY2(texto.contains("línea"), qPrintable(texto));
  }
  // A run that failed leaves everything as before: result 0, buttons enabled, cursor restored and
  // xtemp empty.
  QCOMPARE(form.State().resultCode, 0);
  QVERIFY(Button(form, "BExportar")->isEnabled());
  QVERIFY(Button(form, "BImportar")->isEnabled());
  QVERIFY(QApplication::overrideCursor() == nullptr);
  QVERIFY(QDir(ws_->Xtemp()).isEmpty());

  // A second run in the same start goes through.
  ModalScript script;
  // A second run in the same window, with the same answers as a normal export, must now finish and
  // write tables.
  script.confirmations = {"&No", "&Sí"};
  script.Then("archivo", AnswerFile(doc_))
      .Then("plantillas", ChooseTemplate(velmora::kTagItacaToTabulix, "", "", true))
      .Then("final", AnswerReport());
  QTest::mouseClick(Button(form, "BExportar"), Qt::LeftButton);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  QCOMPARE(form.State().resultCode, 1);
  QVERIFY(QFileInfo::exists(QDir(ws_->Xtemp()).filePath("ASIGNOMT.DBF")));
}

// "Deshacer…": disabled with nothing to undo; after a run, enabled and naming
// it; it undoes it as the final report's button does, and is disabled again.
void TestMainForm::undoButton() {
  TMForm form({});
  // Fixes the clock of the window's run, and so the time named in the undo texts below.
  form.State().clock = [] { return velmora::SampleMoment(); };
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QPushButton* deshacer = Button(form, "BDeshacer");
  QVERIFY(deshacer->isVisible());
  QVERIFY(!deshacer->isEnabled());
  QVERIFY2(deshacer->toolTip().startsWith("No hay ninguna conversión que deshacer"),
           qPrintable(deshacer->toolTip()));

  // Tables of an earlier export, then one through the window.
  QVERIFY(velmora::gui::ExportThroughCore(ws_->Xtemp(), doc_, "CASTELLANO",
                                          velmora::SampleMoment() - 3600)
              .isEmpty());
  // A snapshot of the files from the earlier export, used to check that the undo brings xtemp back
  // to exactly this state.
  const auto antes = velmora::gui::FolderFiles(ws_->Xtemp());
  {
    ModalScript script;
    script.confirmations = {"&No", "&Sí"};
    script.Then("archivo", AnswerFile(doc_))
        .Then("plantillas", ChooseTemplate(velmora::kTagItacaToTabulix, "", "MAT", true))
        .Then("final", AnswerReport());
    QTest::mouseClick(Button(form, "BExportar"), Qt::LeftButton);
    QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  }
  QVERIFY(velmora::gui::FolderFiles(ws_->Xtemp()) != antes);
  QVERIFY(deshacer->isEnabled());
  // The undo names only the window's run, its file and its time, not the earlier core export.
  const QString conversion = "la exportación a Tabulix de «centro.xml» del 13/12/2026 10:42";
  QCOMPARE(deshacer->toolTip(), "Deshace " + conversion);

  ModalScript script;
  // Answers Yes to the single question asked before undoing.
  script.confirmations = {"&Sí"};
  QString texto;
  script.Then("hecho",
              AnswerMessage("Velmora", "Se ha deshecho " + conversion + ".", "OK", &texto));
  QTest::mouseClick(deshacer, Qt::LeftButton);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  QCOMPARE(script.questions, QStringList{"¿Deshacer " + conversion + "?"});
  // The message must list the restored tables, Profesores among them.
  QVERIFY2(texto.contains("Profesores (PROFT)"), qPrintable(texto));
  QVERIFY(velmora::gui::FolderFiles(ws_->Xtemp()) == antes);
  // After one undo nothing is left to undo, so the button is disabled again.
  QVERIFY(!deshacer->isEnabled());
}

void TestMainForm::help_data() {
  QTest::addColumn<bool>("hayAyuda");
  QTest::addColumn<QString>("desde");  // Button1, or F1 on a component
  // The context number expected in the help request; it is not used in the row without a help
  // file.
  QTest::addColumn<int>("contexto");

  QTest::newRow("F1 Ayuda") << true << "Button1" << 0;
  // The language box carries the window's number, 1: F1 opens the window's
  // own page (IDH_VENTANA_PRINCIPAL).
  QTest::newRow("F1 en la lengua") << true << "ComboBoxValCast" << 11;
  QTest::newRow("F1 en Exportar") << true << "BExportar" << 3;
  QTest::newRow("F1 en Salir") << true << "BClose" << 3;
  // Without the file, the viewer must not be called and a message is shown.
  QTest::newRow("sin archivo de ayuda") << false << "Button1" << -1;
}

void TestMainForm::help() {
  QFETCH(bool, hayAyuda);
  QFETCH(QString, desde);
  QFETCH(int, contexto);
  const QString chm = QDir(ws_->Programa()).filePath("ITACA.chm");
  // Writes a small file so the help file exists; its content is not checked here.
  if (hayAyuda) QVERIFY(velmora::gui::WriteFile(chm, "ITSF"));
  QStringList abiertos;
  velmora::SetHelpViewer([&](const QString& file, int context) {
    abiertos << QString("%1#%2").arg(file).arg(context);
    return true;
  });
  TMForm form({});
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QApplication::setActiveWindow(&form);
  // The window must be active so that setFocus and the F1 key reach its components.
  QVERIFY(QTest::qWaitForWindowActive(&form));

  ModalScript script;
  QString texto;
  if (!hayAyuda) script.Then("sin ayuda", AnswerMessage("Velmora", "ITACA.chm", "OK", &texto));
  AskHelp(form, desde);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  if (hayAyuda) {
    QCOMPARE(abiertos, QStringList({QString("%1#%2").arg(chm).arg(contexto)}));
  } else {
    QVERIFY(abiertos.isEmpty());
    // The message must name both the missing file and the pages folder, in the platform's own
    // separators.
    QVERIFY2(texto.contains(QDir::toNativeSeparators(chm)), qPrintable(texto));
    const QString paginas = QDir(ws_->Programa()).filePath("ayuda");
    QVERIFY2(texto.contains(QDir::toNativeSeparators(paginas)), qPrintable(texto));
  }
}

// With the pages beside the program, help opens in its own window at the
// page of the context number, whether "ITACA.chm" is there or not.
void TestMainForm::helpPages_data() {
  QTest::addColumn<QString>("desde");  // Button1, or F1 on a component
  QTest::addColumn<bool>("hayChm");
  QTest::addColumn<QString>("pagina");
  QTest::addColumn<QString>("titulo");

  QTest::newRow("F1 Ayuda: el índice") << "Button1" << false << "index.htm"
                                       << "Ayuda de Velmora";
  QTest::newRow("F1 en la lengua: la página de la ventana")
      << "ComboBoxValCast" << true << "ventana_principal.htm"
      << "La ventana principal";
  QTest::newRow("F1 en Importar: contexto 3") << "BImportar" << false << "botones.htm"
                                              << "Los paneles y los botones";
  QTest::newRow("F1 en Salir: contexto 3") << "BClose" << true << "botones.htm"
                                           << "Los paneles y los botones";
}

void TestMainForm::helpPages() {
  QFETCH(QString, desde);
  QFETCH(bool, hayChm);
  QFETCH(QString, pagina);
  QFETCH(QString, titulo);
  const QString paginas = QDir(ws_->Programa()).filePath("ayuda");
  // The pages are copied beside the program, and in some rows the help file is there as well, to
  // show that the pages are used first.
  QVERIFY(velmora::gui::CopyHelpPages(paginas));
  if (hayChm) QVERIFY(velmora::gui::WriteFile(QDir(ws_->Programa()).filePath("ITACA.chm"), "ITSF"));
  bool visor = false;
  // The assignment inside return sets visor whenever the viewer is called, and the test requires
  // that it never is.
  velmora::SetHelpViewer([&](const QString&, int) { return visor = true; });
  TMForm form({});
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QApplication::setActiveWindow(&form);
  QVERIFY(QTest::qWaitForWindowActive(&form));

  AskHelp(form, desde);
  // The help window is created as a child of the main form, so findChild finds it.
  auto* ayuda = form.findChild<velmora::HelpWindow*>();
  QVERIFY(ayuda != nullptr);
  QVERIFY(ayuda->isVisible());
  QVERIFY(!visor);
  // The page opened and its title both follow the context of the component the help was asked
  // from.
  QCOMPARE(ayuda->Browser()->source(), QUrl::fromLocalFile(QDir(paginas).filePath(pagina)));
  QCOMPARE(ayuda->Browser()->documentTitle(), titulo);

  // A second F1 reuses the window.
  form.findChild<QWidget*>("ComboBoxValCast")->setFocus();
  QTest::keyClick(form.focusWidget(), Qt::Key_F1);
  QCOMPARE(form.findChildren<velmora::HelpWindow*>().size(), 1);
  QCOMPARE(ayuda->Browser()->source().fileName(), QString("ventana_principal.htm"));
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
