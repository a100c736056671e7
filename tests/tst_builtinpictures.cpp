// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/builtinpictures.h"
#include "ui/layoutconstants.h"

#include <QTest>

// The pictures built into the program come from its resources at the sizes the window layouts are
// made for.
class tst_BuiltinPictures : public QObject
{
    Q_OBJECT
private slots:
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void handCursorPointsWithItsFingertip_data();
    void handCursorPointsWithItsFingertip();
    void iconHasTheTitleBarAndTaskbarSizes();
};

void tst_BuiltinPictures::picturesHaveTheirSizes_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage>("sharp"); // for screens above 1x
    // Each sharp picture is expected at twice the layout size, so 1.25 for the skip picture must
    // give the same doubled drawing as 2 does.
    QTest::addRow("window") << assets::windowPicture() << form1::windowPictureSize << assets::windowPicture(2);
    QTest::addRow("skip") << assets::skipPicture() << form1::skipPictureSize << assets::skipPicture(1.25);
    QTest::addRow("splash") << assets::splashPicture() << form2::splashPictureSize << assets::splashPicture(2);
}

void tst_BuiltinPictures::picturesHaveTheirSizes()
{
    QFETCH(QImage, picture);
    QFETCH(QSize, size);
    QFETCH(QImage, sharp);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.devicePixelRatio(), 1.0);
    // Twice the pixels for the same place in the layout, and the same picture.
    QVERIFY(!sharp.isNull());
    QCOMPARE(sharp.size(), size * 2);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.deviceIndependentSize().toSize(), size);
    // Scaled back to the layout size, the sharp picture can be compared with the plain one pixel
    // by pixel.
    const QImage halved = sharp.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long long difference = 0;
    // A grid of every seventh pixel in both directions is enough to tell another picture and keeps
    // the test quick.
    for (int y = 0; y < size.height(); y += 7) {
        for (int x = 0; x < size.width(); x += 7) {
            const QRgb a = halved.pixel(x, y), b = picture.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    }
    // The number of grid points, rounded up as the loops run: a width of 15 visits x = 0, 7 and
    // 14, and (15 + 6) / 7 is 3.
    const double samples = double((size.width() + 6) / 7) * ((size.height() + 6) / 7);
    // The sum covers three colour channels, so the limit of 36 a sample means less than 12 levels
    // a channel on average. Smoothing differences stay allowed.
    QVERIFY2(difference / samples < 3 * 12, qPrintable(QString::number(difference / samples)));
}

void tst_BuiltinPictures::handCursorPointsWithItsFingertip_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("devicePixels");
    QTest::addRow("1x") << 1.0 << QSize(32, 32);
    QTest::addRow("1.5x") << 1.5 << QSize(48, 48);
    QTest::addRow("2x, the drawing itself") << 2.0 << QSize(64, 64);
}

void tst_BuiltinPictures::handCursorPointsWithItsFingertip()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, devicePixels);
    const QCursor cursor = assets::handCursor(ratio);
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.pixmap().size(), devicePixels);
    QCOMPARE(cursor.pixmap().devicePixelRatio(), ratio);
    QCOMPARE(cursor.hotSpot(), QPoint(5, 0));
    // The hot spot is on the hand's outline, not on a transparent pixel beside it.
    const QImage image = cursor.pixmap().toImage();
    // The hot spot is in layout units and the image in device pixels. At 1.5 the point (5, 0)
    // becomes (7.5, 0), which QPoint rounds to (8, 0); at 2 it is (10, 0).
    const QPoint tip = QPoint(5, 0) * ratio;
    QVERIFY2(qAlpha(image.pixel(tip)) >= 192, qPrintable(QString::number(qAlpha(image.pixel(tip)))));
    QVERIFY(qGray(image.pixel(tip)) < 64);
}

void tst_BuiltinPictures::iconHasTheTitleBarAndTaskbarSizes()
{
    const QIcon icon = assets::programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : { 16, 32, 48 }) {
        // QIcon can scale a larger image down to the size asked for, so the list of sizes is
        // checked as well as the pixmap.
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
    }
}

// Pixmaps and cursors need a GUI application object, which this main creates before the tests run.
QTEST_MAIN(tst_BuiltinPictures)
#include "tst_builtinpictures.moc"
