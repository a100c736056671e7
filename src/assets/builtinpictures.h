// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>

// The pictures built into the program, from its Qt resources. Above a device pixel ratio of 1 the
// pictures come from their drawings at twice the size (Qt's @2x convention), with that ratio set, so that
// they keep their size in the layout and show their detail.
namespace assets {

QImage windowPicture(qreal devicePixelRatio = 1); // 727 x 727, the main window's background
QImage skipPicture(qreal devicePixelRatio = 1); // 103 x 93, the "Diğer Soru" button
QImage splashPicture(qreal devicePixelRatio = 1); // 989 x 893, the splash collage
QIcon programIcon(); // at each size of the build's list ELIFBA_ICON_SIZES
// 32 x 32, hot spot (5, 0) at the tip of the index finger, from a 64 x 64 drawing: as many device pixels
// as the ratio asks, so that it grows with the desktop's own cursors.
QCursor handCursor(qreal devicePixelRatio = 1);

} // namespace assets
