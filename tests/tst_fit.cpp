// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/formlabel.h"
#include "runtime/formwindow.h"
#include "runtime/picturebox.h"
#include "ui/form1layout.h"
#include "ui/form2layout.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TwipsRect)

// A window larger than its screen cannot be used: such a window is drawn whole at the one scale at which
// it fits with its frame, and everything in it (places, sizes, type, pictures) follows that scale, so that
// a click finds the same control as at full size.
class tst_Fit : public QObject
{
    Q_OBJECT
private slots:
    void scaleFitsTheFreeArea_data();
    void scaleFitsTheFreeArea();
    void frameFitsTheRealFreeArea_data();
    void frameFitsTheRealFreeArea();
    void everyControlFollowsTheScale_data();
    void everyControlFollowsTheScale();
    void creditsTravelAtTheScale();
};

void tst_Fit::scaleFitsTheFreeArea_data()
{
    QTest::addColumn<TwipsRect>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("free");
    QTest::addColumn<bool>("fullSize");
    const QMargins iceWm(5, 24, 5, 5);
    QTest::addRow("main window, 1280 x 1024") << form1ClientArea << iceWm << QSize(1280, 998) << true;
    QTest::addRow("splash, 1280 x 1024") << form2ClientArea << QMargins() << QSize(1280, 998) << true;
    QTest::addRow("main window, exactly") << form1ClientArea << iceWm << QSize(736, 756) << true;
    QTest::addRow("main window, a pixel short") << form1ClientArea << iceWm << QSize(736, 755) << false;
    QTest::addRow("main window, 1366 x 768") << form1ClientArea << iceWm << QSize(1366, 742) << false;
    QTest::addRow("splash, 1366 x 768") << form2ClientArea << QMargins() << QSize(1366, 742) << true;
    QTest::addRow("main window, 1920 x 1080 at 150 per cent")
        << form1ClientArea << QMargins(3, 16, 3, 3) << QSize(1280, 702) << false;
    QTest::addRow("splash, 1920 x 1080 at 150 per cent") << form2ClientArea << QMargins() << QSize(1280, 702) << false;
    QTest::addRow("splash, too narrow") << form2ClientArea << QMargins() << QSize(800, 1000) << false;
}

void tst_Fit::scaleFitsTheFreeArea()
{
    QFETCH(TwipsRect, client);
    QFETCH(QMargins, frame);
    QFETCH(QSize, free);
    QFETCH(bool, fullSize);
    const TwipsConversion twips = TwipsConversion::toFit(client, frame, free);
    QCOMPARE(twips.isFullSize(), fullSize);
    const QSize outer = twips.pixels(client).size().grownBy(frame);
    QVERIFY(outer.width() <= free.width() && outer.height() <= free.height());
    if (fullSize) {
        QCOMPARE(twips.pixels(client).size(), QSize(client.width / 15, client.height / 15));
        return;
    }
    // As large as fits: a little larger would not.
    const QSize larger = TwipsConversion::atScale(twips.scale() + 1.0 / 256).pixels(client).size().grownBy(frame);
    QVERIFY(larger.width() > free.width() || larger.height() > free.height());
}

void tst_Fit::frameFitsTheRealFreeArea_data()
{
    // The screen as the device has it: its free area and the window manager's frame in device pixels.
    QTest::addColumn<TwipsRect>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("free");
    QTest::addColumn<double>("ratio");
    const QMargins iceWm(5, 24, 5, 5);
    const struct
    {
        const char *screen;
        QSize free;
        double ratio;
    } screens[] = {
        { "1366 x 768 at 125 per cent", QSize(1366, 742), 1.25 },
        { "1920 x 1080 at 150 per cent", QSize(1920, 1054), 1.5 },
        { "2560 x 1440 at 2x", QSize(2560, 1414), 2.0 },
        { "2560 x 1440 at 2x, 1399 rows free", QSize(2560, 1399), 2.0 },
        { "1280 x 720 at 250 per cent", QSize(1280, 694), 2.5 },
        { "3840 x 2160 at 250 per cent", QSize(3840, 2134), 2.5 },
    };
    for (const auto &screen : screens) {
        QTest::addRow("splash, %s", screen.screen) << form2ClientArea << QMargins() << screen.free << screen.ratio;
        QTest::addRow("main window, %s", screen.screen) << form1ClientArea << iceWm << screen.free << screen.ratio;
    }
}

