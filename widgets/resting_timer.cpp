// A repeating timer that can rest between the ticks that matter.
#include "widgets/resting_timer.h"

void RestingTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (!m_resting)
        QTimer::setInterval(milliseconds);
}

void RestingTimer::start()
{
    m_resting = false;
    setTimerType(Qt::CoarseTimer);
    QTimer::setInterval(m_interval);
    QTimer::start();
}

void RestingTimer::start(int milliseconds)
{
    m_interval = milliseconds;
    start();
}

void RestingTimer::restFor(int milliseconds)
{
    if (!isActive())
        return;
    m_resting = true;
    // A coarse timer may fire a little early, before what it rests for is due.
    setTimerType(Qt::PreciseTimer);
    if (QTimer::interval() != milliseconds)
        QTimer::setInterval(milliseconds);
}

void RestingTimer::wake()
{
    if (!m_resting)
        return;
    m_resting = false;
    setTimerType(Qt::CoarseTimer);
    QTimer::setInterval(m_interval);
}
