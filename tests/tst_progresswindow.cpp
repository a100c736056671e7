// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colourschemes.h"
#include "progresssample.h"

#include "learn/progresscsv.h"
#include "runtime/formwindow.h"
#include "runtime/legibility.h"
#include "runtime/notice.h"
#include "ui/daychart.h"
#include "ui/progresswindow.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

// The progress window shows the letters in the report's (textbook) order at any width, tells weak from
// known letters by colours that read in every scheme, fits small screens, asks before it forgets, and
// exports what it shows.
class tst_ProgressWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cellsFollowTheReportOrder_data();
    void cellsFollowTheReportOrder();
    void oneFormAtATime();
    void eachFormJoinsOnItsSides_data();
    void eachFormJoinsOnItsSides();
    void chartCoversTheLastDays();
    void weakAndKnownReadInEveryScheme_data();
    void weakAndKnownReadInEveryScheme();
    void fitsSmallScreens_data();
    void fitsSmallScreens();
    void resetAsksFirst_data();
    void resetAsksFirst();
    void exportWritesWhatIsShown();
};

namespace {

const QStringList allForms { u"tek"_s, u"basta"_s, u"ortada"_s, u"sonda"_s };

ProgressReport emptyReport()
{
    return forgottenProgressReport(sampleProgressReport());
}

LetterProgress withStrength(double strength)
{
    LetterProgress letter = sampleProgressReport().letters.front();
    letter.asked = 10, letter.right = 8, letter.wrong = 2, letter.strength = strength;
    return letter;
}

// The most contrasting pixels of a cell against its fill: its text's full-ink core, without the few
// blended edge pixels.
double drawnContrast(const QImage &drawn, QRect cell, QColor fill)
{
    std::vector<double> contrasts;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x)
            contrasts.push_back(contrastRatio(QColor(drawn.pixel(x, y)), fill));
    }
    std::sort(contrasts.begin(), contrasts.end());
    return contrasts[contrasts.size() - contrasts.size() / 200 - 1];
}

// Answers the question box open over the window with the button of the given role, or with Escape for NoRole.
bool answerQuestion(const QWidget &window, QMessageBox::ButtonRole role)
{
    auto *box = window.findChild<QMessageBox *>();
    if (!box || !box->isVisible())
        return false;
    if (role == QMessageBox::NoRole) {
        QTest::keyClick(box, Qt::Key_Escape);
        return true;
    }
    for (QAbstractButton *button : box->buttons()) {
        if (box->buttonRole(button) == role)
            button->click();
    }
    return true;
}

} // namespace

void tst_ProgressWindow::initTestCase()
{
    QApplication::setStyle(u"Fusion"_s);
}

void tst_ProgressWindow::cellsFollowTheReportOrder_data()
{
    QTest::addColumn<int>("width");
    QTest::addRow("one to a row") << 110;
    QTest::addRow("four to a row") << 420;
    QTest::addRow("as first shown") << 0;
    QTest::addRow("wide") << 1800;
}

void tst_ProgressWindow::cellsFollowTheReportOrder()
{
    QFETCH(int, width);
    const ProgressReport report = sampleProgressReport();
    ProgressWindow window(
        report, [] {}, [] { return ProgressReport(); });
    LetterGrid &grid = window.grid();
    if (width == 0)
        width = grid.sizeHint().width();
    grid.resize(width, grid.heightForWidth(width));
    QCOMPARE(grid.letters().size(), report.letters.size());
    for (int i = 0; i < report.letters.size(); ++i)
        QCOMPARE(grid.letters()[i].letter, report.letters[i].letter);
    // Read as a page: each cell right of the one before on its row, or first on a lower row; all inside.
    for (int i = 0; i < report.letters.size(); ++i) {
        const QRect cell = grid.cellRect(i);
        QVERIFY2(grid.rect().contains(cell), qPrintable(report.letters[i].letter));
        if (i == 0)
            continue;
        const QRect before = grid.cellRect(i - 1);
        const bool sameRow = cell.top() == before.top() && cell.left() > before.right();
        const bool nextRow = cell.top() > before.bottom() && cell.left() == grid.cellRect(0).left();
        QVERIFY2(sameRow || nextRow, qPrintable(report.letters[i].letter));
        QCOMPARE(nextRow, i % grid.columns() == 0);
    }
}

