// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>

// The pictures built into the program, from its Qt resources.
namespace assets {

QImage windowPicture(); // 727 x 727, the main window's background
QImage skipPicture(); // 103 x 93, the "Diğer Soru" button
QImage splashPicture(); // 989 x 893, the splash collage
QIcon programIcon(); // 16, 32, 48, 64, 128 and 256 pixels
QCursor handCursor(); // 32 x 32, hot spot (5, 0) at the tip of the index finger

} // namespace assets
