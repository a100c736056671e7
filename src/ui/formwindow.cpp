#include "formwindow.h"

#include "failure.h"

#include <QCloseEvent>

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
