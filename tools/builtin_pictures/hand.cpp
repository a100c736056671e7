// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand cursor (art/hand.svg): a white hand with a black outline pointing up with its index finger, on
// a grid of 32 by 32 cursor pixels and drawn at 64 by 64, so that it stays sharp at twice the size; the
// tip of the index finger is the hot spot (5, 0).

#include "common.h"
#include "pictures.h"

namespace builtin {

QImage drawHandCursor()
{
    constexpr int cursorDrawing = 64;
    QImage image(cursorDrawing, cursorDrawing, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Art(QStringLiteral("hand")).paintAll(painter, QRectF(0, 0, cursorDrawing, cursorDrawing));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace builtin
