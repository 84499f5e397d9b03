// The program's truth without any window: the element table, the chart's evolution and outputs,
// the faults between the sensors and the inputs, and the session's record. Links Qt Core alone.
#include "model/chart.h"
#include "model/elements.h"
#include "model/faults.h"
#include "model/session.h"
#include "model/session_lines.h"
#include "model/session_signals.h"
#include "model/variable_store.h"

#include <QSignalSpy>
#include <QTest>
#include <random>
#include <vector>

namespace {
using Steps = QList<int>;
using Slots = QList<int>;

// Builds a ChartState with only the listed steps and slots switched on, leaving every other field
// as the default constructor sets it. The tests use it both for the state a pass starts from and
// for a state to restore.
ChartState stateOf(DrawnChart drawn, const Steps &steps, const Slots &receptive)
{
    ChartState state;
    state.drawn = drawn;
    for (int step : steps)
        state.setActive(step, true);
    for (int slot : receptive)
        state.setReceptive(slot, true);
    return state;
}

Steps activeSteps(const ChartState &state)
{
    // The scan runs upward from step 0, so the list is in ascending order whatever order the steps
    // were activated in. Expected lists must be written the same way, as {1, 3} and not {3, 1}.
    Steps steps;
    for (int step = 0; step < ChartState::stepCount; ++step)
        if (state.active(step))
            steps << step;
    return steps;
}

// "from→to" for each rule fired, in firing order.
QStringList firedNames(int fired)
{
    QStringList names;
    // Bit n of the mask stands for entry n of evolutionRules: 0b110 gives "1→2" and "2→3". Table
    // order can stand for firing order because a pass goes through the rules once, from first to
    // last.
    for (std::size_t rule = 0; rule < evolutionRules.size(); ++rule)
        if (fired & (1 << rule))
            names
                << QStringLiteral("%1→%2").arg(evolutionRules[rule].source).arg(evolutionRules[rule].target);
    return names;
}

// The writes of the outputs as text: "M-1" motor, "W1" warning, "Ouvrir=1" a variable.
QStringList writeNames(const OutputWrites &writes)
{
    QStringList names;
    // The writes keep the order they are in, because the expectations of outputs_data depend on
    // it.
    for (const OutputWrite &write : writes) {
        switch (write.kind) {
        case OutputWrite::Kind::Motor: names << QStringLiteral("M%1").arg(write.value); break;
        case OutputWrite::Kind::Warning: names << QStringLiteral("W%1").arg(write.value); break;
        case OutputWrite::Kind::Variable:
            // The name's length is passed along with its data because a string view does not
            // promise a terminating zero.
            names << QStringLiteral("%1=%2")
                         .arg(QLatin1String(variableNames[write.variable].data(),
                                            qsizetype(variableNames[write.variable].size())))
                         .arg(write.value);
            break;
        }
    }
    return names;
}

// The record's changes as "kind subject value" from the index on, times left out.
QStringList changesOf(const SessionRecord &record, std::size_t from = 0)
{
    QStringList changes;
    // A start index at or past the record's end gives an empty list.
    for (std::size_t i = from; i < record.size(); ++i) {
        const Change &change = record.at(i);
        changes << QStringLiteral("%1 %2 %3").arg(int(change.kind)).arg(change.subject).arg(change.value);
    }
    return changes;
}

// Must keep the same format as changesOf, since the two texts are compared with each other. The
// kind goes through its number on both sides, so expectations survive a renumbering of the enum.
QString changeText(Change::Kind kind, int subject, int value)
{
    return QStringLiteral("%1 %2 %3").arg(int(kind)).arg(subject).arg(value);
}

// What a view of signals must show, worked out the plain way from every change of its signals:
// (time, state after, signal).
struct SignalTruth {
    // The reference model that signalsAgreeWithThePlainReckoning checks SessionSignals against. It
    // keeps every row and drops none, so a row's index is the signal change's number since the
    // start.
    struct Row {
        qint64 time;
        quint32 state;
        int signal;
    };
    std::vector<Row> rows;
    quint32 state = 0;
    // Flips the signal's bit instead of setting it, so it must be called for real changes only.
    // From state 0, add(5, 2) stores state 4 and add(9, 2) brings it back to 0. The signal must be
    // below 32, the width of the state.
    void add(qint64 time, int signal)
    {
        state ^= 1u << signal;
        rows.push_back({time, state, signal});
    }
};

// Packs steps into the mask that outputWritesOf takes, one bit per step: {0, 4} gives 0b10001,
// which is 17. Steps must be below 8 to fit the byte.
std::uint8_t stepMask(const Steps &steps)
{
    std::uint8_t mask = 0;
    for (int step : steps)
        mask |= std::uint8_t(1U << step);
    return mask;
}
} // namespace

// Lets the enum travel in a QVariant, which is how the test table holds its columns. It stands at
// global scope because the macro specialises a Qt template.
Q_DECLARE_METATYPE(DrawnChart)

