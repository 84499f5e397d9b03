// The session's whole state at any instant, read back from its record: the installation's changes
// decoded exactly as the motion left it, every instant found again past the record's bound, the
// session going on from an earlier instant with its readers, and the record held still. Links Qt
// Core alone.
#include "model/installation.h"
#include "model/session.h"
#include "model/session_lines.h"
#include "model/session_signals.h"
#include "model/session_states.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <vector>

// Both sides of a failed comparison, told in full.
char *toString(const SessionMoment &moment)
{
    const InstallationState &i = moment.installation;
    QString text = QStringLiteral("t=%1 steps=%2 variables=%3 manual=%4 piloting=%5 gate=(%6,%7) motor=%8/%9 "
                                  "beam=%10 loop=%11 collision=%12")
                       .arg(moment.time)
                       .arg(moment.steps, 0, 2)
                       .arg(moment.variables, 0, 2)
                       .arg(moment.manual)
                       .arg(moment.piloting)
                       .arg(i.gate.x())
                       .arg(i.gate.y())
                       .arg(i.motorOn)
                       .arg(i.motorDirection)
                       .arg(i.beamLit)
                       .arg(i.loopLit)
                       .arg(i.collision);
    for (const VehicleState &v : i.vehicles)
        text += QStringLiteral(" vehicle=(%1,%2) shown=%3 moving=%4 direction=%5")
                    .arg(v.place.x())
                    .arg(v.place.y())
                    .arg(v.shown)
                    .arg(v.moving)
                    .arg(v.direction);
    return qstrdup(text.toUtf8().constData());
}

namespace {
// The cuts found in the record rather than at a place of it.
enum class Case { Start = -1, SecondContradiction = -2 };

// Where the mock-up's vehicle buttons put a vehicle: a little left of and above its track's start.
constexpr QPoint buttonShift{-5, -1};

// A session run through the installation's real motion by a script, keeping apart the truth of
// every instant: what the windows showed, set by the script and the motion, never read back from
// the record.
struct Run {
    Session &session;
    qint64 &now;
    InstallationState state = Installation::startState();
    SessionMoment truth;
    std::vector<SessionMoment> instants;
    // Nothing is done later than this: the session stops there.
    std::uint32_t until = UINT32_MAX;
    bool stopped = false;

    Run(Session &s, qint64 &clock) : session(s), now(clock)
    {
        truth.time = std::uint32_t(now);
        truth.installation = state;
        truth.steps = 1;
        session.start(truth.steps, truth.variables);
        instants.push_back(truth);
    }

    void told(const InstallationState &before)
    {
        session.installationChanged(before, state);
        truth.installation = state;
    }

    void setVariable(int row, bool on)
    {
        if (bool(truth.variables >> row & 1) == on)
            return;
        session.variableChanged(row, on);
        truth.variables ^= std::uint16_t(1 << row);
    }

    void setStep(int step)
    {
        for (int k = 0; k < 8; ++k)
            if (truth.steps >> k & 1 && k != step)
                session.stepChanged(k, false);
        if (!(truth.steps >> step & 1))
            session.stepChanged(step, true);
        truth.steps = std::uint8_t(1 << step);
    }

    void setModes(bool manual, bool piloting)
    {
        session.runModesChanged(manual, piloting);
        truth.manual = manual;
        truth.piloting = piloting;
    }

    // One motion step, 10 ms after the last, its sensed inputs passed on as the mock-up does.
    void tick()
    {
        if (stopped || now + 10 > until) {
            stopped = true;
            return;
        }
        now += 10;
        const InstallationState before = state;
        Installation::Events events;
        Installation::step(state, events, [](const InstallationState &after) { return after.beamLit; });
        told(before);
        for (const Installation::Event &event : events)
            if (event.kind == Installation::Event::Kind::Sensed)
                setVariable(int(event.input.index()), event.on);
        keep();
    }

    void keep()
    {
        truth.time = std::uint32_t(now);
        instants.push_back(truth);
    }

