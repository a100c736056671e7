// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "click.h"

#include "failure.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

void Click::press(QMouseEvent *event)
{
    const bool secondOfDouble = m_clicked
        && event->timestamp() - m_clickedAt < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    m_clicked = false;
    m_pressed = event->button() == Qt::LeftButton && !secondOfDouble;
    event->accept();
}

void Click::release(const QWidget &control, QMouseEvent *event, const std::function<void()> &handler)
{
    const bool clicked
        = m_pressed && event->button() == Qt::LeftButton && control.rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (!clicked)
        return;
    m_clicked = true;
    m_clickedAt = event->timestamp();
    if (handler)
        runtime::runHandler(handler);
}

void Click::doubleClick(QMouseEvent *event)
{
    m_pressed = false; // its click, if it has a press of its own, is already made no click by press()
    event->accept();
}