void tst_Fit::frameFitsTheRealFreeArea()
{
    // Qt gives the free area and the frame in whole device-independent pixels, rounded from the device's;
    // the window's frame in device pixels lies inside the free area all the same.
    QFETCH(TwipsRect, client);
    QFETCH(QMargins, frame);
    QFETCH(QSize, free);
    QFETCH(double, ratio);
    const auto independent = [ratio](int devicePixels) { return qRound(devicePixels / ratio); };
    const QRect reported(0, 0, independent(free.width()), independent(free.height()));
    const QMargins reportedFrame(
        independent(frame.left()), independent(frame.top()), independent(frame.right()), independent(frame.bottom()));
    const QSize room = FormWindow::surelyFree(reported, ratio).size();
    const QSize fitted = TwipsConversion::toFit(client, reportedFrame, room).pixels(client).size();
    const QSize outer = QSize(qRound(fitted.width() * ratio), qRound(fitted.height() * ratio)).grownBy(frame);
    QVERIFY2(outer.width() <= free.width() && outer.height() <= free.height(),
        qPrintable(
            u"%1 x %2 in %3 x %4"_s.arg(outer.width()).arg(outer.height()).arg(free.width()).arg(free.height())));
}

void tst_Fit::everyControlFollowsTheScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addRow("full size") << 1.0;
    QTest::addRow("1366 x 768") << 0.98;
    QTest::addRow("three quarters") << 0.75;
    QTest::addRow("half") << 0.5;
}

void tst_Fit::everyControlFollowsTheScale()
{
    QFETCH(double, scale);
    const Form1Controls full = buildForm1Layout();
    const Form1Controls scaled = buildForm1Layout();
    scaled.window->setTwips(TwipsConversion::atScale(scale));
    scaled.Image6->setPicture(QImage(88, 66, QImage::Format_RGB32)); // a feedback card of its own size

    QCOMPARE(scaled.window->size(), (QSizeF(726, 727) * scale).toSize());
    QCOMPARE(scaled.window->minimumSize(), scaled.window->maximumSize());
    QCOMPARE(scaled.Image6->size(), (QSizeF(88, 66) * scale).toSize());
    QCOMPARE(scaled.Label1->font().pixelSize(), qRound(24 * scale));
    QCOMPARE(scaled.Label4->font().pixelSize(), qRound(13 * scale));
    for (const QWidget *control : full.window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QString name = control->objectName();
        const QWidget *twin = scaled.window->findChild<QWidget *>(name);
        QVERIFY(twin);
        const QRectF expected(QPointF(control->geometry().topLeft()) * scale, QSizeF(control->size()) * scale);
        if (name != u"Image6") {
            QVERIFY2(qAbs(twin->x() - expected.x()) <= 1 && qAbs(twin->y() - expected.y()) <= 1, qPrintable(name));
            QVERIFY2(qAbs(twin->width() - expected.width()) <= 1 && qAbs(twin->height() - expected.height()) <= 1,
                qPrintable(name));
        }
        // A click in the middle of a control at full size lands on it at the scale too.
        if (name.startsWith(u"Image") && name != u"Image6") {
            const QPoint middle = (QPointF(control->geometry().center()) * scale).toPoint();
            QCOMPARE(scaled.window->childAt(middle)->objectName(), name);
        }
    }
    // The one row where the link lies over the bottom picture is there at every scale.
    QVERIFY(scaled.Image7->geometry().intersects(scaled.Image4->geometry()));
    // The window picture is drawn whole at the window's size: its shaded edge and its paper where they
    // are at full size.
    const QImage drawn = scaled.window->grab().toImage();
    QCOMPARE(drawn.size(), scaled.window->size());
    const QImage paper = full.window->grab().toImage();
    for (const QPoint point : { QPoint(650, 150), QPoint(12, 360), QPoint(360, 30) }) {
        const QRgb shown = drawn.pixel((QPointF(point) * scale).toPoint());
        QVERIFY2(qAbs(qGray(shown) - qGray(paper.pixel(point))) < 16, qPrintable(QString::number(point.x())));
    }
}

void tst_Fit::creditsTravelAtTheScale()
{
    const Form2Controls form2 = buildForm2Layout();
    form2.window->setTwips(TwipsConversion::atScale(0.75));
    FormLabel &credits = *form2.Label1;
    QCOMPARE(credits.geometry(), QRect(0, 438, 151, 85));
    credits.setLeft(11600);
    QCOMPARE(credits.left(), 11600.0f);
    QCOMPARE(credits.x(), 580); // 11600 twips are 773.3 pixels at full size
    form2.window->setTwips(TwipsConversion());
    QCOMPARE(credits.x(), 773); // the label keeps its Left in twips through a change of scale
    QCOMPARE(form2.Image1->size(), QSize(945, 713));
}

QTEST_MAIN(tst_Fit)
#include "tst_fit.moc"
