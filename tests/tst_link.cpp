// The controller's link without a window or a network: the register map's answers and
// exceptions, the coils' motor command and its contradiction, the clients' limit and the
// fall-back when the last client leaves or one falls silent.
#include "link/controller_link.h"

#include <QSignalSpy>
#include <QTest>

using namespace RegisterMap;

namespace {
// The values come as int so that a byte such as 0xFF can stand in the braces as it is: a list of
// char would refuse it as narrowing where char is signed. The cast keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray data;
    for (int value : values)
        data.append(char(value));
    return data;
}

// The installation as the link reads it: copt and cpf on, the gate a quarter open.
struct Installation {
    std::array<bool, variableNames.size()> inputs{};
    int opening = 250;
    // The lambdas capture this, so the link reads the values as they stand at the moment it asks,
    // and the Installation must outlive the link and stay at its address.
    ControllerLink::Sources sources()
    {
        return {.input = [this](VariableName input) { return inputs[input.index()]; },
                .opening = [this] { return opening; }};
    }
};
} // namespace

class TestLink : public QObject {
    Q_OBJECT
    Installation installation;
    // The time in milliseconds that the links from makeLink see. A test moves it by plain
    // assignment, so limits are checked to the millisecond without waiting.
    qint64 now = 0;

    std::unique_ptr<ControllerLink> makeLink()
    {
        auto link = std::make_unique<ControllerLink>(installation.sources());
        // The clock goes in before a client can connect, so the times noted and the times compared
        // come from the same source.
        link->setClock([this] { return now; });
        return link;
    }

private slots:
    // Qt Test runs this before each test function and each data row, so a row cannot depend on
    // what an earlier one left. The assignment happens in place, which keeps the address the
    // sources hold.
    void init()
    {
        installation = {};
        installation.inputs[VariableName("copt").index()] = true;
        installation.inputs[VariableName("cpf").index()] = true;
        now = 0;
    }

    void answers_data();
    void answers();
    void writesCoils_data();
    void writesCoils();
    void contradiction();
    void clients();
    void silence();
};

