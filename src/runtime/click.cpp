// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "click.h"

#include "failure.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include <cmath>
#include <utility>

namespace {

// The press that began the latest click, on whichever control: one record for all controls, so that a
// press elsewhere ends the chance of a double click, as it does on the desktop.
struct FirstPress
{
    const Click *click = nullptr;
    QPointF at; // global position
    quint64 time = 0; // event time stamp, in milliseconds
};
FirstPress g_firstPress;

bool isSecondPress(const Click *click, const QMouseEvent &event)
{
    const FirstPress &first = g_firstPress;
    if (first.click != click || event.button() != Qt::LeftButton)
        return false;
    const QStyleHints *hints = QGuiApplication::styleHints();
    const QPointF apart = event.globalPosition() - first.at;
    return event.timestamp() - first.time < quint64(hints->mouseDoubleClickInterval())
        && std::abs(apart.x()) <= hints->mouseDoubleClickDistance()
        && std::abs(apart.y()) <= hints->mouseDoubleClickDistance();
}

} // namespace

Click::~Click()
{
    if (g_firstPress.click == this)
        g_firstPress = {};
}

void Click::press(QMouseEvent *event)
{
    event->accept();
    if (isSecondPress(this, *event)) {
        m_pressed = false;
        m_secondPressed = true;
        return;
    }
    m_pressed = event->button() == Qt::LeftButton;
    m_secondPressed = false;
    g_firstPress = m_pressed ? FirstPress { this, event->globalPosition(), event->timestamp() } : FirstPress {};
}

void Click::doubleClick(QMouseEvent *event)
{
    // The double click of a press already taken: the same press again, not a second one.
    if (m_pressed && g_firstPress.click == this && g_firstPress.time == event->timestamp()) {
        event->accept();
        return;
    }
    // Judged as a press: Qt's own verdict also joins two presses on neighbouring controls, such as the link
    // and the bottom picture's top row under it.
    press(event);
}

void Click::release(const QWidget &control, QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const bool clicked = m_pressed && control.rect().contains(event->position().toPoint());
    m_pressed = false;
    if (std::exchange(m_secondPressed, false))
        g_firstPress = {}; // the double click is over: the next press begins a click of its own
    if (clicked)
        run();
}

void Click::run() const
{
    if (m_handler)
        runtime::runHandler(m_handler);
}
