// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layoutconstants.h"
#include "runtime/formlabel.h"

#include <memory>

class FormWindow;
class PictureBox;

// The splash window's controls, by their designer names, as the layout places them.
struct Form2Controls
{
    std::unique_ptr<FormWindow> window;
    PictureBox *Image1;
    FormLabel *Label1 = nullptr;
};

// Builds the splash window with its picture and the credits label over it, centred on the screen.
Form2Controls buildForm2Layout();
// The same in two steps, so that the window can be shown as soon as it has its picture: the window and
// the picture, centred on the screen; then the credits and the icon, which need the font database and
// the icon's pictures and can come a moment after the window.
Form2Controls buildForm2Window();
void addForm2Credits(Form2Controls &controls);
