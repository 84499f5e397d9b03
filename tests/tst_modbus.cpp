// The Modbus link driven by real clients (mbpoll and a pymodbus script) against the running
// program: the start inputs, opening, a contradictory command, the fall-back, the faults as the
// controller reads them, hostile traffic, the example controller, and the built program's option,
// its messages and the module it loads only when asked.
#include "fixture.h"
#include "window_parts.h"

#include "app/external_control.h"
#include "app/fault_windows.h"
#include "app/faults.h"
#include "app/modbus_window.h"
#include "app/tform1.h"
#include "journal/tfjournal.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/tag_label.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// The script takes a mode, here "steps" or "hostile", then the port. initTestCase() looks for the
// interpreter at this exact path and skips the tests without it.
const QString python = QStringLiteral("/usr/bin/python3");
const QString clients = QStringLiteral(PORTAIL_SOURCE_DIR "/tests/modbus_clients.py");

// A port nobody listens on now.
quint16 freePort()
{
    // Port 0 lets the system choose. The probe closes as it goes out of scope, so the caller can
    // bind the number; nothing reserves it, so bind it at once.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A client process whose standard output is gathered while the event loop runs.
struct Client {
    // Text reaches output only while the event loop runs, so read it after says() or finished(),
    // which both spin the loop.
    QProcess process;
    QString output;
    Client(const QString &program, const QStringList &arguments)
    {
        // With the channels merged, a Python traceback or an mbpoll error line lands in output
        // too, and so in the failure messages that print it.
        process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&process, &QProcess::readyRead, &process,
                         [this] { output += QString::fromUtf8(process.readAll()); });
        process.start(program, arguments);
    }
    // A failed QVERIFY returns from the test early, so the process must be ended here. It is also
    // done while output still exists: members die in reverse order, output before process, and the
    // readyRead handler writes to output.
    ~Client()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // Searches everything gathered so far, not just new text, and matches any part of a line. A
    // marker already printed succeeds at once; false means the time ran out.
    bool says(const QString &line, int milliseconds)
    {
        return QTest::qWaitFor([&] { return output.contains(line); }, milliseconds);
    }
    // A program that could not start is NotRunning as well, so true only means that nothing runs.
    // Check the exit code or the output for success.
    bool finished(int milliseconds)
    {
        return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, milliseconds);
    }
};

// mbpoll's values, one per reference, or its error line.
QString mbpoll(quint16 port, const QStringList &what)
{
    // -0 makes references count from 0, as on the wire, and -1 polls once; without it mbpoll would
    // repeat until the timeout. The caller's part holds the table, the reference and the host,
    // then a value if it is a write.
    Client client(QStringLiteral("mbpoll"),
                  QStringList{"-m", "tcp", "-p", QString::number(port), "-0", "-1"} + what);
    if (!client.finished(20000))
        return QStringLiteral("timeout");
    // A value line starts with "[" and carries its value after the first tab; an error line is cut
    // after its first ": ". So values 0 and 1 give "0 1", and "... failed: Illegal data address"
    // gives "Illegal data address". Banner lines match neither and are dropped.
    QStringList values;
    for (const QString &line : client.output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            values << line.section(QLatin1Char('\t'), 1).trimmed();
        else if (line.contains(QLatin1String("failed")))
            values << line.section(QLatin1String(": "), 1).trimmed();
    }
    return values.join(QLatin1Char(' '));
}

// This is the journal's whole text, so a contains() check proves that a line was written, not when
// or in what order.
QString journalText()
{
    return Fjournal->journal->text();
}
} // namespace

class TestModbus : public QObject {
    Q_OBJECT
    Fixture fixture;
    // Stays 0 until startLink() picks a port; tests that run a client must call it first.
    quint16 port = 0;

