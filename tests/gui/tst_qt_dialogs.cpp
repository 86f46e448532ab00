// The runs' dialogs as windows: confirmation and information boxes, the open
// dialog, the two choosers shown modally, and the hourglass.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include "app/cursoexport.h"
#include "app/document_folder.h"
#include "app/help.h"
#include "app/mainform.h"
#include "app/plantihoras.h"
#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "gui_fixtures.h"
#include "itaca/centro_reader.h"
#include "modal_script.h"
#include "run/questions.h"

using velmora::Answer;
using velmora::QtDialogs;
using velmora::Question;
using velmora::gui::ModalScript;

namespace {

// A dialog opens centred on the main window (within a few pixels: the frame).
bool CentredOn(const QWidget* dialog, const QWidget* owner) {
  // frameGeometry includes the window frame; the centres may differ by up to 16 pixels sideways
  // and 32 up or down, so an offset of (10, 30) passes and (20, 0) fails.
  const QPoint d = dialog->frameGeometry().center() - owner->frameGeometry().center();
  return std::abs(d.x()) <= 16 && std::abs(d.y()) <= 32;
}

}  // namespace

// Registering Answer and Question as metatypes lets addColumn and QFETCH carry them as data
// columns.
Q_DECLARE_METATYPE(velmora::Answer)
Q_DECLARE_METATYPE(velmora::Question)

class TestQtDialogs : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void confirm_data();
  void confirm();
  void defaultButton_data();
  void defaultButton();
  void inform();
  void chooseXmlFile();
  void fileDialogInSpanish();
  void questionHelp();
  void chooseTemplateIsModal();
  void chooseSchoolYear();
  void hourglass();

 private:
  // owner_ is the parent the dialogs must open over; closes_ counts calls of the close callback
  // given to QtDialogs, which hourglass checks.
  std::unique_ptr<QWidget> owner_;
  std::unique_ptr<QFileDialog> open_;
  std::unique_ptr<QtDialogs> dialogs_;
  int closes_ = 0;
};

// closes_ is zeroed before QtDialogs receives the lambda that increments it.
void TestQtDialogs::init() {
  owner_ = std::make_unique<QWidget>();
  owner_->show();
  open_ = std::make_unique<QFileDialog>(owner_.get(), "Archivo XML");
  open_->setNameFilter("*.xml");
  closes_ = 0;
  dialogs_ = std::make_unique<QtDialogs>(owner_.get(), open_.get(), [this] { ++closes_; });
}

// Destroyed in reverse order of creation: dialogs_ first, as it holds pointers to the other two,
// then open_, a child of owner_; deleting owner_ first would delete open_ through Qt's parenting
// and leave the unique_ptr to delete it again.
void TestQtDialogs::cleanup() {
  dialogs_.reset();
  open_.reset();
  owner_.reset();
}

// gesto is a button text with its & mnemonic, or escape or cerrar; both of these give
// Answer::Closed, kept apart from No.
void TestQtDialogs::confirm_data() {
  QTest::addColumn<QString>("gesto");
  QTest::addColumn<Answer>("respuesta");
  QTest::newRow("Sí") << "&Sí" << Answer::Yes;
  QTest::newRow("No") << "&No" << Answer::No;
  QTest::newRow("Escape") << "escape" << Answer::Closed;
  QTest::newRow("caja de cierre") << "cerrar" << Answer::Closed;
}

void TestQtDialogs::confirm() {
  QFETCH(QString, gesto);
  QFETCH(Answer, respuesta);
  ModalScript script;
  QString text;
  // The step checks the box's kind, title, icon and both buttons before acting; a non-empty return
  // names the first check that failed.
  script.Then("pregunta", [&](QWidget* modal) -> QString {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) return "no es un mensaje";
    text = box->text();
    if (box->windowTitle() != "Confirmación") return "título " + box->windowTitle();
    if (box->icon() != QMessageBox::Question) return "icono";
    if (!velmora::gui::FindButton(box, "&Sí") || !velmora::gui::FindButton(box, "&No")) {
      return "botones";
    }
    if (gesto == "escape") {
      QTest::keyClick(box, Qt::Key_Escape);
    } else if (gesto == "cerrar") {
      box->close();
    } else {
      velmora::gui::FindButton(box, gesto)->click();
    }
    return {};
  });
  // Confirm returns only after the step has clicked or closed the modal box.
  QCOMPARE(dialogs_->Confirm(Question::QuitarSinClases), respuesta);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  // Four lines, broken where the question has CR LF.
  QCOMPARE(text.split('\n').size(), 4);
  // Three newlines and no carriage return: each CR LF pair became a single line break.
  QVERIFY(!text.contains('\r'));
  QVERIFY(text.endsWith("del Horario que se va a Importar?."));
}

// Enter gives No to a question that recommends it, and to taking an older
// solution; the question on idle groups has no safe answer and keeps Yes.
void TestQtDialogs::defaultButton_data() {
  QTest::addColumn<Question>("pregunta");
  QTest::addColumn<QString>("boton");
  QTest::newRow("varias plantillas") << Question::SeveralTemplates << "&No";
  QTest::newRow("quitar sin clases") << Question::QuitarSinClases << "&Sí";
  QTest::newRow("solución anterior") << Question::EarlierSolution << "&No";
}

