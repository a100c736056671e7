// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "daychart.h"

#include "progresswindow.h"
#include "runtime/legibility.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Draws right and wrong answers per day as stacked bars. setDays() turns whatever days it gets
// into an unbroken run of chartDayCount days ending at the latest one given, and everything else
// reads that list. The plot area, the scale and the bars are worked out from it, the font and the
// widget's size at each use, so a resize or a new font needs no refresh of stored geometry.
QString dateCaption(QDate day)
{
    return day.toString(QStringLiteral("dd.MM"));
}

} // namespace

DayChart::DayChart(QWidget *parent)
    : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void DayChart::setDays(QList<DayCount> days)
{
    m_shown.clear();
    if (!days.isEmpty()) {
        // Sorting is needed only to find the latest day; the counts below are placed by date, not
        // by order.
        std::sort(days.begin(), days.end(), [](const DayCount &a, const DayCount &b) { return a.day < b.day; });
        const QDate last = days.back().day;
        // Days without answers get a zero entry, so that a bar's index is also its distance in
        // days from the first. With 3 days ending on the 10th, the list is the 8th, 9th and 10th.
        for (int i = chartDayCount - 1; i >= 0; --i)
            m_shown.append(DayCount { last.addDays(-i), 0, 0 });
        for (const DayCount &day : days) {
            // Negative for days before the run, which are dropped. Several entries for one day add
            // up.
            const qint64 index = m_shown.front().day.daysTo(day.day);
            if (index >= 0 && index < m_shown.size()) {
                m_shown[index].right += day.right;
                m_shown[index].wrong += day.wrong;
            }
        }
    }
    update();
}

QColor DayChart::rightColour() const
{
    // The contrast is measured against Base, the role the constructor fills the background with;
    // the two must change together.
    return legibleShade(strengthHue(1, palette()), palette().color(QPalette::Base), graphicContrast);
}

QColor DayChart::wrongColour() const
{
    return legibleShade(strengthHue(0, palette()), palette().color(QPalette::Base), graphicContrast);
}

QSize DayChart::sizeHint() const
{
    return QSize(40 * fontMetrics().averageCharWidth(), 9 * fontMetrics().height());
}

QSize DayChart::minimumSizeHint() const
{
    return QSize(20 * fontMetrics().averageCharWidth(), 5 * fontMetrics().height());
}

QRectF DayChart::plotArea() const
{
    const QFontMetrics metrics = fontMetrics();
    // The left margin fits the highest count, the widest number on the axis. The 4 pixels added
    // below are the gap that the axis captions leave before the plot.
    const qreal countWidth = metrics.horizontalAdvance(QString::number(highest())) + metrics.averageCharWidth();
    // A line for the legend above, a line for the dates below, and room for half the latest date on the right.
    const qreal halfDate = (metrics.horizontalAdvance(u"00.00"_s) + metrics.averageCharWidth()) / 2.0;
    return QRectF(rect()).adjusted(countWidth + 4, metrics.height() * 1.5, -halfDate, -metrics.height() * 1.4);
}

int DayChart::highest() const
{
    // Starts at 1, not 0, because barRect() divides by the result.
    int most = 1;
    for (const DayCount &day : m_shown)
        most = std::max(most, day.right + day.wrong);
    return most;
}

QRectF DayChart::barRect(int index) const
{
    const DayCount &day = m_shown.at(index);
    // An empty rectangle marks a day without answers; paintEvent() relies on it to skip the day
    // before dividing by its total.
    if (day.right + day.wrong == 0)
        return {};
    const QRectF plot = plotArea();
    const qreal step = plot.width() / m_shown.size();
    // With a plot 100 high and a highest count of 10, a day of 6 right and 2 wrong gets a bar 80
    // high.
    const qreal height = plot.height() * (day.right + day.wrong) / highest();
    // Each day's slot is split into 15 % gap, 70 % bar and 15 % gap.
    return QRectF(plot.left() + index * step + step * 0.15, plot.bottom() - height, step * 0.7, height);
}

void DayChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::Text);
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(ink);
    // Everything after this divides by the number of days or reads the last one, so an empty chart
    // has to stop here.
    if (m_shown.isEmpty()) {
        painter.drawText(rect(), Qt::AlignCenter, QCoreApplication::translate("DayChart", "Henüz cevap yok"));
        return;
    }
    const QRectF plot = plotArea();
    const QColor right = rightColour();
    const QColor wrong = wrongColour();

    // The legend: a swatch and a word for each kind of answer.
    qreal x = plot.left();
    const qreal swatch = metrics.height() * 0.7;
    for (const auto &[colour, caption] : { std::pair { right, QCoreApplication::translate("DayChart", "Doğru") },
             std::pair { wrong, QCoreApplication::translate("DayChart", "Yanlış") } }) {
        painter.fillRect(QRectF(x, (metrics.height() - swatch) / 2, swatch, swatch), colour);
        x += swatch + 4;
        painter.drawText(QPointF(x, metrics.ascent()), caption);
        x += metrics.horizontalAdvance(caption) + 2 * metrics.averageCharWidth();
    }

    // The counts axis: its top and its zero.
    painter.drawText(QRectF(0, plot.top() - metrics.height() / 2.0, plot.left() - 4, metrics.height()),
        Qt::AlignRight | Qt::AlignVCenter, QString::number(highest()));
    // Centred on the baseline, as the highest count is on the plot's top edge, so each number
    // stands level with its line.
    painter.drawText(QRectF(0, plot.bottom() - metrics.height() / 2.0, plot.left() - 4, metrics.height()),
        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));

    // The bars, right answers at the foot, and a date under as many days as have room for one.
    const qreal step = plot.width() / m_shown.size();
    const qreal dateWidth = metrics.horizontalAdvance(dateCaption(m_shown.back().day)) + metrics.averageCharWidth();
    // Rounded up so that dates never overlap: a date 40 wide over steps of 15 gives 3, a date
    // under every third day.
    const int dateEvery = std::max(1, int(std::ceil(dateWidth / step)));
    for (int i = 0; i < m_shown.size(); ++i) {
        const DayCount &day = m_shown[i];
        const QRectF bar = barRect(i);
        if (!bar.isEmpty()) {
            // The bar is shared out by proportion: 80 high with 6 right and 2 wrong gives 60 right
            // at the foot and 20 wrong above.
            const qreal rightHeight = bar.height() * day.right / (day.right + day.wrong);
            painter.fillRect(QRectF(bar.left(), bar.bottom() - rightHeight, bar.width(), rightHeight), right);
            painter.fillRect(QRectF(bar.left(), bar.top(), bar.width(), bar.height() - rightHeight), wrong);
        }
        // Counted from the latest day, so that the latest date is always written.
        const qreal middle = plot.left() + (i + 0.5) * step;
        // With 10 days and a date every 3, indexes 9, 6, 3 and 0 qualify. A date may reach at most
        // one step left of the plot.
        if ((m_shown.size() - 1 - i) % dateEvery == 0 && middle - dateWidth / 2 >= plot.left() - step) {
            painter.drawText(QRectF(middle - dateWidth / 2, plot.bottom() + 2, dateWidth, metrics.height()),
                Qt::AlignCenter, dateCaption(day.day));
        }
    }
    // Drawn last, so that the bars do not cover the baseline.
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
}
