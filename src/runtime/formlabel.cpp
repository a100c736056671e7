// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formlabel.h"

#include "legibility.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

QFont labelFont(double points, const TwipsConversion &twips)
{
    static const QString family = [] {
        const QString named = QStringLiteral("MS Sans Serif");
        const QString trueType = QStringLiteral("Microsoft Sans Serif");
        const QStringList standIns { QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
            QStringLiteral("Arial") };
        QFont::insertSubstitutions(named, QStringList { trueType } + standIns);
        QFont::insertSubstitutions(trueType, standIns);
        return QFontDatabase::hasFamily(named) && !QFontDatabase::isSmoothlyScalable(named) ? trueType : named;
    }();
    QFont font(family);
    font.setPixelSize(twips.fontPixels(points));
    font.setWeight(QFont::Bold);
    return font;
}

QFont fontToFit(const QFont &font, const QString &caption, int width)
{
    const qreal natural = QFontMetricsF(font).horizontalAdvance(caption);
    if (natural <= width)
        return font;
    // A narrowed caption keeps its last pixel column clear, where the edge of a glyph would otherwise
    // touch the box. Start from the proportional guess and narrow on: advances do not scale exactly.
    const int room = width - 1;
    QFont narrowed = font;
    for (int stretch = static_cast<int>(std::floor(100 * room / natural)); stretch >= 50; --stretch) {
        narrowed.setStretch(stretch);
        if (QFontMetricsF(narrowed).horizontalAdvance(caption) <= room)
            break;
    }
    return narrowed;
}

FormLabel::FormLabel(const QString &caption, QWidget *parent)
    : Clickable(caption, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FormLabel::setPlace(TwipsRect place)
{
    m_place = place;
    m_left = static_cast<float>(place.left);
    applyTwips();
}

void FormLabel::setFontPoints(double points)
{
    m_points = points;
    applyFont(FormWindow::twipsOf(this));
}

void FormLabel::setFontFamily(const QString &family)
{
    m_family = family;
    applyFont(FormWindow::twipsOf(this));
}

void FormLabel::applyFont(const TwipsConversion &twips)
{
    QFont font = labelFont(m_points, twips);
    if (!m_family.isEmpty()) {
        font.setFamily(m_family);
        font.setWeight(QFont::Normal);
    }
    setFont(font);
}

void FormLabel::setLeft(float twips)
{
    m_left = twips;
    move(FormWindow::twipsOf(this).pixels(twips), y()); // an unchanged pixel x moves and repaints nothing
}

void FormLabel::applyTwips()
{
    const TwipsConversion &twips = FormWindow::twipsOf(this);
    QRect box = twips.pixels(m_place);
    box.moveLeft(twips.pixels(m_left));
    setGeometry(box);
    if (m_points > 0)
        applyFont(twips);
}

void FormLabel::setLegibleOn(QColor background, double minimumContrast)
{
    m_background = background;
    m_minimumContrast = minimumContrast;
    update();
}

QColor FormLabel::textColour() const
{
    const QColor desktop = palette().color(foregroundRole());
    return m_background.isValid() ? legibleShade(desktop, m_background, m_minimumContrast) : desktop;
}

void FormLabel::paintEvent(QPaintEvent *)
{
    // Drawn here rather than by QLabel, in the colour that reads, and narrowed where a one-line caption
    // would not fit.
    const QRect box = contentsRect();
    QPainter painter(this);
    int flags = static_cast<int>(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    else
        painter.setFont(fontToFit(font(), text(), box.width()));
    painter.setPen(textColour());
    painter.drawText(box, flags, text());
}
