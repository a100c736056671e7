// Draws the pictures built into the program: the main window's background, the skip button, the
// splash collage, the program icon and the hand cursor. The committed images in src/assets/pictures
// are its output for the default home page; redraw them after changing a drawing with
//
//   QT_QPA_PLATFORM=offscreen build/tools/draw_builtin_pictures src/assets/pictures https://tolvek.org/elifba
//
//   draw_builtin_pictures OUTPUT_FOLDER HOMEPAGE_URL [window|skip|splash|icon|cursor ...]
//
// Without picture names every picture is drawn. The build runs it for the window picture alone when
// the home page differs from the default.

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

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
    std::vector<int> sums(4);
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

// ---------------------------------------------------------------------------------------------------
// Window picture

constexpr QSize windowSize(727, 727);
const QColor plum(0x5a, 0x1e, 0x4b);
const QColor cream(0xf7, 0xef, 0xda);

// Where the brand word and the address stand; the link area lies over the address box.
constexpr QRectF brandBox(250, 232, 205, 53);
constexpr QRectF addressBox(256, 368, 193, 25);

QString shownAddress(const QString &url)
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

QImage drawWindowPicture(const QString &url)
{
    QImage image(windowSize, QImage::Format_RGB32);
    image.fill(cream);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(windowSize));

    // Plum shading from the top and the left edge, fading out well before the diamond.
    auto shade = [&](QPointF from, QPointF to) {
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0.0, QColor(plum.red(), plum.green(), plum.blue(), 235));
        gradient.setColorAt(0.35, QColor(plum.red(), plum.green(), plum.blue(), 110));
        gradient.setColorAt(1.0, QColor(plum.red(), plum.green(), plum.blue(), 0));
        painter.fillRect(all, gradient);
    };
    shade(QPointF(0, 0), QPointF(0, 95));
    shade(QPointF(0, 0), QPointF(85, 0));

    // The lower-right corner curled up: grey shows where the paper has lifted, the curl's back is silver.
    const double curl = 118;
    const QPointF corner(windowSize.width(), windowSize.height());
    const QPointF foldA = corner - QPointF(curl, 0);
    const QPointF foldB = corner - QPointF(0, curl);
    QPainterPath lifted;
    lifted.moveTo(foldA);
    lifted.lineTo(corner);
    lifted.lineTo(foldB);
    lifted.closeSubpath();
    QLinearGradient under(foldA, corner);
    under.setColorAt(0, QColor(0x8c, 0x8a, 0x8e));
    under.setColorAt(1, QColor(0xa8, 0xa6, 0xaa));
    painter.fillPath(lifted, under);

    // Shadow of the curl on the paper.
    QImage shadow = transparentLayer(windowSize);
    {
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing);
        QPainterPath edge;
        edge.moveTo(foldA + QPointF(-6, 0));
        edge.quadTo(corner - QPointF(curl * 0.62, curl * 0.62) + QPointF(-8, -8), foldB + QPointF(0, -6));
        edge.lineTo(foldB);
        edge.lineTo(foldA);
        s.fillPath(edge, QColor(40, 20, 30, 110));
    }
    painter.drawImage(0, 0, blurred(shadow, 4));

    QPainterPath back;
    back.moveTo(foldA);
    back.quadTo(corner - QPointF(curl * 0.62, curl * 0.62), foldB);
    back.closeSubpath();
    QLinearGradient silver(corner - QPointF(curl * 0.5, curl * 0.5), corner - QPointF(curl * 0.1, curl * 0.1));
    silver.setColorAt(0.0, QColor(0x9a, 0x99, 0x9f));
    silver.setColorAt(0.45, QColor(0xf2, 0xf2, 0xf5));
    silver.setColorAt(1.0, QColor(0xb4, 0xb3, 0xb9));
    painter.fillPath(back, silver);
    painter.strokePath(back, QPen(QColor(0x7a, 0x78, 0x80), 1));

    // The brand word: soft plum letters, a blurred glow under a lightly blurred face.
    const QPainterPath brand
        = textInBox(fontOf(QStringLiteral("Liberation Serif"), 80, true), QStringLiteral("Tolvek"), brandBox);
    QImage glow = transparentLayer(windowSize);
    {
        QPainter g(&glow);
        g.setRenderHint(QPainter::Antialiasing);
        g.fillPath(brand, QColor(plum.red(), plum.green(), plum.blue(), 90));
        g.strokePath(brand, QPen(QColor(plum.red(), plum.green(), plum.blue(), 60), 5));
    }
    painter.drawImage(0, 0, blurred(glow, 3));
    QImage face = transparentLayer(windowSize);
    {
        QPainter f(&face);
        f.setRenderHint(QPainter::Antialiasing);
        f.fillPath(brand, plum);
    }
    painter.drawImage(0, 0, blurred(face, 1));

    // The address, small and centred in the link area.
    const QString address = shownAddress(url);
    int pixelSize = 16;
    QFont font = fontOf(QStringLiteral("Liberation Sans"), pixelSize, true);
    while (pixelSize > 6 && QFontMetricsF(font).horizontalAdvance(address) > addressBox.width() - 4)
        font.setPixelSize(--pixelSize);
    painter.setFont(font);
    painter.setPen(plum);
    painter.drawText(addressBox, Qt::AlignCenter, address);
    return image;
}

