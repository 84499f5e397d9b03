// A repeating timer that can rest: while its owner has nothing to do on a tick, it fires only when
// something is next due, and it reads the interval it was given all along.
#pragma once

#include <QTimer>

// interval(), setInterval() and start() stand in for QTimer's own, which they hide: through a
// QTimer pointer they would read and set the pace of the moment, resting or not.
class RestingTimer : public QTimer {
    Q_OBJECT
public:
    using QTimer::QTimer;

    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    // Both leave a rest: the ticks come at the interval again.
    void start();
    void start(int milliseconds);

    // The next tick comes in `milliseconds`, and then at that pace until wake() or start(); a
    // stopped timer stays stopped.
    void restFor(int milliseconds);
    // Back to the interval, the next tick one interval from now; nothing if not resting.
    void wake();
    bool isResting() const { return m_resting; }

private:
    int m_interval = 0;
    bool m_resting = false;
};
