// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <utility>

class QPainter;

// A line of text shaped once, as a whole, by the font (HarfBuzz), so that part of it can be drawn in another
// colour without changing how its letters join. Colouring a range with QTextLayout's formats would shape
// each coloured part on its own (Qt 6.4), and the letters at its edges would lose their joined shapes.
class ShapedText
{
public:
    ShapedText(const QString &text, const QFont &font);

    const QString &text() const { return m_text; }
    // Every glyph, placed with the start of the baseline at (0, 0) and y growing downwards.
    const QList<QGlyphRun> &glyphs() const { return m_glyphs; }

    // The glyphs split by the characters they draw: those of the characters length from `from`, and the
    // rest, each placed as in the whole. A glyph that draws characters inside and outside the range (a
    // ligature across its edge) is the range's.
    struct Split
    {
        QList<QGlyphRun> range;
        QList<QGlyphRun> rest;
    };
    Split split(qsizetype from, qsizetype length) const;

    // The outline of every glyph, as placed.
    QPainterPath outline() const { return outlineOf(m_glyphs); }
    static QPainterPath outlineOf(const QList<QGlyphRun> &glyphs);

private:
    QString m_text;
    QList<QGlyphRun> m_glyphs;
    // Of each character, the glyphs that draw it: their run in m_glyphs and their place in that run.
    QList<QList<std::pair<qsizetype, qsizetype>>> m_byCharacter;
};

// Draws the text with the start of its baseline at origin, in ink, and the characters length from `from`
// in rangeInk, over the rest.
void drawShapedText(QPainter &painter, QPointF origin, const ShapedText &text, QColor ink, qsizetype from,
    qsizetype length, QColor rangeInk);