    // "in" and "out" put a vehicle at its button's place and hide the other; "drive in|out D";
    // "open", "close", "stop" the motor; "ack" the collision; "reset" the installation to its start;
    // "step K"; "modes M P"; "contradiction"; "tick N".
    void perform(const QString &command)
    {
        const QStringList words = command.split(QLatin1Char(' '));
        const QString &verb = words[0];
        const auto number = [&words](int at) { return words[at].toInt(); };
        const InstallationState before = state;
        if (verb != QLatin1String("tick") && (stopped || now > until)) {
            stopped = true;
            return;
        }
        if (verb == QLatin1String("in") || verb == QLatin1String("out")) {
            const Vehicle which = verb == QLatin1String("in") ? Vehicle::Incoming : Vehicle::Outgoing;
            const Vehicle other = which == Vehicle::Incoming ? Vehicle::Outgoing : Vehicle::Incoming;
            VehicleState &vehicle = state.vehicle(which);
            vehicle = {Installation::tracks[std::size_t(which)].start + buttonShift, true, false,
                       vehicle.direction};
            state.vehicle(other).shown = false;
        } else if (verb == QLatin1String("drive")) {
            VehicleState &vehicle =
                state.vehicle(words[1] == QLatin1String("in") ? Vehicle::Incoming : Vehicle::Outgoing);
            vehicle.direction = number(2);
            vehicle.moving = vehicle.direction != 0;
        } else if (verb == QLatin1String("open") || verb == QLatin1String("close")) {
            state.motorOn = true;
            state.motorDirection = verb == QLatin1String("open") ? -1 : 1;
        } else if (verb == QLatin1String("stop")) {
            state.motorOn = false;
        } else if (verb == QLatin1String("ack")) {
            state.collision = false;
            session.action(Change::Action::CollisionAcknowledged);
        } else if (verb == QLatin1String("reset")) {
            state = Installation::startState();
        } else if (verb == QLatin1String("step")) {
            setStep(number(1));
        } else if (verb == QLatin1String("modes")) {
            setModes(number(1) != 0, number(2) != 0);
        } else if (verb == QLatin1String("contradiction")) {
            session.action(Change::Action::Contradiction);
        } else if (verb == QLatin1String("tick")) {
            for (int n = number(1); n > 0; --n)
                tick();
            return;
        } else {
            QTest::qFail(qPrintable(QStringLiteral("unknown command: ") + command), __FILE__, __LINE__);
        }
        told(before);
        keep();
    }

    void perform(const QStringList &script)
    {
        for (const QString &command : script)
            perform(command);
    }

    // The session went on from the time: the truth is what it was then.
    void goBackTo(std::uint32_t time)
    {
        truth = truthAt(time);
        state = truth.installation;
        instants.erase(std::ranges::upper_bound(instants, time, {}, &SessionMoment::time), instants.end());
    }

    // The truth at a time: the last instant at or before it.
    const SessionMoment &truthAt(std::uint32_t time) const
    {
        const auto later = std::ranges::upper_bound(instants, time, {}, &SessionMoment::time);
        Q_ASSERT(later != instants.begin());
        return *std::prev(later);
    }
};

// A pupil's cycle with piloting: the gate opens, a vehicle comes in and leaves the scene, the gate
// closes; a vehicle the gate closes onto; a vehicle driven into the closed gate; a hidden vehicle
// driven from its track's start.
const QStringList cycle = {"modes 0 1",   "step 1",        "open",          "tick 190",    "in",
                           "drive in -1", "tick 200",      "step 2",        "close",       "tick 190",
                           "step 0",      "open",          "tick 190",      "in",          "drive in -1",
                           "tick 85",     "drive in 0",    "contradiction", "tick 1",      "contradiction",
                           "tick 1",      "contradiction", "close",         "tick 80",     "ack",
                           "open",        "tick 60",       "drive in -1",   "tick 150",    "close",
                           "tick 190",    "out",           "drive out 1",   "tick 120",    "ack",
                           "drive out 0", "modes 1 0",     "reset",         "drive in -1", "tick 90",
                           "drive in 0",  "modes 0 0"};

// The three readers of a session as the windows have them, the timing chart's with the first
// four steps and the ten variables.
struct Readers {
    explicit Readers(const Session &session)
        : signalView(session, 100'000), lines(session, 1000), states(session)
    {
        for (int step = 0; step < 4; ++step)
            signalView.addSignal(Change::Kind::Step, step);
        for (int row = 0; row < 10; ++row)
            signalView.addSignal(Change::Kind::Variable, row);
    }
    void catchUp()
    {
        signalView.catchUp();
        lines.catchUp([](SessionLines::Update) {});
        states.catchUp();
    }
    void truncated()
    {
        signalView.truncated();
        lines.truncated();
        states.truncated();
    }
    SessionSignals signalView;
    SessionLines lines;
    SessionStates states;
};

QString instantText(const SessionMoment &moment)
{
    char *text = toString(moment);
    const QString result = QString::fromUtf8(text);
    delete[] text;
    return result;
}
} // namespace

class TestSessionStates : public QObject {
    Q_OBJECT

private slots:
    // The top a vehicle's change leaves out follows from its left as the motion moves it.
    void vehicleTopFollowsItsTrack_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("from");
        const auto start = [](Vehicle which) { return Installation::tracks[std::size_t(which)].start; };
        QTest::newRow("incoming, from its track's start")
            << int(Vehicle::Incoming) << -1 << start(Vehicle::Incoming);
        QTest::newRow("outgoing, from its track's start")
            << int(Vehicle::Outgoing) << 1 << start(Vehicle::Outgoing);
        QTest::newRow("outgoing driven back") << int(Vehicle::Outgoing) << -1 << start(Vehicle::Outgoing);
    }

