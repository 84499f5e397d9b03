// The timing chart's view (span, place, following), its painting and its mouse handling.
#include "chrono/chrono_chart.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {
constexpr int topMargin = 6;
constexpr int axisHeight = 30;
constexpr int rightMargin = 14;
constexpr int traceInset = 5;
constexpr int traceWidth = 2;
// Edges of one trace this close (pixels) are drawn as one block.
constexpr int mergeGap = 2;
// A change at the present can join the block of an edge this many columns before it.
constexpr int headMargin = mergeGap + traceWidth;
// Qt's hatch patterns repeat every 8 pixels.
constexpr int patternPeriod = 8;
constexpr int cursorBoxWidth = 84;
// Each wheel notch zooms by this factor and scrolls by this share of the span.
constexpr double zoomFactor = 1.25;
constexpr double scrollShare = 0.1;
// Ticks are the smallest of these steps (ms) that leaves this many pixels between labels.
constexpr std::array<qint64, 14> tickSteps = {100,   200,   500,   1000,   2000,   5000,   10000,
                                              15000, 30000, 60000, 120000, 300000, 600000, 1200000};
constexpr int minTickGap = 64;
// The following view moves at least this long apart (ms), by whole columns: each move wakes the
// program and the screen, and at a quarter of a second the chart alone cost two thirds of the
// program at rest. A change shows at once whatever the step.
constexpr double stepPeriod = 400.0;

struct KindLook {
    QRgb line;
    QRgb fill;
};
// Indexed by Recorder::Kind: active steps, inputs, outputs.
constexpr std::array<KindLook, 3> kindLooks = {{
    {qRgb(0, 140, 0), qRgb(214, 240, 214)},
    {qRgb(0, 70, 200), qRgb(214, 226, 250)},
    {qRgb(200, 50, 0), qRgb(252, 224, 208)},
}};

constexpr QRgb background = qRgb(255, 255, 255);
constexpr QRgb evenRow = qRgb(255, 255, 255);
constexpr QRgb oddRow = qRgb(246, 246, 246);
constexpr QRgb gridLine = qRgb(222, 222, 222);
constexpr QRgb rowLine = qRgb(232, 232, 232);
constexpr QRgb frameLine = qRgb(150, 150, 150);
constexpr QRgb textColor = qRgb(40, 40, 40);
constexpr QRgb unknownShade = qRgb(200, 200, 200);
constexpr QRgb cursorColor = qRgb(60, 60, 60);
// The instant shown while going back in time.
constexpr QRgb replayColor = qRgb(200, 40, 40);

const KindLook &lookOf(Recorder::Kind kind)
{
    return kindLooks[std::size_t(kind)];
}

// Seconds with a French decimal comma: "12,5 s".
QString secondsText(qint64 ms, int decimals)
{
    static const QLocale french = [] {
        QLocale locale(QLocale::French, QLocale::France);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale;
    }();
    return french.toString(double(ms) / 1000.0, 'f', decimals) + QStringLiteral(" s");
}
} // namespace

ChronoChart::ChronoChart(const Recorder *recorder, QWidget *parent) : QWidget(parent), m_recorder(recorder)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont chartFont = font();
    chartFont.setPixelSize(12);
    setFont(chartFont);
    setAccessibleName(QStringLiteral("Chronogramme"));
    // Its keys go back in time: it takes the focus, first in its window.
    setFocusPolicy(Qt::StrongFocus);
    updateDescription();
    connect(recorder, &Recorder::changed, this, &ChronoChart::recorded);
}

QSize ChronoChart::sizeHint() const
{
    return {860, minimumSizeHint().height()};
}

QSize ChronoChart::minimumSizeHint() const
{
    return {labelWidth + rightMargin + 240, topMargin + m_recorder->signalCount() * rowHeight + axisHeight};
}

qint64 ChronoChart::viewStart() const
{
    return viewStartAt(m_recorder->now());
}

