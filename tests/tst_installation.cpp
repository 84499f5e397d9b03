// The installation without any window: the vehicles' and the gate's motion, the sensing, the
// collisions and the faults between the sensors and the inputs. Links Qt Core alone.
#include "model/faults.h"
#include "model/installation.h"

#include <QTest>

Q_DECLARE_METATYPE(Vehicle)

namespace {
using Kind = Installation::Event::Kind;

// The events as text, in order: "copt=1", "stop", "left:in", "collided:out", "flash".
QStringList eventNames(const Installation::Events &events)
{
    QStringList names;
    for (const Installation::Event &event : events) {
        const QString vehicle =
            event.vehicle == Vehicle::Incoming ? QStringLiteral("in") : QStringLiteral("out");
        switch (event.kind) {
        case Kind::Sensed:
            names << QStringLiteral("%1=%2")
                         .arg(QLatin1String(event.input.name().data(), qsizetype(event.input.name().size())))
                         .arg(int(event.on));
            break;
        case Kind::GateControlStopped: names << QStringLiteral("stop"); break;
        case Kind::VehicleLeft: names << QStringLiteral("left:") + vehicle; break;
        case Kind::Collided: names << QStringLiteral("collided:") + vehicle; break;
        case Kind::Flashing: names << QStringLiteral("flash"); break;
        }
    }
    return names;
}

InstallationState withVehicle(Vehicle which, QPoint place, int direction)
{
    InstallationState state = Installation::startState();
    state.vehicle(which) = {.place = place, .shown = true, .moving = direction != 0, .direction = direction};
    return state;
}

InstallationState withGate(QPoint place, int direction)
{
    InstallationState state = Installation::startState();
    state.gate = place;
    state.motorOn = true;
    state.motorDirection = direction;
    return state;
}
} // namespace

class TestInstallation : public QObject {
    Q_OBJECT
private slots:
    // A vehicle's step and what its sensors sense at the edges of the beam's and the loop's ranges.
    void vehicleSenses_data()
    {
        QTest::addColumn<Vehicle>("vehicle");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("after");
        QTest::addColumn<QStringList>("events");
        const auto in = Vehicle::Incoming;
        const auto out = Vehicle::Outgoing;
        // The incoming vehicle goes forward leftwards: beam 241–319, loop 101–239.
        QTest::newRow("incoming enters the beam")
            << in << 323 << -1 << QPoint(319, 201) << QStringList{"copt=1", "boucle=0"};
        QTest::newRow("incoming leaves the beam onto the loop")
            << in << 243 << -1 << QPoint(239, 201) << QStringList{"copt=0", "boucle=1"};
        QTest::newRow("incoming leaves the loop")
            << in << 103 << -1 << QPoint(99, 201) << QStringList{"copt=0", "boucle=0"};
        QTest::newRow("incoming backs out of the scene")
            << in << 680 << 1 << QPoint(684, 199) << QStringList{"left:in", "copt=0", "boucle=0"};
        // The outgoing vehicle goes forward rightwards: loop 171–319, beam 293–389.
        QTest::newRow("outgoing on the loop and in the beam")
            << out << 289 << 1 << QPoint(293, 199) << QStringList{"copt=1", "boucle=1"};
        QTest::newRow("outgoing leaves the scene")
            << out << 680 << 1 << QPoint(684, 199) << QStringList{"left:out", "copt=0", "boucle=0"};
        QTest::newRow("outgoing backs out on the left")
            << out << -150 << -1 << QPoint(-154, 201) << QStringList{"left:out", "copt=0", "boucle=0"};
    }
    void vehicleSenses()
    {
        QFETCH(Vehicle, vehicle);
        QFETCH(int, left);
        QFETCH(int, direction);
        QFETCH(QPoint, after);
        QFETCH(QStringList, events);
        InstallationState state = withVehicle(vehicle, {left, 200}, direction);
        Installation::Events told;
        Installation::moveVehicles(state, told);
        QCOMPARE(state.vehicle(vehicle).place, after);
        QCOMPARE(eventNames(told), events);
        const bool leaving = events.first().startsWith(QLatin1String("left"));
        QCOMPARE(state.vehicle(vehicle).shown, !leaving);
        QCOMPARE(state.vehicle(vehicle).moving, !leaving);
        // The indicators show what was sensed.
        QCOMPARE(state.beamLit, events.contains(QStringLiteral("copt=1")));
        QCOMPARE(state.loopLit, events.contains(QStringLiteral("boucle=1")));
    }

