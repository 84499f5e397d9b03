// Frame pacing for a widget's partial repaints.
#include "widgets/frame_pacer.h"

#include <QScreen>
#include <QTimerEvent>
#include <QWidget>
#include <cmath>
#include <utility>

FramePacer::FramePacer(QWidget *widget) : m_widget(widget)
{
    m_elapsed.start();
}

int FramePacer::frameInterval() const
{
    if (m_interval >= 0)
        return m_interval;
    // A screen that reports no rate is taken as the common 60 Hz.
    const qreal rate = m_widget->screen() ? m_widget->screen()->refreshRate() : 0;
    return int(std::floor(1000.0 / (rate >= 1 ? rate : 60.0)));
}

void FramePacer::setFrameInterval(int milliseconds)
{
    m_interval = std::max(0, milliseconds);
}

void FramePacer::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

qint64 FramePacer::now() const
{
    return m_clock ? m_clock() : m_elapsed.elapsed();
}

void FramePacer::update(const QRect &area)
{
    if (area.isEmpty())
        return;
    m_pending += area;
    // The frame is painted once the event that asked for it is done, so that whatever the same
    // handler changes joins it. A quarter frame early is near enough: a tick that falls just short
    // of the frame paints rather than waking once more for it.
    const int interval = frameInterval();
    const qint64 wait = m_lastFrame ? *m_lastFrame + interval - now() : 0;
    const int delay = wait > interval / 4 ? int(wait) : 0;
    if (!m_frame.isActive() || delay == 0)
        m_frame.start(delay, Qt::PreciseTimer, this);
}

void FramePacer::flush()
{
    m_frame.stop();
    m_lastFrame = now();
    m_widget->update(m_pending);
    m_pending = QRegion();
}

void FramePacer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_frame.timerId())
        flush();
    else
        QObject::timerEvent(event);
}
