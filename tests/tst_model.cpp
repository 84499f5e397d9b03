// The program's truth without any window: the element table, the chart's evolution and outputs,
// the faults between the sensors and the inputs, and the session's record. Links Qt Core alone.
#include "model/chart.h"
#include "model/elements.h"
#include "model/faults.h"
#include "model/session.h"

#include <QSignalSpy>
#include <QTest>

namespace {
using Steps = QList<int>;
using Slots = QList<int>;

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
    for (const OutputWrite &write : writes) {
        switch (write.kind) {
        case OutputWrite::Kind::Motor: names << QStringLiteral("M%1").arg(write.value); break;
        case OutputWrite::Kind::Warning: names << QStringLiteral("W%1").arg(write.value); break;
        case OutputWrite::Kind::Variable:
            names << QStringLiteral("%1=%2")
                         .arg(QLatin1String(variableNames[write.variable].data(),
                                            qsizetype(variableNames[write.variable].size())))
                         .arg(write.value);
            break;
        }
    }
    return names;
}

std::uint8_t stepMask(const Steps &steps)
{
    std::uint8_t mask = 0;
    for (int step : steps)
        mask |= std::uint8_t(1U << step);
    return mask;
}
} // namespace

Q_DECLARE_METATYPE(DrawnChart)

class TestModel : public QObject {
    Q_OBJECT

private slots:
    void everyVariableIsAnElement()
    {
        // Only the closed gate's sensor starts on; three outputs, seven inputs.
        int outputs = 0;
        for (const ElementInfo &element : elementTable) {
            QCOMPARE(element.startsOn, element.name == "cpf");
            outputs += element.flow == Flow::Output;
        }
        QCOMPARE(outputs, 3);
        QCOMPARE(VariableName("Avertir").element().role, ChainRole::ToOtherSystems);
        QCOMPARE(inputOf(Device::Optical)->name, std::string_view("copt"));
        QVERIFY(inputOf(Device::Motor) == nullptr);
        QCOMPARE(elementNamedIgnoringCase("OUVRIR")->name, std::string_view("Ouvrir"));
        QVERIFY(elementNamedIgnoringCase("OUVRIRE") == nullptr);
        // The diagnosis's sensors give the inputs the element table says.
        QCOMPARE(infoOf(Device::ClosedEnd).input()->name(), std::string_view("cpf"));
        QVERIFY(!infoOf(Device::WarningLight).input().has_value());
    }

    void pass_data()
    {
        QTest::addColumn<DrawnChart>("drawn");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Slots>("receptive");
        QTest::addColumn<Steps>("after");
        QTest::addColumn<QStringList>("fired");
        const auto first = DrawnChart::First;
        const auto second = DrawnChart::Second;
        QTest::newRow("bp: 0 to 1 and no further")
            << first << Steps{0} << Slots{11} << Steps{1} << QStringList{"0→1"};
        QTest::newRow("cpo at 1 crosses to 3")
            << first << Steps{1} << Slots{16, 18} << Steps{3} << QStringList{"1→2", "2→3"};
        QTest::newRow("cpo and cpf at 1 go round to 0")
            << first << Steps{1} << Slots{16, 18, 19} << Steps{0} << QStringList{"1→2", "2→3", "3→0"};
        QTest::newRow("rule 1 never runs twice in a pass")
            << first << Steps{0} << Slots{11, 15, 17, 19} << Steps{0}
            << QStringList{"0→1", "1→2", "2→3", "3→0"};
        QTest::newRow("3→4 needs GRAFCET n°2 drawn")
            << first << Steps{3} << Slots{20} << Steps{3} << QStringList{};
        QTest::newRow("3→4 on GRAFCET n°2")
            << second << Steps{3} << Slots{20} << Steps{4} << QStringList{"3→4"};
        QTest::newRow("cpf wins over copt at 3")
            << second << Steps{3} << Slots{19, 20} << Steps{0} << QStringList{"3→0"};
        QTest::newRow("4: cpo before /copt, then on to 3")
            << second << Steps{4} << Slots{21, 22, 23} << Steps{3} << QStringList{"4→5", "5→3"};
        QTest::newRow("no step, nothing moves")
            << second << Steps{} << Slots{11, 15, 16, 17, 19} << Steps{} << QStringList{};
        QTest::newRow("two markers each by itself")
            << second << Steps{0, 4} << Slots{12, 23} << Steps{1, 3} << QStringList{"0→1", "4→3"};
    }

