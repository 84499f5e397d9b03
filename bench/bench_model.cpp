// The model's own costs, with no window: one evolution pass with its outputs over the chart's
// state, and one change appended to the session's record, bare and through the session with the
// timing chart's and the journal's views reading it, beside a baseline of the same run (a pass's
// worth of plain arithmetic on the same data); an instant's whole state and the session going on
// from an instant, at the end of a busy hour.
#include "model/chart.h"
#include "model/installation.h"
#include "model/session.h"
#include "model/session_lines.h"
#include "model/session_signals.h"
#include "model/session_states.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {
void BM_BaselineStepMaskArithmetic(benchmark::State &state)
{
    std::uint8_t steps = 1;
    for (auto _ : state) {
        steps = std::uint8_t((steps << 1) | (steps >> 5)) & 0x3F;
        benchmark::DoNotOptimize(steps);
    }
}
BENCHMARK(BM_BaselineStepMaskArithmetic);

// A pass that goes round the whole chart, 0 → 1 → 2 → 3 → 0, then its outputs.
void BM_ModelPassWithOutputs(benchmark::State &state)
{
    ChartState start;
    start.drawn = DrawnChart::Second;
    start.setActive(0, true);
    for (int slot : {11, 16, 18, 19})
        start.setReceptive(slot, true);
    int writes = 0;
    for (auto _ : state) {
        ChartState chart = start;
        benchmark::DoNotOptimize(chart);
        const int fired = evolve(chart);
        const OutputWrites out = outputWritesOf(chart.steps);
        writes += out.count + fired;
        benchmark::DoNotOptimize(writes);
    }
}
BENCHMARK(BM_ModelPassWithOutputs);

// One change appended, the record's blocks reused past its capacity; reports the bytes a change
// takes on average, blocks included.
void BM_RecordOneChange(benchmark::State &state)
{
    SessionRecord record(4 * SessionRecord::blockSize);
    std::uint32_t time = 0;
    for (auto _ : state)
        record.append({++time, Change::Kind::Vehicle, 0, std::int16_t(time & 0x3FF)});
    state.counters["bytes_per_change"] = double(record.memoryBytes()) / double(record.size());
}
BENCHMARK(BM_RecordOneChange);

