// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "builtinpictures.h"

#include <QPixmap>

namespace assets {
namespace {
QString resource(const QString &fileName)
{
    return QStringLiteral(":/pictures/") + fileName;
}
constexpr int iconSizes[] = { 16, 32, 48, 64, 128, 256 };
constexpr QPoint handHotSpot(5, 0);
} // namespace

QImage windowPicture()
{
    return QImage(resource(QStringLiteral("window.jpg")));
}

QImage skipPicture()
{
    return QImage(resource(QStringLiteral("skip.jpg")));
}

QImage splashPicture()
{
    return QImage(resource(QStringLiteral("splash.jpg")));
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : iconSizes)
        icon.addFile(resource(QStringLiteral("icon-%1.png").arg(size)), QSize(size, size));
    return icon;
}

QCursor handCursor()
{
    return QCursor(QPixmap(resource(QStringLiteral("hand.png"))), handHotSpot.x(), handHotSpot.y());
}

} // namespace assets
