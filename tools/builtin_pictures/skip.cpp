// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "Diğer Soru" button (art/skip.svg): large enough to read when the button is squeezed to 65 by 65.

#include "common.h"
#include "pictures.h"
#include "ui/layoutconstants.h"

namespace builtin {

QImage drawSkipPicture(int scale)
{
    QImage image(form1::skipPictureSize * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    Art art(QStringLiteral("skip"));
    art.paint(painter, QStringLiteral("face"));
    // The corner's shadow falls on the yellow face only, inside the bevel.
    const double bevel = 7;
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(form1::skipPictureSize)).adjusted(bevel, bevel, -bevel, -bevel));
    // The corner is the window's at 17 pixels where that one's is 138, its shadow shrunk alike.
    paintCurledCorner(painter, art, 17.0 / 138);
    painter.restore();
    art.paint(painter, QStringLiteral("label"));
    return image;
}

} // namespace builtin
