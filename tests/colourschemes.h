// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QColor>
#include <QList>
#include <QPalette>
#include <QStyle>

// The colour schemes a desktop may give: Fusion's own, dark ones and both high-contrast ones. The tests of
// every window that colours its text read them here. Fusion's default needs the application's style set.
struct Scheme
{
    QColor window, text, highlight;
};
Q_DECLARE_METATYPE(Scheme)

struct NamedScheme
{
    const char *name;
    Scheme scheme;
};

inline QList<NamedScheme> colourSchemes()
{
    const QPalette fusion = QApplication::style()->standardPalette();
    return {
        { "Fusion default",
            { fusion.color(QPalette::Window), fusion.color(QPalette::WindowText), fusion.color(QPalette::Highlight) } },
        { "dark palette", { QColor(0x35, 0x35, 0x35), Qt::white, QColor(0x2a, 0x82, 0xda) } },
        { "Breeze Dark", { QColor(0x31, 0x36, 0x3b), QColor(0xef, 0xf0, 0xf1), QColor(0x3d, 0xae, 0xe9) } },
        { "high contrast black", { Qt::black, Qt::white, QColor(0x1a, 0xeb, 0xff) } },
        { "high contrast white", { Qt::white, Qt::black, QColor(0x37, 0x00, 0x6e) } },
    };
}

inline QPalette paletteOf(const Scheme &scheme)
{
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, scheme.window);
    palette.setColor(QPalette::WindowText, scheme.text);
    palette.setColor(QPalette::Base, scheme.window);
    palette.setColor(QPalette::Text, scheme.text);
    palette.setColor(QPalette::Highlight, scheme.highlight);
    return palette;
}