class TestModel : public QObject {
    Q_OBJECT

private slots:
    void everyVariableIsAnElement()
    {
        // Only the closed gate's sensor starts on; three outputs, seven inputs.
        int outputs = 0;
        for (const ElementInfo &element : elementTable) {
            // Comparing the two booleans on every row checks both directions: cpf must start on,
            // and any other row that starts on fails.
            QCOMPARE(element.startsOn, element.name == "cpf");
            // The comparison adds 1 for an output and 0 otherwise.
            outputs += element.flow == Flow::Output;
        }
        QCOMPARE(outputs, 3);
        QCOMPARE(VariableName("Avertir").element().role, ChainRole::ToOtherSystems);
        QCOMPARE(inputOf(Device::Optical)->name, std::string_view("copt"));
        // The motor has no input element, and the lookup answers that with a null pointer. Callers
        // must test the result before using it.
        QVERIFY(inputOf(Device::Motor) == nullptr);
        // Whatever case is asked for, the element found carries the table's own spelling. The next
        // check shows that the whole name has to match, not just its beginning.
        QCOMPARE(elementNamedIgnoringCase("OUVRIR")->name, std::string_view("Ouvrir"));
        QVERIFY(elementNamedIgnoringCase("OUVRIRE") == nullptr);
        // The diagnosis's sensors give the inputs the element table says.
        QCOMPARE(infoOf(Device::ClosedEnd).input()->name(), std::string_view("cpf"));
        // Here a device without a sensor gives an empty optional, where inputOf gives a null
        // pointer.
        QVERIFY(!infoOf(Device::WarningLight).input().has_value());
    }

    // Each row gives the chart drawn, the steps active before the pass and the receptive slots,
    // then the steps expected after it and the rules fired. One transition can have several slots
    // that open it: 1→2 is crossed with slot 16 in one row and with slot 15 in another.
    void pass_data()
    {
        QTest::addColumn<DrawnChart>("drawn");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Slots>("receptive");
        QTest::addColumn<Steps>("after");
        QTest::addColumn<QStringList>("fired");
        const auto first = DrawnChart::First;
        const auto second = DrawnChart::Second;
        // Only slot 11 is receptive, so 0→1 fires and the marker stops at 1, where no receptivity
        // lets it leave.
        QTest::newRow("bp: 0 to 1 and no further")
            << first << Steps{0} << Slots{11} << Steps{1} << QStringList{"0→1"};
        // Rules see the steps already moved by earlier rules of the same pass. Slot 16 moves 1 to
        // 2, then slot 18 finds step 2 active and moves it to 3, all in one pass.
        QTest::newRow("cpo at 1 crosses to 3")
            << first << Steps{1} << Slots{16, 18} << Steps{3} << QStringList{"1→2", "2→3"};
        QTest::newRow("cpo and cpf at 1 go round to 0")
            << first << Steps{1} << Slots{16, 18, 19} << Steps{0} << QStringList{"1→2", "2→3", "3→0"};
        // After 3→0 the marker is back at step 0 with slot 11 still receptive, yet 0→1 does not
        // fire again. This is what keeps a pass finite when every receptivity is true.
        QTest::newRow("rule 1 never runs twice in a pass")
            << first << Steps{0} << Slots{11, 15, 17, 19} << Steps{0}
            << QStringList{"0→1", "1→2", "2→3", "3→0"};
        // Slot 20 is receptive and step 3 active, but the rule belongs to the second chart only,
        // so nothing fires and the mask is empty.
        QTest::newRow("3→4 needs GRAFCET n°2 drawn")
            << first << Steps{3} << Slots{20} << Steps{3} << QStringList{};
        QTest::newRow("3→4 on GRAFCET n°2")
            << second << Steps{3} << Slots{20} << Steps{4} << QStringList{"3→4"};
        // Both transitions out of step 3 are open. The rule 3→0 comes first and takes the marker,
        // so 3→4 finds step 3 inactive.
        QTest::newRow("cpf wins over copt at 3")
            << second << Steps{3} << Slots{19, 20} << Steps{0} << QStringList{"3→0"};
        // With 21, 22 and 23 all receptive, 4→5 empties step 4 before 4→3 can use it, and 5→3 then
        // carries the marker on in the same pass.
        QTest::newRow("4: cpo before /copt, then on to 3")
            << second << Steps{4} << Slots{21, 22, 23} << Steps{3} << QStringList{"4→5", "5→3"};
        QTest::newRow("no step, nothing moves")
            << second << Steps{} << Slots{11, 15, 16, 17, 19} << Steps{} << QStringList{};
        // The markers at 0 and 4 move independently: slot 12 opens 0→1 and slot 23 opens 4→3.
        // Neither transition disturbs the other's step.
        QTest::newRow("two markers each by itself")
            << second << Steps{0, 4} << Slots{12, 23} << Steps{1, 3} << QStringList{"0→1", "4→3"};
    }

    void pass()
    {
        QFETCH(DrawnChart, drawn);
        QFETCH(Steps, steps);
        QFETCH(Slots, receptive);
        ChartState state = stateOf(drawn, steps, receptive);
        // The pass changes the state in place and returns the mask of the rules that fired, so the
        // steps and the firing are checked separately.
        const int fired = evolve(state);
        // QTEST compares with the current row's column of that name, so the names here must match
        // those added in pass_data.
        QTEST(activeSteps(state), "after");
        QTEST(firedNames(fired), "fired");
        // The receptivities are the chart's inputs: a pass never changes them.
        QCOMPARE(state.receptive, stateOf(drawn, steps, receptive).receptive);
    }

