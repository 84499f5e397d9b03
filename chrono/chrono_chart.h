// The timing chart: one digital trace per recorded signal over a time axis, with zoom,
// scrolling back, pause and a reading cursor under the mouse.
#pragma once

#include "chrono/recorder.h"

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class ChronoChart : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 minSpan = 2'000;
    static constexpr qint64 maxSpan = 600'000;
    static constexpr qint64 defaultSpan = 30'000;
    static constexpr int labelWidth = 92;
    static constexpr int rowHeight = 22;

    explicit ChronoChart(const Recorder *recorder, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The view: a span of time ending at the present while following, held where it is when paused.
    qint64 span() const { return m_span; }
    bool following() const { return m_following; }
    qint64 viewStart() const;
    qint64 viewEnd() const { return viewStart() + m_span; }
    // The range the view's start may take: from the origin of what is recorded to the latest
    // start that still ends at the present (or, paused, at the later of the pause and the last change).
    qint64 scrollMinimum() const { return m_recorder->originTime(); }
    qint64 scrollMaximum() const;

    void pause();
    void resume();
    // Moves the view's start, held in its range; the view stops following.
    void setViewStart(qint64 start);
    // Zooms by steps of the wheel (positive narrows), keeping the time under x in place.
    void zoom(double steps, int x);
    // Scrolls by steps of the wheel (positive goes back in time).
    void scrollBy(double steps);

    QRect plotRect() const;
    int timeToX(qint64 time) const;
    qint64 xToTime(int x) const;

    // The reading cursor: the time under the mouse and every row's value there.
    std::optional<qint64> cursorTime() const;
    void setCursorX(std::optional<int> x);
    // "0" or "1" per row at the cursor, or at the present when there is none.
    QStringList valuesShown() const;

    // The tick of the following view: the present moved on. What is drawn scrolls by whole
    // columns; only the columns the trace newly reaches, the labels that change and the axis's
    // edges are painted, and nothing when nothing changed.
    void refresh();
    // The following view moves a few whole columns at a time, two or three times a second:
    // each move wakes the program and sends the screen a strip. A change recorded meanwhile moves
    // it at once, so that a signal shows as it changes.
    qint64 stepColumns() const;
    // When the following view next moves: the present reaching the next multiple of the step.
    qint64 nextStepTime() const;

    static QColor kindColor(Recorder::Kind kind);

    // The instant the windows show while going back in time, marked on the chart and read by its
    // labels; none while live. Set, the view holds still and brings the instant into sight;
    // cleared, it is given back as it was before.
    std::optional<qint64> replayTime() const { return m_replayTime; }
    void setReplayTime(std::optional<qint64> time);
    // Where the keys go from an instant: the recorded change just before or just after it (none
    // when there is none), a second away within what is recorded, the start of what is recorded.
    std::optional<qint64> changeBefore(qint64 time) const;
    std::optional<qint64> changeAfter(qint64 time) const;
    qint64 secondAway(qint64 time, int direction) const;

signals:
    // The view's place, span or following changed.
    void viewChanged();
    // The pupil asks to see an instant: a click in the plot, Left / Right, Ctrl+Left /
    // Ctrl+Right, Home.
    void replayWanted(qint64 time);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // What the following view last put on screen, for its tick to paint only what differs.
    struct Shown {
        qint64 startColumn;
        qint64 headColumn;
        qint64 changes;
        quint32 labels;
        qint64 origin;
    };

    void recorded();
    void setView(qint64 start, qint64 span, bool following);
    qint64 scrollMaximumAt(qint64 now) const;
    qint64 viewStartAt(qint64 now) const;
    // What is known ends at the present; paused, what is shown ends with the view.
    qint64 shownTime(qint64 now) const;
    // The present the paint shows: following, the one of the last tick or move of the view, so
    // that what is scrolled and what is painted next to it agree; held, the clock's.
    qint64 paintedPresent() const;
    Shown shownState() const;
    // The state the labels show: at the reading cursor, or at the end of what is shown.
    quint32 labelState(qint64 start, qint64 present) const;
    // The whole chart repaints for the present: a change of view, size or showing.
    void updateWhole();
    void updateMoved(const Shown &before, const Shown &after);
    // Columns are counted from time zero, so that a view moved by whole columns finds every time
    // at the column it had: what is drawn can be scrolled.
    qint64 columnOf(qint64 time) const;
    double columnsPerMs() const;
    static qint64 column(qint64 time, double scale);
    qint64 tickStep() const;
    int tickLabelWidth(qint64 start) const;
    bool tickWithin(qint64 start, int x1, int x2) const;
    int rowTop(int row) const;
    int xOf(qint64 time, qint64 start) const;
    qint64 timeOf(int x, qint64 start) const;
    // Whether the row opens a new group (the active steps, then the variables).
    bool startsGroup(int signal) const;
    // Visits (time, step, x) for each tick of the view.
    template <typename Visit> void forEachTick(qint64 start, Visit visit) const;
    QRect cursorStrip(int x) const;
    void updateDescription();

    void paintArea(QPainter &painter, const QRect &dirty);
    void paintLabels(QPainter &painter, quint32 state, const QRect &dirty) const;
    void paintRows(QPainter &painter, qint64 start, qint64 origin, const QRect &dirty) const;
    void paintTraces(QPainter &painter, qint64 from, qint64 to, qint64 start) const;
    void paintAxis(QPainter &painter, qint64 start, const QRect &dirty) const;
    void paintCursor(QPainter &painter, qint64 start) const;
    void paintReplayMark(QPainter &painter, qint64 start) const;
    // The time box under a vertical line at x.
    void paintTimeBox(QPainter &painter, int x, qint64 time, QColor colour) const;

    const Recorder *m_recorder;
    qint64 m_span = defaultSpan;
    bool m_following = true;
    qint64 m_heldStart = 0;
    // The present at the moment the view stopped following.
    qint64 m_pausedAt = 0;
    std::optional<int> m_cursorX;
    qint64 m_present = 0;
    std::optional<Shown> m_shown;
    // A change's refresh waits for the end of the event loop's pass, which may record more.
    bool m_refreshQueued = false;
    // Reused by each paint, by kind of signal: the traces' strokes and the spans under high levels.
    mutable std::array<std::vector<QRect>, 3> m_strokes;
    mutable std::array<std::vector<QRect>, 3> m_highs;
    std::optional<qint64> m_replayTime;
    // The view as it was before going back in time.
    struct HeldView {
        qint64 start;
        qint64 span;
        bool following;
        qint64 pausedAt;
    };
    std::optional<HeldView> m_viewBeforeReplay;
    // The widest tick label's width, by the length of its text.
    mutable std::pair<qsizetype, int> m_tickLabelWidth{-1, 0};
};
