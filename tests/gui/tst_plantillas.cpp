// The template chooser Plantillas, driven through its widgets: the two modes,
// the refresh on typing and on a change of language, what it hands back
// however it is closed, a document that lacks an attribute, and F1.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <optional>

#include "app/help_window.h"
#include "app/plantihoras.h"
#include "app/qt_text.h"
#include "formats/text/text.h"
#include "gui_fixtures.h"
#include "modal_script.h"
#include "ui/main_window_state.h"

using velmora::TPlantillas;
using velmora::gui::FromCp;
using velmora::gui::Items;
using velmora::gui::ModalScript;

namespace {

// Templates A1 and B2; B2's Monday sessions come in the order 10, 3, 1234
// and there is a Tuesday session of A1 that the list must not show.
const QByteArray kDocumento = R"(<?xml version="1.0" encoding="UTF-8"?>
<centro codigo="46000001" denominacion="IES Prova" curso="2013" version="1">
  <plantillas_horario>
    <plantilla_horario codigo=" A1 " descripcion_val="Horari de matí" descripcion_cas="Horario de mañana" turno="M"/>
    <plantilla_horario codigo="B2" descripcion_val="Horari de vesprada" descripcion_cas="Horario de tarde" turno="T"/>
  </plantillas_horario>
  <sesiones_horario>
    <sesion_horario plantilla="A1" dia_semana="L" sesion_orden="1" hora_desde="08:00" hora_hasta="08:55"/>
    <sesion_horario plantilla="A1" dia_semana="M" sesion_orden="2" hora_desde="08:55" hora_hasta="09:50"/>
    <sesion_horario plantilla="B2" dia_semana="L" sesion_orden="10" hora_desde="19:00" hora_hasta="19:55"/>
    <sesion_horario plantilla="B2" dia_semana="L" sesion_orden="3" hora_desde="16:00" hora_hasta="16:55"/>
    <sesion_horario plantilla="B2" dia_semana="L" sesion_orden="1234" hora_desde="20:00" hora_hasta="20:55"/>
  </sesiones_horario>
</centro>
)";

// Holds the dialog's child widgets looked up by object name in Find; the tests use them without a
// null check, so each name in Find must match a child of that type.
struct Widgets {
  QLabel* label9;
  QComboBox* idioma;
  QLabel* labelPlantillas;
  QComboBox* plantilla;
  QLabel* nombre;
  QLabel* turno;
  QListWidget* horas;
  QPushButton* continuar;
};

// findChild searches every descendant, not only direct children, so widgets inside panels are
// found too; the braces fill Widgets by position, so the lookups must stay in the order of its
// fields.
Widgets Find(TPlantillas& dialog) {
  return {dialog.findChild<QLabel*>("Label9"),
          dialog.findChild<QComboBox*>("ComboBoxValCast"),
          dialog.findChild<QLabel*>("LabelPlantillas"),
          dialog.findChild<QComboBox*>("ComboBoxPlantilla"),
          dialog.findChild<QLabel*>("LabelNombre"),
          dialog.findChild<QLabel*>("LabelTurno"),
          dialog.findChild<QListWidget*>("ListBox1"),
          dialog.findChild<QPushButton*>("BitBtnContinuar")};
}

// Shows the dialog on `doc` as the main window opens it, with `tag` when
// given; false when it does not come up.
bool Show(TPlantillas& dialog, const QString& doc, const QString& idioma,
          std::optional<int> tag = std::nullopt) {
  // The tag is given before SetStart, the same order used for the reopened dialog in
  // tabulixToItacaMode; with no tag SetTag is never called, which is how typing and languageChange
  // open the dialog.
  if (tag) dialog.SetTag(*tag);
  dialog.SetStart(doc, idioma);
  dialog.show();
  // qWaitForWindowExposed returns false when the window is not exposed within its timeout, so a
  // dialog that never comes up fails the caller's QVERIFY before any widget is read.
  return QTest::qWaitForWindowExposed(&dialog);
}

// Select all plus Backspace empties the line so the new text replaces the old; keyClicks then
// sends one key per character, so the dialog sees every intermediate text, for B2 first B and then
// B2, unlike setText, which changes it in one step.
void TypeInto(QComboBox* combo, const QString& text) {
  combo->lineEdit()->selectAll();
  QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(combo->lineEdit(), text);
}

}  // namespace