// ---------------------------------------------------------------------------------------------------
// Skip picture

constexpr QSize skipSize(103, 93);

QImage drawSkipPicture()
{
    QImage image(skipSize, QImage::Format_RGB32);
    image.fill(QColor(0xe8, 0xe4, 0xd8));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(QPointF(0, 0), QSizeF(skipSize));
    const double bevel = 6;
    const QRectF inner = face.adjusted(bevel, bevel, -bevel, -bevel);

    // The grey bevel: light from the upper left, dark to the lower right.
    const QPolygonF topLeft { face.topLeft(), face.topRight(), inner.topRight(), inner.topLeft(), inner.bottomLeft(),
        face.bottomLeft() };
    const QPolygonF bottomRight { face.bottomRight(), face.bottomLeft(), inner.bottomLeft(), inner.bottomRight(),
        inner.topRight(), face.topRight() };
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd9, 0xd9, 0xdc));
    painter.drawPolygon(topLeft);
    painter.setBrush(QColor(0x74, 0x74, 0x7a));
    painter.drawPolygon(bottomRight);

    QLinearGradient yellow(inner.topLeft(), inner.bottomRight());
    yellow.setColorAt(0, QColor(0xff, 0xf1, 0x5a));
    yellow.setColorAt(1, QColor(0xf5, 0xcc, 0x14));
    painter.fillRect(inner, yellow);

    // A small page curl at the lower-right corner of the face.
    const double curl = 17;
    const QPointF c = inner.bottomRight();
    painter.setBrush(QColor(0x74, 0x74, 0x7a));
    painter.drawPolygon(QPolygonF { c - QPointF(curl, 0), c, c - QPointF(0, curl) });
    QLinearGradient back(c - QPointF(curl, curl), c);
    back.setColorAt(0, QColor(0xc9, 0xa3, 0x0e));
    back.setColorAt(0.6, QColor(0xff, 0xf6, 0xb0));
    back.setColorAt(1, QColor(0xe0, 0xc0, 0x40));
    painter.setBrush(back);
    QPainterPath fold;
    fold.moveTo(c - QPointF(curl, 0));
    fold.quadTo(c - QPointF(curl * 0.75, curl * 0.75), c - QPointF(0, curl));
    fold.closeSubpath();
    painter.drawPath(fold);

    QFont font = fontOf(QStringLiteral("Liberation Sans"), 25, true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(inner.left(), inner.top() + 6, inner.width(), inner.height() / 2 - 4),
        Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Diğer"));
    painter.drawText(QRectF(inner.left(), inner.center().y() + 1, inner.width(), inner.height() / 2 - 6),
        Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Soru"));
    return image;
}

// ---------------------------------------------------------------------------------------------------
// Splash picture

constexpr QSize splashSize(989, 893);

QImage drawSplashPicture()
{
    QImage image(splashSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rose-petal tiles in a woven pattern.
    const double tile = 110;
    for (int row = 0; row * tile < splashSize.height(); ++row) {
        for (int col = 0; col * tile < splashSize.width(); ++col) {
            const QRectF cell(col * tile, row * tile, tile, tile);
            const bool across = (row + col) % 2 == 0;
            QRectF petal = cell.adjusted(6, 6, -6, -6);
            QRadialGradient pink(petal.center(), tile * 0.6);
            pink.setColorAt(0, QColor(0xf8, 0xc6, 0xd4));
            pink.setColorAt(1, QColor(0xd9, 0x6a, 0x8e));
            painter.setBrush(pink);
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(petal, across ? 40 : 20, across ? 20 : 40);
        }
    }
    const QPainterPath title = textInBox(fontOf(QStringLiteral("Liberation Serif"), 120, true),
        QStringLiteral("Tolvek"), QRectF(splashSize.width() / 2.0 - 170, 20, 340, 100));
    QLinearGradient metal(0, 20, 0, 120);
    metal.setColorAt(0, QColor(0xf4, 0xf4, 0xf6));
    metal.setColorAt(0.5, QColor(0x8a, 0x8c, 0x92));
    metal.setColorAt(1, QColor(0xd0, 0xd2, 0xd6));
    painter.fillPath(title, metal);
    painter.strokePath(title, QPen(QColor(0x30, 0x30, 0x34), 2));

    // Lighter band for the travelling credits.
    painter.fillRect(QRectF(0, 731, splashSize.width(), splashSize.height() - 731), QColor(255, 248, 240, 200));
    return image;
}

// ---------------------------------------------------------------------------------------------------
// Program icon

constexpr int iconSizes[] = { 16, 32, 48, 64, 128, 256 };

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.08, s * 0.08);
    painter.translate(s / 2, s / 2);
    const int flames = size <= 16 ? 8 : 12;
    for (int i = 0; i < flames; ++i) {
        painter.save();
        painter.rotate(360.0 * i / flames);
        QPainterPath flame;
        flame.moveTo(0, -s * 0.18);
        flame.cubicTo(s * 0.12, -s * 0.22, s * 0.07, -s * 0.36, 0, -s * 0.47);
        flame.cubicTo(-s * 0.07, -s * 0.36, -s * 0.12, -s * 0.22, 0, -s * 0.18);
        QLinearGradient fire(0, -s * 0.18, 0, -s * 0.47);
        fire.setColorAt(0, QColor(0xff, 0xe0, 0x30));
        fire.setColorAt(0.5, QColor(0xff, 0x8a, 0x00));
        fire.setColorAt(1, QColor(0xd8, 0x1e, 0x10));
        painter.fillPath(flame, fire);
        painter.restore();
    }
    return image;
}

