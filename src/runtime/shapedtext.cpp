// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shapedtext.h"

#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace {

// Shapes a line of text once and from then on only sorts and paints the resulting glyphs, so no
// later step can alter how letters join. The constructor moves the glyph runs to a baseline origin
// and records, for each character, the run and index of its glyphs. split() turns a character
// range into flags on those glyphs and copies the runs apart by flag. drawShapedText() paints the
// two halves in their own inks, while outlineOf() turns runs into a path.
QList<QGlyphRun> movedBy(QList<QGlyphRun> runs, QPointF offset)
{
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position += offset;
        run.setPositions(positions);
        run.setBoundingRect(QRectF()); // worked out again from the glyphs where asked
    }
    return runs;
}

// The glyphs of the run whose flag says keep, as a run of their own, placed as before.
QGlyphRun keptOf(const QGlyphRun &run, const QList<bool> &keep)
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (qsizetype glyph = 0; glyph < keep.size(); ++glyph) {
        if (keep[glyph]) {
            indexes.append(run.glyphIndexes()[glyph]);
            positions.append(run.positions()[glyph]);
        }
    }
    // Starting from a copy keeps the run's font and other attributes; only the glyphs, their
    // places and the stale bounding rectangle are replaced.
    QGlyphRun kept = run;
    kept.setGlyphIndexes(indexes);
    kept.setPositions(positions);
    kept.setBoundingRect(QRectF());
    return kept;
}

} // namespace

ShapedText::ShapedText(const QString &text, const QFont &font)
    : m_text(text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // The start of the baseline at the origin, whatever the line's alignment and ascent.
    const QPointF offset(-line.naturalTextRect().left(), -line.ascent());
    // The whole and the single characters' runs below must be moved by the same offset, since they
    // are matched by position. Moving only one side would leave characters without glyphs.
    m_glyphs = movedBy(layout.glyphRuns(), offset);

    // Asked character by character, the layout gives each one's glyphs from the whole shaping, placed as
    // there: found again in the whole by font, glyph and place.
    m_byCharacter.resize(text.size());
    for (qsizetype character = 0; character < text.size(); ++character) {
        for (const QGlyphRun &part : movedBy(layout.glyphRuns(int(character), 1), offset)) {
            for (qsizetype glyph = 0; glyph < part.glyphIndexes().size(); ++glyph) {
                for (qsizetype run = 0; run < m_glyphs.size(); ++run) {
                    if (m_glyphs[run].rawFont() != part.rawFont())
                        continue;
                    const QList<quint32> &indexes = m_glyphs[run].glyphIndexes();
                    const QList<QPointF> &positions = m_glyphs[run].positions();
                    for (qsizetype whole = 0; whole < indexes.size(); ++whole) {
                        // The glyph number alone is not enough: a letter that occurs twice can
                        // have the same glyph at two places. A ligature's glyph may be recorded
                        // under more than one character.
                        if (indexes[whole] == part.glyphIndexes()[glyph] && positions[whole] == part.positions()[glyph])
                            m_byCharacter[character].append({ run, whole });
                    }
                }
            }
        }
    }
}

ShapedText::Split ShapedText::split(qsizetype from, qsizetype length) const
{
    // One flag for each glyph, in the same run and glyph order as m_glyphs, so that the pairs in
    // m_byCharacter index it directly.
    QList<QList<bool>> inRange;
    for (const QGlyphRun &run : m_glyphs)
        inRange.append(QList<bool>(run.glyphIndexes().size(), false));
    // The range is cut to the text. In a text of 5 characters, from 3 with length 4 marks
    // characters 3 and 4; from -1 with length 3 marks 0 and 1. A length of 0 marks nothing.
    for (qsizetype character = std::max<qsizetype>(from, 0); character < std::min(from + length, m_text.size());
         ++character) {
        for (const auto &[run, glyph] : m_byCharacter[character])
            inRange[run][glyph] = true;
    }
    Split parts;
    for (qsizetype run = 0; run < m_glyphs.size(); ++run) {
        // The exact complement of the range's flags, so that each glyph lands in one half and is
        // drawn once.
        QList<bool> outside = inRange[run];
        for (qsizetype glyph = 0; glyph < outside.size(); ++glyph)
            outside[glyph] = !outside[glyph];
        const QGlyphRun range = keptOf(m_glyphs[run], inRange[run]);
        const QGlyphRun rest = keptOf(m_glyphs[run], outside);
        if (!range.isEmpty())
            parts.range.append(range);
        if (!rest.isEmpty())
            parts.rest.append(rest);
    }
    return parts;
}

QPainterPath ShapedText::outlineOf(const QList<QGlyphRun> &glyphs)
{
    QPainterPath outline;
    for (const QGlyphRun &run : glyphs) {
        const QRawFont font = run.rawFont();
        // The font gives each glyph's path relative to the glyph's own origin, so it is moved to
        // the glyph's place in the line.
        for (qsizetype glyph = 0; glyph < run.glyphIndexes().size(); ++glyph)
            outline.addPath(font.pathForGlyph(run.glyphIndexes()[glyph]).translated(run.positions()[glyph]));
    }
    return outline;
}

void drawShapedText(QPainter &painter, QPointF origin, const ShapedText &text, QColor ink, qsizetype from,
    qsizetype length, QColor rangeInk)
{
    const ShapedText::Split parts = text.split(from, length);
    painter.save();
    painter.setPen(ink);
    for (const QGlyphRun &run : parts.rest)
        painter.drawGlyphRun(origin, run);
    painter.setPen(rangeInk);
    for (const QGlyphRun &run : parts.range)
        painter.drawGlyphRun(origin, run);
    painter.restore();
}
