// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's background: hand-made paper shaded plum towards the upper and left edges, the brand
// word, a curled corner (art/window.svg) and the home-page address under the link area.

#include "common.h"
#include "pictures.h"
#include "ui/layoutconstants.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace builtin {
namespace {

const QColor plum(0x5a, 0x1e, 0x4b);
const QColor cream(0xf7, 0xef, 0xda);

// The link area lies over the address.
constexpr QRectF addressBox = fullSizePixels(form1::Image7Place);

QString withoutScheme(const QString &url)
{
    QString text = url;
    for (const QString &scheme : { QStringLiteral("https://"), QStringLiteral("http://") }) {
        if (text.startsWith(scheme)) {
            text.remove(0, scheme.size());
            break;
        }
    }
    return text;
}

// A slow, irregular wave along an edge: the shading and the paper are hand-made, not ruled.
double wobble(double s, double phase)
{
    return 0.5 * std::sin(s / 97.0 + phase) + 0.3 * std::sin(s / 53.0 + 2.1 * phase) + 0.2 * std::sin(s / 29.0 + 0.7);
}

// Strength of the plum shading at a distance from the edge: dark at the edge, gone before the controls.
double edgeShade(double distance)
{
    const double reach = 125;
    const double t = std::max(0.0, 1.0 - distance / reach);
    return 0.86 * std::pow(t, 2.6);
}

// Computed pixel by pixel, as no gradient of SVG 1.2 Tiny wavers. At a scale of 2 every pixel of the
// picture at its own size is drawn as four, from the same drawing.
void paintPaperAndShading(QImage &image, int scale)
{
    const QColor deep(0x3e, 0x0f, 0x34);
    for (int yi = 0; yi < image.height(); ++yi) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(yi));
        for (int xi = 0; xi < image.width(); ++xi) {
            // The point of the picture at its own size that this pixel shows.
            const double x = double(xi) / scale;
            const double y = double(yi) / scale;
            // Gentle mottling of the paper, too broad to cost the JPEG much.
            const double mottle = 0.006
                * (std::sin((x + 0.6 * y) / 71.0 + std::sin(y / 43.0))
                    + std::sin((y - 0.4 * x) / 59.0 + 0.8 * std::sin(x / 89.0)));
            const double top = edgeShade(y + 6 * wobble(x, 0.3));
            const double left = edgeShade(x + 6 * wobble(y, 1.7));
            const double shade = 1.0 - (1.0 - top) * (1.0 - left);
            auto channel = [&](int paper, int ink) {
                const double lit = paper * (1.0 + mottle);
                return std::clamp(int(std::lround(lit + (ink - lit) * shade)), 0, 255);
            };
            line[xi] = qRgb(channel(cream.red(), deep.red()), channel(cream.green(), deep.green()),
                channel(cream.blue(), deep.blue()));
        }
    }
}

} // namespace

std::optional<AddressLine> addressLine(const QString &url)
{
    for (const QString &text : { url, withoutScheme(url) }) {
        for (int pixelSize = 14; pixelSize >= (text == url ? 11 : 8); --pixelSize) {
            const QFont font = fontOf(QStringLiteral("Liberation Sans"), pixelSize, true);
            if (QFontMetricsF(font).horizontalAdvance(text) <= addressBox.width() - 6)
                return AddressLine { text, font };
        }
    }
    return std::nullopt;
}

QImage drawWindowPicture(const AddressLine &address, int scale)
{
    QImage image(form1::windowPictureSize * scale, QImage::Format_RGB32);
    paintPaperAndShading(image, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    Art art(QStringLiteral("window"));

    // The peeled corner: grey where the paper has lifted, its silver back rolling over it, in shadow.
    paintCurledCorner(painter, art, 1);

    // The brand word: soft plum letters, a faint halo under a lightly blurred face.
    const QString brand = QStringLiteral("brand");
    art.paintSoft(painter, brand, 3, {}, QColor(plum.red(), plum.green(), plum.blue(), 70));
    art.paintSoft(painter, brand, 0.6);

    // The address, small and centred in the link area, underlined as a link.
    const QFontMetricsF metrics(address.font);
    const double width = metrics.horizontalAdvance(address.text);
    const QPointF baseline(addressBox.center().x() - width / 2, addressBox.center().y() + metrics.capHeight() / 2);
    painter.setFont(address.font);
    painter.setPen(plum);
    painter.drawText(baseline, address.text);
    painter.fillRect(QRectF(baseline.x(), baseline.y() + metrics.descent() * 0.55 + 1, width, 1), plum);
    return image;
}

} // namespace builtin