    void outputs_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("0") << Steps{0} << QStringList{"M0", "W0", "Ouvrir=0", "Fermer=0"};
        // The order is part of the contract: Fermer goes to 0 before Ouvrir goes to 1, so applying
        // the writes in turn never leaves both commands at 1. Step 3 does the same the other way
        // round.
        QTest::newRow("1") << Steps{1} << QStringList{"M-1", "W0", "Fermer=0", "Ouvrir=1"};
        // Step 2 stops the motor and clears Ouvrir but has no write for Fermer, which keeps the
        // value it had.
        QTest::newRow("2") << Steps{2} << QStringList{"M0", "W0", "Ouvrir=0"};
        QTest::newRow("3 warns and never leaves Ouvrir at 1")
            << Steps{3} << QStringList{"M1", "W1", "Ouvrir=0", "Fermer=1"};
        QTest::newRow("4 never leaves Fermer at 1")
            << Steps{4} << QStringList{"M-1", "W0", "Fermer=0", "Ouvrir=1"};
        // An empty list is different from writing zeros: the outputs keep their last values while
        // step 5 is active.
        QTest::newRow("5 writes nothing") << Steps{5} << QStringList{};
        QTest::newRow("none writes nothing") << Steps{} << QStringList{};
        // The lists of the active steps are joined in step order. A receiver applying them one
        // after another passes through the writes of step 0 and ends with motor -1, Fermer at 0
        // and Ouvrir at 1, those of step 4.
        QTest::newRow("0 and 4: the later step stands")
            << Steps{0, 4}
            << QStringList{"M0", "W0", "Ouvrir=0", "Fermer=0", "M-1", "W0", "Fermer=0", "Ouvrir=1"};
    }

    void outputs()
    {
        QFETCH(Steps, steps);
        QTEST(writeNames(outputWritesOf(stepMask(steps))), "writes");
    }

    void modelSignalsEachChangeOnce()
    {
        // The handlers run directly within each emission, as everything is on one thread, so the
        // list shows the exact order in which the model signals.
        ChartModel chart;
        QStringList heard;
        connect(&chart, &ChartModel::stepChanged, this,
                [&](int step, bool on) { heard << QStringLiteral("X%1=%2").arg(step).arg(int(on)); });
        connect(&chart, &ChartModel::receptivityChanged, this,
                [&](int slot, bool on) { heard << QStringLiteral("lab%1=%2").arg(slot).arg(int(on)); });
        connect(&chart, &ChartModel::transitionFired, this,
                [&](int from, int to) { heard << QStringLiteral("%1→%2").arg(from).arg(to); });
        connect(&chart, &ChartModel::passEnded, this, [&] { heard << QStringLiteral("end"); });
        chart.setActive(0, true);
        // Setting a step or a slot to the value it already has must stay silent, so the repeated
        // calls add nothing to the list.
        chart.setActive(0, true);
        chart.setReceptive(11, true);
        chart.setReceptive(11, true);
        // Step 0 is left, step 1 entered, and only then is the transition told, with the end of
        // the pass last. A listener to transitionFired therefore finds the steps already moved.
        chart.evolve();
        QCOMPARE(heard, (QStringList{"X0=1", "lab11=1", "X0=0", "X1=1", "0→1", "end"}));

        // A whole state restored tells only what differs.
        heard.clear();
        // Step 1 is already active and the same chart drawn, so slot 11 going off is the one
        // difference. Restoring tells neither a transition nor the end of a pass.
        chart.restore(stateOf(DrawnChart::First, {1}, {}));
        QCOMPARE(heard, QStringList{"lab11=0"});
    }

    void faultsStandBetweenSensorsAndInputs()
    {
        // A fault forces the reading of a sensor while the truth is kept beside it. The checks
        // build on each other: the truth last sensed decides what reading comes back once the
        // fault is gone.
        Faults faults;
        QSignalSpy readings(&faults, &Faults::readingChanged);
        faults.setTruth("copt", false);
        faults.setActive(Fault::Copt1, true);
        // The truth was 0 and the fault forces 1, so the two calls together change the reading
        // once.
        QCOMPARE(readings.count(), 1);
        QVERIFY(faults.stuck("copt"));
        // The sensor lies whatever it senses, and keeps the truth for when it is mended.
        QCOMPARE(faults.sensed("copt", false), true);
        QCOMPARE(faults.sensed("copt", true), true);
        // sensed() returned the stuck value, but it also stored its argument. The second call
        // passed true, so that is now the truth.
        QCOMPARE(faults.truth("copt"), true);
        // Its partner switches it off: the reading becomes copt0's.
        faults.setActive(Fault::Copt0, true);
        QVERIFY(!faults.isActive(Fault::Copt1));
        QCOMPARE(faults.reading("copt"), false);
        // With neither fault active the reading falls back on the stored truth. It goes from 0 to
        // 1, although nothing was sensed again.
        faults.setActive(Fault::Copt0, false);
        QCOMPARE(faults.reading("copt"), true);
        // Other inputs pass through.
        QCOMPARE(faults.sensed("cpo", true), true);

        QVERIFY(faults.motorWorks());
        faults.setActive(Fault::Moteur, true);
        QVERIFY(!faults.motorWorks());
    }

    void diagnosis()
    {
        Faults faults;
        faults.setActive(Fault::Cpf0, true);
        // The second argument is the value the sensor is said to be stuck at. Cpf0 is stuck at 0,
        // so naming the right device with 1 is still a wrong answer, and it counts as a try.
        Faults::Answer wrong = faults.diagnose(Device::ClosedEnd, 1);
        QVERIFY(!wrong.right);
        QCOMPARE(wrong.tries, 1);
        Faults::Answer right = faults.diagnose(Device::ClosedEnd, 0);
        QVERIFY(right.right);
        // Cpf0 is the only active fault, so finding it finds them all. The count of tries goes on
        // from the wrong answer to 2.
        QVERIFY(right.allFound);
        QCOMPARE(right.tries, 2);
        QVERIFY(faults.found(Fault::Cpf0));
    }

    void recordKeepsItsCapacity()
    {
        constexpr std::size_t block = SessionRecord::blockSize;
        // The capacity is exactly two blocks, so the first loop fills the record without dropping
        // anything.
        SessionRecord record(2 * block);
        // The time equals the change's number, so any entry read back tells which append it came
        // from.
        const auto change = [](std::size_t i) {
            return Change{std::uint32_t(i), Change::Kind::Variable, std::uint8_t(i % 10),
                          std::int16_t(i & 1)};
        };
        for (std::size_t i = 0; i < 2 * block; ++i)
            record.append(change(i));
        QCOMPARE(record.size(), 2 * block);
        QCOMPARE(record.dropped(), std::uint64_t(0));
        // One more change drops the oldest block whole, and the memory stays as it was.
        const std::size_t memory = record.memoryBytes();
        record.append(change(2 * block));
        // The record held 2 blocks and took one more change: losing a whole block leaves block + 1
        // entries, and entry 0 is now change number block. Indexes shift on a drop, so a reader
        // that keeps a place must take dropped() into account.
        QCOMPARE(record.size(), block + 1);
        QCOMPARE(record.dropped(), std::uint64_t(block));
        QCOMPARE(record.memoryBytes(), memory);
        QCOMPARE(record.at(0), change(block));
        QCOMPARE(record.at(record.size() - 1), change(2 * block));
        // Well past the capacity, in order, never above it.
        for (std::size_t i = 2 * block + 1; i < 5 * block + 7; ++i)
            record.append(change(i));
        QVERIFY(record.size() <= record.capacity());
        QCOMPARE(record.at(record.size() - 1), change(5 * block + 6));
        // Entries dropped and entries kept add up to the number appended. Counting from 0, the
        // last one was 5 * block + 6, hence 5 * block + 7 in all.
        QCOMPARE(record.dropped() + record.size(), std::uint64_t(5 * block + 7));
        // Times one apart between neighbours prove that no change is missing or out of order where
        // blocks meet.
        for (std::size_t i = 1; i < record.size(); ++i)
            QVERIFY(record.at(i).time == record.at(i - 1).time + 1);
    }

    void recordFindsAndDropsByTime()
    {
        SessionRecord record;
        // Two changes share the time 10, to show which of equal times a search lands on.
        for (std::uint32_t time : {0U, 10U, 10U, 20U, 35U})
            record.append({time, Change::Kind::Step, 0, 1});
        QCOMPARE(record.firstAtOrAfter(0), std::size_t(0));
        // The search gives the first of the equal times, index 1. Asking for 11 skips both and
        // gives 3, and a time past the last change gives the size, not a valid index.
        QCOMPARE(record.firstAtOrAfter(10), std::size_t(1));
        QCOMPARE(record.firstAtOrAfter(11), std::size_t(3));
        QCOMPARE(record.firstAtOrAfter(36), record.size());
        // Taking over at 10 ms keeps both changes of that moment.
        record.dropAfter(10);
        // Times 0, 10 and 10 stay while 20 and 35 go. The next append then takes index 3, so the
        // record can go on from the moment chosen.
        QCOMPARE(record.size(), std::size_t(3));
        record.append({12, Change::Kind::Step, 1, 1});
        QCOMPARE(record.at(3).time, 12U);
    }

    void sessionAppendsWhatHappens()
    {
        Session session;
        qint64 now = 40;
        // The clock reads the local variable by reference, so assigning to now is enough to move
        // the session's time.
        session.setClock([&now] { return now; });
        QSignalSpy appended(&session, &Session::appended);
        using K = Change::Kind;
        session.variableChanged(5, true);
        // A controller's writes say so, for its rows only.
        session.setControllerRows(0b11100);
        session.variableChanged(3, true);
        session.variableChanged(5, false);
        session.setControllerRows(0);
        session.variableChanged(3, false);
        session.stepChanged(1, true);
        // A pass that fired nothing records nothing; a pass that fired records its rules' terms
        // as they fire, then its end with the rules and the active steps.
        session.passEnded(0b1);
        session.ruleFired(0, 0b10);
        session.ruleFired(1, 0b1);
        QVERIFY(session.passPending());
        // Rules 0 and 1 fired, so the end is recorded with subject 0b11 and the active steps 0b100
        // as its value.
        session.passEnded(0b100);
        QVERIFY(!session.passPending());
        session.passEnded(0b100);
        // The mode left first, then the mode entered; a mode that stays records nothing.
        session.runModesChanged(true, false);
        session.runModesChanged(false, true);
        session.runModesChanged(false, true);
        session.action(Change::Action::Collision);
        session.action(Change::Action::ExternalControl, true);
        session.append(K::Gate, 0, 120);
        const int manual = int(Change::Mode::Manual);
        const int piloting = int(Change::Mode::Piloting);
        QCOMPARE(
            changesOf(session.record()),
            (QStringList{changeText(K::Variable, 5, 1), changeText(K::Variable, 3, 0b11),
                         changeText(K::Variable, 5, 0), changeText(K::Variable, 3, 0),
                         changeText(K::Step, 1, 1), changeText(K::Fired, 0, 0b10), changeText(K::Fired, 1, 1),
                         changeText(K::PassEnded, 0b11, 0b100), changeText(K::RunMode, manual, 1),
                         changeText(K::RunMode, manual, 0), changeText(K::RunMode, piloting, 1),
                         changeText(K::Action, int(Change::Action::Collision), 0),
                         changeText(K::Action, int(Change::Action::ExternalControl), 1),
                         changeText(K::Gate, 0, 120)}));
        // Each change recorded gives one signal, so a listener can follow the record without
        // missing an entry.
        QCOMPARE(appended.count(), int(session.record().size()));
        QCOMPARE(session.record().at(0).time, 40U);
    }

    void sessionRestartsFromThePresent()
    {
        Session session;
        qint64 now = 0;
        session.setClock([&now] { return now; });
        // The start state is given as two masks, active steps and then variables by row: step 0
        // and row 6 are on.
        session.start(0b1, 1u << 6);
        QVERIFY(session.startValue(Change::Kind::Step, 0));
        QVERIFY(session.startValue(Change::Kind::Variable, 6));
        QVERIFY(!session.startValue(Change::Kind::Variable, 5));
        now = 100;
        session.stepChanged(0, false);
        session.stepChanged(1, true);
        session.variableChanged(5, true);
        session.append(Change::Kind::Variable, 6, 0);
        // Leaves a pass open on purpose, so that the restart has something pending to forget.
        session.ruleFired(0, 1);
        QSignalSpy restarted(&session, &Session::restarted);
        now = 250;
        session.restart();
        QCOMPARE(restarted.count(), 1);
        QCOMPARE(session.record().size(), std::size_t(0));
        QCOMPARE(session.record().dropped(), std::uint64_t(0));
        // The record starts from the state the changes left, at the clock's present.
        QCOMPARE(session.startTime(), 250U);
        // The new start values are the old ones with the recorded changes applied: step 0 and row
        // 6 went off, step 1 and row 5 came on.
        QVERIFY(!session.startValue(Change::Kind::Step, 0));
        QVERIFY(session.startValue(Change::Kind::Step, 1));
        QVERIFY(session.startValue(Change::Kind::Variable, 5));
        QVERIFY(!session.startValue(Change::Kind::Variable, 6));
        // The pass told before the restart is not the new record's.
        session.passEnded(0b10);
        // The restart cleared the pending rule, so this end of pass counts as one that fired
        // nothing.
        QCOMPARE(session.record().size(), std::size_t(0));
        // A clock that steps back keeps the record in order.
        now = 200;
        session.stepChanged(2, true);
        // The clock says 200 but the record started at 250, so the change is stamped 250. Searches
        // by time need times that never decrease.
        QCOMPARE(session.record().at(0).time, 250U);
    }

    void signalsFollowTheirSources_data()
    {
        QTest::addColumn<QStringList>("writes");   // "time kind subject value": S step, V variable, G gate
        QTest::addColumn<QStringList>("expected"); // "time signal state-after", the state starting at 0b1001
        // Signals are numbered in the order they are added: steps 0 and 1 are bits 0 and 1, rows 5
        // and 6 bits 2 and 3. Row 5 coming on takes the state from 0b1001, which is 9, to 9 + 4 =
        // 13.
        QTest::newRow("a change") << QStringList{"10 V 5 1"} << QStringList{"10 2 13"};
        // Only the writes at 10 and 40 change a watched signal. The repeated value, the gate, row
        // 4 and step 3 are read and passed over.
        QTest::newRow("the same value again, other kinds and subjects")
            << QStringList{"10 V 5 1", "20 V 5 1", "25 G 0 3", "30 V 4 1", "35 S 3 1", "40 V 5 0"}
            << QStringList{"10 2 13", "40 2 9"};
        // Only bit 0 of a variable's value is its state. The value 3 is on by the controller and 2
        // is off by the controller, so the second write, though not zero, switches the signal off.
        QTest::newRow("a controller's write")
            << QStringList{"10 V 5 3", "20 V 5 2"} << QStringList{"10 2 13", "20 2 9"};
        // Two changes at the same time stay separate rows in recorded order: 9 loses bit 0 and
        // becomes 8, then gains bit 1 and becomes 10.
        QTest::newRow("a step leaves, another comes")
            << QStringList{"10 S 0 0", "10 S 1 1"} << QStringList{"10 0 8", "10 1 10"};
        QTest::newRow("a variable that starts on")
            << QStringList{"10 V 6 0", "20 V 6 0"} << QStringList{"10 3 1"};
    }

    // Four signals: steps 0 and 1, the variables of rows 5 and 6 (the last starting on).
    void signalsFollowTheirSources()
    {
        QFETCH(QStringList, writes);
        QFETCH(QStringList, expected);
        Session session;
        qint64 now = 0;
        session.setClock([&now] { return now; });
        session.start(0b1, 1u << 6);
        SessionSignals view(session, 100);
        for (int step : {0, 1})
            view.addSignal(Change::Kind::Step, step);
        for (int row : {5, 6})
            view.addSignal(Change::Kind::Variable, row);
        // Before any change, the signals added take their states from the session's start values:
        // step 0 is bit 0 and row 6 is bit 3.
        QCOMPARE(view.presentState(), quint32(0b1001));
        for (const QString &write : writes) {
            const QStringList parts = write.split(QLatin1Char(' '));
            now = parts[0].toLongLong();
            const Change::Kind kind = parts[1] == QLatin1String("S")   ? Change::Kind::Step
                                      : parts[1] == QLatin1String("V") ? Change::Kind::Variable
                                                                       : Change::Kind::Gate;
            session.append(kind, parts[2].toInt(), parts[3].toInt());
            // The view does not follow the record by itself in this test: each catchUp reads what
            // was appended since the last one.
            view.catchUp();
        }
        QStringList shown;
        for (std::size_t i = 0; i < view.size(); ++i) {
            const SessionSignals::SignalChange change = view.at(i);
            shown << QStringLiteral("%1 %2 %3").arg(change.time).arg(change.signal).arg(change.state);
        }
        QCOMPARE(shown, expected);
        QCOMPARE(view.originTime(), 0);
        QCOMPARE(view.originState(), quint32(0b1001));
        // A time before the first change gives the origin's state, and firstAfter then gives index
        // 0. Past the last change, firstAfter gives the size and stateAt the present state.
        QCOMPARE(view.stateAt(-1), quint32(0b1001));
        QCOMPARE(view.firstAfter(-1), std::size_t(0));
        QCOMPARE(view.firstAfter(1'000), view.size());
        QCOMPARE(view.stateAt(1'000), view.presentState());
    }

    // Many changes of four signals among the installation's, over many record blocks and past
    // the record's bound and the view's: every look-up agrees with the plain reckoning.
    void signalsAgreeWithThePlainReckoning_data()
    {
        QTest::addColumn<int>("viewCapacity");
        QTest::newRow("the record's bound drops them") << 1'000'000;
        QTest::newRow("the view's own bound drops them") << 5'000;
    }

    void signalsAgreeWithThePlainReckoning()
    {
        QFETCH(int, viewCapacity);
        constexpr std::size_t block = SessionRecord::blockSize;
        // The record holds three blocks and the loop makes seven blocks of iterations, each
        // appending one change, so old blocks are bound to be dropped.
        Session session(nullptr, 3 * block);
        qint64 now = 0;
        session.setClock([&now] { return now; });
        session.start(0, 0);
        SessionSignals view(session, std::size_t(viewCapacity));
        for (int row = 0; row < 4; ++row)
            view.addSignal(Change::Kind::Variable, row);
        SignalTruth truth;
        std::vector<std::uint64_t> positions; // each signal change's place in the record
        // The fixed seed makes each run produce the same sequence, so a failure can be repeated.
        std::mt19937 random(3);
        for (int i = 0; i < int(7 * block); ++i) {
            // Steps of 0, 1 or 2 ms make equal times common, the case where searches by time go
            // wrong most easily.
            now += random() % 3;
            if (random() % 4 == 0) {
                const int row = int(random() % 4);
                // Always the opposite of the signal's present state, so each write is a real
                // change, as SignalTruth::add requires.
                const bool on = !(truth.state >> row & 1);
                // Taken before the write, end() is the place the change is about to get. Places
                // count from the record's beginning, dropped entries included, and can thus be
                // compared with dropped().
                positions.push_back(session.record().end());
                session.variableChanged(row, on);
                truth.add(now, row);
            } else {
                session.append(Change::Kind::Vehicle, 0, i & 0x3ff);
            }
            view.catchUp();
        }
        QVERIFY(session.record().dropped() > 0);
        // Kept: the signal changes still in the record, at most the view's capacity.
        std::size_t first =
            std::size_t(std::ranges::lower_bound(positions, session.record().dropped()) - positions.begin());
        // Whichever bound drops more decides. With 12'000 signal changes and a view of 5'000, the
        // first one kept is at least number 7'000; with a capacity above the number of changes
        // this term is 0 and the record's bound alone decides.
        first = std::max(first, truth.rows.size() - std::min<std::size_t>(truth.rows.size(), viewCapacity));
        QCOMPARE(view.size(), truth.rows.size() - first);
        QCOMPARE(view.dropped(), std::uint64_t(first));
        // The origin is the last signal change dropped: its time and the state after it are what
        // the view needs to rebuild the states that follow.
        QCOMPARE(view.originTime(), truth.rows[first - 1].time);
        QCOMPARE(view.originState(), truth.rows[first - 1].state);
        QCOMPARE(view.presentState(), truth.state);
        QCOMPARE(view.lastChangeTime(), truth.rows.back().time);
        for (std::size_t i = 0; i < view.size(); i += 97) {
            const SessionSignals::SignalChange change = view.at(i);
            const SignalTruth::Row &row = truth.rows[first + i];
            QCOMPARE(change.time, row.time);
            QCOMPARE(change.state, row.state);
            QCOMPARE(int(change.signal), row.signal);
        }
        // Read in order, as the chart paints, and at random, as the cursor reads.
        for (std::size_t i = view.size() / 2; i < view.size(); ++i)
            QCOMPARE(view.at(i).state, truth.rows[first + i].state);
        for (int probe = 0; probe < 300; ++probe) {
            // The times drawn run from the first change kept to 4 ms past the present, so some
            // probes fall after the last change.
            const qint64 time =
                truth.rows[first].time + qint64(random() % std::uint32_t(now - truth.rows[first].time + 5));
            // Finds the first row strictly later than the time. The row before it is then the last
            // change at or before that time, which gives the right state even when several changes
            // share it.
            const auto later = std::ranges::upper_bound(truth.rows, time, {}, &SignalTruth::Row::time);
            const std::size_t after = std::size_t(later - truth.rows.begin());
            QCOMPARE(view.firstAfter(time), after - first);
            QCOMPARE(view.stateAt(time), truth.rows[after - 1].state);
        }
    }

    void linesTellEventsAndFoldRepeats()
    {
        Session session;
        qint64 now = 0;
        session.setClock([&now] { return now; });
        // Room for three lines, so the fourth event below has to push the oldest one out.
        SessionLines lines(session, 3);
        QList<SessionLines::Update> updates;
        const auto read = [&] { lines.catchUp([&](SessionLines::Update update) { updates << update; }); };
        using U = SessionLines::Update;
        // Steps, fired rules and the installation make no line of their own.
        session.stepChanged(1, true);
        session.append(Change::Kind::Gate, 0, 40);
        read();
        QCOMPARE(lines.size(), std::size_t(0));
        // A pass: its rules' terms, the steps crossed, among the steps' changes.
        now = 120;
        session.ruleFired(1, 0b10);
        session.stepChanged(2, true);
        session.ruleFired(2, 0b1);
        session.stepChanged(2, false);
        session.passEnded(0b1000);
        read();
        QCOMPARE(lines.size(), std::size_t(1));
        SessionLines::Entry pass = lines.at(0);
        QCOMPARE(pass.kind, SessionLines::Kind::Pass);
        QCOMPARE(pass.time, 120);
        // a holds the rules fired, 1 and 2. b holds the active steps at the end, step 3. c holds
        // the steps crossed: step 2, which came on and went off again within the pass.
        QCOMPARE(int(pass.a), 0b110);
        QCOMPARE(int(pass.b), 0b1000);
        QCOMPARE(int(pass.c), 0b100);
        // Each rule has four bits of its own for its terms: 0b10 for rule 1 gives 32, 0b1 for rule
        // 2 gives 256, together 288.
        QCOMPARE(pass.terms, quint32(0b10 << 4 | 0b1 << 8));
        // The same pass again, with the installation's changes between, folds into its line.
        now = 130;
        session.append(Change::Kind::Vehicle, 1, 7);
        session.ruleFired(1, 0b10);
        session.ruleFired(2, 0b1);
        session.passEnded(0b1000);
        // Other terms make another event.
        session.ruleFired(1, 0b1);
        session.ruleFired(2, 0b1);
        session.passEnded(0b1000);
        session.variableChanged(2, true);
        session.runModesChanged(true, false);
        read();
        // The first entry is from the earlier read. Then the equal pass folds, the pass with other
        // terms and the variable each take a line, and the manual mode, a fourth line where three
        // fit, drops the first pass.
        QCOMPARE(updates,
                 (QList<U>{U::Appended, U::Repeated, U::Appended, U::Appended, U::AppendedDroppingOldest}));
        QCOMPARE(lines.at(0).kind, SessionLines::Kind::Pass);
        QCOMPARE(lines.at(0).terms, quint32(0b1 << 4 | 0b1 << 8));
        QCOMPARE(lines.at(1).kind, SessionLines::Kind::Variable);
        QCOMPARE(int(lines.at(1).a), 2);
        QCOMPARE(int(lines.at(1).b), 1);
        QCOMPARE(lines.at(2).kind, SessionLines::Kind::ManualMode);
        QCOMPARE(lines.at(2).count, quint32(1));
        // Erased, the next event starts a line of its own even when it repeats the last.
        session.action(Change::Action::Contradiction);
        read();
        lines.clear();
        QCOMPARE(lines.size(), std::size_t(0));
        updates.clear();
        // The same event twice after the erasing: the first starts a line with nothing to fold
        // into, and the second folds into that one, for a count of 2.
        session.action(Change::Action::Contradiction);
        session.action(Change::Action::Contradiction);
        read();
        QCOMPARE(updates, (QList<U>{U::Appended, U::Repeated}));
        QCOMPARE(lines.size(), std::size_t(1));
        QCOMPARE(lines.at(0).kind, SessionLines::Kind::Contradiction);
        QCOMPARE(lines.at(0).count, quint32(2));
    }

    void linesGoWithTheRecordsOldestBlocks()
    {
        constexpr std::size_t block = SessionRecord::blockSize;
        Session session(nullptr, 2 * block);
        // With room for 100 lines the view's own bound plays no part here. Lines can only
        // disappear because the record drops the block they came from.
        SessionLines lines(session, 100);
        QList<SessionLines::Update> updates;
        const auto read = [&] { lines.catchUp([&](SessionLines::Update update) { updates << update; }); };
        session.action(Change::Action::Paused);
        read();
        // The pause is entry 0, so these vehicle changes go one past the capacity and the first
        // block is dropped. They make no lines themselves.
        for (std::size_t i = 0; i < 2 * block; ++i)
            session.append(Change::Kind::Vehicle, 0, int(i & 0xff));
        session.action(Change::Action::Resumed);
        updates.clear();
        read();
        // The pause went with the first block, and only it.
        QCOMPARE(updates, (QList<SessionLines::Update>{SessionLines::Update::Trimmed,
                                                       SessionLines::Update::Appended}));
        QCOMPARE(lines.size(), std::size_t(1));
        QCOMPARE(lines.at(0).kind, SessionLines::Kind::Resumed);
    }

    void clockCountsFromTheStart()
    {
        qint64 now = 5000;
        // The source is read once when the clock is built, and that reading, 5000, becomes zero.
        // Later, 6234 gives 1234.
        SessionClock clock([&now] { return now; });
        QCOMPARE(clock.now(), qint64(0));
        now += 1234;
        QCOMPARE(clock.now(), qint64(1234));
    }

    // The installation's changes: only what changed is recorded, each kind packed as it says.
    void sessionRecordsTheInstallation()
    {
        Session session;
        session.setClock([] { return qint64(0); });
        const std::size_t start = session.record().size();
        InstallationState before = Installation::startState();
        InstallationState now = before;
        // Two equal states must add nothing, so the caller can report on every tick without
        // filling the record.
        session.installationChanged(before, now);
        QCOMPARE(session.record().size(), start);

        now.gate = {101, 66};
        now.motorOn = true;
        now.motorDirection = 1;
        now.vehicle(Vehicle::Outgoing) = {.place = {-4, 244}, .shown = true, .moving = true, .direction = 1};
        now.beamLit = true;
        session.installationChanged(before, now);
        // Five assignments make three changes: the gate and its motor share one, the vehicle's
        // fields another, and the beam the third.
        QCOMPARE(session.record().size(), start + 3);
        const Change &gate = session.record().at(start);
        QCOMPARE(gate.kind, Change::Kind::Gate);
        QCOMPARE(gate.subject, std::uint8_t(0b11));
        // The two positions of the gate share one number, the second counted in 256s: 101 + 256 *
        // 66 = 16997, which fits in 16 signed bits.
        QCOMPARE(gate.value, std::int16_t(101 + 256 * 66));
        const Change &vehicle = session.record().at(start + 1);
        QCOMPARE(vehicle.kind, Change::Kind::Vehicle);
        // At its button's place, three pixels above its track's line: -3 in bits 5 to 7.
        QCOMPARE(vehicle.subject, std::uint8_t(1 | 2 | 4 | 8 | (-3 & 7) << 5));
        QCOMPARE(vehicle.value, std::int16_t(-4));
        const Change &lights = session.record().at(start + 2);
        QCOMPARE(lights.kind, Change::Kind::Collision);
        QCOMPARE(lights.subject, std::uint8_t(1));
        QCOMPARE(lights.value, std::int16_t(0));
    }

    // The variables' store: start values from the element table, writes compared first, and its
    // two signals in the order a receiver relies on (the text, then the switch).
    void variableStoreTellsEachChange()
    {
        VariableStore store;
        // A name's row and its place in the element table are the same index, which is what this
        // loop relies on.
        for (std::size_t row = 0; row < variableNames.size(); ++row)
            QCOMPARE(store.isOn(VariableName::at(row)), elementTable[row].startsOn);
        QStringList told;
        connect(&store, &VariableStore::valueChanged, &store,
                [&told](VariableName name, const QString &state) {
                    told << QStringLiteral("%1:%2").arg(
                        QLatin1String(name.name().data(), qsizetype(name.name().size())), state);
                });
        connect(&store, &VariableStore::switched, &store, [&told](VariableName name, bool on) {
            told << QStringLiteral("%1 %2").arg(
                QLatin1String(name.name().data(), qsizetype(name.name().size())),
                on ? QStringLiteral("on") : QStringLiteral("off"));
        });
        store.set("copt", true);
        store.set("copt", QStringLiteral("1")); // unchanged: nothing
        // Any text other than the one for on counts as off, but it is stored as it is. Both
        // signals come, since text and switch both change.
        store.set("copt", QStringLiteral("x")); // another text, off
        store.set("cpf", QStringLiteral("0"));
        // Going from "0" to an empty text keeps the variable off, so valueChanged comes alone,
        // without switched.
        store.set("cpf", QStringLiteral("")); // off already: the text alone changes
        QCOMPARE(told, (QStringList{"copt:1", "copt on", "copt:x", "copt off", "cpf:0", "cpf off", "cpf:"}));
        QCOMPARE(store.value("copt"), QStringLiteral("x"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The include after it brings in
// moc's output, which has to be compiled here because the Q_OBJECT class is defined in this
// source.
QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