void tst_ProgressWindow::oneFormAtATime()
{
    ProgressWindow window(
        sampleProgressReport(allForms), [] {}, [] { return ProgressReport(); });
    window.show();
    QCOMPARE(window.forms(), allForms);
    QTabBar *tabs = window.findChild<QTabBar *>();
    QVERIFY(tabs && tabs->isVisible());
    QCOMPARE(tabs->tabText(1), u"başta"_s);
    tabs->setCurrentIndex(2);
    QCOMPARE(window.shownForm(), u"ortada"_s);
    QCOMPARE(window.grid().letters().size(), sampleProgressReport().letters.size());
    for (const LetterProgress &letter : window.grid().letters()) {
        QCOMPARE(letter.form, u"ortada"_s);
        QCOMPARE(formGlyph(letter), QChar(0x200D) + letter.glyph + QChar(0x200D));
    }
    // A report of one form needs no choice of forms.
    window.setReport(sampleProgressReport());
    QVERIFY(!tabs->isVisible());
    QCOMPARE(window.shownForm(), u"tek"_s);
}

void tst_ProgressWindow::eachFormJoinsOnItsSides_data()
{
    // Written out here, not taken from the form table: a form joined on the wrong side there fails here.
    const QChar be(0x0628), joiner(0x200D);
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QString>("caption");
    QTest::addRow("alone") << u"tek"_s << QString(be) << u"tek"_s;
    QTest::addRow("at the start") << u"basta"_s << be + QString(joiner) << u"başta"_s;
    QTest::addRow("in the middle") << u"ortada"_s << joiner + QString(be) + joiner << u"ortada"_s;
    QTest::addRow("at the end") << u"sonda"_s << joiner + QString(be) << u"sonda"_s;
    QTest::addRow("a form it does not know") << u"karisik"_s << QString(be) << u"karisik"_s;
}

void tst_ProgressWindow::eachFormJoinsOnItsSides()
{
    QFETCH(QString, form);
    QFETCH(QString, glyph);
    QFETCH(QString, caption);
    LetterProgress letter;
    letter.letter = u"be"_s;
    letter.glyph = QString(QChar(0x0628));
    letter.form = form;
    QCOMPARE(formGlyph(letter), glyph);
    QCOMPARE(formCaption(form), caption);
    // As the window shows it: the glyph in the cell, the name on the form's tab.
    ProgressReport report;
    report.letters = { letter, letter };
    report.letters[1].form = form == u"tek" ? u"basta"_s : u"tek"_s;
    ProgressWindow window(
        report, [] {}, [] { return ProgressReport(); });
    QCOMPARE(window.findChild<QTabBar *>()->tabText(0), caption);
    QCOMPARE(formGlyph(window.grid().letters().front()), glyph);
}

void tst_ProgressWindow::chartCoversTheLastDays()
{
    const QDate latest(2026, 3, 1); // past the end of February
    DayChart chart;
    chart.resize(600, 160);
    // Out of order, one day too old, and long gaps between.
    chart.setDays({ { latest.addDays(-chartDayCount + 1), 2, 1 }, { latest, 7, 0 },
        { latest.addDays(-chartDayCount), 50, 50 }, { latest.addDays(-10), 0, 4 } });
    const QList<DayCount> &shown = chart.shownDays();
    QCOMPARE(shown.size(), chartDayCount);
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(shown[i].day, latest.addDays(i - chartDayCount + 1));
    QCOMPARE(shown.front().right, 2);
    QCOMPARE(shown.back().right, 7);
    QCOMPARE(shown[chartDayCount - 11].wrong, 4);
    // Bars only on days with answers, and the highest is the day of most answers among those shown.
    int bars = 0;
    for (int i = 0; i < shown.size(); ++i)
        bars += chart.barRect(i).isEmpty() ? 0 : 1;
    QCOMPARE(bars, 3);
    QVERIFY(chart.barRect(chartDayCount - 1).height() > chart.barRect(0).height());
    QCOMPARE(chart.barRect(chartDayCount - 1).height(), chart.barRect(chartDayCount - 11).height() * 7 / 4);
}

