// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text shaped once and drawn with one letter in another colour: the letters keep the shapes that join
// them, as the same text drawn in one colour shows them.

#include "content/letters.h"
#include "runtime/shapedtext.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

class tst_ShapedText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void colouringALetterKeepsTheGlyphs_data();
    void colouringALetterKeepsTheGlyphs();
    void colouringALetterKeepsTheInk_data();
    void colouringALetterKeepsTheInk();

private:
    QFont m_font;
};

namespace {

using Glyph = std::pair<quint32, QPointF>;

QList<Glyph> glyphsOf(const QList<QGlyphRun> &runs)
{
    QList<Glyph> glyphs;
    for (const QGlyphRun &run : runs) {
        for (qsizetype glyph = 0; glyph < run.glyphIndexes().size(); ++glyph)
            glyphs.append({ run.glyphIndexes()[glyph], run.positions()[glyph] });
    }
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph &a, const Glyph &b) {
        return std::tuple(a.first, a.second.x(), a.second.y()) < std::tuple(b.first, b.second.x(), b.second.y());
    });
    return glyphs;
}

// The text as the font shapes it whole, with no colour in it: Qt's own layout of the plain text.
QList<Glyph> plainGlyphs(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position -= QPointF(line.naturalTextRect().left(), line.ascent());
        run.setPositions(positions);
    }
    return glyphsOf(runs);
}

void addWords()
{
    QTest::addColumn<QString>("text");
    // Words whose letters join on both sides, to the right only and not at all, a compound, and the letter
    // pictures' own texts with their joining strokes.
    QTest::addRow("kitap") << u"كتاب"_s;
    QTest::addRow("mektep") << u"مكتب"_s;
    QTest::addRow("deniz") << u"دڭز"_s;
    QTest::addRow("selam") << u"سلام"_s;
    QTest::addRow("muhammed") << u"محمد"_s;
    QTest::addRow("sual") << u"سؤال"_s;
    QTest::addRow("compound") << u"باغ چه"_s;
    for (const QStringView name : { u"be", u"lam", u"lamelif", u"hemze", u"he" }) {
        for (const LetterForm form : { LetterForm::Initial, LetterForm::Medial, LetterForm::Final })
            QTest::addRow("%s in form %d", qPrintable(name.toString()), int(form))
                << formText(*findLetter(name), form).text;
    }
}

} // namespace

void tst_ShapedText::initTestCase()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(ELIFBA_ARABIC_FONT));
    if (id < 0)
        QSKIP("the letter pictures' font is not on this machine");
    m_font = QFont(QFontDatabase::applicationFontFamilies(id).value(0));
    m_font.setPixelSize(60);
}

void tst_ShapedText::colouringALetterKeepsTheGlyphs_data()
{
    addWords();
}

void tst_ShapedText::colouringALetterKeepsTheGlyphs()
{
    // Whichever letter is coloured, the two parts together are the glyphs of the plain text, each drawn
    // once; the coloured letter has glyphs of its own.
    QFETCH(QString, text);
    const ShapedText shaped(text, m_font);
    const QList<Glyph> plain = plainGlyphs(text, m_font);
    QVERIFY(!plain.isEmpty());
    QCOMPARE(glyphsOf(shaped.glyphs()), plain);
    for (qsizetype letter = 0; letter < text.size(); ++letter) {
        if (text[letter].isSpace())
            continue;
        const ShapedText::Split parts = shaped.split(letter, 1);
        QVERIFY2(!parts.range.isEmpty(), qPrintable(QString::number(letter)));
        QCOMPARE(glyphsOf(parts.range + parts.rest), plain);
    }
}

void tst_ShapedText::colouringALetterKeepsTheInk_data()
{
    addWords();
}

void tst_ShapedText::colouringALetterKeepsTheInk()
{
    // Drawn with one letter in blue and the rest in green, the text covers the paper exactly as the plain
    // text that Qt draws in black (the red channel is the cover in all three inks); the blue stands
    // within the plain text's ink.
    QFETCH(QString, text);
    const ShapedText shaped(text, m_font);
    const QSize size(int(QFontMetricsF(m_font).horizontalAdvance(text)) + 40, 140);
    const QPointF origin(20, 90);
    QImage plain(size, QImage::Format_RGB32);
    plain.fill(Qt::white);
    {
        QPainter painter(&plain);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.drawText(origin, text);
    }
    for (qsizetype letter = 0; letter < text.size(); ++letter) {
        if (text[letter].isSpace())
            continue;
        QImage coloured(size, QImage::Format_RGB32);
        coloured.fill(Qt::white);
        {
            QPainter painter(&coloured);
            drawShapedText(painter, origin, shaped, QColor(0, 255, 0), letter, 1, QColor(0, 0, 255));
        }
        int blue = 0, worst = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb shown = coloured.pixel(x, y);
                worst = std::max(worst, qAbs(qRed(shown) - qRed(plain.pixel(x, y))));
                if (qBlue(shown) == 255 && qGreen(shown) == 0 && qRed(shown) == 0) {
                    ++blue;
                    QCOMPARE(qRed(plain.pixel(x, y)), 0);
                }
            }
        }
        // Where two glyphs overlap, blending them in another order may round a level apart.
        QVERIFY2(worst <= 2, qPrintable(u"letter %1: %2 levels apart"_s.arg(letter).arg(worst)));
        QVERIFY2(blue > 0, qPrintable(QString::number(letter)));
    }
}

QTEST_MAIN(tst_ShapedText)
#include "tst_shapedtext.moc"
