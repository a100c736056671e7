// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a chart of 30 days of right and wrong answers costs a window: built once with Qt Charts (a
// QChartView with a stacked bar series) and once as a widget that paints its own bars. The program shows
// the window, prints "shown" once the chart has been painted, and quits; bench/chart_bench.py times it
// from the start of the process and reads its peak memory.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDate>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

#ifdef ELIFBA_WITH_QT_CHARTS
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QStackedBarSeries>
#include <QValueAxis>
#endif

namespace {

constexpr int dayCount = 30;

struct Day
{
    QDate day;
    int right, wrong;
};

QList<Day> sampleDays()
{
    QList<Day> days;
    const QDate last(2026, 12, 18);
    for (int i = 0; i < dayCount; ++i)
        days.append({ last.addDays(i - dayCount + 1), 10 + (i * 7) % 23, (i * 5) % 9 });
    return days;
}

// Prints "shown" after the first paint of the watched widget has been drawn, then quits.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::puts("shown");
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

#ifdef ELIFBA_WITH_QT_CHARTS
QWidget *chart(const QList<Day> &days)
{
    auto *right = new QBarSet(QStringLiteral("Doğru"));
    auto *wrong = new QBarSet(QStringLiteral("Yanlış"));
    QStringList dates;
    int highest = 0;
    for (const Day &day : days) {
        *right << day.right;
        *wrong << day.wrong;
        dates << day.day.toString(QStringLiteral("dd.MM"));
        highest = std::max(highest, day.right + day.wrong);
    }
    auto *series = new QStackedBarSeries;
    series->append(right);
    series->append(wrong);
    auto *chart = new QChart;
    chart->addSeries(series);
    auto *dateAxis = new QBarCategoryAxis;
    dateAxis->append(dates);
    chart->addAxis(dateAxis, Qt::AlignBottom);
    series->attachAxis(dateAxis);
    auto *countAxis = new QValueAxis;
    countAxis->setRange(0, highest);
    chart->addAxis(countAxis, Qt::AlignLeft);
    series->attachAxis(countAxis);
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}
#else
// The bars drawn by hand: a stacked bar per day and a date under every fifth.
class Bars : public QWidget
{
public:
    explicit Bars(QList<Day> days)
        : m_days(std::move(days))
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF plot = QRectF(rect()).adjusted(30, 10, -10, -24);
        int highest = 1;
        for (const Day &day : m_days)
            highest = std::max(highest, day.right + day.wrong);
        const qreal step = plot.width() / m_days.size();
        for (int i = 0; i < m_days.size(); ++i) {
            const Day &day = m_days[i];
            const qreal x = plot.left() + i * step + step * 0.15;
            const qreal rightHeight = plot.height() * day.right / highest;
            const qreal wrongHeight = plot.height() * day.wrong / highest;
            painter.fillRect(QRectF(x, plot.bottom() - rightHeight, step * 0.7, rightHeight), QColor(0x1b, 0x7a, 0x3d));
            painter.fillRect(QRectF(x, plot.bottom() - rightHeight - wrongHeight, step * 0.7, wrongHeight),
                QColor(0xb3, 0x26, 0x1e));
            if (i % 5 == 0)
                painter.drawText(QPointF(x, plot.bottom() + 16), day.day.toString(QStringLiteral("dd.MM")));
        }
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());
        painter.drawText(QPointF(4, plot.top() + 10), QString::number(highest));
    }

private:
    QList<Day> m_days;
};

QWidget *chart(const QList<Day> &days)
{
    return new Bars(days);
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("chart cost"));
    auto *layout = new QVBoxLayout(&window);
    QWidget *bars = chart(sampleDays());
    layout->addWidget(bars);
    window.resize(720, 240);
    FirstPaint watch;
    QWidget *painted = bars; // a chart view paints on its viewport
    if (auto *view = qobject_cast<QAbstractScrollArea *>(bars))
        painted = view->viewport();
    painted->installEventFilter(&watch);
    window.show();
    return app.exec();
}
