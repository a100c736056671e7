// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shape.h"

#include <QPainter>

namespace {
// Paints a rounded outline at a place remembered in twips, which applyTwips() turns into the
// widget's geometry with the conversion of its window.
constexpr qreal lineWidth = 3;
constexpr qreal cornerRadius = 12;
} // namespace

Shape::Shape(QWidget *parent, QColor colour)
    : QWidget(parent)
    , m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setPlace(TwipsRect place)
{
    m_place = place;
    applyTwips();
}

void Shape::applyTwips()
{
    setGeometry(FormWindow::twipsOf(this).pixels(m_place));
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_colour, lineWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its path, so the path runs 1.5 in from each edge; otherwise the outer half
    // would be clipped.
    const qreal inset = lineWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius, cornerRadius);
}