// ---------------------------------------------------------------------------------------------------
// Hand cursor: pixel art, X the outline, o the white hand; the tip of the index finger is (5, 0).

const char *const handRows[] = {
    "....XXX.........................",
    "...XoooX........................",
    "...XoooX........................",
    "...XoooX........................",
    "...XoooX........................",
    "...XoooX........................",
    "...XoooXXXX.....................",
    "...XoooXoooXXX..................",
    "...XoooXoooXoooXX...............",
    "...XoooXoooXoooXoXX.............",
    ".XXXoooXoooXoooXooX.............",
    "XooXoooooooooooooooX............",
    "XoooXooooooooooooooX............",
    "XooooXoooooooooooooX............",
    ".XooooooooooooooooooX...........",
    "..XoooooooooooooooooX...........",
    "..XoooooooooooooooooX...........",
    "...XooooooooooooooooX...........",
    "...XoooooooooooooooX............",
    "....XooooooooooooooX............",
    "....XoooooooooooooX.............",
    ".....XooooooooooooX.............",
    ".....XooooooooooooX.............",
    ".....XXXXXXXXXXXXXX.............",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};

QImage drawHandCursor()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char c = handRows[y][x];
            if (c == 'X')
                image.setPixel(x, y, qRgba(0, 0, 0, 255));
            else if (c == 'o')
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    }
    return image;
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
            check(saveJpeg(drawWindowPicture(url), output.filePath(QStringLiteral("window.jpg"))), name);
        } else if (name == u"skip") {
            check(saveJpeg(drawSkipPicture(), output.filePath(QStringLiteral("skip.jpg"))), name);
        } else if (name == u"splash") {
            check(saveJpeg(drawSplashPicture(), output.filePath(QStringLiteral("splash.jpg"))), name);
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
