// Start-up to the first shown window, and the cost of writing a variable, each beside a
// baseline measured in the same run (a bare window shown; a bare table cell written).
#include "app/tform1.h"
#include "bench/bench_main.h"
#include "variables/tfinfo.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {
void BM_BaselineBareWindowShown(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget window;
        window.resize(1016, 741);
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BaselineBareWindowShown)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstShownWindow(benchmark::State &state)
{
    for (auto _ : state) {
        createWindows();
        Form1->show();
        QApplication::processEvents();
        state.PauseTiming();
        destroyWindows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstShownWindow)->Unit(benchmark::kMillisecond);

void BM_BaselineTableCellWrite(benchmark::State &state)
{
    QTableWidget table(2, 2);
    table.setItem(1, 1, new QTableWidgetItem(QStringLiteral("0")));
    int i = 0;
    for (auto _ : state)
        table.item(1, 1)->setText((++i & 1) ? QStringLiteral("1") : QStringLiteral("0"));
}
BENCHMARK(BM_BaselineTableCellWrite);

void BM_VariableWriteChanged(benchmark::State &state)
{
    createWindows();
    int i = 0;
    for (auto _ : state)
        Finfo->setVariable("copt", (++i & 1) ? QStringLiteral("1") : QStringLiteral("0"));
    destroyWindows();
}
BENCHMARK(BM_VariableWriteChanged);

void BM_VariableWriteUnchanged(benchmark::State &state)
{
    createWindows();
    for (auto _ : state)
        Finfo->setVariable("copt", QStringLiteral("0"));
    destroyWindows();
}
BENCHMARK(BM_VariableWriteUnchanged);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