void tst_ProgressWindow::weakAndKnownReadInEveryScheme_data()
{
    QTest::addColumn<Scheme>("scheme");
    for (const auto &[name, scheme] : colourSchemes())
        QTest::addRow("%s", name) << scheme;
}

void tst_ProgressWindow::weakAndKnownReadInEveryScheme()
{
    QFETCH(Scheme, scheme);
    const QPalette palette = paletteOf(scheme);
    LetterProgress never = withStrength(0);
    never.asked = never.right = never.wrong = 0;
    const CellColours weak = cellColours(withStrength(0.05), palette);
    const CellColours known = cellColours(withStrength(0.95), palette);
    const CellColours unasked = cellColours(never, palette);
    for (const CellColours &cell : { weak, known, unasked }) {
        QVERIFY2(contrastRatio(cell.ink, cell.fill) >= textContrast,
            qPrintable(cell.ink.name() + u" on "_s + cell.fill.name()));
    }
    // Weak and known far apart in hue; a letter never asked has no hue at all.
    const int hueApart = std::abs(weak.fill.hslHue() - known.fill.hslHue());
    QVERIFY2(std::min(hueApart, 360 - hueApart) >= 90, qPrintable(weak.fill.name() + u" "_s + known.fill.name()));
    QVERIFY(weak.fill.hslSaturationF() > 0.4f && known.fill.hslSaturationF() > 0.4f);
    QVERIFY(unasked.fill.hslSaturationF() < 0.1f);

    // As drawn: each cell is filled with its colour and its text reads on it; the chart's bars show.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    ProgressReport report;
    report.letters = { withStrength(0.05), withStrength(0.95), never };
    report.days = { { QDate(2026, 12, 18), 5, 3 } };
    ProgressWindow window(
        report, [] {}, [] { return ProgressReport(); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage grid = window.grid().grab().toImage();
    DayChart &chart = window.chart();
    const QColor base = chart.palette().color(QPalette::Base);
    const QColor right = chart.rightColour(), wrong = chart.wrongColour();
    const QImage drawnChart = chart.grab().toImage();
    QApplication::setPalette(before);
    const CellColours expected[] = { weak, known, unasked };
    for (int i = 0; i < 3; ++i) {
        const QRect cell = window.grid().cellRect(i);
        QCOMPARE(QColor(grid.pixel(cell.left() + 2, cell.center().y())), expected[i].fill);
        const double drawn = drawnContrast(grid, cell.adjusted(2, 2, -2, -2), expected[i].fill);
        QVERIFY2(drawn >= textContrast - 0.05, qPrintable(QString::number(drawn)));
    }
    QVERIFY(contrastRatio(right, base) >= graphicContrast && contrastRatio(wrong, base) >= graphicContrast);
    const QRectF bar = chart.barRect(chartDayCount - 1);
    QCOMPARE(QColor(drawnChart.pixel(bar.center().x(), bar.bottom() - 2)), right);
    QCOMPARE(QColor(drawnChart.pixel(bar.center().x(), bar.top() + 2)), wrong);
}

void tst_ProgressWindow::fitsSmallScreens_data()
{
    QTest::addColumn<int>("screen");
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i)
        QTest::addRow("%s", qPrintable(screens[i]->name())) << i;
}

void tst_ProgressWindow::fitsSmallScreens()
{
    QFETCH(int, screen);
    QScreen *on = QGuiApplication::screens().at(screen);
    ProgressWindow window(
        sampleProgressReport(allForms), [] {}, [] { return ProgressReport(); });
    window.setScreen(on);
    window.move(on->geometry().topLeft()); // not placed by the dialog on the first screen before it fits
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.screen(), on);
    // The screens' sizes are given in device-independent pixels, with the device pixel ratio of the scale.
    const QRect free = on->availableGeometry();
    QVERIFY2(free.contains(window.frameGeometry()),
        qPrintable(QDebug::toString(window.frameGeometry()) + u" in "_s + QDebug::toString(free)));
    const QSize framed = window.size().grownBy(usualWindowFrame); // room for a frame a window manager adds
    QVERIFY2(framed.width() <= free.width() && framed.height() <= free.height(), qPrintable(QDebug::toString(framed)));
    // Everything can be reached: the buttons and the chart in the window, every cell in the scrolled grid.
    for (const QWidget *part :
        std::initializer_list<const QWidget *> { &window.exportButton(), &window.resetButton(), &window.chart() }) {
        QVERIFY(part->isVisible());
        QVERIFY(window.rect().contains(QRect(part->mapTo(&window, QPoint()), part->size())));
    }
    QVERIFY(window.chart().height() >= window.chart().minimumSizeHint().height());
    const LetterGrid &grid = window.grid();
    QVERIFY(grid.rect().contains(grid.cellRect(int(grid.letters().size()) - 1)));
    const auto *scroll = window.findChild<QScrollArea *>();
    QVERIFY(scroll && scroll->viewport()->width() >= grid.width());
}

