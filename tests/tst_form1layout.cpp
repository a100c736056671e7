// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "assets/builtinpictures.h"
#include "content/letters.h"
#include "runtime/formlabel.h"
#include "runtime/formwindow.h"
#include "runtime/legibility.h"
#include "runtime/picturebox.h"
#include "runtime/shape.h"
#include "ui/form1layout.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

// The main window as laid out: what lies on top where controls overlap, that every caption and count
// fits its box in the font the machine really has, and how the window is framed and drawn.
class tst_Form1Layout : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before the _data functions too, so rows can read the built labels (Menu1's
    // text, Label1's colour) through labelNamed().
    void initTestCase() { m_controls = buildForm1Layout(); }
    // Assigning an empty Form1Controls lets go of the layout once the last test has run, not when
    // the test object is destroyed.
    void cleanupTestCase() { m_controls = {}; }

    void topmostControlAt_data();
    void topmostControlAt();
    void captionFitsItsBox_data();
    void captionFitsItsBox();
    void fiveDigitCountIsDrawnWhole_data();
    void fiveDigitCountIsDrawnWhole();
    void labelsUseTheStandInFontAtPixelSizes();
    void captionIsDrawnInItsColour_data();
    void captionIsDrawnInItsColour();
    void handCursorOnlyOverTheHandControls();
    void windowIsFixedWithCloseBoxOnly();
    void pictureShowsThroughShapeAndLabels_data();
    void pictureShowsThroughShapeAndLabels();
    void noControlTakesFocus();
    void unchangedPollRepaintsNothing();

private:
    FormLabel *labelNamed(const QString &name) const;
    // One layout serves the tests here, so what a test changes on it stays for those after it: the
    // caption given to Label9, for instance. Only unchangedPollRepaintsNothing() works on a form
    // of its own.
    Form1Controls m_controls;
};

// Returns null when the window has no FormLabel of that object name, at any depth; callers that
// dereference the result at once rely on the name being right.
FormLabel *tst_Form1Layout::labelNamed(const QString &name) const
{
    return m_controls.window->findChild<FormLabel *>(name);
}

// Points are pixels of the window at full size. Many come in pairs on either side of an edge: at x
// = 352 the link still wins at y = 392 and the bottom picture at y = 393, so a shift of one pixel
// or a swapped stacking order fails a row.
void tst_Form1Layout::topmostControlAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("control");
    QTest::addRow("link over the top row of the bottom picture") << QPoint(352, 392) << u"Image7"_s;
    QTest::addRow("bottom picture just below the link") << QPoint(352, 393) << u"Image4"_s;
    QTest::addRow("link over the painted address") << QPoint(352, 380) << u"Image7"_s;
    QTest::addRow("feedback over the bottom row of the skip picture") << QPoint(360, 584) << u"Image6"_s;
    QTest::addRow("skip picture just above the feedback") << QPoint(360, 583) << u"Image5"_s;
    QTest::addRow("feedback picture's last pixel") << QPoint(432, 672) << u"Image6"_s;
    QTest::addRow("left picture, first pixel") << QPoint(96, 216) << u"Image1"_s;
    QTest::addRow("left picture, last pixel") << QPoint(224, 336) << u"Image1"_s;
    // The shape covers this point, yet the window itself is expected: the shape must not be what a
    // click lands on.
    QTest::addRow("beside the left picture, inside the shape") << QPoint(225, 336) << u"Form1"_s;
    QTest::addRow("top picture, first pixel") << QPoint(280, 104) << u"Image2"_s;
    QTest::addRow("below the top picture") << QPoint(432, 217) << u"Form1"_s;
    QTest::addRow("right picture, last pixel") << QPoint(640, 336) << u"Image3"_s;
    QTest::addRow("centre label") << QPoint(360, 330) << u"Label1"_s;
    QTest::addRow("centre label's box under the form's caption") << QPoint(360, 350) << u"Label1"_s;
    QTest::addRow("menu button") << QPoint(100, 75) << u"Menu1"_s;
    QTest::addRow("wrong caption over the wrong count's box") << QPoint(630, 500) << u"Label5"_s;
    QTest::addRow("wrong count beyond its caption's box") << QPoint(645, 500) << u"Label3"_s;
    QTest::addRow("blank count over the wrong count's box") << QPoint(630, 525) << u"Label6"_s;
    QTest::addRow("window picture far from every control") << QPoint(20, 700) << u"Form1"_s;
}