qint64 ChronoChart::viewStartAt(qint64 now) const
{
    const qint64 origin = m_recorder->originTime();
    return std::max(origin, m_following ? now - m_span : m_heldStart);
}

qint64 ChronoChart::scrollMaximum() const
{
    return scrollMaximumAt(m_recorder->now());
}

qint64 ChronoChart::scrollMaximumAt(qint64 now) const
{
    const qint64 end = m_following ? now : std::max(m_pausedAt, m_recorder->lastChangeTime());
    return std::max(m_recorder->originTime(), end - m_span);
}

qint64 ChronoChart::shownTime(qint64 now) const
{
    return m_following ? now : std::min(now, viewStartAt(now) + m_span);
}

void ChronoChart::pause()
{
    setView(viewStart(), m_span, false);
}

void ChronoChart::resume()
{
    setView(0, m_span, true);
}

void ChronoChart::setViewStart(qint64 start)
{
    setView(start, m_span, false);
}

void ChronoChart::setView(qint64 start, qint64 span, bool following)
{
    const qint64 now = m_recorder->now();
    const qint64 oldStart = viewStartAt(now);
    const bool wasFollowing = m_following;
    const qint64 oldSpan = m_span;

    if (wasFollowing && !following)
        m_pausedAt = now;
    m_following = following;
    m_span = std::clamp(span, minSpan, maxSpan);
    if (!following)
        m_heldStart = std::clamp(start, m_recorder->originTime(), scrollMaximumAt(now));

    if (m_following == wasFollowing && m_span == oldSpan && viewStartAt(now) == oldStart)
        return;
    updateWhole();
    emit viewChanged();
}

void ChronoChart::zoom(double steps, int x)
{
    const qint64 span =
        std::clamp(qint64(std::llround(double(m_span) / std::pow(zoomFactor, steps))), minSpan, maxSpan);
    if (m_following) {
        setView(0, span, true);
        return;
    }
    const QRect plot = plotRect();
    const qint64 anchor = xToTime(std::clamp(x, plot.left(), plot.right() + 1));
    const qint64 start = viewStart();
    setView(anchor - qint64(std::llround(double(anchor - start) * double(span) / double(m_span))), span,
            false);
}

void ChronoChart::scrollBy(double steps)
{
    // Going forward from the present has nowhere to go.
    if (m_following && steps <= 0)
        return;
    setView(viewStart() - qint64(std::llround(steps * scrollShare * double(m_span))), m_span, false);
}

void ChronoChart::refresh()
{
    if (!m_following)
        return;
    m_present = m_recorder->now();
    const Shown after = shownState();
    if (m_shown && isVisible())
        updateMoved(*m_shown, after);
    else
        update();
    m_shown = after;
    emit viewChanged();
}

qint64 ChronoChart::stepColumns() const
{
    return std::max<qint64>(1, qint64(std::ceil(stepPeriod * columnsPerMs())));
}

qint64 ChronoChart::nextStepTime() const
{
    const qint64 step = stepColumns();
    const qint64 target = (columnOf(m_present) / step + 1) * step;
    // The first millisecond whose column reaches the target.
    const double scale = columnsPerMs();
    qint64 time = qint64(std::ceil((double(target) - 0.5) / scale));
    while (column(time, scale) < target)
        ++time;
    while (column(time - 1, scale) >= target)
        --time;
    return time;
}

qint64 ChronoChart::paintedPresent() const
{
    return m_following ? m_present : m_recorder->now();
}

ChronoChart::Shown ChronoChart::shownState() const
{
    const qint64 present = paintedPresent();
    const qint64 start = viewStartAt(present);
    return {columnOf(start), columnOf(shownTime(present)), m_recorder->dropped() + m_recorder->size(),
            labelState(start, present), m_recorder->originTime()};
}