    void pass()
    {
        QFETCH(DrawnChart, drawn);
        QFETCH(Steps, steps);
        QFETCH(Slots, receptive);
        ChartState state = stateOf(drawn, steps, receptive);
        const int fired = evolve(state);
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
        QTest::newRow("1") << Steps{1} << QStringList{"M-1", "W0", "Fermer=0", "Ouvrir=1"};
        QTest::newRow("2") << Steps{2} << QStringList{"M0", "W0", "Ouvrir=0"};
        QTest::newRow("3 warns and never leaves Ouvrir at 1")
            << Steps{3} << QStringList{"M1", "W1", "Ouvrir=0", "Fermer=1"};
        QTest::newRow("4 never leaves Fermer at 1")
            << Steps{4} << QStringList{"M-1", "W0", "Fermer=0", "Ouvrir=1"};
        QTest::newRow("5 writes nothing") << Steps{5} << QStringList{};
        QTest::newRow("none writes nothing") << Steps{} << QStringList{};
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
        chart.setActive(0, true);
        chart.setReceptive(11, true);
        chart.setReceptive(11, true);
        chart.evolve();
        QCOMPARE(heard, (QStringList{"X0=1", "lab11=1", "X0=0", "X1=1", "0→1", "end"}));

        // A whole state restored tells only what differs.
        heard.clear();
        chart.restore(stateOf(DrawnChart::First, {1}, {}));
        QCOMPARE(heard, QStringList{"lab11=0"});
    }

    void faultsStandBetweenSensorsAndInputs()
    {
        Faults faults;
        QSignalSpy readings(&faults, &Faults::readingChanged);
        faults.setTruth("copt", false);
        faults.setActive(Fault::Copt1, true);
        QCOMPARE(readings.count(), 1);
        QVERIFY(faults.stuck("copt"));
        // The sensor lies whatever it senses, and keeps the truth for when it is mended.
        QCOMPARE(faults.sensed("copt", false), true);
        QCOMPARE(faults.sensed("copt", true), true);
        QCOMPARE(faults.truth("copt"), true);
        // Its partner switches it off: the reading becomes copt0's.
        faults.setActive(Fault::Copt0, true);
        QVERIFY(!faults.isActive(Fault::Copt1));
        QCOMPARE(faults.reading("copt"), false);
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
        Faults::Answer wrong = faults.diagnose(Device::ClosedEnd, 1);
        QVERIFY(!wrong.right);
        QCOMPARE(wrong.tries, 1);
        Faults::Answer right = faults.diagnose(Device::ClosedEnd, 0);
        QVERIFY(right.right);
        QVERIFY(right.allFound);
        QCOMPARE(right.tries, 2);
        QVERIFY(faults.found(Fault::Cpf0));
    }

    void recordKeepsItsCapacity()
    {
        constexpr std::size_t block = SessionRecord::blockSize;
        SessionRecord record(2 * block);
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
        QCOMPARE(record.dropped() + record.size(), std::uint64_t(5 * block + 7));
        for (std::size_t i = 1; i < record.size(); ++i)
            QVERIFY(record.at(i).time == record.at(i - 1).time + 1);
    }

    void recordFindsAndDropsByTime()
    {
        SessionRecord record;
        for (std::uint32_t time : {0U, 10U, 10U, 20U, 35U})
            record.append({time, Change::Kind::Step, 0, 1});
        QCOMPARE(record.firstAtOrAfter(0), std::size_t(0));
        QCOMPARE(record.firstAtOrAfter(10), std::size_t(1));
        QCOMPARE(record.firstAtOrAfter(11), std::size_t(3));
        QCOMPARE(record.firstAtOrAfter(36), record.size());
        // Taking over at 10 ms keeps both changes of that moment.
        record.dropAfter(10);
        QCOMPARE(record.size(), std::size_t(3));
        record.append({12, Change::Kind::Step, 1, 1});
        QCOMPARE(record.at(3).time, 12U);
    }

    void clockCountsFromTheStart()
    {
        qint64 now = 5000;
        SessionClock clock([&now] { return now; });
        QCOMPARE(clock.now(), qint64(0));
        now += 1234;
        QCOMPARE(clock.now(), qint64(1234));
    }
};

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