void tst_Form1Layout::topmostControlAt()
{
    QFETCH(QPoint, point);
    QFETCH(QString, control);
    // childAt() gives null where no child is found, and the window's own name then stands in for
    // it; that is how the rows expecting "Form1" are met.
    const QWidget *top = m_controls.window->childAt(point);
    QCOMPARE(top ? top->objectName() : m_controls.window->objectName(), control);
}

void tst_Form1Layout::captionFitsItsBox_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    // False demands that the caption fit in the label's own font; true also accepts a font changed
    // by fontToFit().
    QTest::addColumn<bool>("mayNarrow");
    QTest::addRow("Label4") << u"Label4"_s << u"Doğru Cevaplar:"_s << false;
    QTest::addRow("Label5") << u"Label5"_s << u"Yanlış Cevaplar:"_s << false;
    // The spaces before the colon are part of the caption and count towards its width.
    QTest::addRow("Label8") << u"Label8"_s << u"Boş Bırakılan     :"_s << false;
    QTest::addRow("Label1 Tolvek") << u"Label1"_s << u"Tolvek"_s << false;
    for (const QString &name : letterNames())
        QTest::addRow("Label1 %s", qPrintable(name)) << u"Label1"_s << name << false;
    for (const LetterForm form : letterForms)
        QTest::addRow("Label9 %s", qPrintable(formCaption(form))) << u"Label9"_s << formCaption(form) << false;
    QTest::addRow("Menu1") << u"Menu1"_s << labelNamed(u"Menu1"_s)->text() << false;
    QTest::addRow("Label10 day done") << u"Label10"_s << Form1::dayDoneText() << false;
    for (const QString &count : { u"Label2"_s, u"Label3"_s, u"Label6"_s }) {
        // Up to four digits must fit as they are; only the five-digit values below may be
        // narrowed.
        for (const QString &value : { u"0"_s, u"10"_s, u"444"_s, u"9999"_s })
            QTest::addRow("%s %s", qPrintable(count), qPrintable(value)) << count << value << false;
        // No free font draws five bold digits in 33 pixels at 13 pixels; they are drawn narrower.
        for (const QString &value : { u"99999"_s, u"88888"_s, u"40000"_s })
            QTest::addRow("%s %s", qPrintable(count), qPrintable(value)) << count << value << true;
    }
}

void tst_Form1Layout::captionFitsItsBox()
{
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(bool, mayNarrow);
    const FormLabel *control = labelNamed(label);
    QVERIFY(control);
    const QRect box = control->contentsRect();
    // The fitted font is measured afresh below rather than taken on trust, so a fontToFit() that
    // stops too early fails here.
    const QFont fitted = fontToFit(control->font(), caption, box.width());
    const QFontMetricsF metrics(fitted);
    QVERIFY2(metrics.horizontalAdvance(caption) <= box.width(),
        qPrintable(u"%1 wide in %2"_s.arg(metrics.horizontalAdvance(caption)).arg(box.width())));
    // Only the width was handed to fontToFit(), so the height has to be checked separately.
    QVERIFY(metrics.height() <= box.height());
    // An unchanged font shows that the caption fits without help. Rows that may narrow are not
    // required to: a machine whose font is slim enough passes as well.
    if (!mayNarrow)
        QCOMPARE(fitted, control->font());
}

void tst_Form1Layout::fiveDigitCountIsDrawnWhole_data()
{
    QTest::addColumn<QString>("count");
    QTest::addRow("nines") << u"99999"_s;
    QTest::addRow("eights") << u"88888"_s;
}

void tst_Form1Layout::fiveDigitCountIsDrawnWhole()
{
    // A caption cut off at the box's right edge leaves ink in its last column; one drawn whole does not.
    QFETCH(QString, count);
    FormLabel label(count, nullptr);
    // Taken as points at 96 to the inch, 9.75 * 96 / 72 = 13 pixels, the size
    // labelsUseTheStandInFontAtPixelSizes() expects of the counts.
    label.setFont(labelFont(9.75));
    label.resize(33, 33);
    const QImage drawn = label.grab().toImage();
    // The bottom right corner supplies the background colour, so it must stay clear of digits for
    // the comparison to mean anything.
    const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
    // Any difference from the background counts as ink, the pale smoothed edge of a digit
    // included, so even a slight cut at the right is noticed.
    auto inkInColumn = [&](int x) {
        for (int y = 0; y < drawn.height(); ++y) {
            if (drawn.pixel(x, y) != background)
                return true;
        }
        return false;
    };
    // Ink near the left edge proves that the digits were drawn at all; a blank label would pass
    // the next check on its own.
    QVERIFY(inkInColumn(1));
    QVERIFY(!inkInColumn(drawn.width() - 1));
}

