// The mock-up's motion tick: the vehicles' crossings and their sensors, the stacking against the
// gate, the gate's travel and ends, the collisions, hidden vehicles and two vehicles in one tick.
#include "fixture.h"
#include "window_parts.h"

#include "app/tform1.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/radio_group.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QAccessible>
#include <QApplication>
#include <QMap>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {
// The vehicle and gate collision tests compare the mess label with this text exactly, accents and
// inner quotes included, so a change of wording in the mock-up has to be repeated here.
const QString collisionMessage =
    QStringLiteral("Dégagez le véhicule de la grille et cliquez sur \"Collision !\"");

// The two ends of the gate's travel, as its top left corner. They lie 182 pixels apart across and
// 46 down, so a gate moving one pixel sideways per tick changes its top about every fourth tick.
constexpr QPoint gateClosed(190, 89);
constexpr QPoint gateOpen(8, 43);

// Calls the timer's handler directly, so a test counts its ticks exactly and doesn't depend on the
// event loop or the interval. Work that a tick posts still waits for processEvents.
void tick(int times = 1)
{
    for (int i = 0; i < times; ++i)
        fmaquette->Timer1Timer();
}

// Reads the variable as text, "1" or "0" for the ones tested here, which is why expected values go
// through state() before they are compared.
QString variable(VariableName name)
{
    return Finfo->variable(name);
}

// A variable's text for a state.
QString state(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A lit label is lime. It is not enough to check for "not lime" when a label should be unlit,
// since the tests first paint the labels yellow; panelColoured() covers that side.
bool lime(int slot)
{
    return mainParts().lab[slot]->color() == Colors::lime;
}

// An unlit label takes the colour of the panel pa_g, so the comparison reads that panel rather
// than a fixed colour.
bool panelColoured(int slot)
{
    return mainParts().lab[slot]->color() == mainParts().pa_g->color();
}

// A higher index is drawn later, so on top. A piece that is not in the list gives -1 and would
// count as lying under everything.
qsizetype stackIndex(Sprite *piece)
{
    return mockupParts().Panel1->stackingOrder().indexOf(piece);
}

// Drawn over the gate and its front post, under the right-hand gateway and the push button.
bool inFrontOfGate(Sprite *vehicle)
{
    const qsizetype at = stackIndex(vehicle);
    return at > stackIndex(mockupParts().Image4) && at > stackIndex(mockupParts().Image5) &&
           at < stackIndex(mockupParts().Image3) && at < stackIndex(mockupParts().Image11) &&
           at < stackIndex(mockupParts().Image12);
}

// Under both gate pieces and the right-hand gateway. It isn't the plain opposite of
// inFrontOfGate(): a vehicle lying between the two gate pieces satisfies neither, so a half-done
// restacking fails both.
bool behindGate(Sprite *vehicle)
{
    const qsizetype at = stackIndex(vehicle);
    return at < stackIndex(mockupParts().Image4) && at < stackIndex(mockupParts().Image5) &&
           at < stackIndex(mockupParts().Image3);
}

// The same true/false choice picks Image1 or Image6 here and Vehicle::Incoming or
// Vehicle::Outgoing in drive() and driven(); the three must agree.
Sprite *vehicle(bool incoming)
{
    return incoming ? mockupParts().Image1 : mockupParts().Image6;
}

// Sets the vehicle going as its arrow does, without the arrow.
void drive(bool incoming, int direction)
{
    // A direction of -1 takes a vehicle 4 pixels left and 1 down per tick, and 1 takes it 4 right
    // and 1 up. The incoming vehicle therefore goes forward with -1 and the outgoing one with 1.
    if (incoming) {
        editInstallation(fmaquette,
                         [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).direction = direction; });
        editInstallation(fmaquette,
                         [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).moving = true; });
    } else {
        editInstallation(fmaquette,
                         [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).direction = direction; });
        editInstallation(fmaquette,
                         [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).moving = true; });
    }
}

// The moving flag drops when a vehicle leaves the scene or runs into the gate, so the tests use it
// as the end condition of their loops. They add a tick limit so that a vehicle that never stops
// fails the test instead of hanging it.
bool driven(bool incoming)
{
    return incoming ? fmaquette->installation().vehicle(Vehicle::Incoming).moving
                    : fmaquette->installation().vehicle(Vehicle::Outgoing).moving;
}

// Puts the gate somewhere without starting the motor. The manual control and the gate's end
// variables are not touched here, so a test that depends on them sets them itself.
void placeGate(QPoint at)
{
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = at; });
}

// Counts the restacking comparisons the scene queues for itself.
class MetaCallCounter : public QObject {
public:
    // The watched object calls eventFilter() for its events before it handles them. Queued calls
    // arrive as MetaCall events, so they are counted when the event loop delivers them, not when
    // they are posted.
    explicit MetaCallCounter(QObject *watched) { watched->installEventFilter(this); }
    int calls = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        // Returning false lets the event go on to the scene, so the counted restacking still takes
        // place.
        return false;
    }
};
} // namespace

