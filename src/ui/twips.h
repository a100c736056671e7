// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

#include <cmath>

// Window layouts are given in twips; 15 twips make one pixel at 96 dpi, which is what Qt's
// device-independent pixels are.
inline constexpr int twipsPerPixel = 15;
inline constexpr int twipsPerPoint = 20;

constexpr int pixelsFromTwips(int twips)
{
    return twips / twipsPerPixel;
}

// A single-precision position (a label's Left) lands on the nearest pixel.
inline int pixelsFromTwips(float twips)
{
    return static_cast<int>(std::lround(twips / static_cast<float>(twipsPerPixel)));
}

// A font size in points as a pixel size at 96 dpi: 9.75 pt is 13 pixels, 18 pt is 24.
constexpr int fontPixelsFromPoints(double points)
{
    return static_cast<int>(points * twipsPerPoint) / twipsPerPixel;
}

struct TwipsRect
{
    int left, top, width, height;
    constexpr QRect toPixels() const
    {
        return QRect(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height));
    }
};
