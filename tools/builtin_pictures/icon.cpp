// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program icon: a ring of flames round a black centre (art/icon.svg), with fewer, broader flames where
// there are few pixels to draw them with (art/icon-16.svg, art/icon-32.svg).

#include "common.h"
#include "pictures.h"

namespace builtin {

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString drawing = size <= 16 ? QStringLiteral("icon-16")
        : size <= 32                   ? QStringLiteral("icon-32")
                                       : QStringLiteral("icon");
    Art(drawing).paintAll(painter, QRectF(0, 0, size, size));
    return image;
}

} // namespace builtin
