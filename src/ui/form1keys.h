// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <Qt>

#include <array>

class QKeyEvent;
class FormWindow;

// A key of the main window and the control it stands for: the key runs that control's click handler.
struct KeyBinding
{
    Qt::Key key;
    bool keypadOnly; // the digits count on the keypad, where they lie as the diamond does
    QStringView control; // the control's designer name
    QStringView shownAs; // how the control's tooltip names the key
};

// The arrows point into the diamond, the skip picture is the big key, R hears the name again, and F10 or
// the menu key opens the menu, as in other programs.
inline constexpr std::array<KeyBinding, 14> form1Keys { {
    { Qt::Key_Left, false, u"Image1", u"←" },
    { Qt::Key_4, true, u"Image1", u"4" },
    { Qt::Key_Up, false, u"Image2", u"↑" },
    { Qt::Key_8, true, u"Image2", u"8" },
    { Qt::Key_Right, false, u"Image3", u"→" },
    { Qt::Key_6, true, u"Image3", u"6" },
    { Qt::Key_Down, false, u"Image4", u"↓" },
    { Qt::Key_2, true, u"Image4", u"2" },
    { Qt::Key_Space, false, u"Image5", u"boşluk" },
    { Qt::Key_Return, false, u"Image5", u"Enter" },
    { Qt::Key_Enter, false, u"Image5", u"Enter" },
    { Qt::Key_R, false, u"Label1", u"R" },
    { Qt::Key_F10, false, u"Menu1", u"F10" },
    { Qt::Key_Menu, false, u"Menu1", u"Menü tuşu" },
} };

// The binding of a pressed key, or none. A key held with Ctrl, Alt or Meta is the desktop's, not ours.
const KeyBinding *keyBindingFor(const QKeyEvent &event);

// The tooltip of a control that keys stand for: what it does, if it is not an answer, and its keys.
QString keyToolTip(QStringView control);

// Gives each keyed control its tooltip and lets the window's keys run their controls' click handlers.
void bindForm1Keys(FormWindow &window);
