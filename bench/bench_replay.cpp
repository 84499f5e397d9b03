// Going back in time at the end of a busy hour: one move of the instant shown, from the timing
// chart's key to every shown window painted, and what the replay keeps beyond the session's record.
#include "app/replay.h"
#include "app/tform1.h"
#include "bench_main.h"
#include "chrono/chrono_chart.h"
#include "chrono/tfchrono.h"
#include "journal/tfjournal.h"
#include "mockup/tfmaquette.h"
#include "model/session.h"
#include "model/session_states.h"
#include "variables/tfinfo.h"

#include <QApplication>
#include <QKeyEvent>
#include <array>
#include <benchmark/benchmark.h>
#include <utility>

namespace {
Session &programSession()
{
    return *Form1->findChild<Session *>(QStringLiteral("session"));
}

// An hour of piloting: both vehicles cross the scene again and again, the gate opens and
// closes, a sensor and a step change now and then; every 10 ms tick. The session's clock reads
// the time given, which stands at the hour's end afterwards.
void playBusyHour(Session &session, std::uint32_t &time)
{
    time = 0;
    session.setClock([&time] { return qint64(time); });
    InstallationState state = Installation::startState();
    for (; time < 3'600'000; time += 10) {
        const InstallationState before = state;
        for (const Installation::Track &track : Installation::tracks) {
            VehicleState &vehicle = state.vehicle(track.vehicle);
            if (!vehicle.shown)
                vehicle = {track.start, true, true, track.vehicle == Vehicle::Incoming ? -1 : 1};
        }
        Installation::Events events;
        Installation::moveVehicles(state, events);
        if (time % 6000 == 0) {
            state.motorOn = true;
            state.motorDirection = state.motorDirection < 0 ? 1 : -1;
        }
        if (state.motorOn)
            Installation::moveGate(state, events);
        session.installationChanged(before, state);
        if (time % 1000 == 0)
            session.variableChanged(5, (time / 1000) & 1);
        if (time % 2000 == 0)
            session.stepChanged(int(time / 2000 % 4), true);
    }
}

void BM_ReplayOneMove(benchmark::State &state)
{
    createWindows();
    Session &session = programSession();
    std::uint32_t time = 0;
    playBusyHour(session, time);
    for (QWidget *window : std::initializer_list<QWidget *>{Form1, fmaquette, Finfo, Fchrono, Fjournal})
        window->show();
    QApplication::processEvents();
    auto *replay = Form1->findChild<Replay *>(QStringLiteral("replay"));
    ChronoChart *chart = Fchrono->graphe;
    const auto press = [chart](int key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(chart, &event);
        // Every shown window paints what changed.
        QApplication::processEvents();
    };
    press(Qt::Key_Left, Qt::ControlModifier);
    // Back and forth by a change and by a second: every press moves the instant.
    constexpr std::array<std::pair<int, Qt::KeyboardModifiers>, 4> moves = {{
        {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ControlModifier},
    }};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto [key, modifiers] = moves[i++ % moves.size()];
        press(key, modifiers);
    }
    state.counters["record_megabytes"] = double(session.record().memoryBytes()) / (1024.0 * 1024.0);
    state.counters["replay_megabytes"] = double(replay->memoryBytes()) / (1024.0 * 1024.0);
    state.counters["replaying"] = replay->active();
    destroyWindows();
}
BENCHMARK(BM_ReplayOneMove)->Unit(benchmark::kMillisecond)->Iterations(200);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
