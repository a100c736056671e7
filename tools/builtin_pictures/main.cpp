// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the pictures built into the program: the main window's background, the skip button, the
// splash collage (each also at twice its size, NAME@2x.jpg), the program icon and the hand cursor.
//
//   draw_builtin_pictures OUTPUT_FOLDER HOMEPAGE_URL [window|skip|splash|icon|cursor ...]
//
// Without picture names every picture is drawn. The shapes are SVG sources in art/, rendered by
// QSvgRenderer; what SVG 1.2 Tiny cannot do (the soft shadows and glows, the shaded paper, the petal
// weave's layout and tones) is painted in code over and between their layers, one file per picture.
// The committed images in src/assets/pictures are its output for the default home page, and the test
// tst_redrawnpictures holds them to it; after changing a drawing, redraw them from the checkout with
//
//   cmake --build build --target draw_builtin_pictures
//   build/tools/draw_builtin_pictures src/assets/pictures https://tolvek.org/elifba
//
// and look at them before committing. The output is the same on every run. The build runs the tool
// itself only for a home page other than the default, to redraw the window picture with that address.

#include "common.h"
#include "pictures.h"

#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr int iconSizes[] = { ELIFBA_ICON_SIZES };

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
    using namespace builtin;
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
