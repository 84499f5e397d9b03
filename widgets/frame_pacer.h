// Repaints of one widget held to the screen's pace: a change paints as soon as its handler is done
// when the last frame is a frame old, and otherwise joins the next frame, so a 10 ms motion tick on
// a 60 Hz screen paints what the screen can show and no more.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QRegion>
#include <functional>
#include <optional>

class QWidget;

class FramePacer : public QObject {
public:
    explicit FramePacer(QWidget *widget);

    // Repaints the area of the widget, once the current event is handled or with the next frame.
    void update(const QRect &area);
    // Whether an area still waits for its frame.
    bool isPending() const { return !m_pending.isEmpty(); }

    // Milliseconds between frames; 0 paints every change at once. By default, one refresh of the
    // widget's screen.
    int frameInterval() const;
    void setFrameInterval(int milliseconds);
    // Milliseconds on a steady clock; the tests stand a fake one in.
    void setClock(std::function<qint64()> clock);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void flush();
    qint64 now() const;

    QWidget *m_widget;
    QRegion m_pending;
    QBasicTimer m_frame;
    QElapsedTimer m_elapsed;
    std::function<qint64()> m_clock;
    // None until the first frame, which paints without waiting.
    std::optional<qint64> m_lastFrame;
    int m_interval = -1;
};