// Each private slot runs as one test with init before it; a slot ending in _data supplies the rows
// that QFETCH reads in the slot of the same name.
class TestPlantillas : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void opensOnFirstTemplate();
  void tabulixToItacaMode();
  void typing_data();
  void typing();
  void languageChange();
  void closingWithoutContinuarCancels_data();
  void closingWithoutContinuarCancels();
  void continuarChecksTheLanguage();
  void oneSessionGivesNoHours();
  void missingAttributeKeepsDialogOpen();
  void helpOpensTheWindowsPage_data();
  void helpOpensTheWindowsPage();

 private:
  std::unique_ptr<velmora::gui::Workspace> ws_;
  QString doc_;
};

void TestPlantillas::init() {
  ws_ = std::make_unique<velmora::gui::Workspace>();
  doc_ = QDir(ws_->Docs()).filePath("plantillas.xml");
  // The document is rewritten before every test, so oneSessionGivesNoHours and
  // missingAttributeKeepsDialogOpen can overwrite doc_ with an edited copy without affecting the
  // other tests.
  QVERIFY(velmora::gui::WriteFile(doc_, kDocumento));
}

// With this tag the dialog opens on the first template in document order, A1, whose code has a
// blank on each side in the document.
void TestPlantillas::opensOnFirstTemplate() {
  TPlantillas dialog;
  QVERIFY(Show(dialog, doc_, "VALENCIÁ", velmora::kTagItacaToTabulix));
  Widgets w = Find(dialog);
  QCOMPARE(dialog.windowTitle(), QString("Plantillas Horarias"));
  QCOMPARE(w.label9->text(), QString("&Recoger Textos en: -------------->"));
  QVERIFY(w.idioma->isVisible());
  QCOMPARE(w.idioma->currentText(), QString("VALENCIÁ"));
  QCOMPARE(w.plantilla->count(), 2);
  QCOMPARE(w.plantilla->itemText(0), QString("A1"));  // trimmed
  QCOMPARE(w.plantilla->currentText(), QString("A1"));
  QCOMPARE(w.nombre->text(), QString("Horari de matí"));
  QCOMPARE(w.turno->text(), QString("M"));
  // Only Monday sessions are listed, so A1's session on day M is left out; the order 1 is padded
  // to two characters.
  QCOMPARE(Items(w.horas), QStringList({" 1 de 08:00 a 08:55"}));
  // With no completer the edit text stays exactly as typed, which typing relies on when it
  // compares currentText with b2 or ZZ.
  QVERIFY(w.plantilla->completer() == nullptr);

  QTest::mouseClick(w.continuar, Qt::LeftButton);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  const velmora::TemplateChoice& choice = dialog.Choice();
  QCOMPARE(choice.codigo, std::string("A1"));
  QCOMPARE(choice.turno, std::string("M"));
  QCOMPARE(choice.idioma, velmora::Cp("VALENCIÁ"));
  QCOMPARE(FromCp(HourSlotTexts(choice.horas)), QStringList({" 1 de 08:00 a 08:55"}));
}

void TestPlantillas::tabulixToItacaMode() {
  TPlantillas dialog;
  // With this tag the language box is hidden and nothing is chosen: empty edit text, - in both
  // labels, and no hours.
  QVERIFY(Show(dialog, doc_, "VALENCIÁ", velmora::kTagTabulixToItaca));
  Widgets w = Find(dialog);
  QCOMPARE(w.label9->text(), QString("EXPORTACIÓN A ITACA"));
  QVERIFY(!w.idioma->isVisible());
  QCOMPARE(w.labelPlantillas->text(),
           QString("Seleccione la Plantilla Horaria que quiere aplicar para Exportar su Horario "
                   "a ITACA."));
  QCOMPARE(w.plantilla->count(), 2);
  QCOMPARE(w.plantilla->currentText(), QString());
  QCOMPARE(w.nombre->text(), QString("-"));
  QCOMPARE(w.turno->text(), QString("-"));
  QCOMPARE(w.horas->count(), 0);

  // Accepting with nothing chosen still fills Choice: an empty code, the label's - as shift, and
  // no hours.
  QTest::mouseClick(w.continuar, Qt::LeftButton);
  QCOMPARE(dialog.Choice().codigo, std::string());
  QCOMPARE(dialog.Choice().turno, std::string("-"));
  QVERIFY(dialog.Choice().horas.empty());

  // Opened on the template the tables were written for.
  TPlantillas reabierto;
  reabierto.SetTag(velmora::kTagTabulixToItaca);
  reabierto.SetStart(doc_, "VALENCIÁ");
  // Called after SetStart has loaded the document, this selects B2 although the tag otherwise
  // opens with nothing chosen; its three Monday sessions fill the list.
  reabierto.SetInitialTemplate("B2");
  reabierto.show();
  QVERIFY(QTest::qWaitForWindowExposed(&reabierto));
  const Widgets r = Find(reabierto);
  QCOMPARE(r.plantilla->currentText(), QString("B2"));
  QCOMPARE(r.turno->text(), QString("T"));
  QCOMPARE(r.horas->count(), 3);
}

