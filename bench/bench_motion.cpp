// The motion tick's cost through the event loop, each beside a baseline of the same run: an idle
// tick against an empty slot run by a timer; a tick moving a vehicle and the gate, with the
// scene's repaint of what changed, against one full repaint of the scene.
#include "app/tform1.h"
#include "bench_main.h"
#include "keep_animating.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/shape.h"
#include "window_parts.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {
// Only the timer under test runs: the others would wake the loop at their own pace.
void stopOtherTimers()
{
    mockupParts().Timer1->stop();
    mockupParts().Timer2->stop();
    mainParts().Timer1->stop();
    mainParts().tg71->stop();
    // Every step is painted, as on a screen whose frames are as fast as the ticks: the figures
    // below are a tick and its paint.
    mockupParts().Panel1->framePacer().setFrameInterval(0);
    QCoreApplication::processEvents();
}

// Passes of the event loop until a zero-interval timer has run once.
void runTimerOnce(const int &fired)
{
    const int before = fired;
    while (fired == before)
        QCoreApplication::processEvents();
}

// Each measured step is kept out of line, so that a profiler counts its calls and their cost.
[[gnu::noinline]] void emptySlotRound(const int &fired)
{
    runTimerOnce(fired);
}

[[gnu::noinline]] void idleTickRound(const int &fired)
{
    runTimerOnce(fired);
}

[[gnu::noinline]] void idleTick()
{
    fmaquette->Timer1Timer();
}

void BM_BaselineEmptySlotByTimer(benchmark::State &state)
{
    stopOtherTimers();
    QTimer timer;
    int fired = 0;
    QObject::connect(&timer, &QTimer::timeout, [&fired] { ++fired; });
    timer.start(0);
    for (auto _ : state)
        emptySlotRound(fired);
}
BENCHMARK(BM_BaselineEmptySlotByTimer);

// The motion timer at a zero interval; the heartbeat's repaint included, as the loop runs it. The
// scene is at rest, where the timer would rest until the next heartbeat: each tick wakes it again,
// so that the figure is a tick's cost through the event loop, not the wait.
void BM_IdleTickByTimer(benchmark::State &state)
{
    stopOtherTimers();
    int fired = 0;
    const QMetaObject::Connection counter =
        QObject::connect(mockupParts().Timer1, &QTimer::timeout, [&fired] {
            ++fired;
            mockupParts().Timer1->wake();
        });
    mockupParts().Timer1->start(0);
    for (auto _ : state)
        idleTickRound(fired);
    mockupParts().Timer1->stop();
    QObject::disconnect(counter);
}
BENCHMARK(BM_IdleTickByTimer);

void BM_IdleTickHandler(benchmark::State &state)
{
    stopOtherTimers();
    for (auto _ : state)
        idleTick();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_IdleTickHandler);

// Counts, over its life, the paints of every widget and the writes to the variables' grid.
class ChangeCounter : public QObject {
public:
    ChangeCounter()
    {
        qApp->installEventFilter(this);
        QObject::connect(Finfo->grid()->model(), &QAbstractItemModel::dataChanged, this,
                         [this] { ++writes; });
    }
    ~ChangeCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;
    int writes = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A tick that moves nothing, senses nothing new and does not blink the heartbeat (its clock
// stands still) writes and repaints nothing: both counters are per tick and should read zero.
void BM_IdleTickWritesAndRepaints(benchmark::State &state)
{
    stopOtherTimers();
    fmaquette->setHeartbeatClock([] { return qint64(0); });
    QCoreApplication::processEvents();
    ChangeCounter counter;
    for (auto _ : state) {
        idleTick();
        QCoreApplication::processEvents();
    }
    state.counters["repaints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    state.counters["writes"] = benchmark::Counter(counter.writes, benchmark::Counter::kAvgIterations);
    fmaquette->setHeartbeatClock({});
}
BENCHMARK(BM_IdleTickWritesAndRepaints);

[[gnu::noinline]] void repaintScene()
{
    mockupParts().Panel1->repaint();
}

void BM_BaselineSceneFullRepaint(benchmark::State &state)
{
    stopOtherTimers();
    for (auto _ : state)
        repaintScene();
}
BENCHMARK(BM_BaselineSceneFullRepaint);

// The outgoing vehicle goes to and fro over the loop, short of the beam, while the gate runs from
// end to end: both move on every tick and nothing collides.
[[gnu::noinline]] void movingTick()
{
    keepAnimating(*fmaquette);
    fmaquette->Timer1Timer();
    QCoreApplication::processEvents();
}

void BM_MovingTickWithRepaint(benchmark::State &state)
{
    stopOtherTimers();
    fmaquette->Button1Click();
    QCoreApplication::processEvents();
    for (auto _ : state)
        movingTick();
}
BENCHMARK(BM_MovingTickWithRepaint);

// The vehicle step alone, to and fro in the middle of the scene, with its repaint.
[[gnu::noinline]] void vehicleStep(int direction)
{
    Sprite *vehicle = mockupParts().Image1;
    vehicle->move(vehicle->left() + 4 * direction, vehicle->top() - direction);
    QCoreApplication::processEvents();
}

void BM_VehicleStepWithRepaint(benchmark::State &state)
{
    stopOtherTimers();
    InstallationState shown = fmaquette->installation();
    shown.vehicle(Vehicle::Incoming) = {.place = {400, 100}, .shown = true};
    fmaquette->place(shown);
    QCoreApplication::processEvents();
    int direction = 1;
    for (auto _ : state) {
        vehicleStep(direction);
        direction = -direction;
    }
    InstallationState hidden = fmaquette->installation();
    hidden.vehicle(Vehicle::Incoming).shown = false;
    fmaquette->place(hidden);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_VehicleStepWithRepaint);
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
