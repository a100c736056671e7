// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <functional>

class QMouseEvent;
class QWidget;

// A click on a control: the left button pressed and released over it. The second press of a double click
// makes no click, whatever order the events of a double click come in, so that a quick second click does
// not answer the next turn unseen. The click handler runs through the runtime's handler guard.
class Click
{
public:
    void press(QMouseEvent *event);
    void release(const QWidget &control, QMouseEvent *event, const std::function<void()> &handler);
    void doubleClick(QMouseEvent *event);

private:
    bool m_pressed = false;
    bool m_clicked = false; // a click ended at m_clickedAt
    quint64 m_clickedAt = 0; // event time stamp, in milliseconds
};
