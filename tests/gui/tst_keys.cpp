// Every window and message of the program, as a head of studies who works
// with the keyboard, or with a screen reader, meets them: no two controls of
// a window share a key (Alt+letter), and every control that takes the
// keyboard has a name that says what it does, no two the same in a window.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include "app/accessible.h"
#include "app/application.h"
#include "app/screenshots/gallery.h"
#include "gui_fixtures.h"
#include "ui/mform_layout.h"

namespace {

// The key a control answers to, and what shows it: a button's caption, or a
// label's that passes the keyboard to its buddy.
QKeySequence KeyOf(QWidget* control, QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    text = button->text();
  } else if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy()) {
    text = label->text();
  } else {
    return {};
  }
  return QKeySequence::mnemonic(text);
}

// The name a screen reader speaks: the label the control is labelled by,
// when it has one (on Linux a box's own name is its value), else its own.
QString NameOf(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (accessible == nullptr) return {};
  for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
    if (label != nullptr && !label->text(QAccessible::Name).isEmpty())
      return label->text(QAccessible::Name);
  }
  return accessible->text(QAccessible::Name);
}

bool TakesTheKeyboard(QWidget* control, QWidget* window) {
  return control->isVisibleTo(window) && (control->focusPolicy() & Qt::TabFocus) &&
         control->focusProxy() == nullptr;
}

}  // namespace

class TestKeys : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void keysDiffer();
  void controlsAreNamed();
  void mainWindowReadsAsItLooks();
};

void TestKeys::initTestCase() {
  velmora::PrepareApplication();
}

void TestKeys::keysDiffer() {
  velmora::gui::Workspace ws;
  const QString school = velmora::gui::CopySampleSchool(ws.Docs());
  QVERIFY(!school.isEmpty());
  QStringList clashes;
  int windows = 0;
  for (velmora::GalleryWindow& shot : velmora::MakeGallery(school, ws.Xtemp())) {
    ++windows;
    QWidget* window = shot.window.get();
    window->show();
    QMap<QKeySequence, QString> taken;
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (!control->isVisibleTo(window)) continue;
      QString text;
      const QKeySequence key = KeyOf(control, text);
      if (key.isEmpty()) continue;
      if (taken.contains(key)) {
        clashes
            << QString("%1: %2 en «%3» y «%4»").arg(shot.name, key.toString(), taken[key], text);
      }
      taken[key] = text;
    }
    window->hide();
  }
  QVERIFY(windows >= 10);
  QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
}

void TestKeys::controlsAreNamed() {
  velmora::gui::Workspace ws;
  const QString school = velmora::gui::CopySampleSchool(ws.Docs());
  QStringList problems;
  for (velmora::GalleryWindow& shot : velmora::MakeGallery(school, ws.Xtemp())) {
    QWidget* window = shot.window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QMap<QString, QString> named;  // name, object
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (!TakesTheKeyboard(control, window)) continue;
      const QString name = NameOf(control);
      const QString which =
          QString("%1: %2 (%3)")
              .arg(shot.name, control->objectName(), control->metaObject()->className());
      if (name.trimmed().isEmpty()) {
        problems << which + " no tiene nombre";
      } else if (named.contains(name)) {
        problems << QString("%1 se llama «%2», como %3").arg(which, name, named[name]);
      }
      named[name] = control->objectName();
    }
    window->hide();
  }
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// The main window as a screen reader reads it: a window, its two halves and
// its foot named, the language box by its label (not by its value), each
// "Aceptar" by its half.
void TestKeys::mainWindowReadsAsItLooks() {
  velmora::gui::Workspace ws;
  const QString school = velmora::gui::CopySampleSchool(ws.Docs());
  auto gallery = velmora::MakeGallery(school, ws.Xtemp());
  QWidget* main = gallery.front().window.get();
  QCOMPARE(gallery.front().name, QString("MForm"));
  main->show();
  QCOMPARE(QAccessible::queryAccessibleInterface(main)->role(), QAccessible::Window);
  for (const auto& [panel, title] : {std::pair{"Draw3D2", velmora::ui::mform::kTituloItacaTabulix},
                                     std::pair{"Draw3D3", velmora::ui::mform::kTituloTabulixItaca},
                                     std::pair{"Draw3D1", velmora::ui::mform::kNombrePie}}) {
    QWidget* widget = main->findChild<QWidget*>(panel);
    QVERIFY(widget);
    QCOMPARE(NameOf(widget), QString::fromUtf8(title));
    QVERIFY(QAccessible::queryAccessibleInterface(widget)->role() != QAccessible::Client);
  }
  auto* idioma = main->findChild<QComboBox*>("ComboBoxValCast");
  auto* label = main->findChild<QLabel*>("Label9");
  QCOMPARE(label->buddy(), idioma);
  QCOMPARE(NameOf(idioma), QString("Recoger Textos en:"));
  QCOMPARE(NameOf(main->findChild<QPushButton*>("BExportar")),
           QString("Aceptar: de ITACA a Tabulix"));
  QCOMPARE(NameOf(main->findChild<QPushButton*>("BImportar")),
           QString("Aceptar: de Tabulix a ITACA"));
  // Alt+R takes the keyboard to the box.
  QApplication::setActiveWindow(main);
  QTest::keyClick(main, Qt::Key_R, Qt::AltModifier);
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(idioma));
  QCOMPARE(velmora::WithoutKeyMark("&Recoger && guardar"), QString("Recoger & guardar"));
  main->hide();
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
