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

class TestPiloting : public QObject {
    Q_OBJECT
    Fixture fixture;
    PupilClock m_clock;

    template <typename Done> bool runUntil(Done done, int limit) { return m_clock.runUntil(done, limit); }

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init()
    {
        fixture.start();
        m_clock = {};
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
    QVERIFY(!m_clock.collided);
    // Step 2 may be crossed within one pass (1 → 2 → 3 on "cpo"); the opening and closing steps show.
    QVERIFY(m_clock.visited.contains(1) && m_clock.visited.contains(3));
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
        m_clock.driveSession(session);
        m_clock.playUntil(incomingCycle.back().tick + 1);
        QList<Change> changes;
        for (std::size_t i = 0; i < session.record().size(); ++i)
            changes << session.record().at(i);
        return changes;
    };

    const QList<Change> first = play();
    // The cycle went round, without a collision, and the record holds it whole: the steps, the
    // inputs and outputs, the gate's and the vehicle's motion.
    QVERIFY(!m_clock.collided);
    QVERIFY(m_clock.visited.contains(1) && m_clock.visited.contains(3));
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
    m_clock = {};
    const QList<Change> second = play();
    QCOMPARE(second.size(), first.size());
    for (qsizetype i = 0; i < first.size(); ++i)
        QVERIFY2(second[i] == first[i],
                 qPrintable(QStringLiteral("change %1 of %2 differs").arg(i).arg(first.size())));
}

QTEST_MAIN(TestPiloting)
#include "tst_piloting.moc"
