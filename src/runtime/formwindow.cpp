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
#include <QWindow>

#include <algorithm>

FormWindow::FormWindow(QWidget *parent, Qt::WindowFlags flags)
    : Clickable(parent, flags)
{
    using namespace std::chrono_literals;
    m_frameWatch.setInterval(20ms);
    connect(&m_frameWatch, &QTimer::timeout, this, [this] {
        if (++m_frameLooks > 250) // five seconds: a window manager that never frames the window
            m_frameWatch.stop();
        refitToRealFrame();
    });
}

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

namespace {
const TwipsConversion fullSize;
} // namespace

void FormWindow::setPicture(const QImage &picture, std::function<QImage()> remake)
{
    m_picture.setPicture(picture, std::move(remake));
    update();
}

void FormWindow::setClientArea(TwipsRect area)
{
    m_clientArea = area;
    setFixedSize(m_twips.pixels(area).size());
}

const TwipsConversion &FormWindow::twipsOf(const QWidget *control)
{
    const auto *window = dynamic_cast<const FormWindow *>(control->window());
    return window ? window->m_twips : fullSize;
}

void FormWindow::setTwips(const TwipsConversion &twips)
{
    if (twips == m_twips)
        return;
    m_twips = twips;
    setFixedSize(m_twips.pixels(m_clientArea).size());
    for (QObject *child : children()) {
        if (auto *control = dynamic_cast<TwipsControl *>(child))
            control->applyTwips();
    }
    update();
}

bool FormWindow::hasFrame() const
{
    return !windowFlags().testFlag(Qt::FramelessWindowHint);
}

bool FormWindow::frameIsKnown() const
{
    return !hasFrame() || (windowHandle() && !windowHandle()->frameMargins().isNull());
}

QMargins FormWindow::frameMargins() const
{
    if (!hasFrame())
        return {};
    return frameIsKnown() ? windowHandle()->frameMargins() : usualWindowFrame;
}

QRect FormWindow::surelyFree(QRect available, qreal devicePixelRatio)
{
    // At any device pixel ratio but 1 the free area and the frame are rounded to whole device-independent
    // pixels, the free area's size up by as much as half a pixel (1399 device pixels at 2x are 700); a
    // pixel less room keeps the rounded window inside.
    if (devicePixelRatio != 1.0)
        available.adjust(0, 0, -1, -1);
    return available;
}

void FormWindow::fitToScreen()
{
    const QRect free = surelyFree(screen()->availableGeometry(), devicePixelRatioF());
    const QMargins frame = frameMargins();
    m_fitted = true;
    m_fittedFrame = frame;
    setTwips(TwipsConversion::toFit(m_clientArea, frame, free.size()));
    const QSize outer = size().grownBy(frame);
    QPoint topLeft = free.center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2);
    topLeft.setX(std::max(topLeft.x(), free.left()));
    topLeft.setY(std::max(topLeft.y(), free.top()));
    if (windowHandle())
        windowHandle()->setFramePosition(topLeft);
    else
        move(topLeft); // before the window exists its position is that of its frame
}

void FormWindow::refitToRealFrame()
{
    // Shown and framed by the window manager: fit again with the frame the window really has.
    if (!m_fitted || !isVisible() || !frameIsKnown())
        return;
    m_frameWatch.stop();
    if (frameMargins() != m_fittedFrame)
        fitToScreen();
}

void FormWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window is not on the screen yet, and the window manager may frame it without moving it, so
    // nothing tells when the frame is known: look for it for a while.
    if (m_fitted) {
        m_frameLooks = 0;
        m_frameWatch.start();
    }
}

void FormWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    refitToRealFrame();
}

void FormWindow::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture.at(m_twips.pixels(m_picture.naturalSize()), devicePixelRatioF()));
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    if (!m_onKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key answers once; a modal box takes the keys for itself.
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
