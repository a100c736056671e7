// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QImage>
#include <QString>

// The font the word drills draw their words in, loaded from the program's folder on first use (never at
// start-up): its family, or why it cannot be used.
struct WordFont
{
    QString family;
    QString problem; // in Turkish, for the menu's tooltip; empty when the font is loaded
    bool usable() const { return problem.isEmpty(); }
};

// Loads the font file, once per path where it loads.
WordFont wordFont(const QString &fontPath);

// The font of the Latin readings the word drills show: the labels' family.
QFont readingFont(int pixelSize);

// A word or a reading drawn for a choice picture of that size, at the device's pixel ratio: its ink
// centred on the letter pictures' paper, its font's em that share of the height unless it is then too wide.
QImage drawWordPicture(const QString &text, const QFont &font, double emShare, QSize size, qreal devicePixelRatio);
// The em's share of a choice picture's height: the script's words, and the Latin readings.
inline constexpr double spellingEmShare = 0.5;
inline constexpr double readingEmShare = 0.36;