class TestMotion : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Runs once before the first test, while init() and cleanup() run around each test and around
    // each row of a data table, so no row sees the state the previous one left.
    void initTestCase() { Fixture::setUpApplication(); }
    void init()
    {
        fixture.start();
        // The tests run the ticks themselves.
        mockupParts().Timer1->stop();
        // Timer2 is stopped too, so the collision display changes when a test calls Timer2Timer()
        // itself, as the last screenshot does.
        mockupParts().Timer2->stop();
    }
    void cleanup() { fixture.stop(); }

    void timerRunsTheTick();
    // Qt Test finds a test's table by the "_data" suffix and runs the test once per row, so the
    // two slots have to be renamed together.
    void heartbeatBlinksTwiceASecond_data();
    void heartbeatBlinksTwiceASecond();
    void heartbeatStillWhileStopped();
    void heartbeatBlinksWhileTheWindowIsHidden();
    void heartbeatRepaintsItsOwnRectangle();
    void idleTickOnlyBeats();
    void restsUntilTheNextBeat_data();
    void restsUntilTheNextBeat();
    void crossing_data();
    void crossing();
    void restacksOnlyWhenTheOrderChanges();
    void vehicleMeetsGate_data();
    void vehicleMeetsGate();
    void gateMeetsVehicle_data();
    void gateMeetsVehicle();
    void openingAfterAnUnacknowledgedCollision();
    void resetLeavesNothingInTheBeam();
    void hoverReplacesTheCollisionMessage();
    void gateEnds_data();
    void gateEnds();
    void hiddenVehicleMovesAndSenses();
    void bothVehiclesInOneTick_data();
    void bothVehiclesInOneTick();
    void quizBoardKeepsItsColours();
    void screenshots();
};

// Proves that the timer is connected to the tick, which the other tests mostly bypass by calling
// the handler.
void TestMotion::timerRunsTheTick()
{
    qint64 now = 0;
    fmaquette->setHeartbeatClock([&now] { return now; });
    mockupParts().Timer1->start();
    const bool blank = mockupParts().temoin->isBlank();
    now = Tfmaquette::heartbeatPeriod;
    // QTimer ignores a timer event whose id is not its own, and it has a valid id just while it
    // runs, so it is started first. Sending the event by hand avoids waiting for real time.
    QTimerEvent timeout(mockupParts().Timer1->timerId());
    QCoreApplication::sendEvent(mockupParts().Timer1, &timeout);
    QCOMPARE(mockupParts().temoin->isBlank(), !blank);
}

// Each row gives the times of the toggles within one second. A toggle falls on the first tick at
// least 250 ms after the previous one, and the next period counts from that tick. With 30 ms ticks
// the first is at 270; 270 + 250 = 520, so the next is at 540, then 810, and the one after would
// fall beyond 1000.
void TestMotion::heartbeatBlinksTwiceASecond_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QList<qint64>>("toggles");
    QTest::newRow("1 ms") << 1 << QList<qint64>{250, 500, 750, 1000};
    QTest::newRow("10 ms") << 10 << QList<qint64>{250, 500, 750, 1000};
    QTest::newRow("30 ms") << 30 << QList<qint64>{270, 540, 810};
    QTest::newRow("40 ms") << 40 << QList<qint64>{280, 560, 840};
    // Slower than the blink: every tick toggles.
    QTest::newRow("300 ms") << 300 << QList<qint64>{300, 600, 900};
}

void TestMotion::heartbeatBlinksTwiceASecond()
{
    QFETCH(int, interval);
    QFETCH(QList<qint64>, toggles);
    qint64 now = 0;
    // The clock reads this variable by reference, so the loop below moves the mock-up's time
    // simply by advancing its counter.
    fmaquette->setHeartbeatClock([&now] { return now; });
    Shape *dot = mockupParts().temoin;
    QList<qint64> seen;
    bool blank = dot->isBlank();
    for (now = interval; now <= 1000; now += interval) {
        tick();
        if (dot->isBlank() != blank) {
            blank = dot->isBlank();
            seen.append(now);
        }
        // Blinking draws the dot in place: the widget itself stays shown.
        QVERIFY(dot->isVisibleTo(fmaquette));
    }
    QCOMPARE(seen, toggles);
}

void TestMotion::heartbeatStillWhileStopped()
{
    qint64 now = 0;
    fmaquette->setHeartbeatClock([&now] { return now; });
    mockupParts().Timer1->setInterval(10);
    mockupParts().Timer1->start();
    now = Tfmaquette::heartbeatPeriod;
    // The real timer may tick many times here, but the test's clock stands still at one period, so
    // the dot toggles once and stays blank.
    QTRY_VERIFY(mockupParts().temoin->isBlank());

    // Time passes, but only a tick toggles the dot.
    mockupParts().Timer1->stop();
    // Ten whole periods pass unseen. They must not be made up for: an even number of late toggles
    // would leave the dot as it was, and the next tick is expected to toggle it exactly once.
    now += 10 * Tfmaquette::heartbeatPeriod;
    QTest::qWait(50);
    QVERIFY(mockupParts().temoin->isBlank());

    // The first tick once it runs again toggles it, the next ones within the period do not.
    tick();
    QVERIFY(!mockupParts().temoin->isBlank());
    // One millisecond short of the period counted from the last toggle, so three ticks in a row
    // leave the dot alone.
    now += Tfmaquette::heartbeatPeriod - 1;
    tick(3);
    QVERIFY(!mockupParts().temoin->isBlank());
}

void TestMotion::heartbeatBlinksWhileTheWindowIsHidden()
{
    qint64 now = 0;
    fmaquette->setHeartbeatClock([&now] { return now; });
    fmaquette->hide();
    Shape *dot = mockupParts().temoin;
    // Three toggles, an odd number, so the dot ends blank and the check after the window comes
    // back can tell that the state was kept while hidden.
    for (const bool blank : {true, false, true}) {
        now += Tfmaquette::heartbeatPeriod;
        tick();
        QCOMPARE(dot->isBlank(), blank);
    }
    fmaquette->show();
    // Shown and blank at once: blanking is a matter of drawing, so the widget's own visibility
    // must not follow it.
    QVERIFY(dot->isVisible());
    QVERIFY(dot->isBlank());
}

