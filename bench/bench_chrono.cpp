// The timing chart's costs, each beside a baseline of the same run: recording one change against
// the variables window's own write of a changed value; painting a 30 s view holding 10,000
// changes against painting the same view empty.
#include "bench_main.h"
#include "chrono/chrono_chart.h"
#include "chrono/recorder.h"
#include "chrono/tfchrono.h"
#include "variables/tfinfo.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <random>

namespace {
constexpr qint64 viewSpan = 30'000;
constexpr int changesInView = 10'000;

void BM_BaselineVariableWriteChanged(benchmark::State &state)
{
    createWindows();
    // The write alone: the recording no longer listens to the grid.
    QObject::disconnect(Finfo->sg1->model(), nullptr, Fchrono->rec, nullptr);
    int i = 0;
    for (auto _ : state)
        Finfo->setVariable("copt", (++i & 1) ? QStringLiteral("1") : QStringLiteral("0"));
    destroyWindows();
}
BENCHMARK(BM_BaselineVariableWriteChanged);

void BM_RecordOneChange(benchmark::State &state)
{
    createWindows();
    Recorder *rec = Fchrono->rec;
    int i = 0;
    for (auto _ : state)
        rec->record(11, ++i & 1);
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

// The chart window shown at the end of a 30 s recording, following the present.
ChronoChart *shownChart(int changes)
{
    createWindows();
    Recorder *rec = Fchrono->rec;
    qint64 now = 0;
    rec->setClock([&now] { return now; });
    std::mt19937 random(14);
    std::uniform_int_distribution<int> signal(0, rec->signalCount() - 1);
    for (int i = 0; i < changes; ++i) {
        now = qint64(i + 1) * viewSpan / (changes + 1);
        const int s = signal(random);
        rec->record(s, !Recorder::isHigh(rec->presentState(), s));
    }
    rec->setClock([] { return viewSpan; });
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
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
