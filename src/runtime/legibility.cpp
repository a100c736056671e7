// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "legibility.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// In 8-bit channels, as the colour is drawn.
QColor withLightness(const QColor &colour, double lightness)
{
    const QColor rgb = QColor::fromHslF(colour.hslHueF(), colour.hslSaturationF(), float(lightness)).toRgb();
    return QColor(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace

double relativeLuminance(QColor colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(QColor a, QColor b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleShade(QColor desktop, QColor background, double minimumContrast)
{
    const QColor wanted(desktop.red(), desktop.green(), desktop.blue());
    if (contrastRatio(wanted, background) >= minimumContrast)
        return wanted;
    // Luminance rises with HSL lightness at a fixed hue and saturation, so the nearest shade that reads
    // lies where the contrast first reaches the minimum on the way to black (or to white behind a dark
    // picture). Halving finds it; the shade kept is always on the side that reads.
    const QColor hsl = wanted.toHsl();
    const bool darker = relativeLuminance(background) > 0.18; // past the luminance of equal contrast to both
    double reads = darker ? 0.0 : 1.0; // black or white reads on any background the threshold allows
    double fails = hsl.lightnessF();
    for (int step = 0; step < 24; ++step) {
        const double middle = (reads + fails) / 2;
        if (contrastRatio(withLightness(hsl, middle), background) >= minimumContrast)
            reads = middle;
        else
            fails = middle;
    }
    // Rounding to 8-bit channels can lose a hair of contrast; step on until the rounded colour reads.
    QColor shade = withLightness(hsl, reads);
    for (int guard = 0; guard < 255 && contrastRatio(shade, background) < minimumContrast; ++guard) {
        reads += darker ? -1.0 / 255 : 1.0 / 255;
        shade = withLightness(hsl, std::clamp(reads, 0.0, 1.0));
    }
    return shade;
}

QColor meanColour(const QImage &picture, QRect area)
{
    const qreal ratio = picture.devicePixelRatio();
    const QRect inside = QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect() & picture.rect();
    if (inside.isEmpty())
        return {};
    double red = 0, green = 0, blue = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += qRed(pixel), green += qGreen(pixel), blue += qBlue(pixel);
        }
    }
    const double count = double(inside.width()) * inside.height();
    return QColor(int(std::lround(red / count)), int(std::lround(green / count)), int(std::lround(blue / count)));
}