// A row gives the function code, the request without that code, the exception expected (0 for
// none) and the reply's data. Requests carry 16-bit numbers high byte first: {0, 3, 0, 2} asks for
// two items from address 3.
void TestLink::answers_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("exception");
    QTest::addColumn<QByteArray>("reply");

    // Discrete inputs bp, boucle, copt, cpf, cpo, digic, telec: copt and cpf on.
    QTest::newRow("inputs 0-6") << 2 << bytes({0, 0, 0, 7}) << 0 << bytes({1, 0b0001100});
    // Bit 0 of the reply is the first input asked for, not input 0: cpf at address 3 gives bit 0
    // set, cpo at address 4 leaves bit 1 clear.
    QTest::newRow("inputs 3-4") << 2 << bytes({0, 3, 0, 2}) << 0 << bytes({1, 0b01});
    QTest::newRow("input 7") << 2 << bytes({0, 7, 0, 1}) << 2 << QByteArray();
    // The range starts on an existing input and ends past the last one. It is refused whole,
    // without a partial reply.
    QTest::newRow("inputs 6-7") << 2 << bytes({0, 6, 0, 2}) << 2 << QByteArray();
    // 65535 plus 1 wraps to 0 in 16 bits, so an end computed in that width would pass for a valid
    // range.
    QTest::newRow("inputs, address 65535") << 2 << bytes({0xFF, 0xFF, 0, 1}) << 2 << QByteArray();
    QTest::newRow("inputs, quantity 0") << 2 << bytes({0, 0, 0, 0}) << 3 << QByteArray();
    // 0x07D1 is 2001, one more than a Modbus read of bits allows. The range also runs past the
    // inputs, so the 3 shows that the quantity is judged before the address.
    QTest::newRow("inputs, quantity 2001") << 2 << bytes({0, 0, 0x07, 0xD1}) << 3 << QByteArray();
    QTest::newRow("inputs, short request") << 2 << bytes({0, 0, 0}) << 3 << QByteArray();
    QTest::newRow("coils 0-2, all off") << 1 << bytes({0, 0, 0, 3}) << 0 << bytes({1, 0});
    QTest::newRow("coil 3") << 1 << bytes({0, 3, 0, 1}) << 2 << QByteArray();
    // The reply is a byte count, then the register high byte first: 250 becomes 0, 250.
    QTest::newRow("opening") << 4 << bytes({0, 0, 0, 1}) << 0 << bytes({2, 0, 250});
    QTest::newRow("register 1") << 4 << bytes({0, 1, 0, 1}) << 2 << QByteArray();
    QTest::newRow("registers 0-1") << 4 << bytes({0, 0, 0, 2}) << 2 << QByteArray();
    // Function 3 is known but finds no register at that address, hence 2. The register writes
    // below are unknown as functions, hence 1.
    QTest::newRow("holding register 0") << 3 << bytes({0, 0, 0, 1}) << 2 << QByteArray();
    QTest::newRow("write register 0") << 6 << bytes({0, 0, 0, 1}) << 1 << QByteArray();
    QTest::newRow("write registers 0") << 16 << bytes({0, 0, 0, 1, 2, 0, 1}) << 1 << QByteArray();
    QTest::newRow("read-write registers")
        << 23 << bytes({0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 1}) << 1 << QByteArray();
    QTest::newRow("diagnostics") << 8 << bytes({0, 0, 0, 0}) << 1 << QByteArray();
    // The empty data would also be malformed. Exception 1 shows that the function code is judged
    // first.
    QTest::newRow("unknown function") << 0x41 << QByteArray() << 1 << QByteArray();
    QTest::newRow("coil 0, value 0x1234") << 5 << bytes({0, 0, 0x12, 0x34}) << 3 << QByteArray();
    QTest::newRow("coil 3 on") << 5 << bytes({0, 3, 0xFF, 0}) << 2 << QByteArray();
    QTest::newRow("coils 2-3") << 15 << bytes({0, 2, 0, 2, 1, 3}) << 2 << QByteArray();
    // Three coils fit in one byte, while the request announces two and brings two: the count must
    // match the quantity, not just the data.
    QTest::newRow("coils, byte count wrong") << 15 << bytes({0, 0, 0, 3, 2, 3, 0}) << 3 << QByteArray();
    // Nine coils do need the two bytes announced, but one follows. Nine also exceeds the coils
    // there are, so the form of the request is judged before its range.
    QTest::newRow("coils, bytes missing") << 15 << bytes({0, 0, 0, 9, 2, 3}) << 3 << QByteArray();
}

void TestLink::answers()
{
    QFETCH(int, function);
    QFETCH(QByteArray, data);
    QFETCH(int, exception);
    QFETCH(QByteArray, reply);
    auto link = makeLink();
    // The spy is connected before the request, otherwise a coil changed by it would go unseen.
    QSignalSpy coils(link.get(), &ControllerLink::coilChanged);
    const ModbusReply answer = link->answer(quint8(function), data);
    QCOMPARE(int(answer.exception), exception);
    QCOMPARE(answer.data, reply);
    // A refused request writes nothing.
    QCOMPARE(coils.count(), 0);
}

