// The school-year chooser CurExp: what it shows, what it stores however it
// is closed, and its help while it is modal.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "app/cursoexport.h"
#include "app/help_window.h"
#include "app/look.h"
#include "gui_fixtures.h"

using velmora::TCurExp;

class TestCurExp : public QObject {
  Q_OBJECT

 private slots:
  void window();
  void closing_data();
  void closing();
  void clearedTextAndEnter();
  void arrowsMoveFromTheTypedYear();
  void helpWhileModal_data();
  void helpWhileModal();
};

void TestCurExp::window() {
  TCurExp curExp("2013", nullptr, 2026);
  auto* label = curExp.findChild<QLabel*>("LabelCurActual");
  auto* combo = curExp.findChild<QComboBox*>("ComboBoxCurso");
  QVERIFY(label && combo);
  QCOMPARE(curExp.windowTitle(), QString("Curso de destino"));
  QCOMPARE(label->text(), QString("-"));  // until the dialog is activated

  curExp.show();
  QVERIFY(QTest::qWaitForWindowExposed(&curExp));
  QCOMPARE(label->text(), QString("2013"));
  QCOMPARE(combo->currentText(), QString());
  QStringList years;
  for (int i = 0; i < combo->count(); ++i) years << combo->itemText(i);
  // Three years each side of the document's, and the current one.
  QCOMPARE(years, QStringList({"2010", "2011", "2012", "2013", "2014", "2015", "2016", "2026"}));
  QVERIFY(combo->isEditable());
  QVERIFY(curExp.findChild<QPushButton*>("BitBtnContinuar")->isDefault());
  QCOMPARE(label->palette().color(QPalette::WindowText), velmora::colors::kRed);
  curExp.close();
}

void TestCurExp::closing_data() {
  QTest::addColumn<QString>("inicial");
  QTest::addColumn<QString>("eleccion");  // "=N": item N of the list; else typed text
  QTest::addColumn<QString>("cierre");    // "continuar", "escape" or "caja"
  QTest::addColumn<QString>("etiqueta");

  QTest::newRow("cerrado al momento con Continuar") << "2013"
                                                    << ""
                                                    << "continuar"
                                                    << "2013";
  QTest::newRow("2015 de la lista, Continuar") << "2013"
                                               << "=5"
                                               << "continuar"
                                               << "2015";
  QTest::newRow("2021 escrito, fuera de la lista") << "2013"
                                                   << "2021"
                                                   << "continuar"
                                                   << "2021";
  QTest::newRow("curso del documento vacío") << ""
                                             << ""
                                             << "continuar"
                                             << "";
  QTest::newRow("2015 de la lista, caja de cierre") << "2013"
                                                    << "=5"
                                                    << "caja"
                                                    << "2015";
  QTest::newRow("2015 de la lista, Escape") << "2013"
                                            << "=5"
                                            << "escape"
                                            << "2015";
}

// Continuar stores the year on show; Escape and the close box leave the
// year as it was and reject the dialog: the run ends.
void TestCurExp::closing() {
  QFETCH(QString, inicial);
  QFETCH(QString, eleccion);
  QFETCH(QString, cierre);
  QFETCH(QString, etiqueta);

  TCurExp curExp(inicial, nullptr, 2026);
  curExp.show();
  QVERIFY(QTest::qWaitForWindowExposed(&curExp));
  auto* label = curExp.findChild<QLabel*>("LabelCurActual");
  auto* combo = curExp.findChild<QComboBox*>("ComboBoxCurso");
  QCOMPARE(label->text(), inicial);
  if (eleccion.startsWith('=')) {
    combo->setCurrentIndex(eleccion.mid(1).toInt());
  } else if (!eleccion.isEmpty()) {
    QTest::keyClicks(combo->lineEdit(), eleccion);
  }
  QCOMPARE(label->text(), etiqueta);
  if (cierre == "continuar") {
    QTest::mouseClick(curExp.findChild<QPushButton*>("BitBtnContinuar"), Qt::LeftButton);
  } else if (cierre == "escape") {
    QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
  } else {
    curExp.close();  // as the close box does
  }
  QVERIFY(!curExp.isVisible());
  const bool continuado = cierre == "continuar";
  QCOMPARE(curExp.result(), int(continuado ? QDialog::Accepted : QDialog::Rejected));
  QCOMPARE(curExp.CursoDestino(), continuado ? etiqueta : inicial);
}