void tst_Form1Layout::labelsUseTheStandInFontAtPixelSizes()
{
    for (const QString &name :
        { u"Label1"_s, u"Label2"_s, u"Label3"_s, u"Label4"_s, u"Label5"_s, u"Label6"_s, u"Label8"_s }) {
        const FormLabel *label = labelNamed(name);
        QVERIFY2(label, qPrintable(name));
        const QFont font = label->font();
        QCOMPARE(font.family(), u"MS Sans Serif"_s); // asked for by name, for a desktop that has it
        // font.family() only repeats the name asked for, while QFontInfo tells which font was
        // found. The test therefore needs a machine that has Liberation Sans and resolves the
        // requested name to it.
        QCOMPARE(QFontInfo(font).family(), u"Liberation Sans"_s);
        QVERIFY(QFontInfo(font).bold());
        // pixelSize() is -1 for a font set in points, so this also checks that the size was given
        // in pixels.
        QCOMPARE(font.pixelSize(), name == u"Label1"_s ? 24 : 13);
    }
}

void tst_Form1Layout::captionIsDrawnInItsColour_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("colour");
    // These six labels are held to a fixed blue. The other rows take the colour from the label
    // itself, so they check that it is really drawn and readable, not which colour it is.
    const QColor blue(0, 0, 255);
    for (const QString &name : { u"Label2"_s, u"Label3"_s, u"Label4"_s, u"Label5"_s, u"Label6"_s, u"Label8"_s })
        QTest::addRow("%s", qPrintable(name)) << name << blue;
    // The desktop's highlight colour, shaded where it would not read on the paper (as Wine's light one).
    QTest::addRow("Label1") << u"Label1"_s << labelNamed(u"Label1"_s)->textColour();
    // The form's caption and the menu button, in the same colour, shaded to read as small text does.
    QTest::addRow("Label9") << u"Label9"_s << labelNamed(u"Label9"_s)->textColour();
    QTest::addRow("Menu1") << u"Menu1"_s << labelNamed(u"Menu1"_s)->textColour();
    QTest::addRow("Label10") << u"Label10"_s << labelNamed(u"Label10"_s)->textColour();
}

void tst_Form1Layout::captionIsDrawnInItsColour()
{
    // The stems of bold letters are solid: some pixels of the box carry the caption's colour exactly.
    QFETCH(QString, label);
    QFETCH(QColor, colour);
    if (label == u"Label9")
        labelNamed(label)->setText(formCaption(LetterForm::Medial));
    // Learning mode's line is shown only while it says something: for this row, and no longer.
    const auto hideLine = qScopeGuard([this] { labelNamed(u"Label10"_s)->hide(); });
    // A hidden child is left out of the window's grab, so the line has to be shown before that.
    // The guard above hides it on every way out, also when a failed check returns early.
    if (label == u"Label10") {
        labelNamed(label)->setText(Form1::dayDoneText());
        labelNamed(label)->show();
    }
    // The caption is judged against the mean colour of the picture under its box. Label1, at 24
    // pixels, is held to the limit for large text, the others to the one for ordinary text.
    QVERIFY(contrastRatio(colour, meanColour(assets::windowPicture(), labelNamed(label)->geometry()))
        >= (label == u"Label1" ? largeTextContrast : textContrast));
    const QRect box = labelNamed(label)->geometry();
    // Grabbing the window rather than the label brings in the picture behind the letters, as the
    // user sees them.
    const QImage drawn = m_controls.window->grab(box).toImage();
    int solid = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        // Each exact match adds one. Smoothed edge pixels are blends of caption and background and
        // normally do not match, which is why a few solid pixels are enough.
        for (int x = 0; x < drawn.width(); ++x)
            solid += QColor(drawn.pixel(x, y)) == colour;
    }
    QVERIFY2(solid >= 4, qPrintable(QString::number(solid)));
}

void tst_Form1Layout::handCursorOnlyOverTheHandControls()
{
    const QList<QWidget *> controls = m_controls.window->findChildren<QWidget *>();
    // The count covers children at every depth. A control added to the form fails here, a reminder
    // to decide whether it belongs in the list below.
    QCOMPARE(controls.size(), 18);
    const QStringList hand { u"Image1"_s, u"Image2"_s, u"Image3"_s, u"Image4"_s, u"Image5"_s, u"Image7"_s, u"Label1"_s,
        u"Menu1"_s };
    for (const QWidget *control : controls) {
        const QCursor cursor = control->cursor();
        if (hand.contains(control->objectName())) {
            // The hand is a cursor made from an image, not the desktop's pointing hand, so its hot
            // spot is checked as well.
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            QCOMPARE(cursor.hotSpot(), QPoint(5, 0));
        } else {
            QVERIFY2(cursor.shape() == Qt::ArrowCursor, qPrintable(control->objectName()));
        }
    }
}