void TestQtDialogs::defaultButton() {
  QFETCH(Question, pregunta);
  QFETCH(QString, boton);
  // The box is built but never shown, so its default button is read without answering it.
  const auto box = velmora::NewConfirmationBox({pregunta, {"01/02/2025 10:00:00"}}, owner_.get());
  QVERIFY(box->defaultButton() != nullptr);
  QCOMPARE(box->defaultButton()->text(), boton);
}

void TestQtDialogs::inform() {
  // A message without a report is a plain information box.
  ModalScript script;
  // With no report given, Inform shows a message box answered with OK.
  script.Then("aviso", velmora::gui::AnswerMessage("Velmora", "No existe archivo", "OK"));
  dialogs_->Inform("No existe archivo");
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
}

void TestQtDialogs::chooseXmlFile() {
  velmora::gui::Workspace ws;
  const QString file = QDir(ws.Docs()).filePath("centro.xml");
  QVERIFY(velmora::gui::WriteFile(file, "<centro/>"));
  ModalScript script;
  // Two steps for two calls: the first picks the file, the second answers with an empty path,
  // which ChooseXmlFile returns as no value.
  script.Then("elegido", velmora::gui::AnswerFile(file));
  script.Then("cancelado", velmora::gui::AnswerFile(QString()));
  const auto chosen = dialogs_->ChooseXmlFile();
  QVERIFY(chosen.has_value());
  QCOMPARE(velmora::FromPath(*chosen), file);
  QVERIFY(!dialogs_->ChooseXmlFile().has_value());
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
}

// The file dialog speaks the program's language: a folder is "Carpeta", and
// a date reads 13/12/2026 10:42 in a column wide enough for it. The folder
// of the last document is where the dialog opens, after a restart too.
void TestQtDialogs::fileDialogInSpanish() {
  velmora::gui::Workspace ws;
  QDir docs(ws.Docs());
  QVERIFY(docs.mkdir("horarios"));
  const QString file = docs.filePath("centro.xml");
  QVERIFY(velmora::gui::WriteFile(file, "<centro/>"));
  {
    QFile touched(file);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    QVERIFY(touched.setFileTime(QDateTime({2026, 12, 13}, {10, 42}),
                                QFileDevice::FileModificationTime));
  }
  ModalScript script;
  script.Then("elegido", [&](QWidget* modal) -> QString {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    // treeView is the view of Qt's own file dialog; a native dialog has none, which the step
    // reports.
    auto* view = modal->findChild<QTreeView*>("treeView");
    if (dialog == nullptr || view == nullptr) return "no es el diálogo del programa";
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setDirectory(ws.Docs());
    QAbstractItemModel* model = view->model();
    QModelIndex root = view->rootIndex();
    // QFileSystemModel fills its rows in the background, so the step waits up to 5000 ms for both
    // entries, the folder and the file; root is read again as the view's root may change while
    // loading.
    if (!QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 2; }, 5000))
      return "la carpeta no se lee";
    root = view->rootIndex();
    QMap<QString, QStringList> rows;
    // Rows are keyed by column 0, the name; in QFileSystemModel column 2 is the type and column 3
    // the modification date.
    for (int row = 0; row < model->rowCount(root); ++row) {
      QStringList columns;
      for (int column = 0; column < 4; ++column)
        columns << model->index(row, column, root).data().toString();
      rows[columns.front()] = columns;
    }
    if (rows.value("horarios").value(2) != "Carpeta")
      return "la carpeta es de tipo " + rows.value("horarios").value(2);
    const QString date = rows.value("centro.xml").value(3);
    if (date != "13/12/2026 10:42") return "fecha " + date;
    // The date column must be wider than the date's text in the view's font.
    const int needed = view->fontMetrics().horizontalAdvance(date);
    if (view->header()->sectionSize(3) <= needed) return "la columna de la fecha corta la fecha";
    return velmora::gui::AnswerFile(file)(modal);
  });
  const auto chosen = dialogs_->ChooseXmlFile();
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  QVERIFY(chosen.has_value());
  // A new start of the program: its dialog opens in that folder.
  QCOMPARE(velmora::RememberedDocumentFolder(), ws.Docs());
  velmora::TMForm form({});
  QCOMPARE(form.findChild<QFileDialog*>("OpenDialogXML")->directory().absolutePath(), ws.Docs());
}