// A single write (5) is answered with the whole request, a multiple write (15) with its address
// and quantity alone. The motor column is -1 for opening, 1 for closing and 0 for stopped.
void TestLink::writesCoils_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<bool>>("coils"); // Ouvrir, Fermer, Avertir after the write
    QTest::addColumn<int>("motor");

    QTest::newRow("Ouvrir on") << 5 << bytes({0, 0, 0xFF, 0}) << bytes({0, 0, 0xFF, 0})
                               << QList<bool>{true, false, false} << -1;
    QTest::newRow("Fermer on") << 5 << bytes({0, 1, 0xFF, 0}) << bytes({0, 1, 0xFF, 0})
                               << QList<bool>{false, true, false} << 1;
    // After address 1 and quantity 2 come the byte count 1 and the bits. Bit 0 goes to the first
    // coil addressed, so 0b11 sets coils 1 and 2, not 0 and 1.
    QTest::newRow("Fermer and Avertir")
        << 15 << bytes({0, 1, 0, 2, 1, 0b11}) << bytes({0, 1, 0, 2}) << QList<bool>{false, true, true} << 1;
    QTest::newRow("all three") << 15 << bytes({0, 0, 0, 3, 1, 0b111}) << bytes({0, 0, 0, 3})
                               << QList<bool>{true, true, true} << 0;
    QTest::newRow("Avertir alone") << 15 << bytes({0, 2, 0, 1, 1, 1}) << bytes({0, 2, 0, 1})
                                   << QList<bool>{false, false, true} << 0;
}

void TestLink::writesCoils()
{
    QFETCH(int, function);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, reply);
    QFETCH(QList<bool>, coils);
    QFETCH(int, motor);
    auto link = makeLink();
    QSignalSpy motorSpy(link.get(), &ControllerLink::motorCommandChanged);
    const ModbusReply answer = link->answer(quint8(function), data);
    QCOMPARE(int(answer.exception), 0);
    QCOMPARE(answer.data, reply);
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<bool>{link->coil(Ouvrir), link->coil(Fermer), link->coil(Avertir)}), coils);
    QCOMPARE(link->motorCommand(), motor);
    // The motor is told once, and only of a change.
    QCOMPARE(motorSpy.count(), motor == 0 ? 0 : 1);
    const ModbusReply read = link->answer(ReadCoils, bytes({0, 0, 0, 3}));
    // The shifts bind tighter than the ors, so coil n lands in bit n: Fermer and Avertir on give
    // 0b110, that is 6.
    QCOMPARE(read.data, bytes({1, coils[0] | coils[1] << 1 | coils[2] << 2}));
}

void TestLink::contradiction()
{
    auto link = makeLink();
    QSignalSpy motor(link.get(), &ControllerLink::motorCommandChanged);
    QSignalSpy contradiction(link.get(), &ControllerLink::contradictionChanged);
    link->answer(WriteSingleCoil, bytes({0, 0, 0xFF, 0}));
    // takeFirst removes the signal it reads, so each later call sees the next change. It needs a
    // signal to be there.
    QCOMPARE(motor.takeFirst().at(0).toInt(), -1);
    // Fermer joins Ouvrir: the motor stops, whichever came first.
    link->answer(WriteSingleCoil, bytes({0, 1, 0xFF, 0}));
    QVERIFY(link->contradictory());
    QCOMPARE(motor.takeFirst().at(0).toInt(), 0);
    QCOMPARE(contradiction.takeFirst().at(0).toBool(), true);
    // Ouvrir leaves: Fermer alone closes.
    link->answer(WriteSingleCoil, bytes({0, 0, 0, 0}));
    QCOMPARE(motor.takeFirst().at(0).toInt(), 1);
    QCOMPARE(contradiction.takeFirst().at(0).toBool(), false);
    // Both at once in one request: no motion in between.
    link->answer(WriteMultipleCoils, bytes({0, 0, 0, 2, 1, 0}));
    // Fermer was on alone, so switching both off takes the motor from 1 to 0. This is the still
    // state that the next request starts from.
    QCOMPARE(motor.takeFirst().at(0).toInt(), 0);
    link->answer(WriteMultipleCoils, bytes({0, 0, 0, 2, 1, 0b11}));
    // Coils applied one after the other would have sent -1 and then 0. The empty spy shows that
    // the motor command is worked out after both bits are in.
    QCOMPARE(motor.count(), 0);
    QCOMPARE(contradiction.takeFirst().at(0).toBool(), true);
}