    void vehicleTopFollowsItsTrack()
    {
        QFETCH(int, which);
        QFETCH(int, direction);
        QFETCH(QPoint, from);
        const Installation::Track &track = Installation::tracks[std::size_t(which)];
        InstallationState state = Installation::startState();
        state.vehicles[std::size_t(which)] = {from, false, true, direction};
        for (int step = 0; step < 300 && state.vehicles[std::size_t(which)].moving; ++step) {
            const QPoint place = state.vehicles[std::size_t(which)].place;
            QCOMPARE(Installation::vehicleTop(track, place.x()), place.y());
            Installation::Events events;
            Installation::moveVehicles(state, events);
        }
    }

    // Each packing's edge, decoded back from the present's and a reader's side alike.
    void changesDecodeToTheState_data()
    {
        QTest::addColumn<InstallationState>("state");
        const InstallationState start = Installation::startState();
        const auto with = [&start](auto change) {
            InstallationState state = start;
            change(state);
            return state;
        };
        QTest::newRow("the start") << start;
        QTest::newRow("gate opening") << with([](InstallationState &s) {
            s.gate = {101, 66};
            s.motorOn = true;
            s.motorDirection = -1;
        });
        QTest::newRow("gate closing") << with([](InstallationState &s) {
            s.motorOn = true;
            s.motorDirection = 1;
        });
        QTest::newRow("motor cut, its direction kept") << with([](InstallationState &s) {
            s.gate = Installation::gateOpen;
            s.motorDirection = -1;
        });
        QTest::newRow("motor on with no direction yet")
            << with([](InstallationState &s) { s.motorOn = true; });
        QTest::newRow("incoming at its button's place, going left") << with([](InstallationState &s) {
            s.vehicle(Vehicle::Incoming) = {QPoint(629, 45) + buttonShift, true, true, -1};
        });
        QTest::newRow("outgoing stopped at its button's place, going right kept")
            << with([](InstallationState &s) {
                   s.vehicle(Vehicle::Outgoing) = {QPoint(1, 245) + buttonShift, true, false, 1};
               });
        const auto top = [](Vehicle which, int left) {
            return Installation::vehicleTop(Installation::tracks[std::size_t(which)], left);
        };
        QTest::newRow("the top's offset at its lowest") << with([&top](InstallationState &s) {
            s.vehicle(Vehicle::Incoming).place = {300, top(Vehicle::Incoming, 300) - 4};
        });
        QTest::newRow("the top's offset at its highest") << with([&top](InstallationState &s) {
            s.vehicle(Vehicle::Outgoing).place = {300, top(Vehicle::Outgoing, 300) + 3};
        });
        QTest::newRow("a vehicle past the scene's left") << with([&top](InstallationState &s) {
            s.vehicle(Vehicle::Incoming).place = {-154, top(Vehicle::Incoming, -154)};
        });
        QTest::newRow("a collision, both lights") << with([](InstallationState &s) {
            s.collision = true;
            s.beamLit = true;
            s.loopLit = true;
        });
        QTest::newRow("every part at once") << with([&top](InstallationState &s) {
            s.gate = Installation::gateAgainstVehicle;
            s.vehicle(Vehicle::Incoming) = {{285, top(Vehicle::Incoming, 285)}, true, false, -1};
            s.vehicle(Vehicle::Outgoing) = {{43, top(Vehicle::Outgoing, 43) - 1}, false, true, 1};
            s.collision = true;
            s.beamLit = true;
        });
    }

