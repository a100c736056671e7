#pragma once

#include <QRect>

// Window layouts are given in twips; 15 twips make one pixel at 96 dpi, which is what Qt's
// device-independent pixels are.
inline constexpr int twipsPerPixel = 15;

constexpr int pixelsFromTwips(int twips)
{
    return twips / twipsPerPixel;
}

struct TwipsRect
{
    int left, top, width, height;
    constexpr QRect toPixels() const
    {
        return QRect(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height));
    }
};