    // With both vehicles moving, the outgoing one senses last and its reading stands.
    void outgoingSensesLast()
    {
        InstallationState state = withVehicle(Vehicle::Incoming, {300, 100}, -1);
        state.vehicle(Vehicle::Outgoing) = {.place = {0, 250}, .shown = true, .moving = true, .direction = 1};
        Installation::Events told;
        Installation::moveVehicles(state, told);
        QCOMPARE(eventNames(told), (QStringList{"copt=1", "boucle=0", "copt=0", "boucle=0"}));
        QVERIFY(!state.beamLit);
    }

    // The gate's step: along its slope, to its ends, and against a vehicle in the beam.
    void gateMoves_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("motorOn");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("closing, no rise")
            << QPoint(100, 66) << 1 << QPoint(101, 66) << true << QStringList{"cpf=0", "cpf=0", "cpo=0"};
        QTest::newRow("closing, a rise every four")
            << QPoint(103, 66) << 1 << QPoint(104, 67) << true << QStringList{"cpf=0", "cpf=0", "cpo=0"};
        QTest::newRow("closing reaches the closed end") << QPoint(190, 89) << 1 << QPoint(190, 89) << false
                                                        << QStringList{"cpf=0", "stop", "cpf=1", "cpo=0"};
        QTest::newRow("opening reaches the open end") << QPoint(8, 43) << -1 << QPoint(8, 43) << false
                                                      << QStringList{"cpf=0", "cpf=0", "stop", "cpo=1"};
    }
    void gateMoves()
    {
        QFETCH(QPoint, from);
        QFETCH(int, direction);
        QFETCH(QPoint, to);
        QFETCH(bool, motorOn);
        QFETCH(QStringList, events);
        InstallationState state = withGate(from, direction);
        Installation::Events told;
        Installation::moveGate(state, told);
        QCOMPARE(state.gate, to);
        QCOMPARE(state.motorOn, motorOn);
        QCOMPARE(state.motorDirection, direction);
        QCOMPARE(eventNames(told), events);
    }

    void gateStopsAgainstAVehicleInTheBeam()
    {
        InstallationState state = withGate({150, 80}, 1);
        state.vehicle(Vehicle::Incoming) = {.place = {300, 100}, .shown = true};
        state.beamLit = true;
        Installation::Events told;
        Installation::moveGate(state, told);
        QCOMPARE(state.gate, Installation::gateAgainstVehicle);
        QVERIFY(!state.motorOn);
        QVERIFY(state.collision);
        QCOMPARE(eventNames(told), (QStringList{"cpf=0", "cpf=0", "cpo=0", "flash", "stop"}));

        // Opening takes the gate away from it.
        state.motorOn = true;
        state.motorDirection = -1;
        Installation::Events opening;
        Installation::moveGate(state, opening);
        QVERIFY(!state.collision);
        QCOMPARE(state.gate.x(), Installation::gateAgainstVehicle.x() - 1);
    }

    // A vehicle collides with a gate reaching into its course only while the beam reads cut.
    void collisions_data()
    {
        QTest::addColumn<Vehicle>("vehicle");
        QTest::addColumn<int>("gateLeft");
        QTest::addColumn<bool>("beamReadsCut");
        QTest::addColumn<bool>("collides");
        QTest::newRow("incoming, gate at its limit") << Vehicle::Incoming << 80 << true << false;
        QTest::newRow("incoming, gate past it") << Vehicle::Incoming << 81 << true << true;
        QTest::newRow("incoming, beam reads clear") << Vehicle::Incoming << 190 << false << false;
        QTest::newRow("outgoing, gate at its limit") << Vehicle::Outgoing << 140 << true << false;
        QTest::newRow("outgoing, gate past it") << Vehicle::Outgoing << 141 << true << true;
    }
    void collisions()
    {
        QFETCH(Vehicle, vehicle);
        QFETCH(int, gateLeft);
        QFETCH(bool, beamReadsCut);
        QFETCH(bool, collides);
        InstallationState state = withVehicle(vehicle, {300, 100}, 0);
        state.vehicle(vehicle).moving = true;
        state.gate = {gateLeft, 70};
        state.motorOn = true;
        QCOMPARE(Installation::atRest(state), false);
        Installation::Events told;
        QCOMPARE(Installation::collide(state, beamReadsCut, told), collides);
        QCOMPARE(state.collision, collides);
        QCOMPARE(state.motorOn, !collides);
        QCOMPARE(state.vehicle(vehicle).moving, !collides);
        const QString name = vehicle == Vehicle::Incoming ? QStringLiteral("in") : QStringLiteral("out");
        const QStringList expected =
            collides ? QStringList{"flash", "stop", "collided:" + name} : QStringList{};
        QCOMPARE(eventNames(told), expected);
    }

    void restAndOpening()
    {
        InstallationState state = Installation::startState();
        QVERIFY(Installation::atRest(state));
        QCOMPARE(Installation::gateOpening(state), 0);
        // A shown vehicle before a closed gate can still collide: not at rest.
        state.vehicle(Vehicle::Incoming).shown = true;
        QVERIFY(!Installation::atRest(state));
        state.gate = Installation::gateOpen;
        QVERIFY(Installation::atRest(state));
        QCOMPARE(Installation::gateOpening(state), 1000);
        state.gate = {99, 66};
        QCOMPARE(Installation::gateOpening(state), 500);
    }

    // A whole opening and closing with an incoming vehicle, the beam read through a stuck optical
    // sensor: the vehicle stopped in the beam is hit by the closing gate only once the fault lets
    // the beam read cut.
    void faultsStandBetweenSensingAndTheCollision_data()
    {
        QTest::addColumn<bool>("stuckAtZero");
        QTest::newRow("sound sensor") << false;
        QTest::newRow("copt stuck at 0") << true;
    }
    void faultsStandBetweenSensingAndTheCollision()
    {
        QFETCH(bool, stuckAtZero);
        Faults faults;
        faults.setActive(Fault::Copt0, stuckAtZero);
        bool copt = false;
        const auto beamAsRead = [&faults, &copt](const InstallationState &) {
            return faults.stuck("copt") ? faults.truth("copt") : copt;
        };
        const auto run = [&](InstallationState &state) {
            Installation::Events told;
            const bool colliding = Installation::step(state, told, beamAsRead);
            for (const Installation::Event &event : told)
                if (event.kind == Kind::Sensed && event.input == VariableName("copt"))
                    copt = faults.sensed(event.input, event.on);
            return colliding;
        };

        InstallationState state = withVehicle(Vehicle::Incoming, Installation::tracks[0].start, -1);
        state.gate = Installation::gateOpen;
        // Into the beam, then stopped there.
        while (!state.beamLit)
            run(state);
        state.vehicle(Vehicle::Incoming).moving = false;
        QCOMPARE(copt, !stuckAtZero);
        // The gate closes onto it.
        state.motorOn = true;
        state.motorDirection = 1;
        bool collided = false;
        for (int tick = 0; tick < 400 && state.motorOn; ++tick)
            collided |= run(state);
        // The collision reads the beam's truth behind a stuck sensor: the vehicle is hit either way,
        // while the input the chart reads stayed at 0 with the fault.
        QVERIFY(collided);
        QVERIFY(state.collision);
        QCOMPARE(copt, !stuckAtZero);
        QVERIFY(state.gate.x() > Installation::tracks[0].collidesAbove);
    }
};

QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
