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
    FormLabel *Label1;
};

// Builds the splash window with its picture and the credits label over it, centred on the screen.
Form2Controls buildForm2Layout();
