// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the drawings of the built-in pictures share: their SVG layers, the soft effects SVG 1.2 Tiny has
// no means for, and the files they are written to.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <array>
#include <utility>

namespace builtin {

// The SVG sources in tools/builtin_pictures/art, built into the tool.
class Art
{
public:
    explicit Art(const QString &name);
    // Paints the layer (a group of the SVG, by its id) where the SVG places it, through the painter's
    // transform, whose units are the SVG's.
    void paint(QPainter &painter, const QString &layer);
    // Paints the whole SVG into the target rectangle.
    void paintAll(QPainter &painter, const QRectF &target);
    // Paints the layer blurred and moved by an offset, under what is painted next: drop shadows and glows.
    // With a colour, the layer's shape in that colour (a shadow); without, in its own colours.
    void paintSoft(
        QPainter &painter, const QString &layer, double blurRadius, QPointF offset = {}, const QColor &colour = {});

private:
    QRectF placeOf(const QString &layer) const;
    QSvgRenderer m_renderer;
};

// The peeled corner of the paper, from the SVG's "corner-under" and "corner-flap" layers: the lifted place,
// the flap's shadow in two softnesses, then the flap. A smaller corner shrinks its shadows by shadowScale.
void paintCurledCorner(QPainter &painter, Art &art, double shadowScale);

// Paints a path blurred, under what is painted next, as Art::paintSoft does a layer.
void paintSoftPath(QPainter &painter, const QPainterPath &path, const QBrush &brush, double blurRadius);

QFont fontOf(const QString &family, int pixelSize, bool bold);
// A separable box blur, run three times: close enough to a Gaussian for soft edges and shadows.
QImage blurred(const QImage &source, int radius);

bool saveJpeg(const QImage &image, const QString &path);
// Each picture at its own size and at twice it, for screens above 1x, named as Qt names them.
std::array<std::pair<int, QString>, 2> atBothScales(const QString &stem);

} // namespace builtin