void TestMotion::heartbeatRepaintsItsOwnRectangle()
{
    qint64 now = 0;
    fmaquette->setHeartbeatClock([&now] { return now; });
    // The window's first full paint has to be over before the watcher starts, or it would be
    // counted against the blink and exceed the dot's rectangle.
    QVERIFY(QTest::qWaitForWindowExposed(fmaquette));
    QApplication::processEvents();

    // The panel under the dot repaints no more than the dot's own rectangle.
    struct PaintWatcher : QObject {
        QMap<QObject *, QRegion> painted;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // Installed on the application, the filter sees the paint events of every widget.
            // Regions are joined per widget, since one blink may reach a widget in several paint
            // events.
            if (event->type() == QEvent::Paint)
                painted[watched] += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    Shape *dot = mockupParts().temoin;
    // Fetched once before the blinking, so the same interface must report the change of state each
    // time.
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(dot);
    for (const bool blank : {true, false}) {
        watcher.painted.clear();
        now += Tfmaquette::heartbeatPeriod;
        tick();
        QApplication::processEvents();
        QCOMPARE(dot->isBlank(), blank);
        QVERIFY(watcher.painted.contains(dot));
        for (auto it = watcher.painted.cbegin(); it != watcher.painted.cend(); ++it) {
            auto *widget = qobject_cast<QWidget *>(it.key());
            QVERIFY(widget);
            // Each painted region is in its widget's own coordinates, so the dot's rectangle is
            // mapped into that widget before the comparison.
            const QRect dotArea(dot->mapTo(widget, QPoint(0, 0)), dot->size());
            QVERIFY2(dotArea.contains(it.value().boundingRect()), qPrintable(widget->objectName()));
        }
        // A screen reader hears the dot come and go as before.
        QCOMPARE(bool(reader->state().invisible), blank);
    }
    qApp->removeEventFilter(&watcher);
}

void TestMotion::idleTickOnlyBeats()
{
    // Values no moving piece would leave, so that any write shows.
    Finfo->setVariable("copt", true);
    Finfo->setVariable("boucle", true);
    Finfo->setVariable("cpf", false);
    Finfo->setVariable("cpo", true);
    for (int slot = 14; slot <= 23; ++slot)
        Form1->board()->paintLabels(slot, slot, Colors::yellow);
    // With sb3 checked the moving pieces colour the labels, so yellow labels at the end show that
    // no piece wrote to them, and not merely that colouring was off.
    mainParts().sb3->setChecked(true);
    // Directions alone must not start anything. Neither the vehicles' moving flags nor motorOn is
    // set, so the ticks have nothing to move.
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).direction = -1; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).direction = 1; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorDirection = 1; });
    const QPoint gate = mockupParts().Image4->pos();

    qint64 now = 0;
    fmaquette->setHeartbeatClock([&now] { return now; });
    const bool blank = mockupParts().temoin->isBlank();
    // Two full periods make the dot go and come back, which shows that the ticks really ran while
    // everything else stood still.
    now += Tfmaquette::heartbeatPeriod;
    tick();
    QCOMPARE(mockupParts().temoin->isBlank(), !blank);
    now += Tfmaquette::heartbeatPeriod;
    tick();
    QCOMPARE(mockupParts().temoin->isBlank(), blank);

    QCOMPARE(variable("copt"), state(true));
    QCOMPARE(variable("boucle"), state(true));
    QCOMPARE(variable("cpf"), state(false));
    QCOMPARE(variable("cpo"), state(true));
    for (int slot = 14; slot <= 23; ++slot)
        QCOMPARE(mainParts().lab[slot]->color(), Colors::yellow);
    QCOMPARE(mockupParts().Image1->pos(), QPoint(629, 45));
    QCOMPARE(mockupParts().Image6->pos(), QPoint(1, 245));
    QCOMPARE(mockupParts().Image4->pos(), gate);
    // Hidden vehicles are not in the gate's way, whatever "copt" says.
    QVERIFY(!fmaquette->installation().collision);
    QVERIFY(mainParts().tg71->isActive());
}

// Each row is something done while the timer rests, and whether the tick after it may go on
// resting. A visible vehicle with the gate fully open still rests, while the same vehicle placed
// with the gate closed does not.
void TestMotion::restsUntilTheNextBeat_data()
{
    QTest::addColumn<std::function<void()>>("action");
    QTest::addColumn<bool>("resting");
    QTest::newRow("nothing happens") << std::function<void()>([] {}) << true;
    QTest::newRow("vehicle placed, gate open") << std::function<void()>([] {
        editInstallation(fmaquette, [&](InstallationState &s) { s.gate = gateOpen; });
        fmaquette->Button1Click();
    }) << true;
    QTest::newRow("outgoing vehicle driven forward") << std::function<void()>([] {
        fmaquette->Button1Click();
        fmaquette->SpeedButton1MouseDown();
    }) << false;
    QTest::newRow("hidden vehicle driven backward")
        << std::function<void()>([] { fmaquette->SpeedButton3MouseDown(); }) << false;
    // Shown in the closed gate's course: a tick may find them colliding.
    QTest::newRow("outgoing vehicle placed")
        << std::function<void()>([] { fmaquette->Button1Click(); }) << false;
    QTest::newRow("incoming vehicle placed")
        << std::function<void()>([] { fmaquette->Button2Click(); }) << false;
    QTest::newRow("motor commanded") << std::function<void()>([] { fmaquette->driveMotor(-1); }) << false;
}

