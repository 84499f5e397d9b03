// A whole piloted cycle, as a pupil plays it: on either chart, a vehicle asks for the gate, drives
// through it while it opens, and the chart closes the gate behind it and returns to step 0.
#include "fixture.h"
#include "pupil_cycle.h"
#include "window_parts.h"

#include "app/tform1.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "model/session.h"
#include "variables/tfinfo.h"
#include "widgets/shape.h"

#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace {
// The GRAFCET timer beats once a second, the motion timer every 10 ms at the fastest speed.
constexpr int motionTicksPerChartTick = 100;

QSet<int> activeSteps()
{
    QSet<int> steps;
    for (int step = 0; step < 6; ++step)
        if (!mainParts().jeton[std::size_t(step)]->isHidden())
            steps.insert(step);
    return steps;
}
} // namespace

class TestPiloting : public QObject {
    Q_OBJECT
    Fixture fixture;
    int m_tick = 0;
    QSet<int> m_visited;
    bool m_collided = false;

    // One motion tick, and the chart's tick when its second has come; true once `done` holds.
    template <typename Done> bool runUntil(Done done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            fmaquette->Timer1Timer();
            if (++m_tick % motionTicksPerChartTick == 0)
                Form1->tg71Timer();
            m_visited += activeSteps();
            m_collided = m_collided || fmaquette->installation().collision;
            if (done())
                return true;
        }
        return false;
    }

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init()
    {
        fixture.start();
        m_tick = 0;
        m_visited.clear();
        m_collided = false;
    }
    void cleanup() { fixture.stop(); }

    void vehicleThroughTheGate_data();
    void vehicleThroughTheGate();
    void replayedCycleRecordsTheSameSession();
};

void TestPiloting::vehicleThroughTheGate_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<bool>("incoming");
    QTest::newRow("n°1, incoming vehicle") << 1 << true;
    QTest::newRow("n°1, outgoing vehicle") << 1 << false;
    QTest::newRow("n°2, incoming vehicle") << 2 << true;
    QTest::newRow("n°2, outgoing vehicle") << 2 << false;
}

void TestPiloting::vehicleThroughTheGate()
{
    QFETCH(int, chart);
    QFETCH(bool, incoming);
    mainParts().PageControl1->setCurrentIndex(
        int(chart == 1 ? TForm1::Page::Grafcet1 : TForm1::Page::Grafcet2));
    QTest::mouseClick(chart == 1 ? mainParts().sb3 : mainParts().SpeedButton3, Qt::LeftButton);
    QVERIFY(Form1->piloting());
    QCOMPARE(activeSteps(), QSet<int>{0});

    Sprite *vehicle = incoming ? mockupParts().Image1 : mockupParts().Image6;
    if (incoming)
        fmaquette->Button2Click();
    else
        fmaquette->Button1Click();
    QVERIFY(vehicle->isVisible());

    // The push button held across one chart tick starts the opening.
    fmaquette->Image12MouseDown(Qt::LeftButton);
    QVERIFY(runUntil(
        [] { return fmaquette->installation().motorOn && fmaquette->installation().motorDirection == -1; },
        200));
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("1"));
    fmaquette->Image12MouseUp();

    // Once the gate has cleared the way, the vehicle drives through and leaves the scene.
    QVERIFY(runUntil([] { return mockupParts().Image4->left() <= 120; }, 200));
    if (incoming)
        fmaquette->SpeedButton4MouseDown();
    else
        fmaquette->SpeedButton1MouseDown();
    QVERIFY(runUntil([vehicle] { return !vehicle->isVisible(); }, 400));
    if (incoming)
        fmaquette->SpeedButton4MouseUp();
    else
        fmaquette->SpeedButton1MouseUp();

    // The chart closes the gate behind it and comes back to its initial step.
    QVERIFY(
        runUntil([] { return activeSteps() == QSet<int>{0} && !fmaquette->installation().motorOn; }, 1000));
    QVERIFY(!m_collided);
    // Step 2 may be crossed within one pass (1 → 2 → 3 on "cpo"); the opening and closing steps show.
    QVERIFY(m_visited.contains(1) && m_visited.contains(3));
    QCOMPARE(mockupParts().Image4->pos(), QPoint(190, 89));
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("0"));
    QCOMPARE(Finfo->variable("Fermer"), QStringLiteral("0"));
    QCOMPARE(Finfo->variable("cpf"), QStringLiteral("1"));
    QCOMPARE(Finfo->variable("cpo"), QStringLiteral("0"));
    QCOMPARE(Finfo->variable("copt"), QStringLiteral("0"));
    QCOMPARE(Finfo->variable("boucle"), QStringLiteral("0"));
    QCOMPARE(Finfo->variable("bp"), QStringLiteral("0"));
}

void TestPiloting::replayedCycleRecordsTheSameSession()
{
    // The actions played from a fresh program, the session's clock counting the ticks.
    const auto play = [this] {
        mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
        Session &session = Fixture::session();
        session.setClock([this] { return qint64(m_tick) * 10; });
        std::size_t next = 0;
        while (next < incomingCycle.size()) {
            while (next < incomingCycle.size() && incomingCycle[next].tick == m_tick)
                incomingCycle[next++].act();
            runUntil([] { return true; }, 1);
        }
        QList<Change> changes;
        for (std::size_t i = 0; i < session.record().size(); ++i)
            changes << session.record().at(i);
        return changes;
    };

    const QList<Change> first = play();
    // The cycle went round, without a collision, and the record holds it whole: the steps, the
    // inputs and outputs, the gate's and the vehicle's motion.
    QVERIFY(!m_collided);
    QVERIFY(m_visited.contains(1) && m_visited.contains(3));
    QCOMPARE(activeSteps(), QSet<int>{0});
    QCOMPARE(fmaquette->installation().gate, Installation::gateClosed);
    QVERIFY(!fmaquette->installation().vehicle(Vehicle::Incoming).shown);
    const auto count = [&first](Change::Kind kind) {
        return std::count_if(first.begin(), first.end(), [kind](const Change &c) { return c.kind == kind; });
    };
    QVERIFY(count(Change::Kind::Step) >= 6);
    QVERIFY(count(Change::Kind::Variable) >= 10);
    // The gate opens part way and closes again, a step a tick; the vehicle crosses the scene.
    QVERIFY(count(Change::Kind::Gate) >= 2 * 70);
    QVERIFY(count(Change::Kind::Vehicle) >= 190);
    QVERIFY(count(Change::Kind::PassEnded) >= 3);

    fixture.stop();
    fixture.start();
    m_tick = 0;
    m_visited.clear();
    const QList<Change> second = play();
    QCOMPARE(second.size(), first.size());
    for (qsizetype i = 0; i < first.size(); ++i)
        QVERIFY2(second[i] == first[i],
                 qPrintable(QStringLiteral("change %1 of %2 differs").arg(i).arg(first.size())));
}

QTEST_MAIN(TestPiloting)
#include "tst_piloting.moc"