quint32 ChronoChart::labelState(qint64 start, qint64 present) const
{
    return m_recorder->stateAt(m_cursorX ? timeOf(*m_cursorX, start)
                                         : m_replayTime.value_or(shownTime(present)));
}

void ChronoChart::setReplayTime(std::optional<qint64> time)
{
    if (time == m_replayTime)
        return;
    if (time && !m_replayTime)
        m_viewBeforeReplay = HeldView{m_heldStart, m_span, m_following, m_pausedAt};
    m_replayTime = time;
    if (time) {
        const qint64 start = viewStart();
        if (*time < start || *time > start + m_span)
            setView(*time - m_span / 2, m_span, false);
        else
            setView(start, m_span, false);
    } else if (m_viewBeforeReplay) {
        const HeldView held = *std::exchange(m_viewBeforeReplay, std::nullopt);
        setView(held.start, held.span, held.following);
        m_heldStart = held.start;
        m_pausedAt = held.pausedAt;
        emit viewChanged();
    }
    // The mark and the labels move: the whole chart repaints for the instant.
    updateWhole();
    updateDescription();
}

std::optional<qint64> ChronoChart::changeBefore(qint64 time) const
{
    // The first change at or after the time is the one after the last change before it.
    const qsizetype after = m_recorder->firstAfter(time - 1);
    if (after > 0)
        return m_recorder->at(after - 1).time;
    if (time > m_recorder->originTime())
        return m_recorder->originTime();
    return std::nullopt;
}

std::optional<qint64> ChronoChart::changeAfter(qint64 time) const
{
    const qsizetype after = m_recorder->firstAfter(time);
    if (after < m_recorder->size())
        return m_recorder->at(after).time;
    return std::nullopt;
}

qint64 ChronoChart::secondAway(qint64 time, int direction) const
{
    return std::clamp<qint64>(time + direction * 1000, m_recorder->originTime(), m_recorder->now());
}

void ChronoChart::updateWhole()
{
    m_present = m_recorder->now();
    m_shown = shownState();
    update();
}

void ChronoChart::updateMoved(const Shown &before, const Shown &after)
{
    const QRect plot = plotRect();
    const qint64 shift = after.startColumn - before.startColumn;
    if (after.origin != before.origin || shift < 0 || shift >= plot.width()) {
        update();
        return;
    }
    const qint64 start = viewStartAt(m_present);
    const int axisTop = plot.bottom() + 1;
    if (shift > 0) {
        const int dx = int(shift);
        scroll(-dx, 0, QRect(plot.left(), 0, width() - plot.left(), height()));
        // Tick labels reach into the label column, which does not scroll, and are left out where
        // the widget's edge would cut them.
        const int label = tickLabelWidth(start);
        const int leftZone = plot.left() + label / 2 + 4;
        if (tickWithin(start, plot.left() - dx - 1, leftZone + dx))
            update(0, axisTop, leftZone, height() - axisTop);
        const int rightZone = width() - label - dx - 6;
        if (tickWithin(start, rightZone - label, width() + label))
            update(rightZone, axisTop, width() - rightZone, height() - axisTop);
        if (m_cursorX) {
            update(cursorStrip(*m_cursorX));
            update(cursorStrip(*m_cursorX).translated(-dx, 0));
        }
    }
    if (after.headColumn != before.headColumn || after.changes != before.changes) {
        const int from = plot.left() + int(before.headColumn - after.startColumn) - headMargin;
        const int to = plot.left() + int(after.headColumn - after.startColumn) + 1;
        update(from, 0, to - from + 1, height());
    }
    if (after.labels != before.labels)
        update(0, 0, labelWidth, axisTop);
}

