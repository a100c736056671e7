// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form2.h"

#include "runtime/failure.h"
#include "runtime/formlabel.h"
#include "runtime/picturebox.h"

using namespace std::chrono_literals;

namespace {

constexpr auto stepInterval = 100ms;
constexpr auto handOverInterval = 30s;
// The credits move in twips; every value on their way is a whole number a single holds exactly.
constexpr float stepTwips = 100;
constexpr float rightTurn = 11600;
constexpr float leftTurn = 0;

} // namespace

Form2::Form2(MainWindowFactory createForm1, Credits credits)
    : m_controls(credits == Credits::AtOnce ? buildForm2Layout() : buildForm2Window())
    , m_createForm1(std::move(createForm1))
    , Timer1(stepInterval, true)
    , Timer2(stepInterval, false)
    , Timer3(handOverInterval, true)
{
    window().onClick([this] { Form_Click(); });
    window().onUnload([this] { Form_Unload(); });
    m_controls.Image1->onClick([this] { Image1_Click(); });
    Timer1.onTick([this] { Timer1_Timer(); });
    Timer2.onTick([this] { Timer2_Timer(); });
    Timer3.onTick([this] { Timer3_Timer(); });
}

Form2::~Form2() = default;

void Form2::addCredits()
{
    addForm2Credits(m_controls);
}

void Form2::handOver()
{
    if (!m_form1)
        m_form1 = &m_createForm1();
    m_form1->showForm(); // the first show loads the main window and deals its first turn
    m_controls.window->hide(); // hidden, not unloaded: the timers go on
}

void Form2::Timer1_Timer()
{
    if (!m_controls.Label1)
        return; // the credits come a moment after the window
    FormLabel &label = *m_controls.Label1;
    label.setLeft(label.left() + stepTwips);
    if (label.left() == rightTurn) {
        Timer1.setEnabled(false); // off before the other goes on: never both at once
        Timer2.setEnabled(true);
    }
}

void Form2::Timer2_Timer()
{
    if (!m_controls.Label1)
        return; // the credits come a moment after the window
    FormLabel &label = *m_controls.Label1;
    label.setLeft(label.left() - stepTwips);
    if (label.left() == leftTurn) {
        Timer2.setEnabled(false);
        Timer1.setEnabled(true);
    }
}

void Form2::Form_Unload()
{
    runtime::endProgram(0);
}