void TestLink::clients()
{
    auto link = makeLink();
    QSignalSpy lost(link.get(), &ControllerLink::linkLost);
    // The identifiers 1 to 8 fill the link up to its limit, with admit asked before each
    // connection, while there is still room.
    for (quintptr client = 1; client <= ControllerLink::maxClients; ++client) {
        QVERIFY(link->admit());
        link->clientConnected(client);
    }
    QVERIFY(!link->admit());
    QCOMPARE(link->clientCount(), 8);
    link->answer(WriteMultipleCoils, bytes({0, 0, 0, 3, 1, 0b101}));
    // Clients leave one by one: only the last one's leaving takes the coils back to off.
    for (quintptr client = 1; client < ControllerLink::maxClients; ++client)
        link->clientLeft(client);
    // With seven gone there is room again, yet the one client left keeps the coils as they were
    // written.
    QVERIFY(link->admit());
    QCOMPARE(lost.count(), 0);
    QVERIFY(link->coil(Ouvrir) && link->coil(Avertir));
    // An unknown client leaving changes nothing.
    link->clientLeft(99);
    QCOMPARE(lost.count(), 0);
    link->clientLeft(ControllerLink::maxClients);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(link->clientCount(), 0);
    QVERIFY(!link->coil(Ouvrir) && !link->coil(Fermer) && !link->coil(Avertir));
    QCOMPARE(link->motorCommand(), 0);
}

void TestLink::silence()
{
    auto link = makeLink();
    QSignalSpy lost(link.get(), &ControllerLink::linkLost);
    // Both clients connect at time 0, so both would reach the limit of 2000 together if neither
    // spoke.
    link->clientConnected(1);
    link->clientConnected(2);
    link->answer(WriteSingleCoil, bytes({0, 0, 0xFF, 0}));

    // Client 2 speaks on time; client 1 falls silent just as the limit is reached.
    now = 1999;
    link->clientSpoke(2);
    // Client 1 has now been silent for 1999 ms, one short of the limit, and nothing falls back
    // yet.
    link->checkSilence();
    QCOMPARE(lost.count(), 0);
    QVERIFY(link->coil(Ouvrir));
    now = 2000;
    link->checkSilence();
    // Client 2 spoke 1 ms ago, but one silent client is enough to take the coils back to off.
    QCOMPARE(lost.count(), 1);
    QVERIFY(!link->coil(Ouvrir));

    // A silence is told once; the client that speaks again is watched again.
    link->answer(WriteSingleCoil, bytes({0, 1, 0xFF, 0}));
    now = 3000;
    link->checkSilence();
    // Client 1 is still silent, now for 3000 ms, but that was already told. Client 2 stands at
    // 1001 ms.
    QCOMPARE(lost.count(), 1);
    QVERIFY(link->coil(Fermer));
    // Client 1 is watched again from 3000, so the next silence, at 3999, can come from client 2
    // alone.
    link->clientSpoke(1);
    now = 3998;
    link->checkSilence();
    QCOMPARE(lost.count(), 1); // client 2 last spoke at 1999: silent from 3999
    now = 3999;
    link->checkSilence();
    QCOMPARE(lost.count(), 2);
    QVERIFY(!link->coil(Fermer));

    // The real timer finds the silence on its own.
    auto timed = std::make_unique<ControllerLink>(installation.sources());
    // This link is built without makeLink and keeps its own clock, since the fixed one would never
    // reach the limit.
    QSignalSpy timedLost(timed.get(), &ControllerLink::linkLost);
    timed->clientConnected(7);
    // wait runs the event loop until the signal comes. The two seconds beyond the limit leave room
    // for a slow machine.
    QVERIFY(timedLost.wait(int(ControllerLink::silenceLimit) + 2000));
    // Stopping the link is no fall-back.
    auto cleared = makeLink();
    QSignalSpy clearedLost(cleared.get(), &ControllerLink::linkLost);
    cleared->clientConnected(1);
    cleared->clear();
    QCOMPARE(clearedLost.count(), 0);
    QCOMPARE(cleared->clientCount(), 0);
}

// The link needs an event loop for its timer but no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"