void tst_ProgressWindow::resetAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("forgets");
    QTest::addRow("no") << int(QMessageBox::RejectRole) << false;
    QTest::addRow("escape") << int(QMessageBox::NoRole) << false;
    QTest::addRow("yes") << int(QMessageBox::DestructiveRole) << true;
}

void tst_ProgressWindow::resetAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, forgets);
    int resets = 0;
    const ProgressReport sample = sampleProgressReport();
    ProgressReport stored = sample;
    ProgressWindow window(
        stored, [&] { ++resets, stored = emptyReport(); }, [&] { return stored; });
    window.show();
    window.resetButton().click();
    // The question waits beside the window, which nothing blocks: the learner may close anything meanwhile.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(resets, 0);
    QVERIFY(answerQuestion(window, QMessageBox::ButtonRole(answer)));
    QCOMPARE(resets, forgets ? 1 : 0);
    const ProgressReport &shown = window.report();
    QCOMPARE(shown.days.size(), forgets ? 0 : sample.days.size());
    QCOMPARE(window.grid().letters().size(), sample.letters.size());
    QCOMPARE(window.grid().letters().front().asked, forgets ? 0 : sample.letters.front().asked);
}

void tst_ProgressWindow::exportWritesWhatIsShown()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList notices;
    runtime::setNoticeSink([&](const QString &message) { notices << message; });
    ProgressReport report = sampleProgressReport(allForms);
    report.answers = { { QDateTime(QDate(2026, 12, 18), QTime(9, 0)), u"be"_s, u"tek"_s,
        { u"te"_s, u"se"_s, u"elif"_s }, true, 1200 } };
    report.dueToday = 3;
    ProgressWindow window(
        report, [] {}, [] { return ProgressReport(); });
    QVERIFY2(window.dueLabel().text().contains(u"3 harf"_s), qPrintable(window.dueLabel().text()));
    QString path;
    window.setExportPathChooser([&](QWidget *) { return path; });

    path = folder.filePath(u"sınıf 3-B.csv"_s);
    window.exportButton().click();
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), progressCsv(report));
    written.close();
    // The answers beside it.
    QFile answers(folder.filePath(u"sınıf 3-B-cevaplar.csv"_s));
    QVERIFY(answers.open(QIODevice::ReadOnly));
    QCOMPARE(answers.readAll(), answersCsv(report.answers));
    QVERIFY(notices.isEmpty());

    // The same file again: written over only after the learner said so.
    const QByteArray before = progressCsv(report);
    QFile::resize(path, 3);
    window.exportButton().click();
    QVERIFY(answerQuestion(window, QMessageBox::RejectRole));
    QCOMPARE(QFileInfo(path).size(), 3);
    QTRY_VERIFY(!window.findChild<QMessageBox *>()); // the question asked is gone
    window.exportButton().click();
    QVERIFY(answerQuestion(window, QMessageBox::DestructiveRole));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), before);
    written.close();

    path.clear(); // the dialog cancelled: nothing written, nothing said
    window.exportButton().click();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    QVERIFY(notices.isEmpty());

    path = folder.filePath(u"yok/ilerleme.csv"_s); // a folder not there: the learner is told
    window.exportButton().click();
    QCOMPARE(notices.size(), 1);
    QVERIFY(notices[0].contains(u"ilerleme.csv"_s));
    QVERIFY2(notices[0].contains(u"klasör yok"_s), qPrintable(notices[0])); // the cause, not just the file
    runtime::setNoticeSink({});
}

QTEST_MAIN(tst_ProgressWindow)
#include "tst_progresswindow.moc"
