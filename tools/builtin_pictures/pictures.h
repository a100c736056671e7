// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The built-in pictures, one drawing each. A scale of 2 draws the picture at twice its size (NAME@2x)
// from the same drawing.

#include <QFont>
#include <QImage>
#include <QString>

#include <optional>

namespace builtin {

// The home-page address as the window picture shows it, in the type it is set in.
struct AddressLine
{
    QString text;
    QFont font;
};
// The whole address in small type across the link area; a long one without its scheme, or smaller;
// none for an address too long for it.
std::optional<AddressLine> addressLine(const QString &url);

QImage drawWindowPicture(const AddressLine &address, int scale);
QImage drawSkipPicture(int scale);
QImage drawSplashPicture(int scale);
QImage drawIcon(int size);
QImage drawHandCursor();

} // namespace builtin