// A busy hour of piloting: two vehicles and the gate move on every 10 ms tick, each tick adding
// their three places and, now and then, a sensor's change. Reports the record's memory.
void BM_RecordBusyHour(benchmark::State &state)
{
    for (auto _ : state) {
        SessionRecord record;
        for (std::uint32_t time = 0; time < 3'600'000; time += 10) {
            record.append({time, Change::Kind::Vehicle, 0, std::int16_t(time % 800)});
            record.append({time, Change::Kind::Vehicle, 1, std::int16_t(time % 700)});
            record.append({time, Change::Kind::Gate, 0, std::int16_t(time % 180)});
            if (time % 1000 == 0)
                record.append({time, Change::Kind::Variable, 5, std::int16_t((time / 1000) & 1)});
        }
        state.counters["megabytes"] = double(record.memoryBytes()) / (1024.0 * 1024.0);
        state.counters["dropped"] = double(record.dropped());
    }
}
BENCHMARK(BM_RecordBusyHour)->Unit(benchmark::kMillisecond)->Iterations(1);
// The session as the program has it: the timing chart's sixteen signals and the journal's lines
// read each change as it is appended.
struct ReadSession {
    Session session;
    SessionSignals signalView{session, 200'000};
    SessionLines lineView{session, 10'000};

    explicit ReadSession(std::size_t capacity = SessionRecord::defaultCapacity) : session(nullptr, capacity)
    {
        for (int step = 0; step < 6; ++step)
            signalView.addSignal(Change::Kind::Step, step);
        for (int row = 0; row < 10; ++row)
            signalView.addSignal(Change::Kind::Variable, row);
        QObject::connect(&session, &Session::appended, &session, [this] {
            signalView.catchUp();
            lineView.catchUp([](SessionLines::Update) {});
        });
    }
};

// One change of the installation through the session, stamped by its clock, no reader listening.
void BM_SessionOneChange(benchmark::State &state)
{
    Session session(nullptr, 4 * SessionRecord::blockSize);
    int i = 0;
    for (auto _ : state)
        session.append(Change::Kind::Vehicle, 0, ++i & 0x3FF);
}
BENCHMARK(BM_SessionOneChange);

// One change of the installation through the session, stamped by its clock and read by both views.
void BM_SessionOneChangeRead(benchmark::State &state)
{
    ReadSession read(4 * SessionRecord::blockSize);
    int i = 0;
    for (auto _ : state)
        read.session.append(Change::Kind::Vehicle, 0, ++i & 0x3FF);
    const SessionRecord &record = read.session.record();
    state.counters["bytes_per_change"] = double(record.memoryBytes()) / double(record.size());
}
BENCHMARK(BM_SessionOneChangeRead);

// One change of the installation through the session, read by the whole-state reader alone.
void BM_SessionOneChangeStatesRead(benchmark::State &state)
{
    Session session(nullptr, 4 * SessionRecord::blockSize);
    SessionStates states(session);
    QObject::connect(&session, &Session::appended, &session, [&states] { states.catchUp(); });
    int i = 0;
    for (auto _ : state)
        session.append(Change::Kind::Vehicle, 0b0010110, ++i & 0x3FF);
    state.counters["reader_bytes"] = double(states.memoryBytes());
}
BENCHMARK(BM_SessionOneChangeStatesRead);

// A variable's change through the session: a signal's change and a journal line.
void BM_SessionVariableChangeRead(benchmark::State &state)
{
    ReadSession read(4 * SessionRecord::blockSize);
    int i = 0;
    for (auto _ : state)
        read.session.variableChanged(5, ++i & 1);
}
BENCHMARK(BM_SessionVariableChangeRead);

// The busy hour through the session, both views reading: the record's memory and the time the
// hour's changes take in all.
void BM_SessionBusyHour(benchmark::State &state)
{
    for (auto _ : state) {
        ReadSession read;
        std::uint32_t time = 0;
        read.session.setClock([&time] { return qint64(time); });
        for (; time < 3'600'000; time += 10) {
            read.session.append(Change::Kind::Vehicle, 0, int(time % 800));
            read.session.append(Change::Kind::Vehicle, 1, int(time % 700));
            read.session.append(Change::Kind::Gate, 0, int(time % 180));
            if (time % 1000 == 0)
                read.session.variableChanged(5, (time / 1000) & 1);
        }
        state.counters["megabytes"] = double(read.session.record().memoryBytes()) / (1024.0 * 1024.0);
        state.counters["dropped"] = double(read.session.record().dropped());
        state.counters["signal_changes"] = double(read.signalView.size());
        state.counters["lines"] = double(read.lineView.size());
    }
}
BENCHMARK(BM_SessionBusyHour)->Unit(benchmark::kMillisecond)->Iterations(1);

// The busy hour's mix through the session as the mock-up tells it (the vehicles shown and moving,
// the gate's motor running), the whole-state reader following each change as the program's does.
struct BusyHour {
    Session session;
    SessionStates states{session};
    std::uint32_t time = 0;

    BusyHour()
    {
        session.setClock([this] { return qint64(time); });
        QObject::connect(&session, &Session::appended, &session, [this] { states.catchUp(); });
        for (; time < 3'600'000; time += 10) {
            session.append(Change::Kind::Vehicle, 0b0010110, int(time % 800));
            session.append(Change::Kind::Vehicle, 0b0001111, int(time % 700));
            session.append(Change::Kind::Gate, 0b011, int(time % 180) + 256 * 60);
            if (time % 1000 == 0)
                session.variableChanged(5, (time / 1000) & 1);
        }
    }
};

// One instant's whole state at the end of a busy hour, as the cursor of the timing chart asks it:
// at instants drawn over the hour (0), or at the worst, the last instant of a full record block,
// the whole block replayed from its mark (1). Reports the reader's memory beyond the record.
void BM_SessionStateAtBusyHour(benchmark::State &state)
{
    static BusyHour hour;
    const SessionRecord &record = hour.session.record();
    std::vector<std::uint32_t> probes;
    if (state.range(0) == 0) {
        std::mt19937 random(5);
        for (int i = 0; i < 1024; ++i)
            probes.push_back(std::uint32_t(random() % hour.time));
    } else {
        std::uint64_t last = (record.end() / SessionRecord::blockSize) * SessionRecord::blockSize - 1;
        while (record.atPosition(last + 1).time == record.atPosition(last).time)
            --last;
        probes.push_back(record.atPosition(last).time);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hour.states.stateAt(probes[next]));
        next = (next + 1) % probes.size();
    }
    state.counters["reader_kilobytes"] = double(hour.states.memoryBytes()) / 1024.0;
    state.counters["record_megabytes"] = double(record.memoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SessionStateAtBusyHour)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The session going on from the middle of a busy hour: the changes after it dropped and the
// present recomputed from the record's origin, once per fresh hour.
void BM_SessionDropAfterBusyHour(benchmark::State &state)
{
    auto hour = std::make_unique<BusyHour>();
    for (auto _ : state) {
        hour->session.dropAfter(1'800'000);
        benchmark::DoNotOptimize(hour->session.presentMoment());
    }
    state.counters["changes_kept"] = double(hour->session.record().size());
}
BENCHMARK(BM_SessionDropAfterBusyHour)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
} // namespace

// One motion step of the busiest kind: both vehicles and the gate moving, the vehicles in the
// beam and on the loop, nothing colliding; the step's state is reset before it leaves its course.
void BM_InstallationMotionStep(benchmark::State &state)
{
    InstallationState start = Installation::startState();
    start.gate = {100, 66};
    start.motorOn = true;
    start.motorDirection = -1;
    start.vehicle(Vehicle::Incoming) = {.place = {300, 100}, .shown = false, .moving = true, .direction = -1};
    start.vehicle(Vehicle::Outgoing) = {.place = {200, 193}, .shown = false, .moving = true, .direction = 1};
    InstallationState installation = start;
    int steps = 0;
    for (auto _ : state) {
        Installation::Events events;
        benchmark::DoNotOptimize(
            Installation::step(installation, events, [](const InstallationState &) { return false; }));
        benchmark::DoNotOptimize(events.size());
        if (++steps == 40) {
            installation = start;
            steps = 0;
        }
    }
}
BENCHMARK(BM_InstallationMotionStep);

BENCHMARK_MAIN();