void TestMotion::restsUntilTheNextBeat()
{
    QFETCH(std::function<void()>, action);
    QFETCH(bool, resting);
    qint64 now = 0;
    fmaquette->setHeartbeatClock([&now] { return now; });
    RestingTimer *timer = mockupParts().Timer1;
    timer->setInterval(10);
    timer->start();
    // RestingTimer's own interval() keeps giving the interval that was set, even at rest. The cast
    // reaches QTimer's version, which gives the wait actually in force.
    const auto pace = [timer] { return static_cast<QTimer *>(timer)->interval(); };

    // A tick with nothing to move waits for the next beat, due 250 ms after the last one.
    now = 100;
    tick();
    QVERIFY(timer->isResting());
    // The last beat counts from 0, so at 100 the next one is due in 250 - 100 = 150 ms. The
    // interval that was set, 10 ms, must still be reported as such.
    QCOMPARE(pace(), 150);
    QCOMPARE(timer->interval(), 10);
    QVERIFY(timer->isActive());

    // Whatever sets something going brings the ticks back at once, and they stay while it goes.
    action();
    // Checked before the next tick: the action itself must bring the short interval back, or the
    // movement would start up to 150 ms late.
    if (!resting)
        QCOMPARE(pace(), 10);
    now = 110;
    tick();
    QCOMPARE(timer->isResting(), resting);
    // At 110 the beat due at 250 is 140 ms away, so resting again does not push the beat back.
    QCOMPARE(pace(), resting ? 140 : 10);
    QCOMPARE(timer->interval(), 10);
}

// All positions are lefts after a move. The incoming vehicle reaches 316 after 77 steps of 4, so
// its button places it at 624; the outgoing one reaches 296 after 75, so it starts at -4. The
// incoming vehicle leaves the beam before it meets the loop, with 240 in neither, while the
// outgoing one is in both from 296 to 316.
void TestMotion::crossing_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<bool>("piloting");
    QTest::addColumn<int>("beamFrom"); // the first and last lefts in the beam, in driving order
    QTest::addColumn<int>("beamTo");
    QTest::addColumn<int>("loopFrom");
    QTest::addColumn<int>("loopTo");
    QTest::addColumn<int>("ticksToBeam");
    QTest::addColumn<int>("behindFrom"); // drawn behind the gate from this left on, rightwards
    QTest::addColumn<int>("leavesAt");
    QTest::addColumn<bool>("groupStaysEnabled");

    QTest::newRow("incoming") << true << false << 316 << 244 << 236 << 104 << 77 << 316 << -152 << true;
    QTest::newRow("incoming, piloted")
        << true << true << 316 << 244 << 236 << 104 << 77 << 316 << -152 << true;
    QTest::newRow("outgoing") << false << false << 296 << 388 << 172 << 316 << 75 << 376 << 684 << false;
    QTest::newRow("outgoing, piloted")
        << false << true << 296 << 388 << 172 << 316 << 75 << 376 << 684 << false;
}

void TestMotion::crossing()
{
    QFETCH(bool, incoming);
    QFETCH(bool, piloting);
    QFETCH(int, beamFrom);
    QFETCH(int, beamTo);
    QFETCH(int, loopFrom);
    QFETCH(int, loopTo);
    QFETCH(int, ticksToBeam);
    QFETCH(int, behindFrom);
    QFETCH(int, leavesAt);
    QFETCH(bool, groupStaysEnabled);

    // With the gate open no vehicle meets it.
    placeGate(gateOpen);
    // Run with and without piloting, because the variables and the sensor pictures must follow the
    // vehicle in both cases, while the labels may change in the piloted case alone.
    mainParts().sb3->setChecked(piloting);
    for (int slot = 14; slot <= 23; ++slot)
        Form1->board()->paintLabels(slot, slot, Colors::yellow);
    incoming ? fmaquette->Button2Click() : fmaquette->Button1Click();
    Sprite *car = vehicle(incoming);
    RadioGroup *group = incoming ? mockupParts().rge : mockupParts().rgs;
    const int direction = incoming ? -1 : 1;
    drive(incoming, direction);

    // The bounds are in driving order, so for the incoming vehicle the first is the larger: 316
    // down to 244. Both ends belong to the range.
    const auto within = [direction](int left, int from, int to) {
        return direction < 0 ? left <= from && left >= to : left >= from && left <= to;
    };
    int ticks = 0;
    // A full crossing takes (624 + 152) / 4 = 194 ticks for the incoming vehicle and (684 + 4) / 4
    // = 172 for the outgoing one, so 400 is reached just when a vehicle fails to stop.
    while (driven(incoming) && ticks < 400) {
        const QPoint before = car->pos();
        tick();
        ++ticks;
        const int left = car->left();
        // On this tick the vehicle is hidden and stopped, so its state is checked after the loop
        // and not by the checks for a vehicle still on its way.
        if (left == leavesAt)
            break;
        QCOMPARE(car->pos(), before + QPoint(4 * direction, -direction));
        if (ticks == ticksToBeam)
            QCOMPARE(left, beamFrom);
        const bool inBeam = within(left, beamFrom, beamTo);
        const bool onLoop = within(left, loopFrom, loopTo);
        QCOMPARE(variable("copt"), state(inBeam));
        QCOMPARE(mockupParts().Image9->isVisible(), !inBeam);
        QCOMPARE(variable("boucle"), state(onLoop));
        QCOMPARE(mockupParts().Image14->isVisible(), !onLoop);
        QVERIFY2(left >= behindFrom ? behindGate(car) : inFrontOfGate(car),
                 qPrintable(QString::number(left)));
        if (piloting) {
            for (int slot : {15, 20})
                QCOMPARE(lime(slot), inBeam);
            for (int slot : {17, 22, 23})
                QCOMPARE(lime(slot), !inBeam);
            // A label has to be lime or the panel's colour. Without this check one still yellow
            // from the start would pass as unlit.
            for (int slot : {15, 17, 20, 22, 23})
                QVERIFY(lime(slot) || panelColoured(slot));
            QCOMPARE(lime(14), onLoop);
            QVERIFY(lime(14) || panelColoured(14));
        } else {
            for (int slot = 14; slot <= 23; ++slot)
                QCOMPARE(mainParts().lab[slot]->color(), Colors::yellow);
        }
        QVERIFY(!fmaquette->installation().collision);
    }
    QCOMPARE(car->left(), leavesAt);
    QVERIFY(!car->isVisible());
    QVERIFY(!driven(incoming));
    QCOMPARE(group->itemIndex(), int(Tfmaquette::Stop));
    QCOMPARE(group->isEnabled(), groupStaysEnabled);
    QCOMPARE(variable("copt"), state(false));
    QCOMPARE(variable("boucle"), state(false));
    // Stopped: further ticks leave it where it left.
    tick();
    QCOMPARE(car->left(), leavesAt);
}