    // A failing QCOMPARE returns from this helper only: the test is marked failed, but its body
    // carries on. The module folders are set before start(), so that the link uses the build's own
    // module.
    void startLink()
    {
        port = freePort();
        externalControl->useModuleFolders({QStringLiteral(PORTAIL_BUILD_DIR)});
        QCOMPARE(externalControl->start(QStringLiteral("127.0.0.1"), port), QString());
    }

private slots:
    void initTestCase()
    {
        // A QSKIP inside initTestCase skips every test of the class, even those that need neither
        // client.
        Fixture::setUpApplication();
        if (QStandardPaths::findExecutable(QStringLiteral("mbpoll")).isEmpty() || !QFile::exists(python))
            QSKIP("mbpoll or python3 missing: run tools/setup.sh");
    }
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so the
    // rows of a table each get their own fixture start and link.
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void controllerOpensStopsAndLosesTheLink();
    void mapAsMbpollReadsIt_data();
    void mapAsMbpollReadsIt();
    void faultsLieToTheController_data();
    void faultsLieToTheController();
    void hostileTraffic();
    void exampleController();
    void window();
    void builtProgram_data();
    void builtProgram();
    void moduleLoadedOnlyWhenAsked();
};

void TestModbus::controllerOpensStopsAndLosesTheLink()
{
    startLink();
    // These buttons are disabled as long as the link runs; the end of the test checks that stop()
    // gives sb3 back.
    QVERIFY(!mainParts().sb3->isEnabled() && !mainParts().SpeedButton2->isEnabled());
    QVERIFY(fmaquette->isVisible());
    Client client(python, {clients, QStringLiteral("steps"), QString::number(port)});

    // The script's printed words are the meeting points: each wait runs the event loop until the
    // word appears, then the state reached is checked.
    QVERIFY2(client.says(QStringLiteral("open"), 60000), qPrintable(client.output));
    QCOMPARE(Finfo->variable("cpo"), QStringLiteral("1"));
    QVERIFY(journalText().contains(QStringLiteral("Ouvrir passe à 1 (commande externe)")));
    QVERIFY(externalControl->hint().endsWith(QStringLiteral("— 1 client connecté")));
    // The label is found by its object name, so renaming it in Form1 breaks this lookup, and the
    // one after stop().
    QCOMPARE(Form1->findChild<QLabel *>(QStringLiteral("commandeExterne2"))->text(), externalControl->hint());

    QVERIFY2(client.says(QStringLiteral("both"), 20000), qPrintable(client.output));
    QVERIFY(!fmaquette->installation().motorOn);
    QCOMPARE(mockupParts().mess->text(), QStringLiteral("Commande contradictoire : Ouvrir et Fermer"));
    // Both variables keep the 1 the controller wrote: the contradiction stops the motor but does
    // not rewrite the commands.
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("1"));
    QCOMPARE(Finfo->variable("Fermer"), QStringLiteral("1"));
    QVERIFY(journalText().contains(QStringLiteral("Commande contradictoire : Ouvrir et Fermer")));
    Fixture::saveShot(fmaquette, QStringLiteral("modbus-contradiction"));

    // The client leaves: every coil back to 0, the motor stopped, the link said lost.
    QVERIFY2(client.finished(20000), qPrintable(client.output));
    QCOMPARE(client.process.exitCode(), 0);
    // The script's exit and the link noticing the closed connection are separate events, so this
    // one is retried. Once the message is there, the rest can be checked directly.
    QTRY_COMPARE(mockupParts().mess->text(), QStringLiteral("Liaison perdue avec l'automate"));
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("0"));
    QCOMPARE(Finfo->variable("Fermer"), QStringLiteral("0"));
    QVERIFY(!fmaquette->installation().motorOn);
    QVERIFY(journalText().contains(QStringLiteral("Liaison perdue avec l'automate")));
    QVERIFY(externalControl->hint().endsWith(QStringLiteral("— 0 client connecté")));
    // The chart never moved while the controller commanded.
    for (int step = 0; step < Board::stepCount; ++step)
        QVERIFY(!Form1->board()->isActive(step));

    externalControl->stop();
    QVERIFY(mainParts().sb3->isEnabled());
    QVERIFY(!Form1->findChild<QLabel *>(QStringLiteral("commandeExterne2"))->isVisible());
    QVERIFY(journalText().contains(QStringLiteral("Commande externe arrêtée")));
}

