// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Text contrast as WCAG 2 measures it: large bold text needs 3:1 against what lies behind it, smaller
// text 4.5:1 (level AA).
inline constexpr double largeTextContrast = 3.0;
inline constexpr double textContrast = 4.5;
// The parts of a graphic (a chart's bars) need 3:1 against what lies around them.
inline constexpr double graphicContrast = 3.0;

double relativeLuminance(QColor colour);
double contrastRatio(QColor a, QColor b);

// The colour a label draws in: the desktop's own colour where it reaches the contrast against the
// picture's colour behind the label, else the nearest shade of the same hue that does (darker on a light
// picture, lighter on a dark one), so that the desktop's scheme shows wherever it reads.
QColor legibleShade(QColor desktop, QColor background, double minimumContrast);

// The mean colour of a part of a picture, given in the picture's own size (an @2x picture counts its
// pixels at half): what a label over it is read against.
QColor meanColour(const QImage &picture, QRect area);
