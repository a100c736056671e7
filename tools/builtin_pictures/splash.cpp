// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The splash collage: rose petals woven on black (art/petal.svg), the metal title and the credits band
// (art/splash.svg), and five prints of everyday and devout life (art/splash-*.svg) laid out round the
// large one in the middle, with the shadows and the lamps' glow painted between their layers.

#include "common.h"
#include "pictures.h"
#include "ui/layoutconstants.h"

#include <QRandomGenerator>

#include <cmath>
#include <functional>
#include <vector>

namespace builtin {
namespace {

// The splash window shows the picture squeezed to its place, so the collage is composed at that size:
// the illustrations keep their proportions on the screen. Its right edge lies beyond the window.
constexpr QSizeF splashShown = fullSizePixels(form2::Image1Place).size();
constexpr double splashVisibleWidth = fullSizePixels(form2ClientArea).width();
// Drawn at twice the final size and scaled down once, for clean edges.
constexpr double splashSupersampling = 2.0;

// The petal in tones a little darker and lighter than the art's, as no two petals are alike; drawn once
// at the device's scale, as the weave only turns them by right angles.
std::vector<QImage> petalTones(QSizeF petal, double deviceScale)
{
    Art art(QStringLiteral("petal"));
    std::vector<QImage> tones;
    for (const int shade : { -22, -11, 0, 11, 22 }) {
        QImage image((petal * deviceScale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(deviceScale, deviceScale);
        art.paintAll(p, QRectF(QPointF(0, 0), petal));
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(QRectF(QPointF(0, 0), petal), shade < 0 ? QColor(60, 0, 20, -shade) : QColor(255, 255, 255, shade));
        tones.push_back(image);
    }
    return tones;
}

// Large petal tiles woven in pairs, across and along in turn, with black gaps between them.
void drawPetalWeave(QPainter &p, QSizeF size, double deviceScale)
{
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::black);
    QRandomGenerator random(1923);
    const double cell = 104;
    const double gap = 5;
    const double half = cell / 2;
    const QSizeF petal(cell - gap, half - gap);
    const std::vector<QImage> tones = petalTones(petal, deviceScale);
    const int rows = int(std::ceil(size.height() / cell)) + 1;
    const int columns = int(std::ceil(size.width() / cell)) + 1;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const bool across = (row + column) % 2 == 0;
            const QPointF origin(column * cell - cell * 0.3, row * cell - cell * 0.45);
            for (int k = 0; k < 2; ++k) {
                p.save();
                if (across) {
                    p.translate(origin + QPointF(gap / 2, k * half + gap / 2));
                    if ((row + k) % 2 == 1) {
                        p.translate(cell - gap, 0);
                        p.scale(-1, 1);
                    }
                } else {
                    p.translate(origin + QPointF(k * half + half - gap / 2, gap / 2));
                    p.rotate(90);
                    if ((column + k) % 2 == 1) {
                        p.translate(cell - gap, 0);
                        p.scale(-1, 1);
                    }
                }
                p.drawImage(QRectF(QPointF(0, 0), petal), tones[random.bounded(int(tones.size()))]);
                p.restore();
            }
        }
    }
}

// How a print's art is painted: its layers, and what lies between them that SVG 1.2 Tiny cannot draw.
using Layers = std::function<void(QPainter &, Art &)>;

void onePicture(QPainter &p, Art &art)
{
    art.paint(p, QStringLiteral("picture"));
}

// A soft shadow between the back and the front layer, falling from the front.
Layers shadowUnderFront(double blurRadius, QPointF offset, const QColor &colour)
{
    return [=](QPainter &p, Art &art) {
        art.paint(p, QStringLiteral("back"));
        art.paintSoft(p, QStringLiteral("front"), blurRadius, offset, colour);
        art.paint(p, QStringLiteral("front"));
    };
}

// The lamps' light brightens what lies under it, as light does, rather than veiling it.
void mosqueLitByLamps(QPainter &p, Art &art)
{
    auto glow = [&](const QString &layer) {
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        art.paint(p, layer);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    art.paint(p, QStringLiteral("hall"));
    glow(QStringLiteral("hall-glow"));
    art.paint(p, QStringLiteral("arcade"));
    glow(QStringLiteral("lamp-glows"));
    art.paint(p, QStringLiteral("flames"));
}

// A print on the collage: white border, soft shadow, slightly turned; the illustration fills its inside.
void drawPrint(QPainter &p, const QRectF &frame, double angle, const QString &name, const Layers &layers = onePicture)
{
    p.save();
    p.translate(frame.center());
    p.rotate(angle);
    const QRectF sheet(-frame.width() / 2, -frame.height() / 2, frame.width(), frame.height());
    QPainterPath outline;
    outline.addRect(sheet);
    paintSoftPath(p, outline.translated(4, 6), QColor(0, 0, 0, 190), 6);
    p.fillRect(sheet, QColor(0xfb, 0xf8, 0xf1));
    const QRectF inside = sheet.adjusted(8, 8, -8, -8);
    p.save();
    p.setClipRect(inside);
    p.translate(inside.topLeft());
    Art art(QStringLiteral("splash-") + name);
    layers(p, art);
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 50), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inside);
    p.restore();
}

} // namespace

QImage drawSplashPicture(int scale)
{
    const double deviceScale = splashSupersampling * scale;
    const QSize canvasSize = (splashShown * deviceScale).toSize();
    QImage canvas(canvasSize, QImage::Format_RGB32);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(deviceScale, deviceScale);

    drawPetalWeave(p, splashShown, deviceScale);
    Art art(QStringLiteral("splash"));
    art.paintSoft(p, QStringLiteral("title"), 5, QPointF(3, 5), QColor(0, 0, 0, 230));
    art.paint(p, QStringLiteral("title"));

    // The collage: four prints around the large one in the middle, all above the credits band.
    const double middle = splashVisibleWidth / 2;
    const double side = 250;
    const double gap = 22;
    const QRectF centre(middle - 177, 98, 354, 472);
    drawPrint(p, QRectF(centre.left() - gap - side, 102, side, 222), -2.0, QStringLiteral("prayer"),
        shadowUnderFront(3, QPointF(0, 2), QColor(60, 30, 10, 110)));
    drawPrint(p, QRectF(centre.right() + gap, 100, side, 222), 1.8, QStringLiteral("painter"));
    drawPrint(p, QRectF(centre.left() - gap - side, 344, side, 222), 1.5, QStringLiteral("mosque"), mosqueLitByLamps);
    drawPrint(p, QRectF(centre.right() + gap, 346, side, 222), -1.6, QStringLiteral("book"),
        shadowUnderFront(5, QPointF(3, 6.5), QColor(0, 0, 0, 170)));
    drawPrint(p, centre, -0.6, QStringLiteral("family"), shadowUnderFront(4, QPointF(0, 5), QColor(40, 10, 20, 120)));

    // The credits travel along the bottom: the petals there are veiled so that black text reads.
    art.paint(p, QStringLiteral("credits-band"));
    p.end();
    return canvas.scaled(form2::splashPictureSize * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace builtin
