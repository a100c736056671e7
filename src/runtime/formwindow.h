// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "click.h"
#include "devicepicture.h"
#include "twips.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

// What a title bar and a thin frame usually take, until the window manager tells the real frame once the
// window is shown; a wrong guess only costs one more fit then.
inline constexpr QMargins usualWindowFrame(4, 24, 4, 4);

// A control placed in twips: it takes its pixel place, size and font from its window's conversion, and
// takes them anew when the window's scale changes.
class TwipsControl
{
public:
    virtual void applyTwips() = 0;

protected:
    ~TwipsControl() = default;
};

// A window of the forms runtime: Load runs once, inside the first show and before the window appears;
// Unload runs when the user closes it. A click on its own surface, where no control lies, runs its click
// handler.
class FormWindow : public Clickable<QWidget>
{
public:
    explicit FormWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    void onLoad(std::function<void()> handler) { m_onLoad = std::move(handler); }
    void onUnload(std::function<void()> handler) { m_onUnload = std::move(handler); }
    // A key pressed while the window is active: no control takes the focus, so every key comes here. The
    // handler says whether the key was its; a held key's repeats, and keys while a modal box is open (the
    // failure box at the end), reach no handler. Notices are not modal: they take only their own keys.
    void onKey(std::function<bool(const QKeyEvent &)> handler) { m_onKey = std::move(handler); }

    // The window's own picture, drawn at its natural size from the top-left corner, under every control.
    // A built-in picture, made again by remake whenever it is needed at another size.
    void setPicture(const QImage &picture, std::function<QImage()> remake = {});
    QImage picture() const { return m_picture.picture(); }

    // The client area in twips; the window cannot be resized.
    void setClientArea(TwipsRect area);
    const TwipsConversion &twips() const { return m_twips; }
    // The conversion of the window a control lies in; full size outside any form window.
    static const TwipsConversion &twipsOf(const QWidget *control);
    // Draws the whole window at the scale at which it fits its screen's free area with its frame (full
    // size wherever it fits), and places the frame in the middle of the free area, its top never above
    // it. Once shown, the window does this again when its real frame becomes known.
    void fitToScreen();
    void setTwips(const TwipsConversion &twips);
    // What surely lies inside the free area that a screen of this device pixel ratio reports, for the fit.
    static QRect surelyFree(QRect available, qreal devicePixelRatio);

    // Loads the window on first use, then shows it. A failure inside Load is not caught here.
    void showForm();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool hasFrame() const;
    bool frameIsKnown() const;
    QMargins frameMargins() const;
    void refitToRealFrame();
    bool isRepeat(const QKeyEvent &press) const;

    bool m_loaded = false;
    DevicePicture m_picture;
    TwipsRect m_clientArea {};
    TwipsConversion m_twips;
    bool m_fitted = false;
    QMargins m_fittedFrame;
    QTimer m_frameWatch;
    int m_frameLooks = 0;
    std::function<void()> m_onLoad;
    std::function<void()> m_onUnload;
    std::function<bool(const QKeyEvent &)> m_onKey;
    // The latest key release: an X server repeats a held key as a release and a press of one time stamp.
    struct
    {
        int key = Qt::Key_unknown;
        quint64 time = 0;
    } m_lastRelease;
};

// A timer with an interval and an enabled flag; its ticks go through the runtime's handler guard.
class FormTimer
{
public:
    FormTimer(std::chrono::milliseconds interval, bool enabled);
    FormTimer(const FormTimer &) = delete;
    FormTimer &operator=(const FormTimer &) = delete;

    void onTick(std::function<void()> handler) { m_onTick = std::move(handler); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_timer.isActive(); }
    std::chrono::milliseconds interval() const { return m_timer.intervalAsDuration(); }

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};