void TestMotion::restacksOnlyWhenTheOrderChanges()
{
    // A hidden vehicle repaints nothing as it moves: only restacking can post work to the scene.
    placeGate(gateOpen);
    Sprite *car = mockupParts().Image1;
    // From 340 the first tick leads to 336, four more to 320 and two more to 312. The change of
    // order falls between 316, still behind the gate, and 312, in front of it.
    editInstallation(fmaquette,
                     [](InstallationState &s) { s.vehicle(Vehicle::Incoming).place = QPoint(340, 116); });
    drive(true, -1);
    MetaCallCounter counter(mockupParts().Panel1);
    tick();
    QCoreApplication::processEvents();
    QVERIFY(behindGate(car));
    // The first tick may restack to bring the vehicle to its proper place, so the count starts
    // after that work has been delivered.
    counter.calls = 0;
    tick(4);
    QCoreApplication::processEvents();
    QCOMPARE(counter.calls, 0);

    // Crossing the line in front of the gate restacks once.
    tick(2);
    QCoreApplication::processEvents();
    QCOMPARE(car->left(), 312);
    QVERIFY(inFrontOfGate(car));
    QCOMPARE(counter.calls, 1);
    // Four more steps, to 296, stay in front of the gate, so the count must remain at one.
    tick(4);
    QCoreApplication::processEvents();
    QCOMPARE(counter.calls, 1);
}

// Each vehicle has its own limit for the gate's left: above 80 it blocks the incoming one and
// above 140 the outgoing one. A gate at 100 therefore stops the first and lets the second through,
// and a gate exactly on a limit, 80 or 140, lets its vehicle pass.
void TestMotion::vehicleMeetsGate_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QPoint>("gate");
    QTest::addColumn<int>("stopsAt"); // -1: crosses the beam freely

    QTest::newRow("incoming, gate closed") << true << gateClosed << 316;
    QTest::newRow("outgoing, gate closed") << false << gateClosed << 296;
    QTest::newRow("incoming, gate at 100") << true << QPoint(100, 66) << 316;
    QTest::newRow("outgoing, gate at 100") << false << QPoint(100, 66) << -1;
    QTest::newRow("incoming, gate at 80") << true << QPoint(80, 61) << -1;
    QTest::newRow("outgoing, gate at 140") << false << QPoint(140, 76) << -1;
}

void TestMotion::vehicleMeetsGate()
{
    QFETCH(bool, incoming);
    QFETCH(QPoint, gate);
    QFETCH(int, stopsAt);

    placeGate(gate);
    // The manual control stands on "FERMER", its handler not run: the collision puts it on
    // "Arrêt", and that runs it.
    mockupParts().rgb->setItemIndex(Tfmaquette::Close);
    Finfo->setVariable("Fermer", true);
    // The button places and shows the vehicle at its start, well away from the beam, so the
    // collision is found during the drive.
    incoming ? fmaquette->Button2Click() : fmaquette->Button1Click();
    drive(incoming, incoming ? -1 : 1);
    Sprite *car = vehicle(incoming);
    int ticks = 0;
    while (driven(incoming) && ticks < 400) {
        tick();
        ++ticks;
    }
    if (stopsAt < 0) {
        QVERIFY(!car->isVisible());
        QVERIFY(!fmaquette->installation().collision);
        QVERIFY(mockupParts().mess->text().isEmpty());
        QVERIFY(mainParts().tg71->isActive());
        return;
    }
    // 316 and 296 are the first lefts at which the vehicles cut the beam, so the vehicle stops on
    // the very tick it enters.
    QCOMPARE(car->left(), stopsAt);
    QVERIFY(car->isVisible());
    QVERIFY(fmaquette->installation().collision);
    QCOMPARE(mockupParts().rgb->itemIndex(), int(Tfmaquette::Stop));
    QCOMPARE(variable("Fermer"), state(false));
    QCOMPARE(mockupParts().mess->text(), collisionMessage);
    QVERIFY(!mainParts().tg71->isActive());
    QCOMPARE(mockupParts().Image4->pos(), gate);

    // The collision stands tick after tick while the vehicle stays in the beam.
    editInstallation(fmaquette, [&](InstallationState &s) { s.collision = false; });
    tick();
    QVERIFY(fmaquette->installation().collision);
}

// The gate gains one pixel per tick from 8. It reaches the first left above the incoming vehicle's
// limit, 81, after 73 ticks, and 135 after 127 ticks, where it is put back by one.
void TestMotion::gateMeetsVehicle_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QPoint>("gateFrom");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("coptOn");
    QTest::addColumn<QPoint>("stopsAt");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("message");

    QTest::newRow("closing onto the incoming vehicle")
        << true << gateOpen << 1 << true << QPoint(81, 61) << 73 << true;
    // Put back from 135; 134 is not above the outgoing vehicle's 140, so no message.
    QTest::newRow("closing onto the outgoing vehicle")
        << false << gateOpen << 1 << true << QPoint(134, 74) << 127 << false;
    // Whatever its direction, the gate lands on a vehicle that cuts the beam.
    QTest::newRow("opening against the incoming vehicle, acknowledged")
        << true << gateClosed << -1 << false << QPoint(134, 74) << 1 << false;
    QTest::newRow("opening against the outgoing vehicle, acknowledged")
        << false << gateClosed << -1 << false << QPoint(134, 74) << 1 << false;
}

