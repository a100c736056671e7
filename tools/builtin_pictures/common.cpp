// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common.h"

#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace builtin {

// Draws named layers of an SVG held in the program's resources, plainly or as soft shadows, blurs
// images and writes them as JPEG files. A layer is drawn into the bounds that placeOf gives it in
// the SVG's own coordinates, so the painter's transform decides its size and place on the picture.
// The soft variants render into a small image in device pixels, blur it and draw it back with the
// transform reset. Art that does not load and layers that do not exist end the process with status
// 1, so callers have no error to check.
Art::Art(const QString &name)
    : m_renderer(QStringLiteral(":/art/%1.svg").arg(name))
{
    if (!m_renderer.isValid()) {
        std::fprintf(stderr, "draw_builtin_pictures: the art %s does not load\n", qPrintable(name));
        std::exit(1);
    }
}

QRectF Art::placeOf(const QString &layer) const
{
    if (!m_renderer.elementExists(layer)) {
        std::fprintf(stderr, "draw_builtin_pictures: the art has no layer %s\n", qPrintable(layer));
        std::exit(1);
    }
    // The layer's own bounds as the SVG places it: rendering it into them draws it where it stands.
    return m_renderer.transformForElement(layer).mapRect(m_renderer.boundsOnElement(layer));
}

void Art::paint(QPainter &painter, const QString &layer)
{
    m_renderer.render(&painter, layer, placeOf(layer));
}

void Art::paintAll(QPainter &painter, const QRectF &target)
{
    m_renderer.render(&painter, target);
}

void Art::paintSoft(QPainter &painter, const QString &layer, double blurRadius, QPointF offset, const QColor &colour)
{
    // Only the layer's neighbourhood is blurred, in device pixels, so that it stays quick on a large picture.
    const QTransform toDevice = painter.worldTransform();
    // The square root of the area factor gives the length factor, whatever the rotation. At double
    // size the determinant is 4 and the scale 2, so a blur radius of 6 becomes 12 pixels.
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    const int radius = std::max(1, qRound(blurRadius * scale));
    const QRectF place = placeOf(layer);
    // The blur makes three passes that each spread by the radius, hence a margin of three radii:
    // 36 pixels on each side for a radius of 12. A smaller one would cut the soft edge off.
    const QRect bounds = toDevice.mapRect(place.translated(offset))
                             .toAlignedRect()
                             .adjusted(-3 * radius, -3 * radius, 3 * radius, 3 * radius);
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter layerPainter(&image);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        // Qt applies the left factor first: the offset counts in picture units and grows with the
        // scale, then comes the painter's transform, then the shift of bounds to the image's
        // origin.
        layerPainter.setTransform(QTransform::fromTranslate(offset.x(), offset.y()) * toDevice
            * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
        m_renderer.render(&layerPainter, layer, place);
        // SourceIn keeps the layer's shape and replaces its colours, multiplying the two alphas.
        // Without a valid colour the layer is blurred in its own colours.
        if (colour.isValid()) {
            layerPainter.resetTransform();
            layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            layerPainter.fillRect(image.rect(), colour);
        }
    }
    painter.save();
    // bounds is already in device pixels, so the painter's transform would otherwise be applied
    // twice.
    painter.resetTransform();
    painter.drawImage(bounds.topLeft(), blurred(image, radius));
    painter.restore();
}

// The order builds the depth: the underside, a wide faint shadow, a tight one close to the edge,
// and the flap on top of both. Blur and offset grow together with shadowScale; at 2 the wide
// shadow has radius 12 and offset (-10, -12).
void paintCurledCorner(QPainter &painter, Art &art, double shadowScale)
{
    art.paint(painter, QStringLiteral("corner-under"));
    const QString flap = QStringLiteral("corner-flap");
    art.paintSoft(painter, flap, 6 * shadowScale, QPointF(-5, -6) * shadowScale, QColor(40, 12, 32, 120));
    art.paintSoft(painter, flap, 1.5 * shadowScale, QPointF(-1.5, -2) * shadowScale, QColor(40, 12, 32, 90));
    art.paint(painter, flap);
}

