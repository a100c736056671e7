// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "builtinpictures.h"

#include <QGuiApplication>
#include <QPixmap>

namespace assets {
namespace {
QString resource(const QString &fileName)
{
    return QStringLiteral(":/pictures/") + fileName;
}

QImage picture(const QString &stem, qreal devicePixelRatio)
{
    // Any ratio above 1 takes the double-size drawing, so 1.25 is scaled down from detail rather
    // than up from the small picture.
    if (devicePixelRatio > 1) {
        QImage sharp(resource(stem + QStringLiteral("@2x.jpg")));
        // The drawing's own ratio, not the display's: without it the picture would take twice its
        // width and height in the layout.
        sharp.setDevicePixelRatio(2);
        return sharp;
    }
    return QImage(resource(stem + QStringLiteral(".jpg")));
}

constexpr int iconSizes[] = { ELIFBA_ICON_SIZES }; // the build's one list of them
constexpr int cursorSide = 32;
constexpr QPoint handHotSpot(5, 0);
} // namespace

QImage windowPicture(qreal devicePixelRatio)
{
    return picture(QStringLiteral("window"), devicePixelRatio);
}

QImage skipPicture(qreal devicePixelRatio)
{
    return picture(QStringLiteral("skip"), devicePixelRatio);
}

QImage splashPicture(qreal devicePixelRatio)
{
    return picture(QStringLiteral("splash"), devicePixelRatio);
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : iconSizes)
        icon.addFile(resource(QStringLiteral("icon-%1.png").arg(size)), QSize(size, size));
    return icon;
}

QCursor handCursor(qreal devicePixelRatio)
{
    const QPixmap drawing(resource(QStringLiteral("hand.png")));
    // The cursor's side in device pixels: 32 at ratio 1, 48 at 1.5, 64 at 2, where the drawing
    // fits as it is and is not resampled.
    const int side = qRound(cursorSide * devicePixelRatio);
    QPixmap shown = drawing.width() == side
        ? drawing
        : drawing.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Set after scaling, which counts in device pixels; 48 pixels at ratio 1.5 are then 32 in the
    // layout again.
    shown.setDevicePixelRatio(devicePixelRatio);
    // Qt 6.4 on X11 takes a cursor's hot spot in the picture's own pixels, elsewhere in the layout's.
    const QPoint hotSpot = QGuiApplication::platformName() == u"xcb" ? handHotSpot * devicePixelRatio : handHotSpot;
    // At ratio 2 the hot spot is (10, 0) on xcb and (5, 0) elsewhere.
    return QCursor(shown, hotSpot.x(), hotSpot.y());
}

} // namespace assets
