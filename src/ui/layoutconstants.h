// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/twips.h"

#include <QRgb>
#include <QSize>

#include <algorithm>

// The places and picture sizes that the windows' layouts and the tools drawing their pictures share: the
// pictures are drawn for the controls that lie over them or show them. No widgets here, so that the tools
// can include it.

// A place at full size, in pixels; every place here is a whole number of pixels.
constexpr QRect fullSizePixels(TwipsRect place)
{
    return QRect(place.left / twipsPerPixel, place.top / twipsPerPixel, place.width / twipsPerPixel,
        place.height / twipsPerPixel);
}

// The main window's client area, in twips.
inline constexpr TwipsRect form1ClientArea { 0, 0, 10890, 10905 };

namespace form1 {

// The four choice pictures in the diamond, stretched to their places.
inline constexpr TwipsRect Image1Place { 1440, 3240, 1935, 1815 };
inline constexpr TwipsRect Image2Place { 4200, 1560, 2295, 1695 };
inline constexpr TwipsRect Image3Place { 7320, 3240, 2295, 1815 };
inline constexpr TwipsRect Image4Place { 4200, 5880, 2295, 1815 };
// The skip picture, stretched to its place.
inline constexpr TwipsRect Image5Place { 4920, 7800, 975, 975 };
// The feedback picture below it, at its natural size.
inline constexpr TwipsRect Image6Place { 4680, 8760, 1815, 1335 };
// The home-page link, over the address painted on the window picture.
inline constexpr TwipsRect Image7Place { 3840, 5520, 2895, 375 };

// The window's background and the skip button's picture, at 1x.
inline constexpr QSize windowPictureSize(727, 727);
inline constexpr QSize skipPictureSize(103, 93);

// The letter pictures: twice the largest choice place, so that they stay sharp on a 2x screen.
inline constexpr QSize letterPictureSize(
    2 * std::max({ Image1Place.width, Image2Place.width, Image3Place.width, Image4Place.width }) / twipsPerPixel,
    2 * std::max({ Image1Place.height, Image2Place.height, Image3Place.height, Image4Place.height }) / twipsPerPixel);
// The letter pictures' paper and inks: the letter's, and the lighter one of the joining strokes beside it
// (3:1 against the paper, as a part of a graphic needs). The word drills' pictures share paper and ink:
// they read in every colour scheme.
inline constexpr QRgb letterPaper = 0xfffffdf7;
inline constexpr QRgb letterInk = 0xff1d1b2e;
inline constexpr QRgb joiningStrokeInk = 0xff8a8fa8;
// The feedback pictures fill their place at their natural size.
inline constexpr QSize feedbackPictureSize = fullSizePixels(Image6Place).size();

} // namespace form1

// The splash window's client area, in twips: narrower than its picture, whose right edge is cut off.
inline constexpr TwipsRect form2ClientArea { 0, 0, 14070, 10695 };

namespace form2 {

// The splash picture, stretched to its place, and the credits over its lower band.
inline constexpr TwipsRect Image1Place { 0, 0, 14175, 10695 };
inline constexpr TwipsRect Label1Place { 0, 8760, 3015, 1695 };

// The splash picture's own size at 1x; the window squeezes it into its place.
inline constexpr QSize splashPictureSize(989, 893);

} // namespace form2