    void changesDecodeToTheState()
    {
        QFETCH(InstallationState, state);
        // The offsets of the table's rows are those the test means.
        for (const Installation::Track &track : Installation::tracks) {
            const QPoint place = state.vehicle(track.vehicle).place;
            const int offset = place.y() - Installation::vehicleTop(track, place.x());
            QVERIFY2(offset >= -4 && offset <= 3, qPrintable(QString::number(offset)));
        }
        Session session;
        session.setClock([] { return qint64(5); });
        SessionStates states(session);
        session.installationChanged(Installation::startState(), state);
        states.catchUp();
        QCOMPARE(session.presentMoment().installation, state);
        QCOMPARE(states.stateAt(5).installation, state);
        QCOMPARE(states.stateAt(4).installation, Installation::startState());
        // And back to the start.
        session.installationChanged(state, Installation::startState());
        states.catchUp();
        QCOMPARE(session.presentMoment().installation, Installation::startState());
        QCOMPARE(states.stateAt(5).installation, Installation::startState());
    }

    // The whole state of many instants of pupils' cycles, the installation moved by its real motion,
    // found again from the record, past its bound of two blocks and read as it grows.
    void everyInstantFoundAgain_data()
    {
        QTest::addColumn<int>("rounds");
        QTest::addColumn<bool>("readLate");
        QTest::newRow("one cycle, the record whole") << 1 << false;
        QTest::newRow("many cycles past the bound") << 40 << false;
        QTest::newRow("a reader made after blocks went") << 40 << true;
    }

