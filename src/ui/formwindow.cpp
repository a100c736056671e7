// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formwindow.h"

#include "failure.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

FormWindow::FormWindow(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{ }

void FormWindow::showForm()
{
    if (!m_loaded) {
        m_loaded = true;
        if (m_onLoad)
            m_onLoad();
    }
    if (!runtime::hasEnded())
        show();
}

void FormWindow::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void FormWindow::centreOnScreen()
{
    const QRect free = screen()->availableGeometry();
    move(free.center() - rect().center());
}

void FormWindow::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture);
}

void FormWindow::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
}

void FormWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_click.release(*this, event);
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_click.doubleClick(event);
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    if (!m_onKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key answers once; a message box takes the keys for itself.
    if (isRepeat(*event) || QApplication::activeModalWidget()) {
        event->accept();
        return;
    }
    if (m_onKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void FormWindow::keyReleaseEvent(QKeyEvent *event)
{
    m_lastRelease = { event->key(), event->timestamp() };
    QWidget::keyReleaseEvent(event);
}

// The toolkit marks the repeats it can pair with their release; a busy program may get the release before
// the server's press is queued, and then only the shared time stamp tells the repeat from a new press.
bool FormWindow::isRepeat(const QKeyEvent &press) const
{
    return press.isAutoRepeat() || (press.key() == m_lastRelease.key && press.timestamp() == m_lastRelease.time);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_onUnload)
        runtime::runHandler(m_onUnload);
}

FormTimer::FormTimer(std::chrono::milliseconds interval, bool enabled)
{
    m_timer.setInterval(interval);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (m_onTick)
            runtime::runHandler(m_onTick);
    });
    setEnabled(enabled);
}

void FormTimer::setEnabled(bool enabled)
{
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}
