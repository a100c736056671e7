// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colourschemes.h"

#include "assets/builtinpictures.h"
#include "runtime/formlabel.h"
#include "runtime/formwindow.h"
#include "runtime/legibility.h"
#include "ui/form1layout.h"
#include "ui/form2layout.h"

#include <QApplication>
#include <QHash>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

// The centre label and the splash credits read in every colour scheme: the desktop's colour where it
// reaches WCAG 2 AA against the picture behind the label, else the nearest shade of its hue that does;
// checked on the function and on the pixels the windows really draw.
class tst_Legibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shadeReadsAndStaysNearTheDesktopColour_data();
    void shadeReadsAndStaysNearTheDesktopColour();
    void drawnLabelsReadOnTheirPictures_data();
    void drawnLabelsReadOnTheirPictures();

private:
    void schemes();
    QColor m_paper; // behind the centre label
    QColor m_band; // behind the credits
};

namespace {

// The most contrasting pixels of a label's box against the picture around the text, the box's most
// common colour: the text's full-ink core, without the few blended edge pixels.
double drawnContrast(const QImage &drawn, const QImage &plain, QRect box)
{
    std::vector<double> contrasts;
    const QColor background = meanColour(plain, box);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            contrasts.push_back(contrastRatio(QColor(drawn.pixel(x, y)), background));
    }
    std::sort(contrasts.begin(), contrasts.end());
    return contrasts[contrasts.size() - contrasts.size() / 200 - 1]; // the top half percent
}

} // namespace

void tst_Legibility::initTestCase()
{
    QApplication::setStyle(u"Fusion"_s);
    const Form1Controls form1 = buildForm1Layout();
    m_paper = meanColour(assets::windowPicture(), form1.Label1->geometry());
    const Form2Controls form2 = buildForm2Layout();
    m_band = meanColour(form2.window->grab().toImage(), QRect(0, 584, 938, 113));
}

void tst_Legibility::schemes()
{
    QTest::addColumn<Scheme>("scheme");
    QTest::addColumn<bool>("highlightReads");
    QTest::addColumn<bool>("textReads");
    // Whether the desktop's own highlight reads on the paper and its text on the credits' band, by scheme.
    const QHash<QByteArray, std::pair<bool, bool>> reads { { "Fusion default", { true, true } },
        { "dark palette", { true, false } }, { "Breeze Dark", { false, false } },
        { "high contrast black", { false, false } }, { "high contrast white", { true, true } } };
    for (const auto &[name, scheme] : colourSchemes()) {
        QVERIFY(reads.contains(name));
        QTest::addRow("%s", name) << scheme << reads[name].first << reads[name].second;
    }
}

void tst_Legibility::shadeReadsAndStaysNearTheDesktopColour_data()
{
    schemes();
}

void tst_Legibility::shadeReadsAndStaysNearTheDesktopColour()
{
    QFETCH(Scheme, scheme);
    QFETCH(bool, highlightReads);
    QFETCH(bool, textReads);
    struct Case
    {
        const char *label;
        QColor desktop, background;
        double minimum;
        bool reads;
    };
    for (const Case &c : { Case { "centre label", scheme.highlight, m_paper, largeTextContrast, highlightReads },
             Case { "credits", scheme.text, m_band, textContrast, textReads } }) {
        const QColor shade = legibleShade(c.desktop, c.background, c.minimum);
        const QString what = QString::fromLatin1(c.label) + u" "_s + shade.name() + u" from "_s + c.desktop.name();
        QVERIFY2(contrastRatio(shade, c.background) >= c.minimum, qPrintable(what));
        QCOMPARE(contrastRatio(c.desktop, c.background) >= c.minimum, c.reads);
        if (c.reads) {
            QCOMPARE(shade, c.desktop.toRgb()); // a colour that reads is kept as it is
            continue;
        }
        // The same hue, darker on these light pictures, and the nearest such shade: a little lighter fails.
        if (c.desktop.hslSaturationF() > 0.05f)
            QVERIFY2(qAbs(shade.hslHue() - c.desktop.hslHue()) <= 3, qPrintable(what));
        QVERIFY2(shade.lightnessF() < c.desktop.lightnessF(), qPrintable(what));
        const QColor lighter = QColor::fromHslF(
            c.desktop.hslHueF(), c.desktop.hslSaturationF(), std::min(1.0f, shade.lightnessF() + 3.0f / 255));
        QVERIFY2(contrastRatio(lighter, c.background) < c.minimum, qPrintable(what));
    }
}

void tst_Legibility::drawnLabelsReadOnTheirPictures_data()
{
    schemes();
}

void tst_Legibility::drawnLabelsReadOnTheirPictures()
{
    QFETCH(Scheme, scheme);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(paletteOf(scheme));

    const Form1Controls form1 = buildForm1Layout();
    form1.Label1->setText(u"ğayın"_s); // a long name with a descender and a breve
    const QRect centre = form1.Label1->geometry();
    const QImage mainWindow = form1.window->grab().toImage();
    form1.Label1->hide();
    const QImage mainPicture = form1.window->grab().toImage();
    const double centreContrast = drawnContrast(mainWindow, mainPicture, centre);

    const Form2Controls form2 = buildForm2Layout();
    const QRect credits = form2.Label1->geometry();
    const QImage splash = form2.window->grab().toImage();
    form2.Label1->hide();
    const QImage splashPicture = form2.window->grab().toImage();
    const double creditsContrast = drawnContrast(splash, splashPicture, credits);

    QApplication::setPalette(before);
    qInfo("drawn contrast: centre label %.2f:1 (highlight %s as %s), credits %.2f:1 (text %s as %s)", centreContrast,
        qPrintable(scheme.highlight.name()), qPrintable(form1.Label1->textColour().name()), creditsContrast,
        qPrintable(scheme.text.name()), qPrintable(form2.Label1->textColour().name()));
    QVERIFY2(centreContrast >= largeTextContrast - 0.05, qPrintable(QString::number(centreContrast)));
    QVERIFY2(creditsContrast >= textContrast - 0.05, qPrintable(QString::number(creditsContrast)));
}

QTEST_MAIN(tst_Legibility)
#include "tst_legibility.moc"