    void everyInstantFoundAgain()
    {
        QFETCH(int, rounds);
        QFETCH(bool, readLate);
        constexpr std::size_t block = SessionRecord::blockSize;
        Session session(nullptr, 2 * block);
        qint64 now = 1000;
        session.setClock([&now] { return now; });
        Run run(session, now);
        std::optional<SessionStates> states;
        if (!readLate)
            states.emplace(session);
        for (int round = 0; round < rounds; ++round) {
            run.perform(cycle);
            if (states)
                states->catchUp();
            // The present, from the same reading of each change, is the truth's.
            QCOMPARE(session.presentMoment(), run.truth);
        }
        if (!states)
            states.emplace(session);
        const bool dropped = session.record().dropped() > 0;
        QCOMPARE(dropped, rounds > 1);
        const std::uint32_t origin = states->originTime();
        QCOMPARE(origin, session.originMoment().time);
        if (!dropped) {
            QCOMPARE(origin, session.startTime());
            QCOMPARE(session.originMoment(), session.startMoment());
            QCOMPARE(session.startMoment(), run.instants.front());
        }
        // Before the origin, the origin's state; at it and after, the truth of the last instant.
        QCOMPARE(states->stateAt(0), session.originMoment());
        QCOMPARE(states->stateAt(0).time, 0U);
        if (origin > 0)
            QCOMPARE(states->stateAt(origin - 1), session.originMoment());
        std::mt19937 random(7);
        int compared = 0;
        for (std::size_t i = 0; i < run.instants.size(); i += 1 + random() % 13) {
            const std::uint32_t time = run.instants[i].time;
            if (time < origin)
                continue;
            for (const std::uint32_t probe : {time, time + 3}) {
                const SessionMoment found = states->stateAt(probe);
                QCOMPARE(found.time, probe);
                if (found != run.truthAt(probe))
                    QFAIL(qPrintable(QStringLiteral("at %1 ms:\n  found %2\n  truth %3")
                                         .arg(probe)
                                         .arg(instantText(found), instantText(run.truthAt(probe)))));
                ++compared;
            }
        }
        QVERIFY(compared > 100);
        // After the last change, and at the farthest time, the present.
        QCOMPARE(states->stateAt(run.truth.time + 60'000), run.truth);
        QCOMPARE(states->stateAt(UINT32_MAX), run.truth);
        QCOMPARE(states->stateAt(UINT32_MAX).time, UINT32_MAX);
    }

    // The reader's memory stays with the record's blocks, however long the session.
    void readerMemoryIsBounded()
    {
        constexpr std::size_t block = SessionRecord::blockSize;
        Session session(nullptr, 3 * block);
        SessionStates states(session);
        for (std::size_t i = 0; i < 20 * block; ++i) {
            session.append(Change::Kind::Vehicle, 0b0110, int(i % 600));
            states.catchUp();
        }
        QVERIFY(session.record().dropped() >= 16 * block);
        // At most a mark for each block the record holds and the next, twice over for the growth.
        QVERIFY(states.memoryBytes() <= sizeof(SessionStates) + 2 * 4 * sizeof(SessionMoment));
        QVERIFY(states.memoryBytes() >= sizeof(SessionStates) + sizeof(SessionMoment));
        QCOMPARE(states.stateAt(UINT32_MAX).installation.vehicle(Vehicle::Incoming).place.x(),
                 int((20 * block - 1) % 600));
    }

    // Readers made after the record let blocks go start from its origin.
    void readersMadeLateStartFromTheOrigin()
    {
        constexpr std::size_t block = SessionRecord::blockSize;
        Session session(nullptr, 2 * block);
        qint64 now = 0;
        session.setClock([&now] { return now; });
        for (std::size_t i = 0; i < 3 * block; ++i) {
            ++now;
            if (i % 1000 == 0)
                session.variableChanged(int(i / 1000 % 10), i / 1000 % 3 == 0);
            else
                session.append(Change::Kind::Vehicle, 0b0110, int(i % 500));
        }
        QVERIFY(session.record().dropped() > 0);
        const SessionMoment origin = session.originMoment();
        QVERIFY(origin.variables != 0);
        SessionSignals view(session, 1000);
        for (int row = 0; row < 10; ++row)
            view.addSignal(Change::Kind::Variable, row);
        QCOMPARE(view.originTime(), qint64(origin.time));
        QCOMPARE(view.originState(), quint32(origin.variables));
        QCOMPARE(view.presentState(), quint32(session.presentMoment().variables));
        SessionStates states(session);
        QCOMPARE(states.originTime(), origin.time);
        QCOMPARE(states.stateAt(UINT32_MAX), session.presentMoment());
    }

    // A session restarted starts its readers afresh from its present, installation and modes
    // included.
    void restartStartsFromThePresent()
    {
        Session session;
        qint64 now = 0;
        session.setClock([&now] { return now; });
        Run run(session, now);
        run.perform(QStringList{"modes 1 0", "step 2", "open", "tick 30"});
        SessionStates states(session);
        now = 5000;
        session.restart();
        states.restart();
        QCOMPARE(session.startTime(), 5000U);
        QCOMPARE(session.startMoment(), run.truth);
        QCOMPARE(states.originTime(), 5000U);
        QCOMPARE(states.stateAt(0), run.truth);
        QCOMPARE(states.stateAt(UINT32_MAX), run.truth);
        QCOMPARE(session.record().size(), std::size_t(0));
    }

    // Going on from an earlier instant leaves the session, its record and its readers as if the
    // session had stopped there; the next changes go on from that instant.
    void goesOnFromAnInstant_data()
    {
        QTest::addColumn<int>("cutAt");         // the record's place of the cut, or one of the cases below
        QTest::addColumn<QStringList>("after"); // what both sessions do once cut
        QTest::newRow("early in the first cycle") << 300 << QStringList{"tick 3", "contradiction"};
        QTest::newRow("between repeats of the same event")
            << int(Case::SecondContradiction)
            << QStringList{"contradiction", "contradiction", "in", "tick 2"};
        QTest::newRow("at the record's first instant") << int(Case::Start) << QStringList{"step 3", "tick 1"};
        QTest::newRow("at a block's start")
            << int(SessionRecord::blockSize) << QStringList{"close", "tick 5"};
        QTest::newRow("past a block") << 9'000 << QStringList{"open", "tick 5", "ack"};
    }

    void goesOnFromAnInstant()
    {
        QFETCH(int, cutAt);
        QFETCH(QStringList, after);
        QStringList script;
        for (int round = 0; round < 8; ++round)
            script += cycle;
        // The cut session runs eight cycles, over two record blocks; the other stops at the cut.
        qint64 nowCut = 1000;
        Session cut;
        cut.setClock([&nowCut] { return nowCut; });
        Run whole(cut, nowCut);
        whole.perform(script);
        const SessionRecord &record = cut.record();
        std::uint32_t time = 0;
        if (cutAt == int(Case::Start)) {
            time = whole.instants.front().time;
        } else if (cutAt == int(Case::SecondContradiction)) {
            // The first cycle's repeated contradictions are one line: the cut leaves it two of three.
            for (std::size_t i = 0, seen = 0; i < record.size() && seen < 2; ++i)
                if (record.at(i).kind == Change::Kind::Action &&
                    Change::Action(record.at(i).subject) == Change::Action::Contradiction && ++seen == 2)
                    time = record.at(i).time;
        } else {
            QVERIFY(std::size_t(cutAt) < record.size());
            time = record.at(std::size_t(cutAt)).time;
        }
        QVERIFY(time > 0);

        qint64 nowPart = 1000;
        Session part;
        part.setClock([&nowPart] { return nowPart; });
        Run upToCut(part, nowPart);
        upToCut.until = time;
        upToCut.perform(script);
        QCOMPARE(upToCut.truth, whole.truthAt(time));

        Readers cutReaders(cut);
        Readers partReaders(part);
        connect(&cut, &Session::truncated, &cut, [&cutReaders] { cutReaders.truncated(); });
        const std::uint32_t lastBefore = record.at(record.size() - 1).time;
        QVERIFY(lastBefore > time);

        // A pass pending when cut is no longer the session's.
        cut.ruleFired(1, 1);
        QSignalSpy truncated(&cut, &Session::truncated);
        cut.dropAfter(time);
        QCOMPARE(truncated.count(), 1);
        QVERIFY(!cut.passPending());
        QCOMPARE(cut.now(), qint64(time));
        QCOMPARE(cut.presentMoment(), whole.truthAt(time));
        QCOMPARE(cut.presentMoment(), part.presentMoment());
        whole.goBackTo(time);

        const auto same = [&] {
            QCOMPARE(record.size(), part.record().size());
            for (std::size_t i = 0; i < record.size(); ++i)
                QCOMPARE(record.at(i), part.record().at(i));
            const SessionSignals &a = cutReaders.signalView;
            const SessionSignals &b = partReaders.signalView;
            QCOMPARE(a.size(), b.size());
            QCOMPARE(a.presentState(), b.presentState());
            QCOMPARE(a.lastChangeTime(), b.lastChangeTime());
            for (std::size_t i = 0; i < a.size(); i += 7) {
                QCOMPARE(a.at(i).time, b.at(i).time);
                QCOMPARE(a.at(i).state, b.at(i).state);
            }
            QCOMPARE(a.stateAt(time), b.stateAt(time));
            QCOMPARE(cutReaders.lines.size(), partReaders.lines.size());
            for (std::size_t i = 0; i < cutReaders.lines.size(); ++i) {
                const SessionLines::Entry x = cutReaders.lines.at(i);
                const SessionLines::Entry y = partReaders.lines.at(i);
                QVERIFY(x.sameEvent(y));
                QCOMPARE(x.time, y.time);
                QCOMPARE(x.count, y.count);
            }
            for (const std::uint32_t probe : {0U, time / 2, time - 1, time, time + 1, UINT32_MAX})
                QCOMPARE(cutReaders.states.stateAt(probe), partReaders.states.stateAt(probe));
            // Every instant of the record, the cut's as much as those after it.
            for (std::size_t i = 0; i < record.size(); i += 29) {
                const std::uint32_t probe = record.at(i).time;
                QCOMPARE(cutReaders.states.stateAt(probe), partReaders.states.stateAt(probe));
                QCOMPARE(a.stateAt(probe), b.stateAt(probe));
                QCOMPARE(a.firstAfter(probe), b.firstAfter(probe));
            }
            QCOMPARE(cutReaders.states.stateAt(UINT32_MAX), cut.presentMoment());
        };
        partReaders.catchUp();
        same();
        if (QTest::currentTestFailed())
            return;
        if (cutAt == int(Case::SecondContradiction))
            QCOMPARE(cutReaders.lines.at(cutReaders.lines.size() - 1).count, quint32(2));
        // The next change is stamped from the cut on, before the times it replaces.
        cut.action(Change::Action::Paused);
        part.action(Change::Action::Paused);
        cutReaders.catchUp();
        partReaders.catchUp();
        QCOMPARE(record.at(record.size() - 1).time, time);
        QVERIFY(record.at(record.size() - 1).time < lastBefore);

        // The session goes on from the instant: both do the same, stamped from the cut on, and
        // on past the blocks the cut emptied.
        QCOMPARE(whole.instants.back().time, time);
        for (const QString &command : after + script) {
            whole.perform(command);
            upToCut.until = UINT32_MAX;
            upToCut.stopped = false;
            upToCut.perform(command);
        }
        cutReaders.catchUp();
        partReaders.catchUp();
        const Change &next = record.at(record.size() - 1);
        QVERIFY(next.time >= time);
        same();
        QCOMPARE(cut.presentMoment(), whole.truth);
        QCOMPARE(cut.presentMoment(), part.presentMoment());
    }

    // Going on from the present, or from later, changes nothing; from an instant with no change
    // after it, the clock alone goes back.
    void goingOnFromThePresentChangesNothing_data()
    {
        QTest::addColumn<int>("from"); // ms after the last change
        QTest::addColumn<bool>("cut");
        QTest::newRow("the present") << 40 << false;
        QTest::newRow("after the present") << 100 << false;
        QTest::newRow("after the last change, before the present") << 20 << true;
        QTest::newRow("the last change's instant") << 0 << true;
    }

    void goingOnFromThePresentChangesNothing()
    {
        QFETCH(int, from);
        QFETCH(bool, cut);
        Session session;
        qint64 now = 100;
        session.setClock([&now] { return now; });
        session.variableChanged(2, true);
        now = 200;
        session.stepChanged(1, true);
        now = 240;
        const SessionMoment present = session.presentMoment();
        QSignalSpy truncated(&session, &Session::truncated);
        session.dropAfter(200 + std::uint32_t(from));
        QCOMPARE(truncated.count(), cut ? 1 : 0);
        QCOMPARE(session.record().size(), std::size_t(2));
        QCOMPARE(session.presentMoment(), present);
        QCOMPARE(session.now(), cut ? qint64(200 + from) : qint64(240));
    }

    // A cut before what the record still keeps goes on from its origin.
    void goingOnBeforeTheOriginTakesTheOrigin()
    {
        constexpr std::size_t block = SessionRecord::blockSize;
        Session session(nullptr, 2 * block);
        qint64 now = 0;
        session.setClock([&now] { return now; });
        for (std::size_t i = 0; i < 3 * block; ++i) {
            ++now;
            session.append(Change::Kind::Vehicle, 0b0110, int(i % 500));
        }
        const SessionMoment origin = session.originMoment();
        QVERIFY(origin.time > 100);
        SessionStates states(session);
        session.dropAfter(5);
        states.truncated();
        QCOMPARE(session.now(), qint64(origin.time));
        QCOMPARE(session.presentMoment(), origin);
        QCOMPARE(states.stateAt(UINT32_MAX), origin);
        QVERIFY(session.record().size() <= 1);
    }

    // While the session does not record, nothing it is told changes it; told again, it records
    // what changed from its own present.
    void heldStillRecordsNothing()
    {
        Session session;
        qint64 now = 0;
        session.setClock([&now] { return now; });
        session.stepChanged(0, true);
        session.ruleFired(0, 1);
        const SessionMoment present = session.presentMoment();
        const std::size_t size = session.record().size();
        QSignalSpy appended(&session, &Session::appended);
        session.setRecording(false);
        QVERIFY(!session.recording());
        now = 50;
        InstallationState moved = Installation::startState();
        moved.gate = {150, 79};
        moved.motorOn = true;
        moved.motorDirection = -1;
        session.installationChanged(Installation::startState(), moved);
        session.variableChanged(3, true);
        session.stepChanged(0, false);
        session.ruleFired(2, 1);
        session.passEnded(0b100);
        session.runModesChanged(true, true);
        session.action(Change::Action::Paused);
        session.append(Change::Kind::Step, 4, 1);
        QCOMPARE(appended.count(), 0);
        QCOMPARE(session.record().size(), size);
        QCOMPARE(session.presentMoment(), present);
        QCOMPARE(session.presentMoment().time, present.time);
        QVERIFY(session.passPending());

        session.setRecording(true);
        InstallationState further = moved;
        further.gate = {149, 79};
        session.installationChanged(moved, further);
        QCOMPARE(session.record().size(), size + 1);
        QCOMPARE(session.presentMoment().installation, further);
        QCOMPARE(session.record().at(size).time, 50U);
    }
};

QTEST_GUILESS_MAIN(TestSessionStates)
#include "tst_session_states.moc"
