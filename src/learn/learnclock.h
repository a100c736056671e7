// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QElapsedTimer>

// The two clocks learning mode reads: a monotonic one for answer times within a run, and the wall
// clock for the time since a letter was last asked, across runs and days. Tests and the simulation
// drive a manual one.
class LearnClock
{
public:
    virtual ~LearnClock() = default;
    virtual qint64 monotonicMs() const = 0;
    virtual QDateTime now() const = 0;
};

class SystemLearnClock final : public LearnClock
{
public:
    SystemLearnClock() { m_started.start(); }
    qint64 monotonicMs() const override { return m_started.elapsed(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_started;
};

// Moves only when told to: both readings advance together.
class ManualLearnClock final : public LearnClock
{
public:
    explicit ManualLearnClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0)))
        : m_start(std::move(start))
    { }
    qint64 monotonicMs() const override { return m_elapsedMs; }
    QDateTime now() const override { return m_start.addMSecs(m_elapsedMs); }
    void advanceMs(qint64 ms) { m_elapsedMs += ms; }

private:
    QDateTime m_start;
    qint64 m_elapsedMs = 0;
};
