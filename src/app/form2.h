// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/formwindow.h"
#include "ui/form2layout.h"

#include <functional>

// The splash window: its credits travel to the right and back, and a click on its picture or the
// 30-second timer hands over to the main window, which the program's factory creates on first use.
class Form2
{
public:
    // Creates the main window; called at most once, by the first hand-over.
    using MainWindowFactory = std::function<FormWindow &()>;

    // The credits and the icon at once, or only from addCredits() on: the program shows the window first,
    // so that it comes up as soon as a bare window with its picture would.
    enum class Credits { AtOnce, Later };
    explicit Form2(MainWindowFactory createForm1, Credits credits = Credits::AtOnce);
    void addCredits();
    Form2(const Form2 &) = delete;
    Form2 &operator=(const Form2 &) = delete;
    ~Form2();

    FormWindow &window() { return *m_controls.window; }
    const Form2Controls &controls() const { return m_controls; }

    // Handlers, as the window raises them.
    void Form_Click() { handOver(); }
    void Image1_Click() { handOver(); }
    void Timer3_Timer() { handOver(); }
    void Timer1_Timer();
    void Timer2_Timer();
    void Form_Unload();

private:
    void handOver();

    Form2Controls m_controls;
    MainWindowFactory m_createForm1;
    FormWindow *m_form1 = nullptr;

public:
    FormTimer Timer1;
    FormTimer Timer2;
    FormTimer Timer3;
};
