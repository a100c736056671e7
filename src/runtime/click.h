// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QtGlobal>

#include <functional>

class QMouseEvent;
class QWidget;

// A click on a control: the left button pressed and released over it. The second press of a double click
// makes no click, whatever order the events of a double click come in, so that a quick second click does
// not answer the next turn unseen. A press is that second press only as the desktop's double click is: it
// follows the press of the latest click within the double-click interval, on the same control and near
// it, with no other press in between. The handler runs through the runtime's handler guard.
class Click
{
public:
    Click() = default;
    Click(const Click &) = delete;
    Click &operator=(const Click &) = delete;
    ~Click();

    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }
    bool hasHandler() const { return bool(m_handler); }

    void press(QMouseEvent *event);
    void release(const QWidget &control, QMouseEvent *event);
    void doubleClick(QMouseEvent *event);

    // The handler, through the runtime's handler guard: what a mouse click runs, and what a key that
    // stands for the control runs.
    void run() const;

private:
    bool m_pressed = false;
    bool m_secondPressed = false; // the second press of a double click is down
    std::function<void()> m_handler;
};

// A widget that a click runs a handler on: Base, its presses, releases and double clicks judged by Click.
// Without a handler the control takes them all the same (a picture, so that no click goes through it to
// the window) or, passing them on, leaves them to Base (a label, whose link opens and which otherwise
// leaves them to the control under it).
enum class WithoutHandler { Taken, PassedOn };
template <class Base, WithoutHandler unhandled = WithoutHandler::Taken> class Clickable : public Base
{
public:
    using Base::Base;

    void onClick(std::function<void()> handler) { m_click.setHandler(std::move(handler)); }
    // Runs the click handler, as a mouse click does.
    void click() const { m_click.run(); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (takes())
            m_click.press(event);
        else
            Base::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (takes())
            m_click.release(*this, event);
        else
            Base::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (takes())
            m_click.doubleClick(event);
        else
            Base::mouseDoubleClickEvent(event);
    }

private:
    bool takes() const { return unhandled == WithoutHandler::Taken || m_click.hasHandler(); }

    Click m_click;
};
