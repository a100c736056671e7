// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "learn/progressreport.h"

#include <QColor>
#include <QWidget>

// The days a chart of the answers covers: the last ones up to the latest day with answers.
inline constexpr int chartDayCount = 30;

// The right and wrong answers of each day as a stacked bar (right below, wrong above), over the dates of
// the last chartDayCount days up to the latest day with answers; a day without answers has no bar. Drawn
// by itself: a few rectangles do not need a chart library (bench/chart_bench.py measures the difference).
class DayChart : public QWidget
{
public:
    explicit DayChart(QWidget *parent = nullptr);

    void setDays(QList<DayCount> days);
    // One entry per calendar day of the chart, oldest first, days without answers included.
    const QList<DayCount> &shownDays() const { return m_shown; }

    // The bars' colours on the current palette: each reaches graphicContrast against the chart's
    // background, and the two differ in hue: those of a known and of a weak letter.
    QColor rightColour() const;
    QColor wrongColour() const;
    // Where the bar of a shown day lies, empty for a day without answers.
    QRectF barRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF plotArea() const;
    int highest() const;

    QList<DayCount> m_shown;
};