void TestMotion::gateMeetsVehicle()
{
    QFETCH(bool, incoming);
    QFETCH(QPoint, gateFrom);
    QFETCH(int, direction);
    QFETCH(bool, coptOn);
    QFETCH(QPoint, stopsAt);
    QFETCH(int, ticks);
    QFETCH(bool, message);

    // The vehicle stands in the beam, its indicator lit.
    placeGate(gateFrom);
    editInstallation(fmaquette, [&](InstallationState &s) {
        VehicleState &car = s.vehicle(incoming ? Vehicle::Incoming : Vehicle::Outgoing);
        // A left of 300 lies in the beam for both vehicles, 316 to 244 for the incoming one and
        // 296 to 388 for the outgoing one, so one place serves all the rows.
        car.place = QPoint(300, 120);
        car.shown = true;
        // The vehicle is put down and not driven, so no move senses it. The indicator and "copt"
        // are set by hand to the state its arrival would have left.
        s.beamLit = true;
    });
    Finfo->setVariable("copt", coptOn);

    mockupParts().rgb->setItemIndex(direction < 0 ? Tfmaquette::Open : Tfmaquette::Close);
    // Setting the item does not run the handler, so it is called here, after the choice it reads
    // has been made.
    fmaquette->rgbClick();
    int ran = 0;
    while (fmaquette->installation().motorOn && ran < 300) {
        tick();
        ++ran;
    }
    QCOMPARE(ran, ticks);
    QCOMPARE(mockupParts().Image4->pos(), stopsAt);
    QVERIFY(fmaquette->installation().collision);
    QCOMPARE(mockupParts().rgb->itemIndex(), int(Tfmaquette::Stop));
    QCOMPARE(mockupParts().mess->text(), message ? collisionMessage : QString());
    // In these rows tg71 is inactive exactly when the message is expected, so the two are checked
    // as a pair.
    QCOMPARE(mainParts().tg71->isActive(), !message);
    QCOMPARE(vehicle(incoming)->pos(), QPoint(300, 120));
}

void TestMotion::openingAfterAnUnacknowledgedCollision()
{
    // The incoming vehicle ran into the closed gate and still cuts the beam.
    fmaquette->Button2Click();
    drive(true, -1);
    // 77 ticks take the incoming vehicle from 624 to 316, the first left in the beam, where the
    // closed gate stops it.
    tick(77);
    QVERIFY(fmaquette->installation().collision);
    QCOMPARE(variable("copt"), state(true));

    // Each opening order, as the chart gives one every second: the gate jumps onto the vehicle,
    // then gains a pixel per order while its left is above 80.
    const auto openOnce = [] {
        // The collision switches the motor off on each tick, so every order has to switch it on
        // again.
        editInstallation(fmaquette, [&](InstallationState &s) { s.motorOn = true; });
        editInstallation(fmaquette, [&](InstallationState &s) { s.motorDirection = -1; });
        tick();
    };
    openOnce();
    QCOMPARE(mockupParts().Image4->pos(), QPoint(134, 74));
    QVERIFY(fmaquette->installation().collision);
    QVERIFY(!fmaquette->installation().motorOn);
    // Covers 133 down to 81, which makes 53 orders, each gaining one pixel and each cut off again
    // by the collision.
    for (int left = 133; left > 80; --left) {
        openOnce();
        QCOMPARE(mockupParts().Image4->left(), left);
        QVERIFY(fmaquette->installation().collision);
        QVERIFY(!fmaquette->installation().motorOn);
    }
    // At 80 the gate is clear of the vehicle: opening goes on and clears the flag.
    openOnce();
    QCOMPARE(mockupParts().Image4->left(), 80);
    QVERIFY(fmaquette->installation().motorOn);
    tick();
    QCOMPARE(mockupParts().Image4->left(), 79);
    QVERIFY(!fmaquette->installation().collision);
}

void TestMotion::resetLeavesNothingInTheBeam()
{
    // A vehicle left in the beam, then the mock-up reset as piloting starts again: the vehicles
    // are back at their start places, so a new vehicle far from the gate does not stop it.
    fmaquette->Button2Click();
    drive(true, -1);
    tick(77);
    QVERIFY(!mockupParts().Image9->isVisible());
    fmaquette->resetScene();
    QVERIFY(mockupParts().Image9->isVisible());
    QVERIFY(mockupParts().Image14->isVisible());
    // Piloting's start state, which the run modes give the inputs.
    Finfo->setVariable("copt", false);
    fmaquette->Button2Click();
    fmaquette->driveMotor(-1);
    // Opening from 190 to 8 takes 183 ticks, so 200 leave the gate resting at its end. A vehicle
    // still counted in the beam would have stopped it on the way.
    tick(200);
    QCOMPARE(mockupParts().Image4->pos(), Installation::gateOpen);
    QVERIFY(!fmaquette->installation().collision);
}

