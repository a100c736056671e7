// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>

#include <cmath>

// Window layouts are given in twips; 15 twips make one pixel at 96 dpi, which is what Qt's
// device-independent pixels are.
inline constexpr int twipsPerPixel = 15;
inline constexpr int twipsPerPoint = 20;

struct TwipsRect
{
    int left, top, width, height;
};

// The one conversion from a layout's twips to a window's pixels. At full size 15 twips make a pixel; a
// window too large for its screen is drawn whole at one smaller scale, and only this conversion knows it,
// so every place, size, font and picture of the window shrinks alike and clicks find the same controls.
class TwipsConversion
{
public:
    constexpr TwipsConversion() = default;
    // The largest scale, at most full size, at which a client area of these twips and its frame fit
    // into the free area of a screen.
    static TwipsConversion toFit(TwipsRect clientArea, QMargins frame, QSize free);
    static TwipsConversion atScale(double scale) { return TwipsConversion(scale); }

    bool isFullSize() const { return m_scale == 1.0; }
    double scale() const { return m_scale; }

    int pixels(int twips) const { return static_cast<int>(std::lround(twips * m_scale / twipsPerPixel)); }
    // A single-precision position (a label's Left) lands on the nearest pixel.
    int pixels(float twips) const { return static_cast<int>(std::lround(double(twips) * m_scale / twipsPerPixel)); }
    // By its edges, so that controls that meet or overlap by a pixel at full size still do.
    QRect pixels(TwipsRect r) const
    {
        const int left = pixels(r.left), top = pixels(r.top);
        return QRect(left, top, pixels(r.left + r.width) - left, pixels(r.top + r.height) - top);
    }
    // A picture shown at its own size: its full-size pixels at the window's scale.
    QSize pixels(QSize fullSize) const
    {
        return QSize(pixels(fullSize.width() * twipsPerPixel), pixels(fullSize.height() * twipsPerPixel));
    }
    // A font size in points as a pixel size: at full size 9.75 pt is 13 pixels, 18 pt is 24.
    int fontPixels(double points) const
    {
        return static_cast<int>(std::lround(points * twipsPerPoint * m_scale / twipsPerPixel));
    }

    bool operator==(const TwipsConversion &) const = default;

private:
    explicit constexpr TwipsConversion(double scale)
        : m_scale(scale)
    { }
    double m_scale = 1.0;
};

inline TwipsConversion TwipsConversion::toFit(TwipsRect clientArea, QMargins frame, QSize free)
{
    const QSize room(free.width() - frame.left() - frame.right(), free.height() - frame.top() - frame.bottom());
    const QSize full = TwipsConversion().pixels(clientArea).size();
    if (full.width() <= room.width() && full.height() <= room.height())
        return TwipsConversion();
    double scale = std::min(double(room.width()) / full.width(), double(room.height()) / full.height());
    scale = std::max(scale, 0.1); // a screen too small for any window still gets one that can be seen
    TwipsConversion fitted(scale);
    // Edges are rounded: step down until the rounded client area fits too.
    while (fitted.m_scale > 0.1
        && (fitted.pixels(clientArea).width() > room.width() || fitted.pixels(clientArea).height() > room.height()))
        fitted.m_scale -= 1.0 / 4096;
    return fitted;
}
