// The GRAFCET timer's cost when nothing changes: one evolution pass, one run of the handler
// (pass and outputs), and the handler run by its timer's timeout, beside the baseline of the same
// run, an empty slot run by a timer's timeout.
#include "app/tform1.h"
#include "bench_main.h"
#include "widgets/message_box.h"
#include "widgets/shape.h"
#include "window_parts.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {
// Runs a timer's timeout as its expiry does, without waiting for it.
void expire(QTimer *timer)
{
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

void BM_BaselineEmptySlotThroughTimeout(benchmark::State &state)
{
    QTimer timer;
    int runs = 0;
    QObject::connect(&timer, &QTimer::timeout, [&runs] { ++runs; });
    timer.start(1000);
    for (auto _ : state)
        expire(&timer);
    benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_BaselineEmptySlotThroughTimeout);

// Step 0 active on GRAFCET n°1, every receptivity false: the pass moves nothing and the outputs
// rewrite the values they already hold.
void BM_EvolutionPassNothingToChange(benchmark::State &state)
{
    for (auto _ : state)
        Form1->g7_1();
}
BENCHMARK(BM_EvolutionPassNothingToChange);

void BM_GrafcetTickNothingToChange(benchmark::State &state)
{
    for (auto _ : state)
        Form1->tg71Timer();
}
BENCHMARK(BM_GrafcetTickNothingToChange);

void BM_GrafcetTickThroughTimeout(benchmark::State &state)
{
    mainParts().tg71->start();
    for (auto _ : state)
        expire(mainParts().tg71);
    mainParts().tg71->stop();
}
BENCHMARK(BM_GrafcetTickThroughTimeout);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(
        argc, argv,
        [] {
            createWindows();
            Form1->show();
            QCoreApplication::processEvents();
            mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet1));
            mainParts().tg71->stop();
            mainParts().jeton[0]->show();
            Form1->tg71Timer();
        },
        destroyWindows);
}