void TestModbus::mapAsMbpollReadsIt_data()
{
    // In the requests, -t chooses the table: 0 coils, 1 discrete inputs, 3 input registers, 4
    // holding registers. The answer is what mbpoll() returns, values joined by spaces or the
    // error's words.
    QTest::addColumn<QStringList>("request");
    QTest::addColumn<QString>("answer");
    // bp, boucle, copt, cpf, cpo, digic, telec at the start: the gate closed.
    QTest::newRow("discrete inputs") << QStringList{"-t", "1", "-r", "0", "-c", "7", "127.0.0.1"}
                                     << "0 0 0 1 0 0 0";
    // Reference 3 is cpf, fourth in the list above, so a closed gate reads 1. Unit 247 is the top
    // of the ordinary Modbus range, and it is answered like the default one.
    QTest::newRow("any unit") << QStringList{"-a", "247", "-t", "1", "-r", "3", "127.0.0.1"} << "1";
    QTest::newRow("coils") << QStringList{"-t", "0", "-r", "0", "-c", "3", "127.0.0.1"} << "0 0 0";
    QTest::newRow("opening") << QStringList{"-t", "3", "-r", "0", "127.0.0.1"} << "0";
    // The inputs run from 0 to 6, so 7 is the first reference outside the table; likewise 3 for
    // the coils, which run from 0 to 2.
    QTest::newRow("discrete input 7")
        << QStringList{"-t", "1", "-r", "7", "127.0.0.1"} << "Illegal data address";
    QTest::newRow("coil 3") << QStringList{"-t", "0", "-r", "3", "127.0.0.1"} << "Illegal data address";
    QTest::newRow("holding register")
        << QStringList{"-t", "4", "-r", "0", "127.0.0.1"} << "Illegal data address";
    // The trailing 1 after the host turns the request into a write. Writing a register is refused
    // as a function, while reading one is refused as an address: two different Modbus exceptions.
    QTest::newRow("write a register")
        << QStringList{"-t", "4", "-r", "0", "127.0.0.1", "1"} << "Illegal function";
    QTest::newRow("write coil 5") << QStringList{"-t", "0", "-r", "5", "127.0.0.1", "1"}
                                  << "Illegal data address";
}

void TestModbus::mapAsMbpollReadsIt()
{
    QFETCH(QStringList, request);
    QFETCH(QString, answer);
    startLink();
    QCOMPARE(mbpoll(port, request), answer);
}

void TestModbus::faultsLieToTheController_data()
{
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<QString>("copt");
    // This row proves that the scene really gives copt 1, so the 0 of the next row can only come
    // from the fault.
    QTest::newRow("no fault: the vehicle is seen") << QList<Fault>{} << "1";
    QTest::newRow("copt0 hides the vehicle") << QList<Fault>{Fault::Copt0} << "0";
}

void TestModbus::faultsLieToTheController()
{
    QFETCH(QList<Fault>, faults);
    QFETCH(QString, copt);
    startLink();
    for (Fault fault : faults)
        Fpannes->faults().setActive(fault, true);
    // The gate open, the incoming vehicle driven into the beam.
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = QPoint(8, 43); });
    // The vehicle's place is edited after this click, so the click cannot undo it.
    fmaquette->Button2Click();
    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).place = QPoint(320, 75); });
    // The tick is called by hand between press and release, with no return to the event loop, so
    // the vehicle gets one step without waiting for the clock.
    fmaquette->SpeedButton4MouseDown();
    fmaquette->Timer1Timer();
    fmaquette->SpeedButton4MouseUp();
    QVERIFY(!mockupParts().Image9->isVisible()); // the scene shows the beam cut
    // Reference 2 is copt. The beam is cut in the scene for both rows, so the fault changes only
    // the reading, and the controller and the variables window must agree on it.
    QCOMPARE(mbpoll(port, {"-t", "1", "-r", "2", "127.0.0.1"}), copt);
    QCOMPARE(Finfo->variable("copt"), copt);
}