// A year typed and then deleted, key by key as the user does: the empty
// box means the document's year again, in the label and in what Enter
// stores, never an empty year.
void TestCurExp::clearedTextAndEnter() {
  TCurExp curExp("2013", nullptr, 2026);
  curExp.show();
  QVERIFY(QTest::qWaitForWindowExposed(&curExp));
  QApplication::setActiveWindow(&curExp);
  auto* label = curExp.findChild<QLabel*>("LabelCurActual");
  QWidget* keyboard = QApplication::focusWidget();
  QVERIFY(keyboard != nullptr);
  QTest::keyClicks(keyboard, "2025");
  QCOMPARE(label->text(), QString("2025"));
  for (int i = 0; i < 4; ++i) QTest::keyClick(keyboard, Qt::Key_Backspace);
  QCOMPARE(curExp.findChild<QComboBox*>("ComboBoxCurso")->currentText(), QString());
  QCOMPARE(label->text(), QString("2013"));
  QTest::keyClick(keyboard, Qt::Key_Return);
  QVERIFY(!curExp.isVisible());
  QCOMPARE(curExp.result(), int(QDialog::Accepted));
  QCOMPARE(curExp.CursoDestino(), QString("2013"));
}

// Up and Down move to the year of the list after or before the typed one
// (the list ascends), not from the list's current row: the keys go where
// the keyboard sends them, the focused widget.
void TestCurExp::arrowsMoveFromTheTypedYear() {
  TCurExp curExp("2013", nullptr, 2026);  // 2010 to 2016, and 2026
  curExp.show();
  QVERIFY(QTest::qWaitForWindowExposed(&curExp));
  QApplication::setActiveWindow(&curExp);
  auto* combo = curExp.findChild<QComboBox*>("ComboBoxCurso");
  auto* label = curExp.findChild<QLabel*>("LabelCurActual");
  QWidget* keyboard = QApplication::focusWidget();
  QVERIFY(keyboard != nullptr);
  QTest::keyClick(keyboard, Qt::Key_Down);  // nothing typed: from the year on show
  QCOMPARE(combo->currentText(), QString("2014"));
  struct Caso {
    const char* tecleado;
    Qt::Key tecla;
    const char* anyo;
  };
  for (const Caso& c : {Caso{"2011", Qt::Key_Down, "2012"}, Caso{"2015", Qt::Key_Up, "2014"},
                        Caso{"2020", Qt::Key_Down, "2026"}, Caso{"2020", Qt::Key_Up, "2016"}}) {
    combo->setCurrentIndex(1);  // a row far from the typed year
    combo->lineEdit()->selectAll();
    QTest::keyClicks(keyboard, c.tecleado);
    QCOMPARE(combo->currentText(), QString(c.tecleado));
    QTest::keyClick(keyboard, c.tecla);
    QCOMPARE(combo->currentText(), QString(c.anyo));
    QCOMPARE(label->text(), QString(c.anyo));
  }
  QTest::keyClick(keyboard, Qt::Key_Up);
  QCOMPARE(combo->currentText(), QString("2015"));
  curExp.close();
}

// F1 in the modal dialog opens the dialog's own page (or, on the button, the
// page of its context number) in a help window that the dialog does not
// block.
void TestCurExp::helpWhileModal_data() {
  QTest::addColumn<QString>("desde");
  QTest::addColumn<QString>("pagina");
  QTest::newRow("el año: la página de la ventana") << "ComboBoxCurso"
                                                   << "curso_destino.htm";
  QTest::newRow("Continuar: contexto 3") << "BitBtnContinuar"
                                         << "botones.htm";
}

void TestCurExp::helpWhileModal() {
  QFETCH(QString, desde);
  QFETCH(QString, pagina);
  velmora::gui::Workspace ws;
  QVERIFY(velmora::gui::CopyHelpPages(QDir(ws.Programa()).filePath("ayuda")));
  TCurExp curExp("2013");
  QString abierta, trasIndice;
  QTimer::singleShot(0, &curExp, [&] {
    if (QTest::qWaitForWindowExposed(&curExp)) {
      QApplication::setActiveWindow(&curExp);
      QWidget* control = curExp.findChild<QWidget*>(desde);
      control->setFocus();
      QTest::keyClick(control, Qt::Key_F1);
      if (auto* ayuda = curExp.findChild<velmora::HelpWindow*>();
          ayuda != nullptr && QTest::qWaitForWindowExposed(ayuda)) {
        abierta = ayuda->Browser()->source().fileName();
        QTest::mouseClick(ayuda->findChild<QPushButton*>("AyudaIndice"), Qt::LeftButton);
        trasIndice = ayuda->Browser()->source().fileName();
      }
    }
    curExp.close();
  });
  curExp.exec();
  QCOMPARE(abierta, pagina);
  QCOMPARE(trasIndice, QString("index.htm"));
}

QTEST_MAIN(TestCurExp)
#include "tst_cursoexport.moc"