void TestMotion::hoverReplacesTheCollisionMessage()
{
    fmaquette->Button2Click();
    drive(true, -1);
    tick(77);
    QCOMPARE(mockupParts().mess->text(), collisionMessage);
    // The point (600, 20) of the panel has no hint text of its own, so the hover empties the
    // message. The collision itself must outlast its message, which the checks below show.
    QMouseEvent move(QEvent::MouseMove, QPointF(600, 20), mockupParts().Panel1->mapToGlobal(QPointF(600, 20)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(mockupParts().Panel1, &move);
    QCOMPARE(mockupParts().mess->text(), QString());
    QVERIFY(fmaquette->installation().collision);
    QVERIFY(!mainParts().tg71->isActive());
}

// The ends are 182 pixels apart, yet a full run takes 183 ticks: the last one finds the gate at
// its end, stops the motor and sets the end variable. A gate already at its end needs that one
// tick alone.
void TestMotion::gateEnds_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("byHand"); // on the manual control, or ordered as the chart does
    QTest::addColumn<bool>("piloting");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<int>("ticks");

    constexpr int open = Tfmaquette::Open;
    constexpr int close = Tfmaquette::Close;
    QTest::newRow("opening from closed") << gateClosed << open << true << false << gateOpen << 183;
    QTest::newRow("opening from closed, piloted") << gateClosed << open << false << true << gateOpen << 183;
    QTest::newRow("closing from open") << gateOpen << close << true << false << gateClosed << 183;
    QTest::newRow("closing from open, piloted") << gateOpen << close << false << true << gateClosed << 183;
    QTest::newRow("opening while open") << gateOpen << open << true << true << gateOpen << 1;
    QTest::newRow("closing while closed") << gateClosed << close << true << true << gateClosed << 1;
    QTest::newRow("closing while closed, by the chart")
        << gateClosed << close << false << true << gateClosed << 1;
}

void TestMotion::gateEnds()
{
    QFETCH(QPoint, from);
    QFETCH(int, choice);
    QFETCH(bool, byHand);
    QFETCH(bool, piloting);
    QFETCH(QPoint, end);
    QFETCH(int, ticks);

    placeGate(from);
    mainParts().sb3->setChecked(piloting);
    for (int slot = 14; slot <= 23; ++slot)
        Form1->board()->paintLabels(slot, slot, Colors::yellow);
    if (byHand) {
        mockupParts().rgb->setItemIndex(choice);
        fmaquette->rgbClick();
    } else {
        // The chart switches the motor and writes its command variable without touching the manual
        // control, so rgb takes no part in these rows.
        editInstallation(fmaquette, [&](InstallationState &s) { s.motorOn = true; });
        editInstallation(
            fmaquette, [&](InstallationState &s) { s.motorDirection = choice == Tfmaquette::Open ? -1 : 1; });
        Finfo->setVariable(choice == Tfmaquette::Open ? VariableName("Ouvrir") : VariableName("Fermer"),
                           true);
    }
    QCOMPARE(choice == Tfmaquette::Open ? variable("Ouvrir") : variable("Fermer"), state(true));

    QMap<int, int> tops; // the gate's top at each left it passes
    int ran = 0;
    while (fmaquette->installation().motorOn && ran < 300) {
        tick();
        ++ran;
        tops[mockupParts().Image4->left()] = mockupParts().Image4->top();
        // The tick that stops the motor has already set the end variables and labels, so it must
        // not go through the checks meant for a gate still travelling.
        if (!fmaquette->installation().motorOn)
            break;
        QCOMPARE(variable("cpf"), state(false));
        QCOMPARE(variable("cpo"), state(false));
        // Short of the closed end, "cpf"'s label loses its colour also when not piloting.
        QVERIFY(panelColoured(19));
        // Slot 16 is cleared during the run when piloting, and otherwise keeps its yellow, unlike
        // slot 19 above.
        QCOMPARE(panelColoured(16), piloting);
    }
    QCOMPARE(ran, ticks);
    QCOMPARE(mockupParts().Image4->pos(), end);
    QCOMPARE(mockupParts().rgb->itemIndex(), int(Tfmaquette::Stop));
    // The manual control comes back to "Arrêt" with its commands; the chart's stay as it wrote them.
    QCOMPARE(variable("Ouvrir"), state(!byHand && choice == Tfmaquette::Open));
    QCOMPARE(variable("Fermer"), state(!byHand && choice == Tfmaquette::Close));
    const bool open = end == gateOpen;
    QCOMPARE(variable("cpo"), state(open));
    QCOMPARE(variable("cpf"), state(!open));
    for (int slot : {16, 18, 21})
        QCOMPARE(lime(slot), piloting && open);
    QCOMPARE(lime(19), piloting && !open);
    if (!piloting)
        QCOMPARE(mainParts().lab[16]->color(), Colors::yellow);
    QVERIFY(!fmaquette->installation().collision);

    // Rows with a single tick pass no intermediate positions. A left that was never recorded would
    // read as 0 from the map, so a skipped pixel fails here as well.
    if (ticks > 1 && open) {
        QCOMPARE(tops[188], 88);
        QCOMPARE(tops[185], 88);
        QCOMPARE(tops[184], 87);
        QCOMPARE(tops[9], 44);
    }
    if (ticks > 1 && !open) {
        QCOMPARE(tops[12], 44);
        // The top stays at 74 across these four lefts, which gives the (134, 74) that the
        // collision tests expect.
        for (int left = 132; left <= 135; ++left)
            QCOMPARE(tops[left], 74);
        QCOMPARE(tops[188], 88);
        QCOMPARE(tops[189], 88);
    }
}

void TestMotion::hiddenVehicleMovesAndSenses()
{
    // The outgoing vehicle was hidden by the incoming one's button, in the beam and on the loop.
    Sprite *car = mockupParts().Image6;
    editInstallation(fmaquette, [](InstallationState &s) {
        // One step backward goes from 304 to 300 and one pixel down to 169. There the vehicle is
        // in the beam, 296 to 388, and on the loop, 172 to 316.
        s.vehicle(Vehicle::Outgoing).place = QPoint(304, 168);
        s.vehicle(Vehicle::Outgoing).shown = false;
    });
    mockupParts().rgs->setEnabled(true);
    drive(false, -1);
    tick();
    QCOMPARE(car->pos(), QPoint(300, 169));
    QVERIFY(!car->isVisible());
    QCOMPARE(variable("copt"), state(true));
    QCOMPARE(variable("boucle"), state(true));
    QVERIFY(!mockupParts().Image9->isVisible());
    QVERIFY(!mockupParts().Image14->isVisible());
    // Unseen, it is in nobody's way: the closed gate stands.
    QVERIFY(!fmaquette->installation().collision);
    QVERIFY(mainParts().tg71->isActive());

    // Two more steps lead to 292, just before the beam's first left of 296 but still on the loop.
    tick(2);
    QCOMPARE(car->left(), 292);
    QCOMPARE(variable("copt"), state(false));
    QVERIFY(mockupParts().Image9->isVisible());
    int ticks = 0;
    // From 292 to -152 takes 444 / 4 = 111 ticks, well under the limit. Backing out on the left
    // disables rgs, just as leaving forward does.
    while (fmaquette->installation().vehicle(Vehicle::Outgoing).moving && ticks < 200) {
        tick();
        ++ticks;
    }
    QCOMPARE(car->left(), -152);
    QCOMPARE(variable("boucle"), state(false));
    QVERIFY(!mockupParts().rgs->isEnabled());
}

// Both vehicles write the same two variables within one tick, and the outgoing one's reading is
// what remains. In the first row the incoming vehicle is in the beam at 296, yet "copt" ends off
// because the outgoing one is outside it.
void TestMotion::bothVehiclesInOneTick_data()
{
    QTest::addColumn<int>("incomingLeft");
    QTest::addColumn<int>("outgoingLeft");
    QTest::addColumn<bool>("copt");
    QTest::addColumn<bool>("boucle");

    // After the move: the incoming vehicle at 296 (beam), the outgoing one at 504 (nowhere).
    QTest::newRow("outgoing outside") << 300 << 500 << false << false;
    // The incoming vehicle at 496 (nowhere), the outgoing one at 304 (beam and loop).
    QTest::newRow("outgoing in the beam") << 500 << 300 << true << true;
}

void TestMotion::bothVehiclesInOneTick()
{
    QFETCH(int, incomingLeft);
    QFETCH(int, outgoingLeft);
    QFETCH(bool, copt);
    QFETCH(bool, boucle);

    placeGate(gateOpen);
    editInstallation(fmaquette, [&](InstallationState &s) {
        s.vehicle(Vehicle::Incoming).place = QPoint(incomingLeft, 100);
    });
    editInstallation(fmaquette, [&](InstallationState &s) {
        s.vehicle(Vehicle::Outgoing).place = QPoint(outgoingLeft, 200);
    });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).shown = true; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).shown = true; });
    drive(true, -1);
    drive(false, 1);
    tick();
    QCOMPARE(mockupParts().Image1->left(), incomingLeft - 4);
    QCOMPARE(mockupParts().Image6->left(), outgoingLeft + 4);
    QCOMPARE(variable("copt"), state(copt));
    QCOMPARE(variable("boucle"), state(boucle));
    // The pictures are checked along with the variables, since both must end on the same vehicle's
    // reading.
    QCOMPARE(mockupParts().Image9->isVisible(), !copt);
    QCOMPARE(mockupParts().Image14->isVisible(), !boucle);
}

