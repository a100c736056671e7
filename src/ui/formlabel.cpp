// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formlabel.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// The family is worked out at the first call only, which also registers the substitutions; later
// calls differ just in size.
QFont labelFont(double points)
{
    static const QString family = [] {
        const QString named = QStringLiteral("MS Sans Serif");
        const QString trueType = QStringLiteral("Microsoft Sans Serif");
        const QStringList standIns { QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
            QStringLiteral("Arial") };
        QFont::insertSubstitutions(named, QStringList { trueType } + standIns);
        QFont::insertSubstitutions(trueType, standIns);
        // A family installed only as a bitmap font cannot scale smoothly, so the TrueType name
        // replaces it. One not installed keeps its name and is resolved through the substitutions.
        return QFontDatabase::hasFamily(named) && !QFontDatabase::isSmoothlyScalable(named) ? trueType : named;
    }();
    QFont font(family);
    font.setPixelSize(fontPixelsFromPoints(points));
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
    // For a caption 120 pixels wide in a box of 100, room is 99 and the first try 82 percent; each
    // further try takes off one, and nothing under 50 is tried.
    for (int stretch = static_cast<int>(std::floor(100 * room / natural)); stretch >= 50; --stretch) {
        narrowed.setStretch(stretch);
        if (QFontMetricsF(narrowed).horizontalAdvance(caption) <= room)
            break;
    }
    return narrowed;
}

FormLabel::FormLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FormLabel::setPlace(TwipsRect place)
{
    m_left = static_cast<float>(place.left);
    setGeometry(place.toPixels());
}

void FormLabel::setLeft(float twips)
{
    // The exact twips are kept beside the rounded pixel position, so a step smaller than a pixel
    // still counts here.
    m_left = twips;
    move(pixelsFromTwips(twips), y()); // an unchanged pixel x moves and repaints nothing
}

// The narrowed font serves this painting alone and is not set on the label, so each repaint
// measures from the full-width font again.
void FormLabel::paintEvent(QPaintEvent *event)
{
    const QRect box = contentsRect();
    if (wordWrap() || QFontMetricsF(font()).horizontalAdvance(text()) <= box.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(fontToFit(font(), text(), box.width()));
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(box, static_cast<int>(alignment()), text());
}

// Press, release and double click test for the handler alike, so m_click sees the whole sequence.
// Without a handler, QLabel lets the event pass on to the parent.
void FormLabel::mousePressEvent(QMouseEvent *event)
{
    if (m_click.hasHandler())
        m_click.press(event);
    else
        QLabel::mousePressEvent(event);
}

void FormLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.hasHandler())
        m_click.release(*this, event);
    else
        QLabel::mouseReleaseEvent(event);
}

void FormLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_click.hasHandler())
        m_click.doubleClick(event);
    else
        QLabel::mouseDoubleClickEvent(event);
}
