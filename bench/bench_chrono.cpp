// The timing chart's costs, each beside a baseline of the same run: recording one change (the
// session's append, read by the chart and the journal) against the variables window's own write
// of a changed value; painting a 30 s view holding 10,000
// changes against painting the same view empty; the following view's tick at rest (the present
// moved on by one tick, nothing recorded) and the tick that finds the present where it was.
#include "app/tform1.h"
#include "bench_main.h"
#include "chrono/chrono_chart.h"
#include "chrono/recorder.h"
#include "chrono/tfchrono.h"
#include "variables/tfinfo.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QDir>
#include <QPaintEvent>
#include <QTableWidget>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <random>

namespace {
constexpr qint64 viewSpan = 30'000;
constexpr int changesInView = 10'000;

Session &programSession()
{
    return *Form1->findChild<Session *>(QStringLiteral("session"));
}

void BM_BaselineVariableWriteChanged(benchmark::State &state)
{
    createWindows();
    // The write alone: the session no longer records the variables.
    QObject::disconnect(Finfo, nullptr, &programSession(), nullptr);
    int i = 0;
    for (auto _ : state)
        Finfo->setVariable("copt", (++i & 1) ? QStringLiteral("1") : QStringLiteral("0"));
    destroyWindows();
}
BENCHMARK(BM_BaselineVariableWriteChanged);

// A variable's change appended to the session, and read by the timing chart and the journal.
void BM_RecordOneChange(benchmark::State &state)
{
    createWindows();
    Recorder *rec = Fchrono->rec;
    Session &session = programSession();
    int i = 0;
    for (auto _ : state)
        session.variableChanged(5, ++i & 1);
    state.counters["dropped"] = double(rec->dropped());
    destroyWindows();
}
BENCHMARK(BM_RecordOneChange);

void BM_VariableWriteChangedRecorded(benchmark::State &state)
{
    createWindows();
    int i = 0;
    for (auto _ : state)
        Finfo->setVariable("copt", (++i & 1) ? QStringLiteral("1") : QStringLiteral("0"));
    destroyWindows();
}
BENCHMARK(BM_VariableWriteChangedRecorded);

// The recording's clock, moved by the benchmarks.
qint64 clockNow = 0;

// The chart window shown at the end of a 30 s recording, following the present.
ChronoChart *shownChart(int changes)
{
    createWindows();
    Recorder *rec = Fchrono->rec;
    qint64 &now = clockNow;
    now = 0;
    Session &session = programSession();
    session.setClock([] { return clockNow; });
    std::mt19937 random(14);
    std::uniform_int_distribution<int> signal(0, rec->signalCount() - 1);
    for (int i = 0; i < changes; ++i) {
        now = qint64(i + 1) * viewSpan / (changes + 1);
        const int s = signal(random);
        const auto [kind, subject] = rec->signalSource(s);
        session.append(kind, subject, !Recorder::isHigh(rec->presentState(), s));
    }
    now = viewSpan;
    Fchrono->aChronoTrigger();
    Fchrono->Timer1->stop();
    QApplication::processEvents();
    return Fchrono->graphe;
}

void BM_BaselinePaintEmptyView(benchmark::State &state)
{
    ChronoChart *chart = shownChart(0);
    for (auto _ : state)
        chart->repaint();
    destroyWindows();
}
BENCHMARK(BM_BaselinePaintEmptyView)->Unit(benchmark::kMicrosecond);

void BM_PaintView10000Changes(benchmark::State &state)
{
    ChronoChart *chart = shownChart(changesInView);
    state.counters["changes"] = double(Fchrono->rec->size());
    for (auto _ : state)
        chart->repaint();
    destroyWindows();
}
BENCHMARK(BM_PaintView10000Changes)->Unit(benchmark::kMicrosecond);

// The chart window shown for the following view's ticks; the other windows' timers are held,
// so that only the chart's tick runs.
ChronoChart *chartForTicks()
{
    ChronoChart *chart = shownChart(400);
    for (QWidget *window : QApplication::topLevelWidgets())
        for (QTimer *timer : window->findChildren<QTimer *>())
            timer->stop();
    return chart;
}

// One tick of the window and its repaint, the present moved on by the given time. Kept out of
// line, so that an instruction count can be read per call (callgrind --toggle-collect=*followingTick*).
[[gnu::noinline]] void followingTick(qint64 advance)
{
    clockNow += advance;
    Fchrono->Timer1Timer();
    QApplication::processEvents();
}

// Counts the area a widget's paint events cover.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget *widget) { widget->installEventFilter(this); }
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(rect.width()) * rect.height();
        return false;
    }
};

// The window's own tick at rest, its repaint included: the present moves on to the view's next
// step, when the window's timer is due, and nothing is recorded. "area" is the share of the
// chart's area painted per tick.
void BM_FollowingTickAtRest(benchmark::State &state)
{
    ChronoChart *chart = chartForTicks();
    PaintedArea painted(chart);
    const qint64 start = clockNow;
    for (auto _ : state)
        followingTick(Fchrono->Timer1->interval());
    state.counters["area"] =
        double(painted.pixels) / double(state.iterations()) / double(chart->width() * chart->height());
    state.counters["interval_ms"] = double(clockNow - start) / double(state.iterations());
    destroyWindows();
}
BENCHMARK(BM_FollowingTickAtRest)->Unit(benchmark::kMicrosecond);

// The same tick when the present has not moved: nothing to show.
void BM_FollowingTickUnchanged(benchmark::State &state)
{
    ChronoChart *chart = chartForTicks();
    PaintedArea painted(chart);
    for (auto _ : state)
        followingTick(0);
    state.counters["area"] =
        double(painted.pixels) / double(state.iterations()) / double(chart->width() * chart->height());
    destroyWindows();
}
BENCHMARK(BM_FollowingTickUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