void TestModbus::hostileTraffic()
{
    startLink();
    // The peak is kept from the signal, because connections may come and go between two looks at
    // clientCount(). It must end equal to maxClients: the limit was reached and never passed.
    int mostClients = 0;
    connect(&externalControl->link(), &ControllerLink::clientCountChanged, this,
            [&mostClients](int count) { mostClients = std::max(mostClients, count); });
    // The windows' loop keeps its pace: a 20 ms timer's longest gap while the attack runs.
    QTimer pulse;
    // restart() returns the time since the last tick and begins the next interval. Ticks at 20, 40
    // and 340 ms give 20, 20 and 300, so longestGap is 300. The clock must be started before the
    // first tick, as restart() needs a running one.
    QElapsedTimer sincePulse;
    qint64 longestGap = 0;
    connect(&pulse, &QTimer::timeout, this, [&] { longestGap = std::max(longestGap, sincePulse.restart()); });
    sincePulse.start();
    pulse.start(20);
    Client attacker(python, {clients, QStringLiteral("hostile"), QString::number(port)});
    QVERIFY2(attacker.finished(120000), qPrintable(attacker.output));
    pulse.stop();
    QVERIFY2(attacker.process.exitCode() == 0, qPrintable(attacker.output));
    QVERIFY(attacker.output.contains(QStringLiteral("answered")));
    QCOMPARE(mostClients, ControllerLink::maxClients);
    // The closed connections are noticed through the event loop, perhaps after the script has
    // ended, hence the retry.
    QTRY_COMPARE(externalControl->link().clientCount(), 0);
    // A hang would show as a gap of seconds; a busy shared machine may cost a few hundred ms.
    QVERIFY2(longestGap < 1500, qPrintable(QString::number(longestGap)));
    qInfo("longest gap of the windows' loop under attack: %lld ms; %s", longestGap,
          qPrintable(attacker.output.trimmed().replace(QLatin1Char('\n'), QLatin1String("; "))));
}

void TestModbus::exampleController()
{
    startLink();
    Client controller(python, {QStringLiteral(PORTAIL_SOURCE_DIR "/tools/modbus_grafcet2.py"),
                               QStringLiteral("127.0.0.1"), QString::number(port)});
    // The scene is played only once the controller is connected, so that it is there to read the
    // push button.
    QTRY_COMPARE_WITH_TIMEOUT(externalControl->link().clientCount(), 1, 10000);

    // The incoming vehicle waits; the push button asks for the gate.
    fmaquette->Button2Click();
    // The button is held until the motor runs: a Modbus server cannot notify its client, so the
    // controller learns of the press only by reading it, and a short one could fall between two
    // reads.
    fmaquette->Image12MouseDown(Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        fmaquette->installation().motorOn && fmaquette->installation().motorDirection == -1, 10000);
    fmaquette->Image12MouseUp();
    // The closed gate stands at 190, as checked below, and opens towards the left; 120 means at
    // least 70 pixels of travel before the vehicle is driven.
    QTRY_VERIFY_WITH_TIMEOUT(mockupParts().Image4->left() <= 120, 20000);
    // Through the gate and out of the scene.
    fmaquette->SpeedButton4MouseDown();
    QTRY_VERIFY_WITH_TIMEOUT(!mockupParts().Image1->isVisible(), 30000);
    fmaquette->SpeedButton4MouseUp();
    // The controller closes behind it, flashing the light, and comes back to its step 0.
    QTRY_VERIFY_WITH_TIMEOUT(
        Finfo->variable("cpf") == QLatin1String("1") && !fmaquette->installation().motorOn, 30000);
    QVERIFY(!fmaquette->installation().collision);
    QCOMPARE(mockupParts().Image4->pos(), QPoint(190, 89));
    // The motor can stop while Fermer is still 1. The coil falls only when the controller has read
    // the closed gate and written 0, so this takes a further exchange.
    QTRY_COMPARE_WITH_TIMEOUT(Finfo->variable("Fermer"), QStringLiteral("0"), 5000);
    QVERIFY2(controller.output.contains(QStringLiteral("étape 3")), qPrintable(controller.output));
    QVERIFY(controller.output.trimmed().endsWith(QStringLiteral("étape 0")));
    const QString journal = journalText();
    for (const char *line : {"Ouvrir passe à 1 (commande externe)", "Fermer passe à 1 (commande externe)",
                             "Avertir passe à 1 (commande externe)", "Fermer passe à 0 (commande externe)"})
        QVERIFY2(journal.contains(QString::fromUtf8(line)), line);
    // The controller is a loop that waits for the next vehicle, so it must still be alive;
    // Client's destructor ends it.
    QVERIFY(controller.process.state() == QProcess::Running);
}