// Works like Art::paintSoft for a plain path. The brush is transformed together with the path, so
// a gradient stays in place on it.
void paintSoftPath(QPainter &painter, const QPainterPath &path, const QBrush &brush, double blurRadius)
{
    const QTransform toDevice = painter.worldTransform();
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    const int radius = std::max(1, qRound(blurRadius * scale));
    const QRect bounds = toDevice.mapRect(path.boundingRect())
                             .toAlignedRect()
                             .adjusted(-3 * radius, -3 * radius, 3 * radius, 3 * radius);
    QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        layerPainter.setTransform(toDevice * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
        layerPainter.fillPath(path, brush);
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(bounds.topLeft(), blurred(layer, radius));
    painter.restore();
}

// The size is in pixels so that text does not change with the screen's resolution, and hinting is
// off so that glyph shapes are not bent to the pixel grid.
QFont fontOf(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Three box blurs in a row come close to a Gaussian one. A running sum makes the cost per pixel
// independent of the radius. The source is left untouched, and a radius below 1 returns it merely
// converted.
QImage blurred(const QImage &source, int radius)
{
    // With premultiplied colours, transparent pixels add nothing to the sums, so no dark fringe
    // appears around a shape.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1)
        return image;
    const int w = image.width();
    const int h = image.height();
    QImage temp(image.size(), image.format());
    for (int pass = 0; pass < 3; ++pass) {
        // Direction 0 blurs the rows from image into temp, direction 1 the columns back into
        // image. So temp is filled before it is read, and the result ends up in image.
        for (int direction = 0; direction < 2; ++direction) {
            const QImage &from = direction == 0 ? image : temp;
            QImage &to = direction == 0 ? temp : image;
            const int lines = direction == 0 ? h : w;
            const int length = direction == 0 ? w : h;
            for (int line = 0; line < lines; ++line) {
                auto at = [&](const QImage &img, int i) -> QRgb {
                    // Beyond either end the outermost pixel is repeated, so the window can reach
                    // past the line.
                    i = std::clamp(i, 0, length - 1);
                    return direction == 0 ? reinterpret_cast<const QRgb *>(img.constScanLine(line))[i]
                                          : reinterpret_cast<const QRgb *>(img.constScanLine(i))[line];
                };
                int a = 0, r = 0, g = 0, b = 0;
                for (int i = -radius; i <= radius; ++i) {
                    const QRgb p = at(from, i);
                    a += qAlpha(p), r += qRed(p), g += qGreen(p), b += qBlue(p);
                }
                const int n = 2 * radius + 1;
                for (int i = 0; i < length; ++i) {
                    const QRgb value = qRgba(r / n, g / n, b / n, a / n);
                    if (direction == 0)
                        reinterpret_cast<QRgb *>(to.scanLine(line))[i] = value;
                    else
                        reinterpret_cast<QRgb *>(to.scanLine(i))[line] = value;
                    // Slides the window on by one pixel. With radius 2 and i = 5 it covers 3 to 7;
                    // pixel 8 comes in and pixel 3 goes out, ready for i = 6.
                    const QRgb in = at(from, i + radius + 1);
                    const QRgb out = at(from, i - radius);
                    a += qAlpha(in) - qAlpha(out), r += qRed(in) - qRed(out);
                    g += qGreen(in) - qGreen(out), b += qBlue(in) - qBlue(out);
                }
            }
        }
    }
    return image;
}

bool saveJpeg(const QImage &image, const QString &path)
{
    constexpr int jpegQuality = 90;
    QImageWriter writer(path, "jpeg");
    writer.setQuality(jpegQuality);
    writer.setProgressiveScanWrite(false); // baseline
    // JPEG has no transparency, so the alpha channel is dropped here. False means the file could
    // not be written; the caller has to check it.
    return writer.write(image.convertToFormat(QImage::Format_RGB888));
}

std::array<std::pair<int, QString>, 2> atBothScales(const QString &stem)
{
    return { std::pair { 1, stem + QStringLiteral(".jpg") }, std::pair { 2, stem + QStringLiteral("@2x.jpg") } };
}

} // namespace builtin