void tst_Form1Layout::windowIsFixedWithCloseBoxOnly()
{
    const FormWindow &window = *m_controls.window;
    QCOMPARE(window.size(), QSize(726, 727));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    // The mask strips the hint bits and leaves the window type, which must be a plain window and
    // not a dialog or tool window.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.windowTitle(), u"Tolvek - Elifba Alıştırması"_s);
    QVERIFY(!window.windowIcon().isNull());
    // Once shown, the window is placed by the frame it really has (none on this screen): centred.
    m_controls.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_controls.window.get()));
    const QRect free = window.screen()->availableGeometry();
    // The move may arrive only after some events, hence the retry; the vertical place is read once
    // the horizontal one has settled. One pixel of slack allows for halving an odd remainder.
    QTRY_VERIFY(qAbs(window.frameGeometry().center().x() - free.center().x()) <= 1);
    QVERIFY(qAbs(window.frameGeometry().center().y() - free.center().y()) <= 1);
    QCOMPARE(window.size(), QSize(726, 727));
    // The window is shared, so it is hidden again for the tests that follow.
    m_controls.window->hide();
}

void tst_Form1Layout::pictureShowsThroughShapeAndLabels_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addRow("corner of the paper") << QPoint(20, 20);
    QTest::addRow("painted address, inside the shape and under the link") << QPoint(300, 380);
    QTest::addRow("inside the shape, between the pictures") << QPoint(250, 170);
    QTest::addRow("right caption box, past its text") << QPoint(618, 478);
    QTest::addRow("centre label box, beside the word") << QPoint(298, 358);
}

void tst_Form1Layout::pictureShowsThroughShapeAndLabels()
{
    QFETCH(QPoint, point);
    const QImage drawn = m_controls.window->grab().toImage();
    // At full size the picture starts at the window's corner, so the same point serves for both
    // images. QColor drops the alpha of a QRgb, so only red, green and blue are compared.
    QCOMPARE(QColor(drawn.pixel(point)), QColor(assets::windowPicture().pixel(point)));
}

void tst_Form1Layout::noControlTakesFocus()
{
    // With Qt::NoFocus neither a click nor the Tab key moves the keyboard focus to a control.
    for (const QWidget *control : m_controls.window->findChildren<QWidget *>())
        QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));
}

void tst_Form1Layout::unchangedPollRepaintsNothing()
{
    // The 10 ms poll writes the caption the centre label already shows; that must not cost a repaint.
    Drill drill;
    drill.load(5, 1);
    FormWindow &window = drill.form.window();
    // A window that is not yet exposed gets no paint events, and a count of zero would then prove
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel *label = drill.form.controls().Label1;
    int paints = 0;
    struct Counter : QObject
    {
        int *paints;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*paints;
            // False lets the event go on to the label, which still paints itself.
            return false;
        }
    } counter;
    counter.paints = &paints;
    label->installEventFilter(&counter);
    label->update();
    QTRY_VERIFY(paints > 0); // the label is painted at all, so the count below means something
    // Paints the window system still asks for (Wine's late exposures) come before the count starts.
    for (int round = 0; round < 25 && paints > 0; ++round) {
        // Cleared before the wait, so that afterwards it holds this round's paints alone. The loop
        // ends at the first quiet round, or after 25 rounds of 200 ms, about five seconds.
        paints = 0;
        QTest::qWait(200);
    }
    // Needed when the loop ran out of rounds with paints still counted.
    paints = 0;
    // The ticks are called directly, without waiting: 100 of them stand for one second of the 10
    // ms poll.
    for (int tick = 0; tick < 100; ++tick)
        drill.tick();
    QApplication::processEvents(); // a repaint asked for would be carried out here
    QCOMPARE(paints, 0);
    // The counterpart to the zero above: a caption that does change must be repainted, so the poll
    // cannot pass by never writing at all.
    drill.deal(6, 1); // a new question with the same slot: the next tick brings the caption in step
    drill.tick();
    QTRY_VERIFY(paints > 0);
}

QTEST_MAIN(tst_Form1Layout)
#include "tst_form1layout.moc"
