// The mock-up scene's drawing costs: a full repaint, a vehicle's step (the two rectangles it
// left and entered), and, as the baseline of the same run, a step to the place it already has.
#include "bench_main.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "window_parts.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {
// Paints what the last changes left dirty, as the event loop does after a tick.
void flushPaints()
{
    QCoreApplication::processEvents();
}

Sprite *drivenVehicle()
{
    Sprite *vehicle = mockupParts().Image1;
    vehicle->move(400, 100);
    vehicle->show();
    flushPaints();
    return vehicle;
}

void BM_SceneFullRepaint(benchmark::State &state)
{
    for (auto _ : state)
        mockupParts().Panel1->repaint();
}
BENCHMARK(BM_SceneFullRepaint);

void BM_VehicleStep(benchmark::State &state)
{
    Sprite *vehicle = drivenVehicle();
    int direction = 1;
    for (auto _ : state) {
        vehicle->move(vehicle->left() + 4 * direction, vehicle->top() - direction);
        direction = -direction;
        flushPaints();
    }
}
BENCHMARK(BM_VehicleStep);

void BM_VehicleStepUnchanged(benchmark::State &state)
{
    Sprite *vehicle = drivenVehicle();
    for (auto _ : state) {
        vehicle->move(vehicle->pos());
        flushPaints();
    }
}
BENCHMARK(BM_VehicleStepUnchanged);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(
        argc, argv,
        [] {
            createWindows();
            fmaquette->show();
            QCoreApplication::processEvents();
        },
        destroyWindows);
}