// Rows cover an exact code, an unknown code, a trailing blank trimmed before lookup and from the
// returned code, and lower case that does not match B2; with no match the labels show - and the
// code comes back as typed.
void TestPlantillas::typing_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("nombre");
  QTest::addColumn<QString>("turno");
  QTest::addColumn<QStringList>("horas");
  QTest::addColumn<QString>("codigoDevuelto");

  // One-character orders get a leading blank and sort first; 1234 is cut to 123.
  const QStringList b2 = {" 3 de 16:00 a 16:55", "10 de 19:00 a 19:55", "123 de 20:00 a 20:55"};
  QTest::newRow("B2") << "B2"
                      << "Horari de vesprada"
                      << "T" << b2 << "B2";
  QTest::newRow("código sin plantilla") << "ZZ"
                                        << "-"
                                        << "-" << QStringList() << "ZZ";
  QTest::newRow("blanco final: es el mismo código") << "B2 "
                                                    << "Horari de vesprada"
                                                    << "T" << b2 << "B2";
  QTest::newRow("mayúsculas distintas") << "b2"
                                        << "-"
                                        << "-" << QStringList() << "b2";
}

// Checks the labels and list after the last key, then accepts and checks that Choice matches what
// was shown.
void TestPlantillas::typing() {
  QFETCH(QString, texto);
  QFETCH(QString, nombre);
  QFETCH(QString, turno);
  QFETCH(QStringList, horas);
  QFETCH(QString, codigoDevuelto);

  TPlantillas dialog;
  QVERIFY(Show(dialog, doc_, "VALENCIÁ"));
  Widgets w = Find(dialog);
  TypeInto(w.plantilla, texto);
  QCOMPARE(w.plantilla->currentText(), texto);
  QCOMPARE(w.nombre->text(), nombre);
  QCOMPARE(w.turno->text(), turno);
  QCOMPARE(Items(w.horas), horas);

  QTest::mouseClick(w.continuar, Qt::LeftButton);
  QCOMPARE(velmora::FromCp(dialog.Choice().codigo), codigoDevuelto);
  QCOMPARE(velmora::FromCp(dialog.Choice().turno), turno);
  QCOMPARE(FromCp(HourSlotTexts(dialog.Choice().horas)), horas);
}

void TestPlantillas::languageChange() {
  TPlantillas dialog;
  QVERIFY(Show(dialog, doc_, "VALENCIÁ"));
  Widgets w = Find(dialog);
  QCOMPARE(w.nombre->text(), QString("Horari de matí"));
  w.idioma->setCurrentIndex(1);  // picked from the list
  QCOMPARE(w.idioma->currentText(), QString("CASTELLANO"));
  QCOMPARE(w.nombre->text(), QString("Horario de mañana"));
  TypeInto(w.idioma, "VALENCIÁ");
  QCOMPARE(w.nombre->text(), QString("Horari de matí"));
  TypeInto(w.idioma, "ingles");  // any other text takes the Castilian description
  QCOMPARE(w.nombre->text(), QString("Horario de mañana"));
  // Closing without Continuar still keeps the language, ingles as typed, and the code A1, with the
  // choice marked cancelled.
  dialog.close();
  QCOMPARE(dialog.Choice().idioma, std::string("ingles"));
  QCOMPARE(dialog.Choice().codigo, std::string("A1"));
  QVERIFY(dialog.Choice().cancelled);
}

