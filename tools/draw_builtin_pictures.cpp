// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the pictures built into the program: the main window's background, the skip button, the
// splash collage (each also at twice its size, NAME@2x.jpg), the program icon and the hand cursor.
//
//   draw_builtin_pictures OUTPUT_FOLDER HOMEPAGE_URL [window|skip|splash|icon|cursor ...]
//
// Without picture names every picture is drawn. The committed images in src/assets/pictures are its
// output for the default home page; after changing a drawing, redraw them from the checkout with
//
//   cmake --build build --target draw_builtin_pictures
//   build/tools/draw_builtin_pictures src/assets/pictures https://tolvek.org/elifba
//
// and look at them before committing. The output is the same on every run. The build runs the tool
// itself only for a home page other than the default, to redraw the window picture with that address.

#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int jpegQuality = 90;

bool saveJpeg(const QImage &image, const QString &path)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(jpegQuality);
    writer.setProgressiveScanWrite(false); // baseline
    return writer.write(image.convertToFormat(QImage::Format_RGB888));
}

QFont fontOf(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The outline of a text, moved and scaled so that its ink fills the box.
QPainterPath textInBox(const QFont &font, const QString &text, const QRectF &box)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    QTransform fit;
    fit.translate(box.left(), box.top());
    fit.scale(box.width() / ink.width(), box.height() / ink.height());
    fit.translate(-ink.left(), -ink.top());
    return fit.map(path);
}

