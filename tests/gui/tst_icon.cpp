// The program's icon reaches every window: the sizes rendered from the
// project's drawing are in the resources of the windows' library, and the
// application hands them to its windows.
#include <QApplication>
#include <QIcon>
#include <QTest>

#include "app/application.h"
#include "app/mainform.h"

class TestIcon : public QObject {
  Q_OBJECT

 private slots:
  void everyWindowCarriesTheIconInEverySize();
};

void TestIcon::everyWindowCarriesTheIconInEverySize() {
  velmora::PrepareApplication();
  const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
  for (const int side : {16, 32, 48, 256}) {
    QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString("falta %1 px").arg(side)));
  }
  velmora::TMForm form(QStringList{});
  const QImage shown = form.windowIcon().pixmap(48, 48).toImage();
  QCOMPARE(shown, QApplication::windowIcon().pixmap(48, 48).toImage());
  QVERIFY(!shown.isNull());
}

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