void TestPlantillas::closingWithoutContinuarCancels_data() {
  QTest::addColumn<int>("tag");
  QTest::addColumn<QString>("gesto");
  QTest::addColumn<bool>("cancelado");
  // Two tags times four gestures give eight rows; Continuar and Return accept while Escape and the
  // close box cancel, in both modes.
  for (int tag : {velmora::kTagItacaToTabulix, velmora::kTagTabulixToItaca}) {
    const QString way = tag == velmora::kTagTabulixToItaca ? "hacia ITACA, " : "hacia Tabulix, ";
    QTest::newRow(qPrintable(way + "Continuar")) << tag << "continuar" << false;
    QTest::newRow(qPrintable(way + "Intro")) << tag << "intro" << false;
    QTest::newRow(qPrintable(way + "Escape")) << tag << "escape" << true;
    QTest::newRow(qPrintable(way + "caja de cierre")) << tag << "cierre" << true;
  }
}

void TestPlantillas::closingWithoutContinuarCancels() {
  QFETCH(int, tag);
  QFETCH(QString, gesto);
  QFETCH(bool, cancelado);
  TPlantillas dialog;
  QVERIFY(Show(dialog, doc_, "CASTELLANO", tag));
  Widgets w = Find(dialog);
  // Blanks and control characters around a code are not part of it.
  w.plantilla->lineEdit()->setText("\tB2 ");
  // The text is set in one step before the gesture; even with the tag that opens with nothing
  // chosen, an accepted choice takes B2 from it.
  if (gesto == "continuar") {
    QTest::mouseClick(w.continuar, Qt::LeftButton);
  } else if (gesto == "intro") {
    // Return in the template box's edit line accepts like Continuar; Escape there cancels.
    QTest::keyClick(w.plantilla->lineEdit(), Qt::Key_Return);
  } else if (gesto == "escape") {
    QTest::keyClick(w.plantilla->lineEdit(), Qt::Key_Escape);
  } else {
    dialog.close();  // as the close box does
  }
  QVERIFY(!dialog.isVisible());
  const velmora::TemplateChoice& choice = dialog.Choice();
  QCOMPARE(choice.cancelled, cancelado);
  if (cancelado) return;
  QCOMPARE(choice.codigo, std::string("B2"));
  QCOMPARE(choice.turno, std::string("T"));
  QCOMPARE(choice.idioma, std::string("CASTELLANO"));
  // Three hours: B2's Monday sessions 3, 10 and 1234.
  QCOMPARE(choice.horas.size(), std::size_t{3});
}

// The language is taken whatever its letter case and accents; any other text
// is refused with a message, and the dialog stays open to mend it.
void TestPlantillas::continuarChecksTheLanguage() {
  TPlantillas dialog;
  QVERIFY(Show(dialog, doc_, "VALENCIÁ"));
  Widgets w = Find(dialog);
  TypeInto(w.idioma, "ingles");
  // The step is queued before the click that raises the message; QTRY_VERIFY polls until it has
  // run, as the message refusing ingles is modal.
  QString message;
  ModalScript script;
  script.Then("idioma rechazado",
              velmora::gui::AnswerMessage("Velmora", "«ingles» no es un idioma", "OK", &message));
  QTest::mouseClick(w.continuar, Qt::LeftButton);
  QTRY_VERIFY(script.Done());
  QVERIFY2(script.Errors().isEmpty(), qPrintable(script.Errors().join('\n')));
  QVERIFY(dialog.isVisible());

  w.idioma->setEditText("valencià");  // typed: the keyboard gives no accents here
  QTest::mouseClick(w.continuar, Qt::LeftButton);
  QVERIFY(!dialog.isVisible());
  QVERIFY(!dialog.Choice().cancelled);
  // The accepted language is stored as kValencia and the box is rewritten to VALENCIÁ, though
  // valencià was entered.
  QCOMPARE(dialog.Choice().idioma, velmora::kValencia);
  QCOMPARE(w.idioma->currentText(), QString("VALENCIÁ"));
}