// A separable box blur, run three times: close enough to a Gaussian for soft edges and shadows.
QImage blurred(const QImage &source, int radius)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1)
        return image;
    const int w = image.width();
    const int h = image.height();
    QImage temp(image.size(), image.format());
    for (int pass = 0; pass < 3; ++pass) {
        for (int direction = 0; direction < 2; ++direction) {
            const QImage &from = direction == 0 ? image : temp;
            QImage &to = direction == 0 ? temp : image;
            const int lines = direction == 0 ? h : w;
            const int length = direction == 0 ? w : h;
            for (int line = 0; line < lines; ++line) {
                auto at = [&](const QImage &img, int i) -> QRgb {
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

QImage transparentLayer(QSize size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

// Paints a path blurred, under what is painted next: drop shadows and glows. Only the path's
// neighbourhood is blurred, in device pixels, so that it stays quick on a large picture.
void paintSoft(QPainter &painter, const QPainterPath &path, const QBrush &brush, double blurRadius)
{
    const QTransform toDevice = painter.worldTransform();
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    const int radius = std::max(1, qRound(blurRadius * scale));
    const QRect bounds = toDevice.mapRect(path.boundingRect())
                             .toAlignedRect()
                             .adjusted(-3 * radius, -3 * radius, 3 * radius, 3 * radius);
    QImage layer = transparentLayer(bounds.size());
    {
        QPainter l(&layer);
        l.setRenderHint(QPainter::Antialiasing);
        l.setTransform(toDevice * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
        l.fillPath(path, brush);
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(bounds.topLeft(), blurred(layer, radius));
    painter.restore();
}

// ---------------------------------------------------------------------------------------------------
// Window picture

constexpr QSize windowSize(727, 727);
const QColor plum(0x5a, 0x1e, 0x4b);
const QColor cream(0xf7, 0xef, 0xda);

// Where the brand word and the address stand; the link area lies over the address box.
constexpr QRectF brandBox(250, 232, 205, 53);
constexpr QRectF addressBox(256, 368, 193, 25);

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

// The address as the window shows it, in the type it is set in.
struct AddressLine
{
    QString text;
    QFont font;
};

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

// At a scale of 2 every pixel of the picture at its own size is drawn as four, from the same drawing.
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

// A lower-right corner peeled up: grey shows where the paper has lifted, its silver back rolls over it.
void paintCurledCorner(QPainter &painter, QPointF corner, double alongBottom, double alongRight)
{
    const double scale = std::max(alongBottom, alongRight) / 138.0;
    const QPointF a = corner - QPointF(alongBottom, 0); // the fold runs from a on the bottom edge ...
    const QPointF b = corner - QPointF(0, alongRight); // ... to b on the right edge
    // The corner folded over the line a-b lands at its mirror image.
    const QLineF fold(a, b);
    const QPointF along = (b - a) / fold.length();
    const QPointF foot = a + along * QPointF::dotProduct(corner - a, along);
    const QPointF tip = foot * 2 - corner;

    QPainterPath lifted;
    lifted.moveTo(a);
    lifted.lineTo(corner);
    lifted.lineTo(b);
    lifted.closeSubpath();
    QLinearGradient under(foot, corner);
    under.setColorAt(0, QColor(0x6e, 0x6c, 0x72));
    under.setColorAt(0.35, QColor(0x8e, 0x8c, 0x92));
    under.setColorAt(1, QColor(0xa9, 0xa7, 0xad));
    painter.fillPath(lifted, under);

    // The flap rolls: its sides bow in towards the fold, like paper curling round a cylinder.
    const QPointF middle = (a + b) / 2;
    QPainterPath flap;
    flap.moveTo(a);
    flap.quadTo(a + (tip - a) * 0.5 + (middle - (a + tip) / 2) * 0.35, tip);
    flap.quadTo(b + (tip - b) * 0.5 + (middle - (b + tip) / 2) * 0.35, b);
    flap.closeSubpath();
    paintSoft(painter, flap.translated(-5 * scale, -6 * scale), QColor(40, 12, 32, 120), 6 * scale);
    paintSoft(painter, flap.translated(-1.5 * scale, -2 * scale), QColor(40, 12, 32, 90), 1.5 * scale);
    QLinearGradient silver(foot, tip);
    silver.setColorAt(0.0, QColor(0x8f, 0x8e, 0x95));
    silver.setColorAt(0.18, QColor(0xc9, 0xc8, 0xce));
    silver.setColorAt(0.42, QColor(0xf7, 0xf7, 0xfa));
    silver.setColorAt(0.7, QColor(0xcf, 0xce, 0xd4));
    silver.setColorAt(1.0, QColor(0xa2, 0xa1, 0xa8));
    painter.fillPath(flap, silver);
    painter.strokePath(flap, QPen(QColor(0x6a, 0x68, 0x70, 160), std::min(0.8, 0.8 * scale * 3)));
}

// The whole address in small type across the link area; a long one without its scheme, or smaller.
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
    QImage image(windowSize * scale, QImage::Format_RGB32);
    paintPaperAndShading(image, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    paintCurledCorner(painter, QPointF(windowSize.width(), windowSize.height()), 138, 112);

    // The brand word: soft plum letters, a faint halo under a lightly blurred face.
    const QPainterPath brand
        = textInBox(fontOf(QStringLiteral("Liberation Serif"), 80, true), QStringLiteral("Tolvek"), brandBox);
    paintSoft(painter, brand, QColor(plum.red(), plum.green(), plum.blue(), 70), 3);
    paintSoft(painter, brand, plum, 0.6);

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

// ---------------------------------------------------------------------------------------------------
// Skip picture

constexpr QSize skipSize(103, 93);

QImage drawSkipPicture(int scale)
{
    QImage image(skipSize * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const QRectF face = QRectF(QPointF(0, 0), QSizeF(skipSize));
    const double bevel = 7;
    const QRectF inner = face.adjusted(bevel, bevel, -bevel, -bevel);

    // The grey bevel of a raised button: lit from the upper left, in shade to the lower right.
    painter.fillRect(face, QColor(0x4e, 0x4e, 0x54));
    const QRectF rim = face.adjusted(1, 1, -1, -1);
    const QPolygonF topLeft { rim.topLeft(), rim.topRight(), inner.topRight(), inner.topLeft(), inner.bottomLeft(),
        rim.bottomLeft() };
    const QPolygonF bottomRight { rim.bottomRight(), rim.bottomLeft(), inner.bottomLeft(), inner.bottomRight(),
        inner.topRight(), rim.topRight() };
    painter.setPen(Qt::NoPen);
    QLinearGradient light(rim.topLeft(), inner.topLeft());
    light.setColorAt(0, QColor(0xf2, 0xf2, 0xf4));
    light.setColorAt(1, QColor(0xc4, 0xc4, 0xca));
    painter.setBrush(light);
    painter.drawPolygon(topLeft);
    QLinearGradient shade(inner.bottomRight(), rim.bottomRight());
    shade.setColorAt(0, QColor(0x8c, 0x8c, 0x94));
    shade.setColorAt(1, QColor(0x62, 0x62, 0x6a));
    painter.setBrush(shade);
    painter.drawPolygon(bottomRight);

    QLinearGradient yellow(inner.topLeft(), inner.bottomLeft());
    yellow.setColorAt(0, QColor(0xff, 0xf3, 0x6b));
    yellow.setColorAt(0.5, QColor(0xff, 0xe0, 0x2a));
    yellow.setColorAt(1, QColor(0xf2, 0xc4, 0x0c));
    painter.fillRect(inner, yellow);
    painter.fillRect(QRectF(inner.left(), inner.top(), inner.width(), 1), QColor(0xff, 0xfb, 0xd0));

    painter.save();
    painter.setClipRect(inner);
    paintCurledCorner(painter, inner.bottomRight(), 17, 16);
    painter.restore();

    // Two lines of black bold letters, large enough to read when the button is squeezed to 65 by 65.
    const QFont font = fontOf(QStringLiteral("Liberation Sans"), 25, true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    // The block of two lines, from the top of the capitals to the second baseline, centred on the face.
    const double capital = metrics.capHeight();
    const double lineStep = 26;
    const double firstBaseline = inner.center().y() - (capital + lineStep) / 2 + capital - 1;
    for (const auto &[text, baseline] : { std::pair { QStringLiteral("Diğer"), firstBaseline },
             std::pair { QStringLiteral("Soru"), firstBaseline + lineStep } }) {
        const double width = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(inner.center().x() - width / 2 - 1, baseline), text);
    }
    return image;
}

// ---------------------------------------------------------------------------------------------------
// Splash picture

constexpr QSize splashSize(989, 893);
// The splash window shows the picture squeezed to this size, so the collage is composed at it: the
// illustrations keep their proportions on the screen. The right 7 pixels lie beyond the window.
constexpr QSizeF splashShown(945, 713);
constexpr double splashVisibleWidth = 938;
// Drawn at twice the final size and scaled down once, for clean edges.
constexpr double splashSupersampling = 2.0;

// One rose petal filling a strip along the x axis of length by width: a narrow base at x 0, a wide
// notched rim at x length.
void drawPetal(QPainter &p, double length, double width, const QColor &tone, QRandomGenerator &random)
{
    const double l = length;
    const double w = width;
    const double notch = l * (0.03 + 0.03 * random.generateDouble());
    QPainterPath petal;
    petal.moveTo(0, w * 0.5);
    petal.cubicTo(0, w * 0.3, l * 0.1, w * 0.16, l * 0.3, w * 0.06);
    petal.cubicTo(l * 0.5, -w * 0.02, l * 0.85, -w * 0.02, l * 0.97, w * 0.12);
    petal.quadTo(l * 1.01, w * 0.3, l - notch, w * 0.5);
    petal.quadTo(l * 1.01, w * 0.7, l * 0.97, w * 0.88);
    petal.cubicTo(l * 0.85, w * 1.02, l * 0.5, w * 1.02, l * 0.3, w * 0.94);
    petal.cubicTo(l * 0.1, w * 0.84, 0, w * 0.7, 0, w * 0.5);
    QLinearGradient body(0, 0, l, 0);
    body.setColorAt(0.0, tone.darker(175));
    body.setColorAt(0.3, tone.darker(110));
    body.setColorAt(0.75, tone.lighter(125));
    body.setColorAt(1.0, tone.lighter(135));
    p.fillPath(petal, body);
    // The cupped middle catches the light; the rims curl away from it.
    QRadialGradient sheen(QPointF(l * 0.6, w * 0.42), w * 0.7);
    sheen.setColorAt(0, QColor(255, 255, 255, 70));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(petal, sheen);
    QLinearGradient rim(0, 0, 0, w);
    rim.setColorAt(0, QColor(90, 0, 30, 60));
    rim.setColorAt(0.18, QColor(90, 0, 30, 0));
    rim.setColorAt(0.82, QColor(90, 0, 30, 0));
    rim.setColorAt(1, QColor(90, 0, 30, 70));
    p.fillPath(petal, rim);
    // Fine veins from the base.
    p.save();
    p.setClipPath(petal);
    QPen vein(QColor(150, 30, 70, 45), 0.8);
    p.setPen(vein);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        const double spread = (i - 2) / 2.0;
        QPainterPath line;
        line.moveTo(l * 0.02, w * 0.5);
        line.quadTo(l * 0.5, w * (0.5 + spread * 0.22), l * 0.97, w * (0.5 + spread * 0.36));
        p.drawPath(line);
    }
    p.restore();
    p.strokePath(petal, QPen(QColor(110, 10, 50, 90), 0.8));
}

// Large petal tiles woven in pairs, across and along in turn, with black gaps between them.
void drawPetalWeave(QPainter &p, QSizeF size)
{
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::black);
    QRandomGenerator random(1923);
    const double cell = 104;
    const double gap = 5;
    const QColor rose(0xe2, 0x6d, 0x95);
    const int rows = int(std::ceil(size.height() / cell)) + 1;
    const int columns = int(std::ceil(size.width() / cell)) + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const bool across = (row + column) % 2 == 0;
            const QPointF origin(column * cell - cell * 0.3, row * cell - cell * 0.45);
            for (int k = 0; k < 2; ++k) {
                const QColor tone = QColor::fromHsvF(float(rose.hsvHueF() + (random.generateDouble() - 0.5) * 0.025),
                    float(rose.hsvSaturationF() * (0.85 + 0.25 * random.generateDouble())),
                    float(std::min(1.0, rose.valueF() * (0.92 + 0.12 * random.generateDouble()))));
                const double half = cell / 2;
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
                drawPetal(p, cell - gap, half - gap, tone, random);
                p.restore();
            }
        }
    }
}

void drawMetalTitle(QPainter &p, const QRectF &box)
{
    const QPainterPath title
        = textInBox(fontOf(QStringLiteral("Liberation Serif"), 120, true), QStringLiteral("Tolvek"), box);
    paintSoft(p, title.translated(3, 5), QColor(0, 0, 0, 230), 5);
    p.strokePath(title, QPen(QColor(0x22, 0x22, 0x26), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient metal(0, box.top(), 0, box.bottom());
    metal.setColorAt(0.0, QColor(0xfc, 0xfc, 0xfd));
    metal.setColorAt(0.38, QColor(0xc4, 0xc7, 0xcd));
    metal.setColorAt(0.5, QColor(0x6b, 0x6f, 0x78));
    metal.setColorAt(0.58, QColor(0x90, 0x94, 0x9c));
    metal.setColorAt(0.85, QColor(0xe2, 0xe4, 0xe8));
    metal.setColorAt(1.0, QColor(0xa4, 0xa7, 0xae));
    p.fillPath(title, metal);
    p.strokePath(title, QPen(QColor(255, 255, 255, 120), 0.8));
}

// A print on the collage: white border, soft shadow, slightly turned; the illustration fills its inside.
using Illustration = std::function<void(QPainter &, QSizeF)>;
void drawPrint(QPainter &p, const QRectF &frame, double angle, const Illustration &illustration)
{
    p.save();
    p.translate(frame.center());
    p.rotate(angle);
    const QRectF sheet(-frame.width() / 2, -frame.height() / 2, frame.width(), frame.height());
    QPainterPath outline;
    outline.addRect(sheet);
    paintSoft(p, outline.translated(4, 6), QColor(0, 0, 0, 190), 6);
    p.fillRect(sheet, QColor(0xfb, 0xf8, 0xf1));
    const QRectF inside = sheet.adjusted(8, 8, -8, -8);
    p.save();
    p.setClipRect(inside);
    p.translate(inside.topLeft());
    illustration(p, inside.size());
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 50), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inside);
    p.restore();
}

// A prayer rug laid out in rug coordinates: field, borders, the prayer niche at the top, a medallion.
void drawRug(QPainter &p, const QRectF &rug, const QColor &field, const QColor &border, const QColor &accent)
{
    p.save();
    p.setPen(Qt::NoPen);
    // Fringe at both ends.
    QPen fringe(QColor(0xee, 0xe4, 0xcc), 1.2);
    p.setPen(fringe);
    for (double x = rug.left() + 3; x < rug.right() - 2; x += 3.5) {
        p.drawLine(QPointF(x, rug.top() - 5), QPointF(x, rug.top()));
        p.drawLine(QPointF(x, rug.bottom()), QPointF(x, rug.bottom() + 5));
    }
    p.setPen(Qt::NoPen);
    p.fillRect(rug, border);
    const double b = std::min(rug.width(), rug.height()) * 0.11;
    // Small diamonds along the border band.
    p.setBrush(accent);
    auto diamond = [&](QPointF c, double r) {
        p.drawPolygon(QPolygonF { c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0) });
    };
    const double bandMid = b * 0.5;
    for (double x = rug.left() + b; x < rug.right() - b * 0.5; x += b * 0.9) {
        diamond(QPointF(x, rug.top() + bandMid), b * 0.22);
        diamond(QPointF(x, rug.bottom() - bandMid), b * 0.22);
    }
    for (double y = rug.top() + b * 1.5; y < rug.bottom() - b; y += b * 0.9) {
        diamond(QPointF(rug.left() + bandMid, y), b * 0.22);
        diamond(QPointF(rug.right() - bandMid, y), b * 0.22);
    }
    const QRectF inner = rug.adjusted(b, b, -b, -b);
    p.setPen(QPen(accent, b * 0.12));
    p.setBrush(field);
    p.drawRect(inner);
    // The niche pointing to the top of the rug.
    const double nw = inner.width() * 0.8;
    const double nl = inner.left() + (inner.width() - nw) / 2;
    const double nt = inner.top() + inner.height() * 0.08;
    QPainterPath niche;
    niche.moveTo(nl, inner.bottom() - inner.height() * 0.06);
    niche.lineTo(nl, nt + nw * 0.55);
    niche.cubicTo(nl, nt + nw * 0.2, nl + nw * 0.4, nt + nw * 0.12, nl + nw / 2, nt);
    niche.cubicTo(nl + nw * 0.6, nt + nw * 0.12, nl + nw, nt + nw * 0.2, nl + nw, nt + nw * 0.55);
    niche.lineTo(nl + nw, inner.bottom() - inner.height() * 0.06);
    niche.closeSubpath();
    p.setPen(QPen(accent, b * 0.1));
    p.setBrush(field.darker(125));
    p.drawPath(niche);
    // A hanging lamp in the niche and a medallion below it.
    const QPointF lamp(nl + nw / 2, nt + nw * 0.45);
    p.setPen(QPen(accent, b * 0.06));
    p.drawLine(QPointF(lamp.x(), nt + nw * 0.1), lamp - QPointF(0, b * 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(lamp, b * 0.28, b * 0.34);
    const QPointF medal(nl + nw / 2, inner.top() + inner.height() * 0.66);
    const double m = nw * 0.32;
    p.setBrush(border);
    diamond(medal, m);
    p.setBrush(accent);
    diamond(medal, m * 0.62);
    p.setBrush(field);
    diamond(medal, m * 0.34);
    p.restore();
}

// A simple face: eyes cast down in two soft arcs, a small smile, warm cheeks.
void drawFace(QPainter &p, QPointF centre, double rx, double ry, const QColor &skin)
{
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient shade(centre - QPointF(rx * 0.3, ry * 0.35), ry * 1.4);
    shade.setColorAt(0, skin.lighter(106));
    shade.setColorAt(1, skin.darker(112));
    p.setBrush(shade);
    p.drawEllipse(centre, rx, ry);
    p.setBrush(QColor(0xe8, 0x7a, 0x7a, 70));
    p.drawEllipse(centre + QPointF(-rx * 0.5, ry * 0.28), rx * 0.22, ry * 0.13);
    p.drawEllipse(centre + QPointF(rx * 0.5, ry * 0.28), rx * 0.22, ry * 0.13);
    const QColor line(0x4a, 0x2c, 0x22);
    QPen eye(line, std::max(1.0, rx * 0.07), Qt::SolidLine, Qt::RoundCap);
    p.setPen(eye);
    p.setBrush(Qt::NoBrush);
    for (const double side : { -1.0, 1.0 }) {
        const QPointF c = centre + QPointF(side * rx * 0.38, ry * 0.02);
        QPainterPath lid;
        lid.moveTo(c + QPointF(-rx * 0.17, 0));
        lid.quadTo(c + QPointF(0, ry * 0.12), c + QPointF(rx * 0.17, 0));
        p.drawPath(lid);
        QPainterPath brow;
        brow.moveTo(c + QPointF(-rx * 0.18, -ry * 0.2));
        brow.quadTo(c + QPointF(0, -ry * 0.28), c + QPointF(rx * 0.18, -ry * 0.2));
        p.setPen(QPen(
            QColor(line.red(), line.green(), line.blue(), 140), std::max(0.8, rx * 0.05), Qt::SolidLine, Qt::RoundCap));
        p.drawPath(brow);
        p.setPen(eye);
    }
    QPainterPath smile;
    smile.moveTo(centre + QPointF(-rx * 0.2, ry * 0.45));
    smile.quadTo(centre + QPointF(0, ry * 0.58), centre + QPointF(rx * 0.2, ry * 0.45));
    p.setPen(QPen(QColor(0xa8, 0x4a, 0x44), std::max(1.0, rx * 0.07), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(smile);
    p.restore();
}

// A headscarf framing a face and falling over the shoulders.
void drawHeadscarf(QPainter &p, QPointF face, double rx, double ry, double shoulders, double fall, const QColor &cloth)
{
    const double r = rx * 1.55;
    QPainterPath scarf;
    const QPointF top = face - QPointF(0, ry * 0.3);
    scarf.moveTo(top + QPointF(-r, 0));
    scarf.cubicTo(top + QPointF(-r, -r * 0.9), top + QPointF(r, -r * 0.9), top + QPointF(r, 0));
    scarf.cubicTo(top + QPointF(r * 1.02, r * 0.9), face + QPointF(shoulders * 0.9, fall * 0.55),
        face + QPointF(shoulders, fall));
    scarf.lineTo(face + QPointF(-shoulders, fall));
    scarf.cubicTo(
        face + QPointF(-shoulders * 0.9, fall * 0.55), top + QPointF(-r * 1.02, r * 0.9), top + QPointF(-r, 0));
    QLinearGradient light(face.x() - shoulders, 0, face.x() + shoulders, 0);
    light.setColorAt(0, cloth.darker(108));
    light.setColorAt(0.4, cloth.lighter(104));
    light.setColorAt(1, cloth.darker(118));
    p.setPen(QPen(cloth.darker(135), 1));
    p.setBrush(light);
    p.drawPath(scarf);
    // Folds under the chin.
    p.setPen(QPen(cloth.darker(125), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        QPainterPath fold;
        const double y = face.y() + ry * (1.15 + 0.25 * i);
        fold.moveTo(face.x() - rx * (1.0 + 0.15 * i), y - ry * 0.15);
        fold.quadTo(face.x(), y + ry * 0.35, face.x() + rx * (1.0 + 0.15 * i), y - ry * 0.15);
        p.drawPath(fold);
    }
    // The opening around the face.
    QPainterPath opening;
    opening.addEllipse(face + QPointF(0, -ry * 0.04), rx * 1.13, ry * 1.1);
    p.setPen(QPen(cloth.darker(140), 1));
    p.setBrush(cloth.darker(112));
    p.drawPath(opening);
}

// A window with a round arch over its pane, as the reading room and the mosque have.
QPainterPath archedWindow(const QRectF &pane)
{
    QPainterPath window;
    window.moveTo(pane.left(), pane.bottom());
    window.lineTo(pane.left(), pane.top() + pane.width() / 2);
    window.arcTo(QRectF(pane.left(), pane.top(), pane.width(), pane.width()), 180, -180);
    window.lineTo(pane.right(), pane.bottom());
    window.closeSubpath();
    return window;
}

void drawFamilyReading(QPainter &p, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    p.setRenderHint(QPainter::Antialiasing);
    // A warm room with an arched window behind the family.
    QLinearGradient wall(0, 0, 0, h);
    wall.setColorAt(0, QColor(0xf4, 0xe1, 0xc8));
    wall.setColorAt(1, QColor(0xe9, 0xc9, 0xa4));
    p.fillRect(QRectF(0, 0, w, h), wall);
    const QRectF pane(w * 0.22, h * 0.05, w * 0.56, h * 0.5);
    const QPainterPath window = archedWindow(pane);
    QLinearGradient sky(0, pane.top(), 0, pane.bottom());
    sky.setColorAt(0, QColor(0xb9, 0xdc, 0xf2));
    sky.setColorAt(1, QColor(0xfd, 0xf1, 0xd8));
    p.setPen(QPen(QColor(0xb0, 0x86, 0x5c), 6));
    p.setBrush(sky);
    p.drawPath(window);
    p.setPen(QPen(QColor(0xb0, 0x86, 0x5c), 3));
    p.drawLine(QPointF(w / 2, pane.top()), QPointF(w / 2, pane.bottom()));
    p.drawLine(QPointF(pane.left(), pane.top() + pane.width() * 0.55),
        QPointF(pane.right(), pane.top() + pane.width() * 0.55));
    QRadialGradient daylight(QPointF(w / 2, h * 0.3), w * 0.7);
    daylight.setColorAt(0, QColor(255, 250, 230, 90));
    daylight.setColorAt(1, QColor(255, 250, 230, 0));
    p.fillRect(QRectF(0, 0, w, h), daylight);
    // A low sofa they sit on.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3d, 0x6b, 0x6e));
    p.drawRoundedRect(QRectF(-10, h * 0.58, w + 20, h * 0.5), 24, 24);
    p.setBrush(QColor(0x33, 0x5c, 0x5f));
    p.drawRoundedRect(QRectF(-10, h * 0.8, w + 20, h * 0.3), 18, 18);

    const QColor skin(0xf1, 0xc8, 0xa6);
    const QColor girlSkin(0xf5, 0xd0, 0xb0);
    const QColor dressTone(0x7e, 0x3c, 0x66);
    // The mother in the middle: a plum dress, a white headscarf.
    const QPointF motherFace(w / 2, h * 0.34);
    const double mrx = 27;
    const double mry = 33;
    QPainterPath dress;
    dress.moveTo(w / 2 - 60, h * 0.45);
    dress.cubicTo(w / 2 - 100, h * 0.55, w / 2 - 112, h * 0.78, w / 2 - 118, h + 10);
    dress.lineTo(w / 2 + 118, h + 10);
    dress.cubicTo(w / 2 + 112, h * 0.78, w / 2 + 100, h * 0.55, w / 2 + 60, h * 0.45);
    dress.closeSubpath();
    QLinearGradient dressLight(w / 2 - 110, 0, w / 2 + 110, 0);
    dressLight.setColorAt(0, dressTone.darker(112));
    dressLight.setColorAt(0.45, dressTone.lighter(112));
    dressLight.setColorAt(1, dressTone.darker(125));
    p.setBrush(dressLight);
    p.drawPath(dress);
    // Her lap, a little lighter where the light falls on it.
    p.setBrush(dressTone.lighter(104));
    p.drawRoundedRect(QRectF(w / 2 - 112, h * 0.8, 224, 60), 28, 28);
    drawHeadscarf(p, motherFace, mrx, mry, 68, 92, QColor(0xfa, 0xfa, 0xf8));
    drawFace(p, motherFace, mrx, mry, skin);

    // The two girls sit close on both sides, in light-blue headscarves, looking into the book.
    struct Girl
    {
        QPointF face;
        double tilt;
        QColor dress;
    };
    const Girl girls[] = {
        { QPointF(w * 0.19, h * 0.55), 10, QColor(0xe6, 0x8f, 0xab) },
        { QPointF(w * 0.81, h * 0.555), -10, QColor(0xf2, 0xc4, 0x5a) },
    };
    for (const Girl &girl : girls) {
        p.save();
        p.translate(girl.face);
        p.rotate(girl.tilt);
        QPainterPath body;
        body.moveTo(-30, 36);
        body.cubicTo(-56, 60, -62, 140, -66, 230);
        body.lineTo(66, 230);
        body.cubicTo(62, 140, 56, 60, 30, 36);
        body.closeSubpath();
        QLinearGradient fold(-60, 0, 60, 0);
        fold.setColorAt(0, girl.dress.darker(110));
        fold.setColorAt(0.5, girl.dress.lighter(108));
        fold.setColorAt(1, girl.dress.darker(115));
        p.setPen(Qt::NoPen);
        p.setBrush(fold);
        p.drawPath(body);
        // Buttons down the front of the dress.
        p.setBrush(QColor(255, 255, 255, 200));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(0, 92 + i * 18), 2.6, 2.6);
        drawHeadscarf(p, QPointF(0, 0), 19, 23, 38, 58, QColor(0xa9, 0xd6, 0xf2));
        drawFace(p, QPointF(0, 0), 19, 23, girlSkin);
        p.restore();
    }

    // Her sleeves down to the book she holds open for them.
    const QPointF spine(w / 2, h * 0.67);
    p.setPen(QPen(dressTone.darker(108), 20, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const double side : { -1.0, 1.0 }) {
        QPainterPath sleeve;
        sleeve.moveTo(w / 2 + side * 56, h * 0.5);
        sleeve.cubicTo(
            w / 2 + side * 72, h * 0.58, spine.x() + side * 80, spine.y() - 10, spine.x() + side * 74, spine.y() + 12);
        p.drawPath(sleeve);
    }
    p.setPen(Qt::NoPen);
    QPainterPath cover;
    cover.moveTo(spine + QPointF(0, -40));
    cover.lineTo(spine + QPointF(-84, -50));
    cover.lineTo(spine + QPointF(-90, 20));
    cover.lineTo(spine + QPointF(0, 30));
    cover.lineTo(spine + QPointF(90, 20));
    cover.lineTo(spine + QPointF(84, -50));
    cover.closeSubpath();
    paintSoft(p, cover.translated(0, 5), QColor(40, 10, 20, 120), 4);
    p.setBrush(QColor(0x1f, 0x5e, 0x4a));
    p.drawPath(cover);
    for (const double side : { -1.0, 1.0 }) {
        QPainterPath page;
        page.moveTo(spine + QPointF(0, -37));
        page.cubicTo(spine + QPointF(side * 30, -49), spine + QPointF(side * 60, -48), spine + QPointF(side * 80, -46));
        page.lineTo(spine + QPointF(side * 84, 15));
        page.cubicTo(spine + QPointF(side * 60, 13), spine + QPointF(side * 30, 13), spine + QPointF(0, 24));
        page.closeSubpath();
        QLinearGradient paper(spine.x(), 0, spine.x() + side * 84, 0);
        paper.setColorAt(0, QColor(0xd6, 0xcc, 0xb8));
        paper.setColorAt(0.22, QColor(0xfd, 0xfa, 0xf1));
        paper.setColorAt(1, QColor(0xf1, 0xe9, 0xd6));
        p.setBrush(paper);
        p.drawPath(page);
        // Lines of writing, read from right to left, the last one short.
        p.setPen(QPen(QColor(0x7d, 0x74, 0x68), 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 6; ++i) {
            const double y = -33 + i * 8;
            const double inner = side * 14;
            const double outer = side * (i == 5 ? 42 : 70);
            p.drawLine(spine + QPointF(inner, y + std::abs(inner) * -0.05),
                spine + QPointF(outer, y - std::abs(outer) * 0.05));
        }
        p.setPen(Qt::NoPen);
    }
    // Her hands at the lower corners of the book, the girls' hands on its edges.
    p.setBrush(skin);
    p.drawEllipse(spine + QPointF(-78, 14), 11, 9);
    p.drawEllipse(spine + QPointF(78, 14), 11, 9);
    p.setBrush(girlSkin);
    p.drawEllipse(spine + QPointF(-90, -4), 7, 8);
    p.drawEllipse(spine + QPointF(90, -2), 7, 8);

    // The floor cushion they sit on, woven in a kilim pattern.
    const QRectF cushion(-12, h * 0.87, w + 24, h * 0.2);
    p.setBrush(QColor(0xb8, 0x3a, 0x2e));
    p.drawRoundedRect(cushion, 16, 16);
    p.save();
    p.setClipRect(cushion.adjusted(0, 8, 0, -8));
    for (int i = 0; i < 12; ++i) {
        const QPointF c(i * 32.0 + 4, cushion.top() + 28);
        p.setBrush(i % 2 == 0 ? QColor(0xf0, 0xb6, 0x3f) : QColor(0x2f, 0x4f, 0x7a));
        p.drawPolygon(QPolygonF { c + QPointF(0, -14), c + QPointF(14, 0), c + QPointF(0, 14), c + QPointF(-14, 0) });
        p.setBrush(QColor(0xf7, 0xec, 0xd8));
        p.drawPolygon(QPolygonF { c + QPointF(0, -5), c + QPointF(5, 0), c + QPointF(0, 5), c + QPointF(-5, 0) });
    }
    p.restore();
    p.setBrush(QColor(0x8e, 0x26, 0x20));
    p.drawRect(QRectF(cushion.left(), cushion.top() + 6, cushion.width(), 3));
}

void drawPrayer(QPainter &p, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    QLinearGradient wall(0, 0, 0, h * 0.62);
    wall.setColorAt(0, QColor(0xf2, 0xe8, 0xd6));
    wall.setColorAt(1, QColor(0xe4, 0xd3, 0xb6));
    p.fillRect(QRectF(0, 0, w, h), wall);
    // Light through a tall arched window.
    const QRectF pane(w * 0.66, h * 0.08, w * 0.2, h * 0.42);
    const QPainterPath window = archedWindow(pane);
    QLinearGradient sky(0, pane.top(), 0, pane.bottom());
    sky.setColorAt(0, QColor(0xa9, 0xd1, 0xee));
    sky.setColorAt(1, QColor(0xfb, 0xee, 0xcf));
    p.setPen(QPen(QColor(0xa7, 0x80, 0x57), 3));
    p.setBrush(sky);
    p.drawPath(window);
    // A brass lamp hanging from the ceiling, lit.
    const QPointF lamp(w * 0.3, h * 0.3);
    p.setPen(QPen(QColor(0x6b, 0x4a, 0x24), 1));
    p.drawLine(QPointF(lamp.x(), 0), lamp - QPointF(0, 10));
    QRadialGradient lampLight(lamp, 46);
    lampLight.setColorAt(0, QColor(255, 236, 170, 150));
    lampLight.setColorAt(1, QColor(255, 236, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(lampLight);
    p.drawEllipse(lamp, 46, 46);
    QPainterPath shade;
    shade.moveTo(lamp + QPointF(-4, -11));
    shade.lineTo(lamp + QPointF(4, -11));
    shade.cubicTo(lamp + QPointF(14, -4), lamp + QPointF(12, 8), lamp + QPointF(0, 12));
    shade.cubicTo(lamp + QPointF(-12, 8), lamp + QPointF(-14, -4), lamp + QPointF(-4, -11));
    QLinearGradient brass(lamp.x() - 12, 0, lamp.x() + 12, 0);
    brass.setColorAt(0, QColor(0x9a, 0x6a, 0x22));
    brass.setColorAt(0.45, QColor(0xf0, 0xc8, 0x60));
    brass.setColorAt(1, QColor(0x8a, 0x5a, 0x1a));
    p.setBrush(brass);
    p.drawPath(shade);
    p.setBrush(QColor(0xff, 0xf2, 0xb8));
    p.drawEllipse(lamp + QPointF(0, 2), 4, 5);
    QLinearGradient floor(0, h * 0.62, 0, h);
    floor.setColorAt(0, QColor(0xb8, 0x93, 0x66));
    floor.setColorAt(1, QColor(0x9c, 0x77, 0x4c));
    p.fillRect(QRectF(0, h * 0.62, w, h * 0.38), floor);

    // The prayer rug in perspective on the floor, its niche pointing left, towards the direction of prayer.
    const QPolygonF flat { QPointF(0, 0), QPointF(100, 0), QPointF(100, 200), QPointF(0, 200) };
    const QPolygonF laid { QPointF(w * 0.17, h * 0.66), QPointF(w * 0.03, h * 0.97), QPointF(w * 0.97, h * 0.97),
        QPointF(w * 0.83, h * 0.66) };
    QTransform onFloor;
    QTransform::quadToQuad(flat, laid, onFloor);
    p.save();
    p.setTransform(onFloor, true);
    drawRug(p, QRectF(4, 6, 92, 188), QColor(0x8e, 0x1f, 0x2a), QColor(0x1f, 0x33, 0x5c), QColor(0xe3, 0xb4, 0x4a));
    p.restore();

    // The worshipper bowed down, facing left: forehead, hands, knees and toes on the rug, hips high.
    const double g = h * 0.86; // where the body rests on the rug
    const QColor robe(0xf5, 0xf3, 0xee);
    const QColor skin(0xd9, 0xa8, 0x82);
    QPainterPath body;
    body.moveTo(w * 0.4, g - 30);
    body.cubicTo(w * 0.52, g - 50, w * 0.62, g - 70, w * 0.73, g - 70);
    body.cubicTo(w * 0.81, g - 70, w * 0.85, g - 56, w * 0.84, g - 36);
    body.cubicTo(w * 0.84, g - 24, w * 0.85, g - 14, w * 0.86, g - 9);
    body.lineTo(w * 0.87, g);
    body.lineTo(w * 0.56, g);
    body.cubicTo(w * 0.52, g - 10, w * 0.47, g - 14, w * 0.42, g - 14);
    body.closeSubpath();
    paintSoft(p, QPainterPath(body).translated(0, 2), QColor(60, 30, 10, 110), 3);
    QLinearGradient fold(w * 0.4, g - 70, w * 0.6, g);
    fold.setColorAt(0, robe);
    fold.setColorAt(1, robe.darker(115));
    p.setPen(QPen(robe.darker(145), 1));
    p.setBrush(fold);
    p.drawPath(body);
    // The folded leg under the robe and the soles of the feet.
    p.setPen(QPen(robe.darker(135), 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath thigh;
    thigh.moveTo(w * 0.6, g - 3);
    thigh.cubicTo(w * 0.64, g - 26, w * 0.72, g - 40, w * 0.8, g - 42);
    p.drawPath(thigh);
    p.setPen(Qt::NoPen);
    p.setBrush(skin);
    p.drawEllipse(QPointF(w * 0.875, g - 5), 4, 6);
    // The arm from the shoulder down to the hand flat on the rug.
    p.setPen(QPen(robe.darker(108), 13, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.44, g - 24), QPointF(w * 0.33, g - 5));
    p.setPen(Qt::NoPen);
    p.setBrush(skin);
    p.drawEllipse(QPointF(w * 0.28, g - 3), 8, 3.5);
    // The head bowed to the rug in a white cap, the forehead touching it.
    const QPointF head(w * 0.37, g - 12);
    p.setBrush(skin);
    p.drawEllipse(head, 11, 11);
    p.save();
    p.translate(head);
    p.rotate(-40);
    QPainterPath skull;
    skull.addEllipse(QPointF(0, 0), 11.6, 11.6);
    QPainterPath upper;
    upper.addRect(QRectF(-13, -13, 26, 12));
    p.setPen(QPen(QColor(0xc8, 0xc4, 0xbc), 1));
    p.setBrush(Qt::white);
    p.drawPath(skull.intersected(upper));
    p.restore();
}

void drawYoungPainter(QPainter &p, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    QLinearGradient wall(0, 0, 0, h);
    wall.setColorAt(0, QColor(0xfe, 0xf4, 0xd4));
    wall.setColorAt(1, QColor(0xfb, 0xe3, 0xae));
    p.fillRect(QRectF(0, 0, w, h), wall);
    p.fillRect(QRectF(0, h * 0.82, w, h * 0.18), QColor(0xc9, 0xe0, 0xa6));
    p.setPen(Qt::NoPen);
    // Paint spots on the wall, for fun.
    QRandomGenerator random(7);
    const QColor spots[]
        = { QColor(0xff, 0x8a, 0x65), QColor(0x64, 0xb5, 0xf6), QColor(0xff, 0xd5, 0x4f), QColor(0x81, 0xc7, 0x84) };
    for (int i = 0; i < 14; ++i) {
        QColor c = spots[i % 4];
        c.setAlpha(70);
        p.setBrush(c);
        const double r = 3 + 5 * random.generateDouble();
        p.drawEllipse(QPointF(w * random.generateDouble(), h * 0.75 * random.generateDouble()), r, r);
    }

    // The easel with a half-painted picture.
    const QColor wood(0x9c, 0x64, 0x33);
    p.setPen(QPen(wood, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.28, h * 0.12), QPointF(w * 0.12, h * 0.96));
    p.drawLine(QPointF(w * 0.28, h * 0.12), QPointF(w * 0.44, h * 0.96));
    p.drawLine(QPointF(w * 0.28, h * 0.12), QPointF(w * 0.3, h * 0.9));
    p.setPen(QPen(wood.darker(120), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.06, h * 0.64), QPointF(w * 0.5, h * 0.64));
    const QRectF canvas(w * 0.07, h * 0.17, w * 0.42, h * 0.46);
    p.setPen(QPen(QColor(0xd8, 0xd0, 0xc0), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(canvas);
    p.setPen(Qt::NoPen);
    p.save();
    p.setClipRect(canvas.adjusted(3, 3, -3, -3));
    p.setBrush(QColor(0x9e, 0xd2, 0xf2));
    p.drawRect(canvas.adjusted(3, 3, -3, -canvas.height() * 0.45));
    p.setBrush(QColor(0x7c, 0xc5, 0x6a));
    p.drawEllipse(
        QPointF(canvas.center().x() - 10, canvas.bottom() + 20), canvas.width() * 0.75, canvas.height() * 0.6);
    p.setBrush(QColor(0xff, 0xc8, 0x2e));
    p.drawEllipse(QPointF(canvas.right() - 22, canvas.top() + 22), 11, 11);
    // A red tulip, the stroke still being painted.
    p.setPen(QPen(QColor(0x3b, 0x8e, 0x3c), 2.5));
    p.drawLine(
        QPointF(canvas.center().x(), canvas.bottom() - 10), QPointF(canvas.center().x(), canvas.center().y() + 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe5, 0x39, 0x35));
    QPainterPath tulip;
    const QPointF t(canvas.center().x(), canvas.center().y());
    tulip.moveTo(t + QPointF(-9, -12));
    tulip.lineTo(t + QPointF(-4, -5));
    tulip.lineTo(t + QPointF(0, -13));
    tulip.lineTo(t + QPointF(4, -5));
    tulip.lineTo(t + QPointF(9, -12));
    tulip.cubicTo(t + QPointF(10, 2), t + QPointF(4, 5), t + QPointF(0, 5));
    tulip.cubicTo(t + QPointF(-4, 5), t + QPointF(-10, 2), t + QPointF(-9, -12));
    p.drawPath(tulip);
    p.restore();

    // The boy, turned towards the easel.
    const QColor skin(0xf6, 0xcf, 0xa8);
    const QPointF head(w * 0.72, h * 0.3);
    const double r = 30;
    // Body: a blue smock with paint on it.
    QPainterPath smock;
    smock.moveTo(head + QPointF(-24, r * 0.9));
    smock.cubicTo(head + QPointF(-40, r * 1.6), head + QPointF(-44, r * 3.2), head + QPointF(-40, r * 3.9));
    smock.lineTo(head + QPointF(40, r * 3.9));
    smock.cubicTo(head + QPointF(44, r * 3.2), head + QPointF(40, r * 1.6), head + QPointF(24, r * 0.9));
    smock.closeSubpath();
    p.setBrush(QColor(0x42, 0x8b, 0xca));
    p.drawPath(smock);
    p.setBrush(QColor(0xff, 0xd5, 0x4f));
    p.drawEllipse(head + QPointF(12, r * 2.6), 4, 3);
    p.setBrush(QColor(0xe5, 0x39, 0x35));
    p.drawEllipse(head + QPointF(-14, r * 3.1), 3, 4);
    // Legs and shoes.
    p.setBrush(QColor(0x5d, 0x40, 0x37));
    p.drawRoundedRect(QRectF(head.x() - 26, head.y() + r * 3.85, 18, h - head.y() - r * 3.85 - 8), 4, 4);
    p.drawRoundedRect(QRectF(head.x() + 8, head.y() + r * 3.85, 18, h - head.y() - r * 3.85 - 8), 4, 4);
    p.setBrush(QColor(0x26, 0x26, 0x26));
    p.drawRoundedRect(QRectF(head.x() - 34, h - 12, 28, 10), 5, 5);
    p.drawRoundedRect(QRectF(head.x() + 6, h - 12, 28, 10), 5, 5);
    // The arm reaching to the canvas with a brush.
    p.setPen(QPen(QColor(0x3a, 0x7b, 0xb4), 13, Qt::SolidLine, Qt::RoundCap));
    const QPointF hand(w * 0.52, h * 0.5);
    p.drawLine(head + QPointF(-26, r * 1.3), hand + QPointF(10, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(skin);
    p.drawEllipse(hand, 7, 7);
    p.setPen(QPen(QColor(0xc6, 0x8c, 0x4c), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hand + QPointF(4, 6), hand + QPointF(-20, -14));
    p.setPen(QPen(QColor(0xe5, 0x39, 0x35), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hand + QPointF(-18, -12), hand + QPointF(-23, -17));
    // The other arm holding the palette.
    p.setPen(QPen(QColor(0x3a, 0x7b, 0xb4), 13, Qt::SolidLine, Qt::RoundCap));
    const QPointF holding(head + QPointF(46, r * 2.3));
    p.drawLine(head + QPointF(26, r * 1.3), holding);
    p.setPen(Qt::NoPen);
    QPainterPath palette;
    palette.addEllipse(holding + QPointF(6, 4), 34, 22);
    QPainterPath thumbHole;
    thumbHole.addEllipse(holding + QPointF(-8, 10), 6, 5);
    palette = palette.subtracted(thumbHole);
    p.setBrush(QColor(0xe0, 0xae, 0x6e));
    p.drawPath(palette);
    const QColor blobs[] = { QColor(0xe5, 0x39, 0x35), QColor(0xff, 0xd5, 0x4f), QColor(0x42, 0x8b, 0xca),
        QColor(0x43, 0xa0, 0x47), QColor(0xff, 0xff, 0xff) };
    for (int i = 0; i < 5; ++i) {
        const double a = -2.6 + i * 0.55;
        p.setBrush(blobs[i]);
        p.drawEllipse(holding + QPointF(6 + 24 * std::cos(a), 2 + 14 * std::sin(a)), 5, 4);
    }
    p.setBrush(skin);
    p.drawEllipse(holding + QPointF(-8, 10), 6, 5);
    // Head: round face, big eyes, a smile, a red beret.
    p.setBrush(skin);
    p.drawEllipse(head + QPointF(-r, 2), 6, 8);
    p.drawEllipse(head + QPointF(r, 2), 6, 8);
    p.drawEllipse(head, r, r);
    p.setBrush(QColor(0x5d, 0x3b, 0x26));
    QPainterPath hair;
    hair.moveTo(head + QPointF(-r, -2));
    hair.cubicTo(head + QPointF(-r, -r * 1.2), head + QPointF(r, -r * 1.2), head + QPointF(r, -2));
    hair.cubicTo(head + QPointF(r * 0.6, -r * 0.5), head + QPointF(-r * 0.2, -r * 0.7), head + QPointF(-r, -2));
    p.drawPath(hair);
    p.setBrush(QColor(0xd3, 0x2f, 0x2f));
    p.drawEllipse(head + QPointF(-4, -r * 0.82), r * 0.95, r * 0.36);
    p.drawEllipse(head + QPointF(-4, -r * 1.2), 3, 3);
    for (const double side : { -1.0, 1.0 }) {
        p.setBrush(Qt::white);
        p.drawEllipse(head + QPointF(side * 11 - 4, 2), 6.5, 8);
        p.setBrush(QColor(0x3e, 0x27, 0x23));
        p.drawEllipse(head + QPointF(side * 11 - 6, 3), 4, 5);
        p.setBrush(Qt::white);
        p.drawEllipse(head + QPointF(side * 11 - 7, 1), 1.5, 1.5);
    }
    p.setBrush(QColor(0xf4, 0x8f, 0x8f, 110));
    p.drawEllipse(head + QPointF(-20, 14), 6, 4);
    p.drawEllipse(head + QPointF(18, 14), 6, 4);
    p.setPen(QPen(QColor(0x8d, 0x3b, 0x2e), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath smile;
    smile.moveTo(head + QPointF(-13, 16));
    smile.quadTo(head + QPointF(-3, 26), head + QPointF(8, 16));
    p.drawPath(smile);
}

void drawMosqueInterior(QPainter &p, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    // The far hall, warm with lamp light.
    QLinearGradient hall(0, 0, 0, h);
    hall.setColorAt(0, QColor(0x2a, 0x14, 0x0a));
    hall.setColorAt(0.55, QColor(0x8a, 0x55, 0x22));
    hall.setColorAt(1, QColor(0x5a, 0x2a, 0x12));
    p.fillRect(QRectF(0, 0, w, h), hall);
    // The prayer niche in the far wall, glowing gold.
    const QRectF niche(w * 0.42, h * 0.28, w * 0.16, h * 0.42);
    QPainterPath nichePath;
    nichePath.moveTo(niche.left(), niche.bottom());
    nichePath.lineTo(niche.left(), niche.top() + niche.width() * 0.6);
    nichePath.quadTo(niche.left(), niche.top() + 4, niche.center().x(), niche.top());
    nichePath.quadTo(niche.right(), niche.top() + 4, niche.right(), niche.top() + niche.width() * 0.6);
    nichePath.lineTo(niche.right(), niche.bottom());
    nichePath.closeSubpath();
    QLinearGradient gold(0, niche.top(), 0, niche.bottom());
    gold.setColorAt(0, QColor(0xf6, 0xd3, 0x7a));
    gold.setColorAt(1, QColor(0xb4, 0x74, 0x2a));
    p.setPen(QPen(QColor(0x3d, 0x1e, 0x0c), 2));
    p.setBrush(gold);
    p.drawPath(nichePath);
    // The carpet floor with rows for the lines of worshippers.
    QLinearGradient carpet(0, h * 0.7, 0, h);
    carpet.setColorAt(0, QColor(0x8e, 0x1e, 0x22));
    carpet.setColorAt(1, QColor(0xb0, 0x2a, 0x2a));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, h * 0.7, w, h * 0.3), carpet);
    p.setPen(QPen(QColor(0xe0, 0xb0, 0x50, 120), 1.2));
    for (int i = 0; i < 6; ++i) {
        const double y = h * 0.7 + std::pow(i / 6.0, 1.6) * h * 0.3 + 3;
        p.drawLine(QPointF(0, y), QPointF(w, y));
    }
    // Lamp light filling the hall.
    auto glow = [&](QPointF c, double r, int alpha) {
        QRadialGradient light(c, r);
        light.setColorAt(0, QColor(255, 226, 150, alpha));
        light.setColorAt(0.35, QColor(255, 190, 90, alpha / 3));
        light.setColorAt(1, QColor(255, 170, 60, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawEllipse(c, r, r);
    };
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    glow(QPointF(w * 0.5, h * 0.45), w * 0.5, 120);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The arcade in front: striped arches on slender columns.
    QPainterPath wall;
    wall.addRect(QRectF(0, 0, w, h * 0.72));
    const int arches = 3;
    const double span = w / arches;
    QPainterPath openings;
    for (int i = 0; i < arches; ++i) {
        const double l = i * span + span * 0.12;
        const double r = (i + 1) * span - span * 0.12;
        const double springing = h * 0.3;
        QPainterPath arch;
        arch.moveTo(l, h * 0.72);
        arch.lineTo(l, springing);
        arch.cubicTo(
            l, springing - span * 0.3, (l + r) / 2 - 4, springing - span * 0.42, (l + r) / 2, springing - span * 0.5);
        arch.cubicTo((l + r) / 2 + 4, springing - span * 0.42, r, springing - span * 0.3, r, springing);
        arch.lineTo(r, h * 0.72);
        arch.closeSubpath();
        openings.addPath(arch);
    }
    const QPainterPath front = wall.subtracted(openings);
    QLinearGradient stone(0, 0, 0, h * 0.72);
    stone.setColorAt(0, QColor(0x3a, 0x22, 0x14));
    stone.setColorAt(1, QColor(0x6e, 0x44, 0x22));
    p.setBrush(stone);
    p.drawPath(front);
    // Red and cream stones around each arch.
    p.save();
    p.setClipPath(front);
    for (int i = 0; i < arches; ++i) {
        const QPointF centre((i + 0.5) * span, h * 0.3);
        for (int k = 0; k < 12; ++k) {
            const double a0 = M_PI + k * M_PI / 12;
            const double a1 = a0 + M_PI / 12;
            QPainterPath stoneBlock;
            const double inner = span * 0.4;
            const double outer = span * 0.58;
            stoneBlock.moveTo(centre + QPointF(std::cos(a0) * inner, std::sin(a0) * inner * 1.3));
            stoneBlock.lineTo(centre + QPointF(std::cos(a0) * outer, std::sin(a0) * outer * 1.3));
            stoneBlock.lineTo(centre + QPointF(std::cos(a1) * outer, std::sin(a1) * outer * 1.3));
            stoneBlock.lineTo(centre + QPointF(std::cos(a1) * inner, std::sin(a1) * inner * 1.3));
            stoneBlock.closeSubpath();
            p.setBrush(k % 2 == 0 ? QColor(0xa3, 0x3a, 0x22) : QColor(0xe8, 0xd2, 0xa8));
            p.drawPath(stoneBlock);
        }
    }
    p.restore();
    // Columns with gilded capitals.
    for (int i = 0; i <= arches; ++i) {
        const double x = i * span;
        QLinearGradient marble(x - 7, 0, x + 7, 0);
        marble.setColorAt(0, QColor(0x6a, 0x48, 0x2c));
        marble.setColorAt(0.5, QColor(0xd8, 0xb8, 0x88));
        marble.setColorAt(1, QColor(0x5a, 0x3a, 0x22));
        p.setBrush(marble);
        p.drawRect(QRectF(x - 7, h * 0.3, 14, h * 0.45));
        p.setBrush(QColor(0xd9, 0xa4, 0x3c));
        p.drawRect(QRectF(x - 11, h * 0.3 - 6, 22, 8));
    }
    // Hanging oil lamps: a ring of lights low over the hall, and single lamps in the arches.
    p.setPen(QPen(QColor(0x20, 0x10, 0x08), 1));
    const QPointF ring(w * 0.5, h * 0.52);
    const double ringW = w * 0.36;
    const double ringH = h * 0.05;
    for (const double x : { -0.9, 0.0, 0.9 })
        p.drawLine(
            QPointF(ring.x() + x * ringW, ring.y() + (x == 0.0 ? -ringH : 0)), QPointF(ring.x() + x * ringW * 0.3, 0));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x30, 0x1a, 0x0a), 2));
    p.drawEllipse(ring, ringW, ringH);
    QList<QPointF> flames;
    for (int k = 0; k < 18; ++k) {
        const double a = k * 2 * M_PI / 18;
        flames.append(ring + QPointF(std::cos(a) * ringW, std::sin(a) * ringH - 3));
    }
    for (int i = 0; i < arches; ++i) {
        const double x = (i + 0.5) * span;
        p.setPen(QPen(QColor(0x20, 0x10, 0x08), 1));
        p.drawLine(QPointF(x, 0), QPointF(x, h * 0.36));
        flames.append(QPointF(x, h * 0.38));
    }
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    for (const QPointF &f : flames)
        glow(f, 12, 230);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(Qt::NoPen);
    for (const QPointF &f : flames) {
        p.setBrush(QColor(0xff, 0xf4, 0xc8));
        p.drawEllipse(f, 2.2, 2.8);
    }
}

void drawHolyBook(QPainter &p, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(0x6b, 0x4a, 0x2e));
    // The prayer rug, seen from above and a little turned.
    p.save();
    p.translate(w / 2, h / 2);
    p.rotate(-76);
    drawRug(p, QRectF(-h * 0.62, -w * 0.62, h * 1.24, w * 1.24), QColor(0x9a, 0x1c, 0x2c), QColor(0x1b, 0x3a, 0x5e),
        QColor(0xe2, 0xb5, 0x50));
    p.restore();
    // The closed book, green with gold.
    p.save();
    p.translate(w * 0.52, h * 0.5);
    p.rotate(8);
    const QRectF book(-52, -68, 104, 136);
    QPainterPath block;
    block.addRoundedRect(book.translated(5, 6), 4, 4);
    paintSoft(p, block.translated(4, 6), QColor(0, 0, 0, 170), 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf3, 0xe9, 0xcf));
    p.drawPath(block);
    p.setPen(QPen(QColor(0xc9, 0xbb, 0x98), 0.8));
    for (int i = 1; i < 5; ++i) {
        p.drawLine(QPointF(book.right() + i, book.top() + 4 + i), QPointF(book.right() + i, book.bottom() + i));
        p.drawLine(QPointF(book.left() + 4 + i, book.bottom() + i), QPointF(book.right() + i, book.bottom() + i));
    }
    QLinearGradient leather(book.topLeft(), book.bottomRight());
    leather.setColorAt(0, QColor(0x2e, 0x8b, 0x4e));
    leather.setColorAt(0.5, QColor(0x1d, 0x6b, 0x3a));
    leather.setColorAt(1, QColor(0x12, 0x4d, 0x29));
    p.setPen(QPen(QColor(0x0c, 0x36, 0x1c), 1));
    p.setBrush(leather);
    p.drawRoundedRect(book, 4, 4);
    QLinearGradient goldLeaf(book.topLeft(), book.bottomRight());
    goldLeaf.setColorAt(0, QColor(0xff, 0xe6, 0x8a));
    goldLeaf.setColorAt(0.5, QColor(0xd4, 0xa0, 0x30));
    goldLeaf.setColorAt(1, QColor(0xf5, 0xcf, 0x60));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(goldLeaf), 2));
    p.drawRect(book.adjusted(7, 7, -7, -7));
    p.setPen(QPen(QBrush(goldLeaf), 0.9));
    p.drawRect(book.adjusted(11, 11, -11, -11));
    // Corner pieces and the central medallion: an eight-pointed star in a rosette.
    p.setPen(Qt::NoPen);
    p.setBrush(goldLeaf);
    const QRectF frame = book.adjusted(11, 11, -11, -11);
    for (const QPointF &c : { frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight() }) {
        const double sx = c.x() < 0 ? 1 : -1;
        const double sy = c.y() < 0 ? 1 : -1;
        QPainterPath corner;
        corner.moveTo(c);
        corner.lineTo(c + QPointF(sx * 20, 0));
        corner.quadTo(c + QPointF(sx * 10, sy * 4), c + QPointF(sx * 8, sy * 8));
        corner.quadTo(c + QPointF(sx * 4, sy * 10), c + QPointF(0, sy * 20));
        corner.closeSubpath();
        p.drawPath(corner);
    }
    QPainterPath star;
    for (int k = 0; k < 16; ++k) {
        const double a = k * M_PI / 8 - M_PI / 2;
        const double r = k % 2 == 0 ? 30 : 17;
        const QPointF q(std::cos(a) * r, std::sin(a) * r);
        if (k == 0)
            star.moveTo(q);
        else
            star.lineTo(q);
    }
    star.closeSubpath();
    p.drawPath(star);
    p.setBrush(QColor(0x1d, 0x6b, 0x3a));
    p.drawEllipse(QPointF(0, 0), 12, 12);
    p.setBrush(goldLeaf);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        p.drawEllipse(QPointF(std::cos(a) * 7, std::sin(a) * 7), 2.6, 2.6);
    }
    p.drawEllipse(QPointF(0, 0), 3, 3);
    p.restore();
    // Prayer beads beside the book.
    p.setPen(Qt::NoPen);
    QPainterPath loop;
    loop.moveTo(w * 0.16, h * 0.7);
    loop.cubicTo(w * 0.0, h * 0.2, w * 0.4, h * 0.05, w * 0.3, h * 0.45);
    loop.cubicTo(w * 0.26, h * 0.6, w * 0.22, h * 0.7, w * 0.16, h * 0.7);
    for (int i = 0; i < 33; ++i) {
        const QPointF b = loop.pointAtPercent(i / 33.0);
        QRadialGradient bead(b - QPointF(1, 1), 4);
        bead.setColorAt(0, QColor(0xff, 0xe8, 0xb0));
        bead.setColorAt(1, QColor(0x8a, 0x4a, 0x1a));
        p.setBrush(bead);
        p.drawEllipse(b, 3.4, 3.4);
    }
    p.setBrush(QColor(0x8a, 0x4a, 0x1a));
    p.drawEllipse(QPointF(w * 0.16, h * 0.74), 4, 5);
    p.setPen(QPen(QColor(0x1d, 0x6b, 0x3a), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = -2; i <= 2; ++i)
        p.drawLine(QPointF(w * 0.16, h * 0.76), QPointF(w * 0.16 + i * 2.2, h * 0.86));
}

QImage drawSplashPicture(int scale)
{
    const QSize canvasSize = (splashShown * splashSupersampling * scale).toSize();
    QImage canvas(canvasSize, QImage::Format_RGB32);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(splashSupersampling * scale, splashSupersampling * scale);

    drawPetalWeave(p, splashShown);
    const double middle = splashVisibleWidth / 2;
    drawMetalTitle(p, QRectF(middle - 140, 14, 280, 62));

    // The collage: four prints around the large one in the middle, all above the credits band.
    const double side = 250;
    const double gap = 22;
    const QRectF centre(middle - 177, 98, 354, 472);
    drawPrint(p, QRectF(centre.left() - gap - side, 102, side, 222), -2.0, drawPrayer);
    drawPrint(p, QRectF(centre.right() + gap, 100, side, 222), 1.8, drawYoungPainter);
    drawPrint(p, QRectF(centre.left() - gap - side, 344, side, 222), 1.5, drawMosqueInterior);
    drawPrint(p, QRectF(centre.right() + gap, 346, side, 222), -1.6, drawHolyBook);
    drawPrint(p, centre, -0.6, drawFamilyReading);

    // The credits travel along the bottom: the petals there are veiled so that black text reads.
    const QRectF band(0, 584 - 8, splashShown.width(), splashShown.height() - 576);
    QLinearGradient veil(0, band.top(), 0, band.bottom());
    veil.setColorAt(0, QColor(0xfe, 0xf3, 0xea, 236));
    veil.setColorAt(1, QColor(0xfb, 0xe9, 0xe4, 226));
    p.fillRect(band, veil);
    p.fillRect(QRectF(band.left(), band.top(), band.width(), 2.5), QColor(0x8e, 0x22, 0x4e));
    p.fillRect(QRectF(band.left(), band.top() + 4, band.width(), 1), QColor(0xd9, 0xa8, 0x4a));
    p.end();
    return canvas.scaled(splashSize * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---------------------------------------------------------------------------------------------------
// Program icon

constexpr int iconSizes[] = { 16, 32, 48, 64, 128, 256 };

// One tongue of flame standing on the circle of radius base, its tip at radius reach, leaning with the
// ring's turn.
QPainterPath flameTongue(double base, double reach, double halfWidth, double lean)
{
    QPainterPath flame;
    flame.moveTo(-halfWidth, -base);
    flame.cubicTo(-halfWidth * 1.2, -(base + reach) * 0.55, lean * 0.2 - halfWidth * 0.3, -reach * 0.8, lean, -reach);
    flame.cubicTo(
        lean * 0.2 + halfWidth * 0.6, -reach * 0.88, halfWidth * 1.5, -(base + reach) * 0.45, halfWidth, -base);
    flame.quadTo(0, -base * 0.92, -halfWidth, -base);
    return flame;
}

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.07, s * 0.07);
    painter.translate(s / 2, s / 2);
    // Fewer, broader flames where there are few pixels to draw them with.
    const int flames = size <= 16 ? 7 : (size <= 32 ? 9 : 11);
    const double spread = 3.14159265358979 / flames;
    struct Layer
    {
        QColor colour;
        double base, reach, width;
    };
    const Layer layers[] = {
        { QColor(0xd6, 0x1c, 0x0e), 0.2, 0.485, 1.0 },
        { QColor(0xff, 0x7a, 0x00), 0.215, 0.41, 0.72 },
        { QColor(0xff, 0xd8, 0x1e), 0.23, 0.33, 0.42 },
    };
    for (const Layer &layer : layers) {
        for (int i = 0; i < flames; ++i) {
            painter.save();
            painter.rotate(360.0 * i / flames);
            const double halfWidth = s * layer.base * std::sin(spread) * layer.width * 1.25;
            // Every other flame a little shorter, as fire never burns even.
            const double reach = layer.reach * (i % 2 == 0 || size <= 16 ? 1.0 : 0.9);
            painter.setBrush(layer.colour);
            painter.drawPath(flameTongue(s * layer.base, s * reach, halfWidth, s * 0.14 * layer.width));
            painter.restore();
        }
    }
    // A glowing rim round the black centre.
    const double centre = s * 0.2;
    QRadialGradient rim(QPointF(0, 0), centre * 1.25);
    rim.setColorAt(0.0, Qt::black);
    rim.setColorAt(0.78, Qt::black);
    rim.setColorAt(0.86, QColor(0xff, 0xe8, 0x60));
    rim.setColorAt(1.0, QColor(0xff, 0x9a, 0x10, 0));
    painter.setBrush(rim);
    painter.drawEllipse(QPointF(0, 0), centre * 1.25, centre * 1.25);
    return image;
}

// ---------------------------------------------------------------------------------------------------
// Hand cursor: a white hand with a black outline pointing up with its index finger, on a grid of 32 by
// 32 cursor pixels and drawn at 64 by 64, so that it stays sharp at twice the size; the tip of the index
// finger is the hot spot (5, 0).

constexpr int cursorSide = 32;
constexpr int cursorDrawing = 64;

QPainterPath handOutline()
{
    // Fingers as rounded bars standing on the palm, the thumb reaching out to the left.
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(3.5, 0.5, 4, 14), 2, 2); // index finger
    hand.addRoundedRect(QRectF(7.5, 6.5, 4, 8), 2, 2);
    hand.addRoundedRect(QRectF(11.2, 7.5, 3.6, 7), 1.8, 1.8);
    hand.addRoundedRect(QRectF(14.5, 8.5, 3, 6.5), 1.5, 1.5);
    QPainterPath palm;
    palm.moveTo(3.5, 12);
    palm.lineTo(17.5, 12);
    palm.lineTo(17.5, 15);
    palm.cubicTo(17.5, 17.5, 16.5, 19, 16, 20.5);
    palm.lineTo(4.5, 20.5);
    palm.cubicTo(4, 18.5, 2.5, 17, 1.2, 14.8);
    palm.closeSubpath();
    hand.addPath(palm);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-2.2, -1.6, 6.4, 3.2), 1.6, 1.6);
    hand.addPath(QTransform().translate(2.6, 12.6).rotate(48).map(thumb));
    return hand.simplified();
}

QImage drawHandCursor()
{
    QImage image(cursorDrawing, cursorDrawing, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(cursorDrawing) / cursorSide, double(cursorDrawing) / cursorSide);
    const QPainterPath hand = handOutline();
    painter.fillPath(hand, Qt::white);
    painter.strokePath(hand, QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A few creases where the fingers meet, so that they read as fingers.
    painter.setPen(QPen(Qt::black, 0.8, Qt::SolidLine, Qt::RoundCap));
    for (const double x : { 7.5, 11.3, 14.6 })
        painter.drawLine(QPointF(x, 9.5), QPointF(x, 13.5));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Each picture at its own size and at twice it, for screens above 1x, named as Qt names them.
std::pair<int, QString> bothScales[2];
const auto &atBothScales(const QString &stem)
{
    bothScales[0] = { 1, stem + QStringLiteral(".jpg") };
    bothScales[1] = { 2, stem + QStringLiteral("@2x.jpg") };
    return bothScales;
}

bool checkFonts()
{
    // Fonts from Debian packages only (see debian-packages.txt); a substitute would change the pictures.
    bool ok = true;
    for (const QString &family : { QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif") }) {
        if (QFontInfo(QFont(family)).family() != family) {
            std::fprintf(stderr, "draw_builtin_pictures: font %s is not installed\n", qPrintable(family));
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: draw_builtin_pictures OUTPUT_FOLDER HOMEPAGE_URL [PICTURE...]\n");
        return 2;
    }
    if (!checkFonts())
        return 1;
    const QDir output(args[1]);
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "draw_builtin_pictures: cannot create %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString url = args[2];
    QStringList wanted = args.mid(3);
    const QStringList known { QStringLiteral("window"), QStringLiteral("skip"), QStringLiteral("splash"),
        QStringLiteral("icon"), QStringLiteral("cursor") };
    if (wanted.isEmpty())
        wanted = known;

    int failures = 0;
    auto check = [&](bool written, const QString &fileName) {
        if (!written) {
            std::fprintf(stderr, "draw_builtin_pictures: cannot write %s\n", qPrintable(fileName));
            ++failures;
        }
    };
    for (const QString &name : wanted) {
        if (name == u"window") {
            const std::optional<AddressLine> address = addressLine(url);
            if (!address) {
                std::fprintf(
                    stderr, "draw_builtin_pictures: the address %s is too long for the link area\n", qPrintable(url));
                return 1;
            }
            for (const auto &[scale, fileName] : atBothScales(QStringLiteral("window")))
                check(saveJpeg(drawWindowPicture(*address, scale), output.filePath(fileName)), fileName);
        } else if (name == u"skip") {
            for (const auto &[scale, fileName] : atBothScales(QStringLiteral("skip")))
                check(saveJpeg(drawSkipPicture(scale), output.filePath(fileName)), fileName);
        } else if (name == u"splash") {
            for (const auto &[scale, fileName] : atBothScales(QStringLiteral("splash")))
                check(saveJpeg(drawSplashPicture(scale), output.filePath(fileName)), fileName);
        } else if (name == u"icon") {
            for (const int size : iconSizes) {
                const QString fileName = QStringLiteral("icon-%1.png").arg(size);
                check(drawIcon(size).save(output.filePath(fileName), "PNG"), fileName);
            }
        } else if (name == u"cursor") {
            check(drawHandCursor().save(output.filePath(QStringLiteral("hand.png")), "PNG"), name);
        } else {
            std::fprintf(stderr, "draw_builtin_pictures: unknown picture %s\n", qPrintable(name));
            return 2;
        }
    }
    return failures == 0 ? 0 : 1;
}
