// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layoutconstants.h"
#include "runtime/formlabel.h"

#include <memory>

class FormWindow;
class PictureBox;
class Shape;

// The main window's controls, by their designer names, as the layout places them.
struct Form1Controls
{
    std::unique_ptr<FormWindow> window;
    FormLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label8;
    FormLabel *Label9; // under the centre name: the form the letters are shown in, none when alone
    FormLabel *Menu1; // opens the menu of the letter set and the form
    FormLabel *Label10; // right of the menu button: learning mode's word that today's work is done, else empty
    PictureBox *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7;
    Shape *Shape1;
};

// Builds the main window with every control at its place, in drawing order from the bottom up.
Form1Controls buildForm1Layout();
