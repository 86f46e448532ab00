// Every window and message of the program, as a head of studies sees them:
// each label's and button's text fits its rectangle in the font it is drawn
// with and overlaps no sibling control, and the toolkit's own texts are in
// Spanish.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "app/application.h"
#include "app/help.h"
#include "app/help_window.h"
#include "app/look.h"
#include "app/mainform.h"
#include "app/screenshots/gallery.h"
#include "formats/i18n/translate.h"
#include "gui_fixtures.h"
#include "ui/help_file.h"

namespace {

QString Visible(QString text) {
  // "&&" draws an ampersand; a single one marks the mnemonic and is not drawn.
  text.replace("&&", QString(QChar(0x1)));
  text.remove('&');
  text.replace(QChar(0x1), "&");
  return text;
}

// Where the control's text is drawn, in its parent's coordinates, and whether
// it fits the control. Controls without text give an empty rectangle.
struct TextPlace {
  QRect rect;
  QString problem;
};

TextPlace PlaceOf(QWidget* widget) {
  TextPlace place;
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text().isEmpty()) return place;
    const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // A label with a buddy shows its key underlined, without the '&'.
    const QString shown = label->buddy() != nullptr ? Visible(label->text()) : label->text();
    const QRect need = QFontMetrics(label->font()).boundingRect(area, flags, shown);
    place.rect = need.translated(label->pos());
    if (!area.contains(need)) {
      place.problem = QString("necesita %1×%2 y tiene %3×%4")
                          .arg(need.width())
                          .arg(need.height())
                          .arg(area.width())
                          .arg(area.height());
    }
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    const QString text = Visible(button->text());
    if (text.isEmpty()) return place;
    QStyleOptionButton option;
    option.initFrom(button);
    option.features =
        button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    const QRect area =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    const QFontMetrics metrics(button->font());
    const QSize need(metrics.horizontalAdvance(text) + icon, metrics.height());
    place.rect = button->geometry();
    if (need.width() > area.width() || need.height() > area.height()) {
      place.problem = QString("necesita %1×%2 y tiene %3×%4")
                          .arg(need.width())
                          .arg(need.height())
                          .arg(area.width())
                          .arg(area.height());
    }
  }
  return place;
}

QStringList Problems(QWidget* window) {
  QStringList problems;
  const auto controls = window->findChildren<QWidget*>();
  for (QWidget* control : controls) {
    if (!control->isVisibleTo(window)) continue;
    const TextPlace place = PlaceOf(control);
    if (place.rect.isEmpty()) continue;
    const QString name = QString("%1 «%2»").arg(control->objectName(),
                                                Visible(control->property("text").toString()));
    if (!place.problem.isEmpty()) problems << name + " no cabe: " + place.problem;
    for (QObject* object : control->parent()->children()) {
      auto* sibling = qobject_cast<QWidget*>(object);
      if (sibling == nullptr || sibling == control || !sibling->isVisibleTo(window)) continue;
      // A label's own area may run past its text; only the text counts.
      const TextPlace other = PlaceOf(sibling);
      const QRect taken = qobject_cast<QLabel*>(sibling) && !other.rect.isEmpty()
                              ? other.rect
                              : sibling->geometry();
      if (place.rect.intersects(taken)) {
        problems << name + " pisa " + sibling->objectName() + " " +
                        sibling->metaObject()->className();
      }
    }
  }
  return problems;
}

}  // namespace

class TestFit : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void textsFit();
  void toolkitSpeaksSpanish();
  void helpWindowOnScreen();
};

void TestFit::initTestCase() {
  velmora::PrepareApplication();
}

void TestFit::textsFit() {
  velmora::gui::Workspace ws;
  const QString school = velmora::gui::CopySampleSchool(ws.Docs());
  QVERIFY(!school.isEmpty());
  // The windows were drawn for Arial and MS Sans Serif: the faces that take
  // their place must have their widths.
  QCOMPARE(QFontInfo(velmora::FontArial(13, true)).family(), QString("Liberation Sans"));
  QCOMPARE(QFontInfo(velmora::FontMsSansSerif(11)).family(), QString("Liberation Sans"));
  QStringList problems;
  for (velmora::GalleryWindow& shot : velmora::MakeGallery(school, ws.Xtemp())) {
    shot.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(shot.window.get()));
    for (const QString& problem : Problems(shot.window.get()))
      problems << shot.name + ": " + problem;
    shot.window->hide();
  }
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// The toolkit's own words in the windows' language: Qt's Catalan in Valencian.
void TestFit::toolkitSpeaksSpanish() {
  const bool valenciano = velmora::InterfaceLanguage() == velmora::Language::Valencia;
  QMessageBox box(QMessageBox::Information, "Velmora", "Proceso finalizado", QMessageBox::Ok);
  QCOMPARE(Visible(box.button(QMessageBox::Ok)->text()),
           QString(valenciano ? "D'acord" : "Aceptar"));
  QCOMPARE(QApplication::translate("QFileDialog", "File &name:"),
           QString(valenciano ? "&Nom de fitxer:" : "&Nombre de fichero:"));
}

// The help window lies whole on the screen (at 150 % on a small screen its
// own size is taller than the screen), centred on the main window.
void TestFit::helpWindowOnScreen() {
  velmora::gui::Workspace ws;
  // The pages where the program looks for them in the interface's language.
  QVERIFY(velmora::gui::CopyHelpPages(QDir(ws.Programa()).filePath(velmora::ui::HelpPagesName())));
  velmora::TMForm form({});
  form.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  velmora::ShowHelp(&form, velmora::kHelpContents);
  auto* ayuda = form.findChild<velmora::HelpWindow*>();
  QVERIFY(ayuda != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(ayuda));
  const QRect area = form.screen()->availableGeometry();
  const QRect outer = ayuda->frameGeometry();
  QVERIFY2(area.contains(outer), qPrintable(QString("(%1,%2) %3×%4 en %5×%6")
                                                .arg(outer.x())
                                                .arg(outer.y())
                                                .arg(outer.width())
                                                .arg(outer.height())
                                                .arg(area.width())
                                                .arg(area.height())));
  QVERIFY(ayuda->width() >= 400 && ayuda->height() >= 300);
  const QPoint off = outer.center() - form.frameGeometry().center();
  QVERIFY2(std::abs(off.x()) <= 16 && std::abs(off.y()) <= 32,
           qPrintable(QString("%1, %2 del centro").arg(off.x()).arg(off.y())));
  ayuda->close();
}

QTEST_MAIN(TestFit)
#include "tst_fit.moc"