void ChronoChart::recorded()
{
    if (!isVisible())
        return;
    // A following view moves to the present once the pass that records has ended, without
    // waiting for its step; a held one repaints only for what falls inside it.
    if (m_following) {
        if (!m_refreshQueued) {
            m_refreshQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_refreshQueued = false;
                    refresh();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    const qint64 time = m_recorder->lastChangeTime();
    const qint64 start = viewStart();
    if (time >= start && time <= start + m_span)
        update();
    emit viewChanged();
}

QRect ChronoChart::plotRect() const
{
    return {labelWidth, topMargin, std::max(1, width() - labelWidth - rightMargin),
            m_recorder->signalCount() * rowHeight};
}

int ChronoChart::timeToX(qint64 time) const
{
    return xOf(time, viewStart());
}

qint64 ChronoChart::xToTime(int x) const
{
    return timeOf(x, viewStart());
}

int ChronoChart::rowTop(int row) const
{
    return topMargin + row * rowHeight;
}

std::optional<qint64> ChronoChart::cursorTime() const
{
    if (!m_cursorX)
        return std::nullopt;
    return xToTime(*m_cursorX);
}

void ChronoChart::setCursorX(std::optional<int> x)
{
    const QRect plot = plotRect();
    if (x && (*x < plot.left() || *x > plot.right()))
        x.reset();
    if (x == m_cursorX)
        return;
    if (m_cursorX)
        update(cursorStrip(*m_cursorX));
    m_cursorX = x;
    if (m_cursorX)
        update(cursorStrip(*m_cursorX));
    update(0, 0, labelWidth, height());
    if (m_shown)
        m_shown->labels = labelState(viewStartAt(paintedPresent()), paintedPresent());
    updateDescription();
}

QRect ChronoChart::cursorStrip(int x) const
{
    // The time's box keeps within the widget, so near an edge it is not centred on the line.
    const int boxLeft = std::clamp(x - cursorBoxWidth / 2, 0, width() - cursorBoxWidth);
    const int left = std::min(x, boxLeft) - 2;
    const int right = std::max(x, boxLeft + cursorBoxWidth) + 2;
    return {left, 0, right - left, height()};
}

QStringList ChronoChart::valuesShown() const
{
    const std::optional<qint64> cursor = cursorTime();
    const quint32 state =
        m_recorder->stateAt(cursor ? *cursor : m_replayTime.value_or(shownTime(m_recorder->now())));
    QStringList values;
    for (int signal = 0; signal < m_recorder->signalCount(); ++signal)
        values << (Recorder::isHigh(state, signal) ? QStringLiteral("1") : QStringLiteral("0"));
    return values;
}

void ChronoChart::updateDescription()
{
    const std::optional<qint64> cursor = cursorTime() ? cursorTime() : m_replayTime;
    if (!cursor) {
        setAccessibleDescription(
            QStringLiteral("Une ligne par signal : les étapes actives, puis les variables. "
                           "Placez la souris sur le tracé pour lire les valeurs."));
        return;
    }
    const QStringList values = valuesShown();
    QStringList parts;
    for (int signal = 0; signal < m_recorder->signalCount(); ++signal)
        parts << m_recorder->signalName(signal) + QStringLiteral(" = ") + values[signal];
    setAccessibleDescription(QStringLiteral("À ") + secondsText(*cursor, 2) + QStringLiteral(" : ") +
                             parts.join(QStringLiteral(", ")));
}

QColor ChronoChart::kindColor(Recorder::Kind kind)
{
    return QColor(lookOf(kind).line);
}

qint64 ChronoChart::tickStep() const
{
    const double scale = columnsPerMs();
    const auto fits = [scale](qint64 step) { return double(step) * scale >= minTickGap; };
    const auto found = std::find_if(tickSteps.begin(), tickSteps.end(), fits);
    return found == tickSteps.end() ? tickSteps.back() : *found;
}

template <typename Visit> void ChronoChart::forEachTick(qint64 start, Visit visit) const
{
    // A tick belongs to the view by its column, as every time drawn does.
    const QRect plot = plotRect();
    const qint64 step = tickStep();
    for (qint64 tick = start / step * step; tick <= start + m_span + step; tick += step) {
        const int x = xOf(tick, start);
        if (x >= plot.left() && x <= plot.left() + plot.width())
            visit(tick, step, x);
    }
}

int ChronoChart::tickLabelWidth(qint64 start) const
{
    // The latest time has the most digits; one more leaves room for the next label. The digits
    // share one width, so the measure is kept by the text's length.
    const qint64 step = tickStep();
    const QString text = secondsText(start + m_span + step, step < 1000 ? 1 : 0) + QLatin1Char('0');
    if (m_tickLabelWidth.first != text.size()) {
        m_tickLabelWidth = {text.size(), QFontMetrics(font()).horizontalAdvance(text)};
    }
    return m_tickLabelWidth.second;
}

bool ChronoChart::tickWithin(qint64 start, int x1, int x2) const
{
    const qint64 step = tickStep();
    for (qint64 tick = std::max<qint64>(0, timeOf(x1, start) / step - 1) * step;
         tick <= timeOf(x2, start) + step; tick += step) {
        const int x = xOf(tick, start);
        if (x >= x1 && x <= x2)
            return true;
    }
    return false;
}

void ChronoChart::paintEvent(QPaintEvent *event)
{
    // The following view's tick leaves a few narrow rectangles apart from each other: each is
    // painted on its own, what its bounding rectangle would hold between them is not drawn.
    QPainter painter(this);
    for (const QRect &dirty : event->region()) {
        painter.setClipRect(dirty);
        paintArea(painter, dirty);
    }
}

void ChronoChart::paintArea(QPainter &painter, const QRect &dirty)
{
    painter.fillRect(dirty, QColor(background));

    const qint64 now = paintedPresent();
    const qint64 start = viewStartAt(now);
    const QRect plot = plotRect();

    // Each part draws only what reaches the dirty rectangle: a line or a text drawn whole and cut
    // by the clip costs as much as drawn whole.
    if (dirty.left() < labelWidth)
        paintLabels(painter, labelState(start, now), dirty);
    if (dirty.right() >= plot.left()) {
        painter.save();
        painter.setClipRect(plot.adjusted(0, 0, 1, 1) & dirty);
        paintRows(painter, start, m_recorder->originTime(), dirty);
        // Only the time span of the dirty columns is read from the recording; a change just before
        // the view's start still draws its edge in the first column, as it did before scrolling.
        const qint64 from =
            std::max(m_recorder->originTime(), timeOf(std::max(dirty.left(), plot.left()) - 2, start));
        const qint64 to = std::min({start + m_span, shownTime(now), timeOf(dirty.right() + 2, start)});
        if (to > from)
            paintTraces(painter, from, to, start);
        painter.restore();
    }
    paintAxis(painter, start, dirty);
    paintReplayMark(painter, start);
    paintCursor(painter, start);
}

void ChronoChart::paintLabels(QPainter &painter, quint32 state, const QRect &dirty) const
{
    QFont nameFont = font();
    nameFont.setBold(true);
    for (int signal = 0; signal < m_recorder->signalCount(); ++signal) {
        const QRect row(0, rowTop(signal), labelWidth, rowHeight);
        if (!row.intersects(dirty))
            continue;
        painter.fillRect(row, QColor(signal % 2 ? oddRow : evenRow));
        painter.setFont(nameFont);
        painter.setPen(QColor(lookOf(m_recorder->signalKind(signal)).line));
        painter.drawText(row.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         m_recorder->signalName(signal));
        painter.setFont(font());
        painter.setPen(QColor(textColor));
        painter.drawText(row.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
                         Recorder::isHigh(state, signal) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    painter.setPen(QColor(frameLine));
    for (int signal = 1; signal < m_recorder->signalCount(); ++signal)
        if (startsGroup(signal))
            painter.drawLine(0, rowTop(signal), labelWidth - 1, rowTop(signal));
    painter.drawLine(labelWidth - 1, topMargin, labelWidth - 1, rowTop(m_recorder->signalCount()));
    painter.setPen(QColor(textColor));
    // Left-aligned: the first tick's label may reach into this column.
    const QRect axisName(8, rowTop(m_recorder->signalCount()) + 6, labelWidth - 8, axisHeight - 8);
    if (axisName.intersects(dirty))
        painter.drawText(axisName, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("temps"));
}

void ChronoChart::paintRows(QPainter &painter, qint64 start, qint64 origin, const QRect &dirty) const
{
    const QRect plot = plotRect();
    // The paint filled the background already: only rows of another colour are filled.
    for (int signal = 0; signal < m_recorder->signalCount(); ++signal) {
        const QRgb color = signal % 2 ? oddRow : evenRow;
        const QRect row(plot.left(), rowTop(signal), plot.width() + 1, rowHeight);
        if (color != background && row.intersects(dirty))
            painter.fillRect(row, QColor(color));
    }
    if (origin > start) {
        const int x = std::min(plot.right() + 1, xOf(origin, start));
        // The hatching keeps to the time axis's columns, as the traces do.
        painter.setBrushOrigin(plot.left() - int(columnOf(start) % patternPeriod), 0);
        painter.fillRect(QRect(plot.left(), plot.top(), x - plot.left(), plot.height()),
                         QBrush(QColor(unknownShade), Qt::BDiagPattern));
    }
    // Lines one pixel wide are filled rectangles: the raster engine fills those at once, where it
    // sets up its line stroker for every line, a cost each small repaint would pay for every row.
    forEachTick(start, [&](qint64, qint64, int x) {
        if (x >= dirty.left() && x <= dirty.right())
            painter.fillRect(QRect(x, plot.top(), 1, plot.height()), QColor(gridLine));
    });
    const int lineLeft = std::max(plot.left(), dirty.left());
    const int lineRight = std::min(plot.right() + 1, dirty.right());
    for (int signal = 1; signal < m_recorder->signalCount(); ++signal) {
        if (rowTop(signal) < dirty.top() || rowTop(signal) > dirty.bottom())
            continue;
        painter.fillRect(QRect(lineLeft, rowTop(signal), lineRight - lineLeft + 1, 1),
                         QColor(startsGroup(signal) ? frameLine : rowLine));
    }
}

bool ChronoChart::startsGroup(int signal) const
{
    return (m_recorder->signalKind(signal) == Recorder::Kind::Step) !=
           (m_recorder->signalKind(signal - 1) == Recorder::Kind::Step);
}

void ChronoChart::paintTraces(QPainter &painter, qint64 from, qint64 to, qint64 start) const
{
    // Traces are drawn as rectangles two pixels thick: the raster engine fills those at once,
    // where a wide pen would go through the path stroker for every segment.
    const int count = m_recorder->signalCount();
    const auto levelY = [this](int signal, bool isHigh) {
        return isHigh ? rowTop(signal) + traceInset : rowTop(signal) + rowHeight - traceInset - 1;
    };
    const auto kindOf = [this](int signal) { return std::size_t(m_recorder->signalKind(signal)); };
    const auto addLevel = [&](int signal, bool isHigh, int x1, int x2) {
        const int y = levelY(signal, isHigh);
        m_strokes[kindOf(signal)].emplace_back(x1 - 1, y - 1, x2 - x1 + 2, traceWidth);
        if (isHigh && x2 > x1)
            m_highs[kindOf(signal)].emplace_back(x1, y + 1, x2 - x1, levelY(signal, false) - y - 1);
    };

    // Edges closer than a few pixels merge into one solid block, as a logic analyser shows
    // toggling too fast for the scale.
    const auto addEdges = [&](int signal, int x1, int x2) {
        const int top = levelY(signal, true) - 1;
        m_strokes[kindOf(signal)].emplace_back(x1 - 1, top, x2 - x1 + traceWidth,
                                               levelY(signal, false) - top + 1);
    };

    for (std::size_t kind = 0; kind < m_highs.size(); ++kind) {
        m_highs[kind].clear();
        m_strokes[kind].clear();
    }
    quint32 state = m_recorder->stateAt(from);
    const int xFrom = xOf(from, start);
    const int xTo = xOf(to, start);
    struct Run {
        int since;    // where the present level began
        int edgeFrom; // the pending block of edges, none while edgeFrom is noEdge
        int edgeTo;
    };
    constexpr int noEdge = std::numeric_limits<int>::min();
    std::array<Run, Recorder::maxSignals> runs{};
    runs.fill({xFrom, noEdge, noEdge});

    const double scale = columnsPerMs();
    const qint64 startColumn = column(start, scale);
    const int left = plotRect().left();
    for (qsizetype i = m_recorder->firstAfter(from); i < m_recorder->size(); ++i) {
        const Recorder::Change &change = m_recorder->at(i);
        if (change.time > to)
            break;
        const int signal = change.signal;
        Run &run = runs[std::size_t(signal)];
        const int x = left + int(column(change.time, scale) - startColumn);
        if (run.edgeFrom != noEdge && x - run.edgeTo <= mergeGap) {
            run.edgeTo = x;
        } else {
            if (run.edgeFrom != noEdge)
                addEdges(signal, run.edgeFrom, run.edgeTo);
            addLevel(signal, !change.value(), run.since, x);
            run.edgeFrom = run.edgeTo = x;
        }
        run.since = x;
        state = change.state;
    }
    for (int signal = 0; signal < count; ++signal) {
        const Run &run = runs[std::size_t(signal)];
        if (run.edgeFrom != noEdge)
            addEdges(signal, run.edgeFrom, run.edgeTo);
        addLevel(signal, Recorder::isHigh(state, signal), run.since, xTo);
    }

    painter.setPen(Qt::NoPen);
    for (std::size_t kind = 0; kind < m_highs.size(); ++kind) {
        painter.setBrush(QColor(kindLooks[kind].fill));
        painter.drawRects(m_highs[kind].data(), int(m_highs[kind].size()));
    }
    for (std::size_t kind = 0; kind < m_strokes.size(); ++kind) {
        painter.setBrush(QColor(kindLooks[kind].line));
        painter.drawRects(m_strokes[kind].data(), int(m_strokes[kind].size()));
    }
    painter.setBrush(Qt::NoBrush);
}

void ChronoChart::paintAxis(QPainter &painter, qint64 start, const QRect &dirty) const
{
    const QRect plot = plotRect();
    const int y = plot.bottom() + 1;
    if (dirty.bottom() < y)
        return;
    const int lineLeft = std::max(plot.left(), dirty.left());
    painter.fillRect(QRect(lineLeft, y, std::min(plot.right() + 1, dirty.right()) - lineLeft + 1, 1),
                     QColor(frameLine));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int widest = tickLabelWidth(start);
    forEachTick(start, [&](qint64 tick, qint64 step, int x) {
        if (x + widest / 2 + 2 < dirty.left() || x - widest / 2 - 2 > dirty.right())
            return;
        painter.fillRect(QRect(x, y, 1, 5), QColor(frameLine));
        const QString text = secondsText(tick, step < 1000 ? 1 : 0);
        const int textWidth = metrics.horizontalAdvance(text);
        // A label cut by the widget's edge would read as another number.
        if (x + textWidth / 2 > width() - 2)
            return;
        painter.setPen(QColor(textColor));
        painter.drawText(QRect(x - textWidth / 2 - 2, y + 6, textWidth + 4, metrics.height()),
                         Qt::AlignCenter, text);
    });
}

void ChronoChart::paintCursor(QPainter &painter, qint64 start) const
{
    if (!m_cursorX)
        return;
    const QRect plot = plotRect();
    const int x = *m_cursorX;
    painter.setPen(QPen(QColor(cursorColor), 1, Qt::DashLine));
    painter.drawLine(x, plot.top(), x, plot.bottom());
    paintTimeBox(painter, x, timeOf(x, start), QColor(cursorColor));
}

void ChronoChart::paintReplayMark(QPainter &painter, qint64 start) const
{
    if (!m_replayTime)
        return;
    const QRect plot = plotRect();
    const int x = xOf(*m_replayTime, start);
    if (x < plot.left() || x > plot.right() + 1)
        return;
    painter.setPen(QPen(QColor(replayColor), 2));
    painter.drawLine(x, plot.top(), x, plot.bottom());
    paintTimeBox(painter, x, *m_replayTime, QColor(replayColor));
}

void ChronoChart::paintTimeBox(QPainter &painter, int x, qint64 time, QColor colour) const
{
    const QString text = secondsText(time, m_span < 60'000 ? 2 : 1);
    const QRect plot = plotRect();
    QRect box(x - cursorBoxWidth / 2, plot.bottom() + 5, cursorBoxWidth, 20);
    box.moveLeft(std::clamp(box.left(), 0, width() - box.width()));
    painter.fillRect(box, colour);
    painter.setPen(QColor(background));
    painter.drawText(box, Qt::AlignCenter, text);
}

void ChronoChart::mousePressEvent(QMouseEvent *event)
{
    const QRect plot = plotRect();
    const int x = qRound(event->position().x());
    if (event->button() == Qt::LeftButton && x >= plot.left() && x <= plot.right())
        emit replayWanted(std::min(xToTime(x), m_recorder->now()));
    QWidget::mousePressEvent(event);
}

void ChronoChart::keyPressEvent(QKeyEvent *event)
{
    const qint64 from = m_replayTime.value_or(m_recorder->now());
    const bool bySecond = event->modifiers() & Qt::ControlModifier;
    std::optional<qint64> to;
    switch (event->key()) {
    case Qt::Key_Home: to = m_recorder->originTime(); break;
    case Qt::Key_Left: to = bySecond ? secondAway(from, -1) : changeBefore(from); break;
    case Qt::Key_Right:
        // Live, there is nothing later to see.
        if (m_replayTime)
            to = bySecond ? secondAway(from, 1) : changeAfter(from);
        break;
    default: QWidget::keyPressEvent(event); return;
    }
    if (to)
        emit replayWanted(*to);
    event->accept();
}

void ChronoChart::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const double steps = (delta.y() != 0 ? delta.y() : delta.x()) / 120.0;
    if (event->modifiers() & Qt::ControlModifier)
        zoom(steps, qRound(event->position().x()));
    else
        scrollBy(steps);
    event->accept();
}

void ChronoChart::mouseMoveEvent(QMouseEvent *event)
{
    setCursorX(qRound(event->position().x()));
    QWidget::mouseMoveEvent(event);
}

void ChronoChart::leaveEvent(QEvent *event)
{
    setCursorX(std::nullopt);
    QWidget::leaveEvent(event);
}

void ChronoChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateWhole();
    emit viewChanged();
}

void ChronoChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateWhole();
}

double ChronoChart::columnsPerMs() const
{
    return double(plotRect().width()) / double(m_span);
}

qint64 ChronoChart::column(qint64 time, double scale)
{
    return std::llround(double(time) * scale);
}

qint64 ChronoChart::columnOf(qint64 time) const
{
    return column(time, columnsPerMs());
}

int ChronoChart::xOf(qint64 time, qint64 start) const
{
    return plotRect().left() + int(columnOf(time) - columnOf(start));
}

qint64 ChronoChart::timeOf(int x, qint64 start) const
{
    return std::llround(double(x - plotRect().left() + columnOf(start)) / columnsPerMs());
}
