// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/builtinpictures.h"

#include <QTest>

// The pictures built into the program come from its resources at the sizes the window layouts are
// made for.
class tst_BuiltinPictures : public QObject
{
    Q_OBJECT
private slots:
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void handCursorPointsWithItsFingertip();
    void iconHasTheTitleBarAndTaskbarSizes();
};

void tst_BuiltinPictures::picturesHaveTheirSizes_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addRow("window") << assets::windowPicture() << QSize(727, 727);
    QTest::addRow("skip") << assets::skipPicture() << QSize(103, 93);
    QTest::addRow("splash") << assets::splashPicture() << QSize(989, 893);
}

void tst_BuiltinPictures::picturesHaveTheirSizes()
{
    QFETCH(QImage, picture);
    QFETCH(QSize, size);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), size);
}

void tst_BuiltinPictures::handCursorPointsWithItsFingertip()
{
    const QCursor cursor = assets::handCursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
    QCOMPARE(cursor.hotSpot(), QPoint(5, 0));
    // The hot spot is on the hand's outline, not on a transparent pixel beside it.
    QCOMPARE(qAlpha(cursor.pixmap().toImage().pixel(5, 0)), 255);
}

void tst_BuiltinPictures::iconHasTheTitleBarAndTaskbarSizes()
{
    const QIcon icon = assets::programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : { 16, 32, 48 }) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
    }
}

QTEST_MAIN(tst_BuiltinPictures)
#include "tst_builtinpictures.moc"