void TestModbus::window()
{
    // Ctrl+M is in the mock-up's and the variables window's context menus.
    QVERIFY(fmaquette->actions().contains(externalControl->aModbus));
    QVERIFY(Finfo->grid()->actions().contains(externalControl->aModbus));
    QCOMPARE(externalControl->aModbus->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    externalControl->useModuleFolders({QStringLiteral(PORTAIL_BUILD_DIR)});
    externalControl->aModbusTrigger();
    TFmodbus *window = externalControl->window;
    QVERIFY(window->isVisible());

    // A port in use: the message box, nothing changed.
    QTcpServer squatter;
    // Listening here keeps the port taken for the whole test, so the later successful start needs
    // another one from freePort().
    QVERIFY(squatter.listen(QHostAddress::LocalHost, 0));
    window->eport->setValue(squatter.serverPort());
    // Emptied just before the click, so that the single box counted next comes from this start.
    fixture.clearBoxes();
    QTest::mouseClick(window->bdemarrer, Qt::LeftButton);
    QCOMPARE(fixture.boxes().size(), 1);
    QVERIFY(fixture.boxes().first().text.startsWith(
        QStringLiteral("Le port est déjà utilisé par un autre programme")));
    QVERIFY(!externalControl->running());
    QVERIFY(mainParts().sb3->isEnabled());
    QCOMPARE(window->bdemarrer->text(), QStringLiteral("Démarrer"));

    window->eport->setValue(freePort());
    QTest::mouseClick(window->bdemarrer, Qt::LeftButton);
    QVERIFY(externalControl->running());
    QCOMPARE(
        window->etat->text(),
        QStringLiteral("Commande externe : 127.0.0.1:%1 — 0 client connecté").arg(window->eport->value()));
    QCOMPARE(window->bdemarrer->text(), QStringLiteral("Arrêter"));
    QVERIFY(!window->eport->isEnabled());
    Fixture::saveShot(window, QStringLiteral("modbus-window"));
    // Every page keeps the installation in view while the controller commands.
    for (TForm1::Page page : {TForm1::Page::Grafcet1, TForm1::Page::About, TForm1::Page::Grafcet2}) {
        // The page's enum value serves as the tab index, so the two orders must stay the same.
        // Grafcet2 comes last and is the page in the screenshot below.
        mainParts().PageControl1->setCurrentIndex(int(page));
        QVERIFY(fmaquette->isVisible());
    }
    Fixture::saveShot(Form1, QStringLiteral("modbus-board-hint"));
    // The same button starts and stops the link, as its text shows, so this second click must stop
    // it.
    QTest::mouseClick(window->bdemarrer, Qt::LeftButton);
    QVERIFY(!externalControl->running());
    QVERIFY(mainParts().SpeedButton3->isEnabled());
}

void TestModbus::builtProgram_data()
{
    // option and error may contain %1, replaced by a real port number. squat tells whether that
    // port stays occupied while the program runs, and error is the end of what it must print.
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("squat");
    QTest::addColumn<QString>("error");
    QTest::newRow("port in use")
        << "--modbus=127.0.0.1:%1" << true
        << "portail : Le port est déjà utilisé par un autre programme (127.0.0.1, port %1).\n";
    QTest::newRow("bad address")
        << "--modbus=portail.local:%1" << false
        << "portail : Adresse invalide : « portail.local ». Écrire par exemple 127.0.0.1.\n";
    // This address belongs to a block reserved for documentation, so no machine running the test
    // should own it.
    QTest::newRow("foreign address") << "--modbus=192.0.2.1:%1" << false
                                     << "portail : L'adresse 192.0.2.1 n'appartient pas à cet ordinateur.\n";
    // Ports are 16-bit numbers, so 70000 is above the limit of 65535. The row has no %1, and the
    // replacement leaves it as it is.
    QTest::newRow("bad port") << "--modbus=127.0.0.1:70000" << false
                              << "portail : port invalide : « 70000 » (de 1 à 65535).\n"
                                 "Écrire par exemple --modbus=127.0.0.1:1502.\n";
    // With port 40000 the option becomes --modbus=40000: no colon, so the whole value is quoted
    // back as malformed.
    QTest::newRow("no port") << "--modbus=%1" << false
                             << "portail : l'option --modbus attend ADRESSE:PORT, pas « %1 ».\n"
                                "Écrire par exemple --modbus=127.0.0.1:1502.\n";
}

void TestModbus::builtProgram()
{
    QFETCH(QString, option);
    QFETCH(bool, squat);
    QFETCH(QString, error);
    QTcpServer squatter;
    QVERIFY(squatter.listen(QHostAddress::LocalHost, 0));
    // Read before close(), since serverPort() returns 0 once the server no longer listens. Rows
    // that do not squat still get a real number, then free again.
    const quint16 taken = squatter.serverPort();
    if (!squat)
        squatter.close();
    QProcess program;
    program.setWorkingDirectory(fixture.workDir());
    // %1 in a row stands for the port taken.
    const QString number = QString::number(taken);
    // replace() rather than arg(), which would warn in the row without %1. It edits in place, so
    // it works on a copy.
    program.start(QStringLiteral(PORTAIL_PROGRAM), {QString(option).replace(QLatin1String("%1"), number)});
    QVERIFY(program.waitForFinished(30000));
    // Each refusal must end the program by itself, with code 2 and not a crash or a window left
    // open.
    QCOMPARE(program.exitCode(), 2);
    // Qt's own notices on a machine without a session may come first.
    const QString told = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(told.endsWith(QString(error).replace(QLatin1String("%1"), number)), qPrintable(told));
}

void TestModbus::moduleLoadedOnlyWhenAsked()
{
    // The program at rest maps neither the module nor Qt Serial Bus; with the option it maps both.
    auto mapped = [this](const QString &program, const QStringList &arguments, QString *stderrText) {
        QProcess process;
        process.setWorkingDirectory(fixture.workDir());
        process.start(program, arguments);
        process.waitForStarted();
        // Its main window is up once the texts are read; the maps then hold what the start loaded.
        QTest::qWait(3000);
        // On Linux this file lists every library mapped into the process, including those loaded
        // at run time. It exists only while the process lives, so it is read before the kill.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
        QString text;
        if (maps.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(maps.readAll());
        process.kill();
        process.waitForFinished(5000);
        if (stderrText)
            *stderrText = QString::fromUtf8(process.readAllStandardError());
        return text;
    };
    const QString atRest = mapped(QStringLiteral(PORTAIL_PROGRAM), {}, nullptr);
    // This check gives the next two their meaning: if the maps could not be read, the text would
    // be empty and "does not contain" would pass for nothing.
    QVERIFY(atRest.contains(QStringLiteral("libQt6Widgets")));
    QVERIFY(!atRest.contains(QStringLiteral("libQt6SerialBus")));
    QVERIFY(!atRest.contains(QStringLiteral("libportail_modbus")));
    const QString linked = mapped(QStringLiteral(PORTAIL_PROGRAM),
                                  {QStringLiteral("--modbus=127.0.0.1:%1").arg(freePort())}, nullptr);
    QVERIFY(linked.contains(QStringLiteral("libQt6SerialBus")));
    // The full path is compared, to prove that the module came from the build folder and not from
    // an installed copy.
    QVERIFY(linked.contains(QStringLiteral(PORTAIL_BUILD_DIR "/libportail_modbus.so")));

    // A program without its module says so and stops.
    QTemporaryDir alone;
    // Only the executable is copied, into a new empty folder, so no module lies beside it.
    const QString copy = alone.filePath(QStringLiteral("portail"));
    QVERIFY(QFile::copy(QStringLiteral(PORTAIL_PROGRAM), copy));
    QFile(copy).setPermissions(QFile::ExeOwner | QFile::ReadOwner);
    QProcess program;
    program.setWorkingDirectory(fixture.workDir());
    program.start(copy, {QStringLiteral("--modbus")});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 2);
    // The copy's own folder must be named first; the comma after %1 requires at least one more
    // place in the list.
    QVERIFY(
        QString::fromUtf8(program.readAllStandardError())
            .contains(QStringLiteral("portail : La commande externe n'est pas disponible : le module Modbus "
                                     "(libportail_modbus.so) est introuvable.\nDossiers cherchés : %1, ")
                          .arg(alone.path())));
}

// The class is declared in this .cpp with Q_OBJECT, so the generated moc file must be included
// after it for the test slots to be found and the program to link.
QTEST_MAIN(TestModbus)
#include "tst_modbus.moc"