// F1 in a question's box opens the questions' page.
void TestQtDialogs::questionHelp() {
  velmora::gui::Workspace ws;
  // A help file is written in the program folder, and SetHelpViewer swaps in a viewer that only
  // records the context it is asked for.
  QVERIFY(velmora::gui::WriteFile(QDir(ws.Programa()).filePath("ITACA.chm"), "ITSF"));
  QList<int> contextos;
  velmora::SetHelpViewer([&](const QString&, int context) {
    contextos << context;
    return true;
  });
  ModalScript script;
  script.Then("pregunta", [&](QWidget* modal) -> QString {
    // The box is made active so F1 reaches its focused widget, or the box itself when nothing has
    // focus; clicking No then ends Confirm.
    QApplication::setActiveWindow(modal);
    if (!QTest::qWaitForWindowActive(modal)) return "la pregunta no se activa";
    QWidget* focused = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
    QTest::keyClick(focused, Qt::Key_F1);
    velmora::gui::FindButton(modal, "&No")->click();
    return {};
  });
  QCOMPARE(dialogs_->Confirm(Question::SeveralTemplates), Answer::No);
  QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
  velmora::SetHelpViewer(nullptr);
  // One F1 must give exactly one request, with the questions' context.
  QCOMPARE(contextos, QList<int>({velmora::IDH_PREGUNTAS}));
}

void TestQtDialogs::chooseTemplateIsModal() {
  velmora::gui::Workspace ws;
  const QString file = QDir(ws.Docs()).filePath("centro.xml");
  // One template and no sessions are enough for the dialog to open and return A1 with shift M.
  QVERIFY(velmora::gui::WriteFile(file, R"(<centro>
  <plantillas_horario>
    <plantilla_horario codigo="A1" descripcion_val="Matí" descripcion_cas="Mañana" turno="M"/>
  </plantillas_horario>
</centro>)"));
  // Continuar hands back the choice; the close box ends the run. Either way
  // the dialog opened centred on the main window.
  for (const bool continuar : {true, false}) {
    ModalScript script;
    script.Then("plantillas", velmora::gui::OnDialog("Plantillas", [&](QWidget* modal) -> QString {
                  // Checks that the dialog is a child of owner_, centred on it, with the language
                  // passed to ChooseTemplate already in the box.
                  if (modal->parentWidget() != owner_.get()) return "sin dueño";
                  if (!CentredOn(modal, owner_.get())) return "no está centrada en la principal";
                  auto* idioma = modal->findChild<QComboBox*>("ComboBoxValCast");
                  if (idioma->currentText() != "CASTELLANO")
                    return "idioma " + idioma->currentText();
                  if (continuar) {
                    modal->findChild<QPushButton*>("BitBtnContinuar")->click();
                  } else {
                    modal->close();
                  }
                  return {};
                }));
    const velmora::TemplateChoice choice = dialogs_->ChooseTemplate(
        velmora::ReadCentro(velmora::ToPath(file)), "CASTELLANO", velmora::kTagItacaToTabulix);
    QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
    // Closing sets cancelled, and the other fields are then not checked.
    QCOMPARE(choice.cancelled, !continuar);
    if (!continuar) continue;
    QCOMPARE(choice.codigo, std::string("A1"));
    QCOMPARE(choice.turno, std::string("M"));
    QCOMPARE(choice.idioma, std::string("CASTELLANO"));
  }
}

void TestQtDialogs::chooseSchoolYear() {
  // Continuar stores the year on show; the close box gives nothing: the run
  // ends.
  for (const bool continuar : {true, false}) {
    ModalScript script;
    // The step sets 2015 in the year box; Continuar returns it, while the close box gives no value
    // although the box was changed.
    script.Then("curso", velmora::gui::OnDialog("CurExp", [&](QWidget* modal) -> QString {
                  if (!CentredOn(modal, owner_.get())) return "no está centrada en la principal";
                  auto* combo = modal->findChild<QComboBox*>("ComboBoxCurso");
                  combo->setCurrentText("2015");
                  if (continuar) {
                    modal->findChild<QPushButton*>("BitBtnContinuar")->click();
                  } else {
                    modal->close();
                  }
                  return {};
                }));
    const std::optional<std::string> curso = dialogs_->ChooseSchoolYear("2013");
    QVERIFY2(script.Errors().isEmpty() && script.Done(), qPrintable(script.Problems()));
    QCOMPARE(curso, continuar ? std::optional<std::string>("2015") : std::nullopt);
  }
}

void TestQtDialogs::hourglass() {
  // No override cursor may be set at the start, so each later null check reflects only these
  // calls.
  QVERIFY(QApplication::overrideCursor() == nullptr);
  dialogs_->SetHourglass(true);
  QVERIFY(QApplication::overrideCursor() != nullptr);
  QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  dialogs_->SetHourglass(false);
  QVERIFY(QApplication::overrideCursor() == nullptr);
  dialogs_->SetHourglass(false);  // an extra "off" takes away nobody else's cursor
  dialogs_->SetHourglass(true);
  dialogs_->SetHourglass(true);
  // Two on calls stack, yet one ClearHourglass removes both, leaving no override cursor.
  dialogs_->ClearHourglass();
  QVERIFY(QApplication::overrideCursor() == nullptr);
  // CloseMainWindow calls the callback given to QtDialogs once.
  dialogs_->CloseMainWindow();
  QCOMPARE(closes_, 1);
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qt_dialogs.moc"