void TestPlantillas::oneSessionGivesNoHours() {
  QByteArray doc = kDocumento;
  // from marks A1's Tuesday session and to the closing tag, so the removal drops that session and
  // all three of B2's, leaving only A1's Monday one.
  const int from = doc.indexOf("    <sesion_horario plantilla=\"A1\" dia_semana=\"M\"");
  const int to = doc.indexOf("  </sesiones_horario>");
  doc.remove(from, to - from);
  QVERIFY(velmora::gui::WriteFile(doc_, doc));
  TPlantillas dialog;
  QVERIFY(Show(dialog, doc_, "VALENCIÁ"));
  Widgets w = Find(dialog);
  // The shift still shows, yet a template with a single session lists no hours.
  QCOMPARE(w.turno->text(), QString("M"));
  QCOMPARE(w.horas->count(), 0);
}

void TestPlantillas::missingAttributeKeepsDialogOpen() {
  // B2 lacks its shift: choosing it is an error shown over the dialog, which
  // stays open and can still be used.
  QByteArray doc = kDocumento;
  // Only B2 loses turno; A1 keeps its shift, so the dialog still opens normally on A1.
  doc.replace(R"(descripcion_cas="Horario de tarde" turno="T")",
              R"(descripcion_cas="Horario de tarde")");
  QVERIFY(velmora::gui::WriteFile(doc_, doc));
  TPlantillas dialog;
  QVERIFY(Show(dialog, doc_, "VALENCIÁ"));
  Widgets w = Find(dialog);

  QString message;
  ModalScript script;
  // The step expects a message mentioning turno and keeps its text in message, which must also
  // name the element plantilla_horario.
  script.Then("error", velmora::gui::AnswerMessage("Velmora", "turno", "OK", &message));
  // TypeInto sends B and then B2; the error comes once B2 is matched.
  TypeInto(w.plantilla, "B2");
  QTRY_VERIFY(script.Done());
  QVERIFY2(script.Errors().isEmpty(), qPrintable(script.Errors().join('\n')));
  QVERIFY2(message.contains("plantilla_horario"), qPrintable(message));
  QVERIFY(dialog.isVisible());
  // After the error the shift label falls back to -, and typing A1 shows M again.
  QCOMPARE(w.turno->text(), QString("-"));

  TypeInto(w.plantilla, "A1");
  QCOMPARE(w.turno->text(), QString("M"));
  dialog.close();
  // Closing records A1, the template shown last, not the failed B2.
  QCOMPARE(dialog.Choice().codigo, std::string("A1"));
}

// F1 opens the chooser's own page, from the template box (inside the panel,
// which carries the buttons' number) and from the language box (which
// carries the window's); on Continuar, the buttons' page.
void TestPlantillas::helpOpensTheWindowsPage_data() {
  // desde is the object name of the widget given focus, pagina the file name the help browser must
  // show.
  QTest::addColumn<QString>("desde");
  QTest::addColumn<QString>("pagina");
  QTest::newRow("la plantilla") << "ComboBoxPlantilla"
                                << "plantillas.htm";
  QTest::newRow("la lengua: contexto 1") << "ComboBoxValCast"
                                         << "plantillas.htm";
  QTest::newRow("Continuar: contexto 3") << "BitBtnContinuar"
                                         << "botones.htm";
}

void TestPlantillas::helpOpensTheWindowsPage() {
  QFETCH(QString, desde);
  QFETCH(QString, pagina);
  QVERIFY(velmora::gui::CopyHelpPages(QDir(ws_->Programa()).filePath("ayuda")));
  TPlantillas dialog;
  QVERIFY(Show(dialog, doc_, "VALENCIÁ", velmora::kTagItacaToTabulix));
  QApplication::setActiveWindow(&dialog);
  QWidget* control = dialog.findChild<QWidget*>(desde);
  control->setFocus();
  QTest::keyClick(control, Qt::Key_F1);
  // The help window is found as a child of the dialog, and only the file name of the browser's
  // source is compared, not its folder.
  auto* ayuda = dialog.findChild<velmora::HelpWindow*>();
  QVERIFY(ayuda != nullptr);
  QCOMPARE(ayuda->Browser()->source().fileName(), pagina);
}

// The moc file is included because TestPlantillas, a Q_OBJECT class, is declared in this source
// file.
QTEST_MAIN(TestPlantillas)
#include "tst_plantillas.moc"