void TestMotion::quizBoardKeepsItsColours()
{
    // Piloting left on, the quiz page shown: its labels' colours are the pupil's answers.
    mainParts().sb3->setChecked(true);
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Quiz));
    QVERIFY(Form1->quizBoardShown());
    for (int slot = 14; slot <= 23; ++slot)
        Form1->board()->paintLabels(slot, slot, Colors::yellow);

    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).place = QPoint(288, 200); });
    drive(false, 1);
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorOn = true; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorDirection = -1; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = QPoint(10, 44); });
    // Three ticks take the vehicle from 288 to 300, in the beam and on the loop at once. The gate
    // goes from 10 to 9, then to 8, and the third tick registers the open end.
    tick(3);
    QCOMPARE(mockupParts().Image4->pos(), gateOpen);
    QCOMPARE(variable("copt"), state(true));
    QCOMPARE(variable("boucle"), state(true));
    QCOMPARE(variable("cpo"), state(true));
    for (int slot = 14; slot <= 23; ++slot)
        QCOMPARE(mainParts().lab[slot]->color(), Colors::yellow);
}

void TestMotion::screenshots()
{
    // The incoming vehicle half-way through the open gateway, drawn in front of the gate.
    fmaquette->Button2Click();
    mockupParts().rgb->setItemIndex(Tfmaquette::Open);
    fmaquette->rgbClick();
    // The gate has to be fully open before the vehicle starts, or the vehicle would stop against
    // it at 316.
    tick(183);
    drive(true, -1);
    // 100 ticks bring the incoming vehicle to 624 - 400 = 224, past the beam and on the loop, so
    // Image14 is hidden.
    tick(100);
    QVERIFY(inFrontOfGate(mockupParts().Image1));
    QVERIFY(!mockupParts().Image14->isVisible());
    Fixture::saveShot(fmaquette, QStringLiteral("motion-incoming-crossing"));

    // The outgoing vehicle behind the closing gate's line, far side.
    fmaquette->Button1Click();
    drive(false, 1);
    // The outgoing vehicle ends at -4 + 400 = 396, beyond 376, the left from which it is drawn
    // behind the gate again.
    tick(100);
    QVERIFY(behindGate(mockupParts().Image6));
    Fixture::saveShot(fmaquette, QStringLiteral("motion-outgoing-leaving"));

    // The incoming vehicle against the closed gate.
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).moving = false; });
    fmaquette->Button2Click();
    mockupParts().rgb->setItemIndex(Tfmaquette::Close);
    fmaquette->rgbClick();
    tick(183);
    drive(true, -1);
    tick(77);
    QVERIFY(fmaquette->installation().collision);
    // init() stopped Timer2, so one call of its handler stands in for its timeout and brings up
    // Image10 before the picture is taken.
    fmaquette->Timer2Timer();
    QVERIFY(mockupParts().Image10->isVisible());
    Fixture::saveShot(fmaquette, QStringLiteral("motion-collision"));
}

// Creates the application and runs the slots of the class in order. The moc include after it is
// needed because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestMotion)
#include "tst_motion.moc"
