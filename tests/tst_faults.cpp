// Simulated faults: each acts in its one place, sensors' stuck-at pairs exclude each other, the
// command line starts an exercise or stops with a French message, hidden faults are named
// nowhere, and the pupil's diagnosis is checked.
#include "fixture.h"
#include "window_parts.h"

#include "app/fault_windows.h"
#include "app/faults.h"
#include "app/tform1.h"
#include "chrono/recorder.h"
#include "chrono/tfchrono.h"
#include "journal/journal.h"
#include "journal/tfjournal.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/radio_group.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// The variables are read as text, so a truth value becomes "1" or "0" here before the two can be
// compared.
QString state(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Takes a VariableName, so a literal such as "Ouvrir" converts at the call. The tests call it
// after fixture.start(), since it reads through Finfo.
QString variable(VariableName name)
{
    return Finfo->variable(name);
}

// The slot is an index into the main window's lab array: 11 is bp, 14 boucle, 15 copt, 16 cpo and
// 19 cpf, as the sensor table below pairs them. Lime stands for an input that reads 1.
bool lime(int slot)
{
    return mainParts().lab[std::size_t(slot)]->color() == Colors::lime;
}

// The page is selected before the button is pressed, so that piloting starts with the second
// chart. SpeedButton3 toggles: a second click ends piloting, which motorFault uses. A QVERIFY that
// fails here leaves this helper alone; the calling test is marked failed but runs on.
void pilotSecondChart()
{
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
    QTest::mouseClick(mainParts().SpeedButton3, Qt::LeftButton);
    QVERIFY(Form1->piloting());
}

// What the mock-up physically does in a row of the sensor table; the scene shows it whatever the
// sensor reads.
enum class Physics {
    BeamCut,
    BeamFree,
    LoopCovered,
    ButtonPressed,
    GateAtOpenEnd,
    GateAtClosedEnd,
    // Neither end is reached, so a healthy cpo and a healthy cpf both read 0. One scene therefore
    // serves both cpo1 and cpf1.
    GateMidway
};

// Brings the mock-up into the wanted situation and returns whether its pictures show it. The
// answer rests on the pictures and never on a variable, so it holds with a stuck sensor as well.
// The timer slots are called by hand, so the scene advances by exactly one step.
bool playScene(Physics scene)
{
    Tfmaquette *m = fmaquette;
    switch (scene) {
    case Physics::BeamCut:
        // The gate open: a vehicle in the beam of a closed gate collides.
        editInstallation(m, [&](InstallationState &s) { s.gate = QPoint(8, 43); });
        // The vehicle's place is set after this click, so the tick starts from (320, 75) whatever
        // the click does to the vehicle.
        m->Button2Click();
        editInstallation(m,
                         [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).place = QPoint(320, 75); });
        // The vehicle drives while this button is held; the single tick between press and release
        // takes it into the beam, and Image9 disappears.
        m->SpeedButton4MouseDown();
        m->Timer1Timer();
        m->SpeedButton4MouseUp();
        return !mockupParts().Image9->isVisible();
    // Nothing needs to be played: the beam is free when a session starts.
    case Physics::BeamFree: return mockupParts().Image9->isVisible();
    case Physics::LoopCovered:
        m->Button2Click();
        editInstallation(m,
                         [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).place = QPoint(240, 95); });
        // Same drive as for the beam, but from (240, 95), where one tick brings the vehicle over
        // the loop and hides Image14.
        m->SpeedButton4MouseDown();
        m->Timer1Timer();
        m->SpeedButton4MouseUp();
        return !mockupParts().Image14->isVisible();
    case Physics::ButtonPressed:
        // The button stays pressed on return. sensorFault repairs the fault afterwards and expects
        // bp to read 1, which a release here would prevent.
        m->Image12MouseDown(Qt::LeftButton);
        return !mockupParts().Image12->isVisible();
    case Physics::GateAtOpenEnd:
        editInstallation(m, [&](InstallationState &s) { s.gate = QPoint(8, 43); });
        // Direction -1 opens. The gate already stands at the open end, so the tick must leave it
        // at (8, 43) even with the motor commanded.
        m->driveMotor(-1);
        m->Timer1Timer();
        return mockupParts().Image4->pos() == QPoint(8, 43);
    case Physics::GateAtClosedEnd:
        editInstallation(m, [&](InstallationState &s) { s.gate = QPoint(190, 89); });
        // Direction 1 closes; at the closed end the tick must not carry the gate beyond (190, 89).
        m->driveMotor(1);
        m->Timer1Timer();
        return mockupParts().Image4->pos() == QPoint(190, 89);
    case Physics::GateMidway:
        editInstallation(m, [&](InstallationState &s) { s.gate = QPoint(100, 66); });
        m->driveMotor(1);
        m->Timer1Timer();
        // The gate travels one pixel a tick, and closing raises x: from 100 to 101. This also
        // proves that it left neither end by accident.
        return mockupParts().Image4->left() == 101;
    }
    // Reached just for a value outside the enumeration. Without a default label, a compiler that
    // checks switches can report a new scene that has no case.
    return false;
}

// Maps the name used in the test rows and on the command line to its fault. A misspelt name aborts
// the whole run through qFatal, which does not return, so no value is needed after it.
Fault faultNamed(const QString &name)
{
    for (const FaultInfo &info : faultTable)
        if (toQString(info.name) == name)
            return info.fault;
    qFatal("no such fault");
}

// Every text the program gives a screen reader, and every window title, in a stable order.
void collectAccessible(QAccessibleInterface *node, QStringList &texts, int depth = 0)
{
    // Some nodes have no interface, and the depth limit ends the descent should the tree be
    // unexpectedly deep or loop back on itself. The root counts as depth 0, so levels 0 to 40 are
    // read.
    if (!node || depth > 40)
        return;
    // Empty texts are left out. The node's own texts come before those of its children, in a fixed
    // order, so two equal trees give equal lists.
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        if (const QString text = node->text(kind); !text.isEmpty())
            texts << text;
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessible(node->child(i), texts, depth + 1);
}

QStringList whatTheProgramTells()
{
    QStringList texts;
    QList<QWidget *> windows = QApplication::topLevelWidgets();
    // Qt promises no order for top-level widgets. Sorting by object name and title makes the lists
    // of two separate sessions comparable entry by entry.
    std::ranges::sort(windows, {}, [](QWidget *w) { return w->objectName() + w->windowTitle(); });
    for (QWidget *window : windows) {
        // Hidden windows contribute their name and title too, so a title that gave a fault away
        // would be noticed even before its window is shown.
        texts << window->objectName() + QStringLiteral(": ") + window->windowTitle();
        if (window->isVisible())
            collectAccessible(QAccessible::queryAccessibleInterface(window), texts);
    }
    return texts;
}

// Fetches the radio button of one device in the diagnosis window. It runs for each answer, also
// when the window is already open, so the tests rely on a repeated makeControls() leaving usable
// controls behind.
QRadioButton *elementButton(Device device)
{
    // The window's controls are made on its first show; answers come without showing it too.
    Fpannes->diagnostic->makeControls();
    return Fpannes->diagnostic->device[std::size_t(device)];
}

// Gives one complete answer as the pupil would, by clicks. The value is 0 or 1 for a sensor and -1
// for an actuator, which has no stuck value to choose. Each answer checked brings up a message
// box, which the fixture keeps for the test to read.
void answer(Device device, int stuckAt)
{
    TFdiagnostic *d = Fpannes->diagnostic;
    QTest::mouseClick(elementButton(device), Qt::LeftButton);
    if (stuckAt >= 0)
        QTest::mouseClick(stuckAt ? d->bloque1 : d->bloque0, Qt::LeftButton);
    // A disabled button would swallow the click and no message box would follow, so later checks
    // would read the box of an earlier answer.
    QVERIFY(d->bverifier->isEnabled());
    QTest::mouseClick(d->bverifier, Qt::LeftButton);
}
} // namespace

// Qt Test runs the private slots in the order declared here; a slot ending in _data supplies the
// rows for the test of the same name.
class TestFaults : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    // Runs after each row, also when a check ended the test early, so no session leaks into the
    // next row. The command line tests start no session at all, so stop() has to accept that case.
    void cleanup() { fixture.stop(); }

    void sensorFault_data();
    void sensorFault();
    void motorFault();
    void warningLightFault();
    void mockupMenu();
    void keysFromEveryWindow_data();
    void keysFromEveryWindow();
    void exclusivePairs_data();
    void exclusivePairs();
    void commandLine_data();
    void commandLine();
    void builtProgramStops_data();
    void builtProgramStops();
    void hiddenFaultsAreNamedNowhere();
    void diagnosis();
    void closingOnAVehicle_data();
    void closingOnAVehicle();
    void stuckSensorsAreTheStartState_data();
    void stuckSensorsAreTheStartState();
    void startStateGoesThroughTheFaults_data();
    void startStateGoesThroughTheFaults();
    void chartWarnsWhileClosing();
};

// Each row picks a scene in which the healthy reading is the opposite of the stuck value,
// otherwise the fault would not show. For copt0 the beam is cut, so truth is 1 while the sensor
// reads 0. The eight rows cover the sensors' faults; the motor and the warning light have tests of
// their own.
void TestFaults::sensorFault_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<Physics>("scene");
    QTest::addColumn<QString>("input");
    // Index for lime(), which has to belong to the same input as the column before it.
    QTest::addColumn<int>("slot");
    // What a healthy sensor reads in the scene; the stuck value is derived from it.
    QTest::addColumn<bool>("truth");

    QTest::newRow("copt0, a vehicle in the beam") << "copt0" << Physics::BeamCut << "copt" << 15 << true;
    QTest::newRow("copt1, the beam free") << "copt1" << Physics::BeamFree << "copt" << 15 << false;
    QTest::newRow("boucle0, a vehicle on the loop")
        << "boucle0" << Physics::LoopCovered << "boucle" << 14 << true;
    QTest::newRow("bp, the button pressed") << "bp" << Physics::ButtonPressed << "bp" << 11 << true;
    QTest::newRow("cpo0, the gate open") << "cpo0" << Physics::GateAtOpenEnd << "cpo" << 16 << true;
    QTest::newRow("cpo1, the gate midway") << "cpo1" << Physics::GateMidway << "cpo" << 16 << false;
    QTest::newRow("cpf0, the gate closed") << "cpf0" << Physics::GateAtClosedEnd << "cpf" << 19 << true;
    QTest::newRow("cpf1, the gate midway") << "cpf1" << Physics::GateMidway << "cpf" << 19 << false;
}

void TestFaults::sensorFault()
{
    QFETCH(QString, fault);
    QFETCH(Physics, scene);
    QFETCH(QString, input);
    QFETCH(int, slot);
    QFETCH(bool, truth);
    fixture.start();
    pilotSecondChart();
    // VariableName::at takes a position, so the row's text is looked up in variableNames first.
    // The input names in the rows must be spelt as in that table.
    const VariableName name = VariableName::at(
        std::size_t(std::ranges::find(variableNames, input.toStdString()) - variableNames.begin()));
    // Follows from the choice of rows: cpo1 with the gate midway has truth false, so the sensor is
    // stuck at 1.
    const bool stuckAt = !truth;

    // A stuck sensor reads its value from the moment it breaks, and the scene stays true.
    Fpannes->faults().setActive(faultNamed(fault), true);
    // Checked before the scene is played, so the value must come from setting the fault and not
    // from a later tick. With cpf0 the closed gate's reading drops from 1 to 0 right here.
    QCOMPARE(variable(name), state(stuckAt));
    // The pictures must change although the reading does not: with copt0 the beam disappears while
    // copt stays at 0.
    QVERIFY(playScene(scene));
    QCOMPARE(variable(name), state(stuckAt));
    QCOMPARE(lime(slot), stuckAt);
    QCOMPARE(mockupParts().mess->text(), QStringLiteral("Panne simulée active"));

    // Repaired, it reads what it senses again.
    Fpannes->faults().setActive(faultNamed(fault), false);
    // No tick or click comes between the repair and this check, so setActive() itself has to bring
    // back both the reading and the colour, from a scene that is still in place.
    QCOMPARE(variable(name), state(truth));
    QCOMPARE(lime(slot), truth);
    QCOMPARE(mockupParts().mess->text(), QString());
}

void TestFaults::motorFault()
{
    fixture.start();
    Faults &faults = Fpannes->faults();

    // Under the chart: "Ouvrir" at 1, the gate stands still.
    pilotSecondChart();
    // The motor is broken before the chart's first command, so the command meets a fault that is
    // already there.
    faults.setActive(Fault::Moteur, true);
    // Clearing first leaves step 1 as the one active step, so the "Ouvrir" checked below comes
    // from it alone.
    Form1->board()->clearSteps();
    Form1->board()->setActive(1, true);
    Form1->tg71Timer();
    QCOMPARE(variable("Ouvrir"), state(true));
    const QPoint closed = mockupParts().Image4->pos();
    // A healthy gate would have moved 20 pixels by now, one for each tick.
    for (int i = 0; i < 20; ++i)
        fmaquette->Timer1Timer();
    QCOMPARE(mockupParts().Image4->pos(), closed);

    // Repaired, the chart's next command moves it.
    faults.setActive(Fault::Moteur, false);
    // The motor does not catch up on the command it missed: the chart has to beat again before the
    // tick can move the gate.
    Form1->tg71Timer();
    fmaquette->Timer1Timer();
    // Opening lowers x, so one tick takes the gate one pixel to the left of its closed place.
    QCOMPARE(mockupParts().Image4->left(), closed.x() - 1);

    // A motor that breaks while it runs stops; the manual control cannot start it either.
    faults.setActive(Fault::Moteur, true);
    // Checked without a tick in between: breaking the motor switches it off at once.
    QVERIFY(!fmaquette->installation().motorOn);
    // Ends piloting, because SpeedButton3 toggles, so that the manual control is what commands the
    // gate from here on.
    QTest::mouseClick(mainParts().SpeedButton3, Qt::LeftButton);
    QVERIFY(!Form1->piloting());
    QVERIFY(mockupParts().rgb->setItemIndex(Tfmaquette::Close));
    fmaquette->rgbClick();
    // Command and effect part here: "Fermer" reads 1 because closing is asked for, while the motor
    // stays off.
    QCOMPARE(variable("Fermer"), state(true));
    QVERIFY(!fmaquette->installation().motorOn);
}

// Imgyro is the picture of the light when dark: it is hidden while the light is lit. A broken
// light therefore keeps it visible through the flashing, while "Avertir" goes on reading 1.
void TestFaults::warningLightFault()
{
    fixture.start();
    mockupParts().rgb->setItemIndex(Tfmaquette::Close);
    Fpannes->faults().setActive(Fault::Avertisseur, true);
    // A working light changes at each tick, so four ticks cover two whole flashes, and a single
    // lit phase would fail the check.
    for (int i = 0; i < 4; ++i) {
        fmaquette->Timer2Timer();
        QVERIFY(mockupParts().Imgyro->isVisible());
        QCOMPARE(variable("Avertir"), state(true));
    }
    Fpannes->faults().setActive(Fault::Avertisseur, false);
    // The first tick after the repair lights it again, with the selection in rgb still at closing.
    fmaquette->Timer2Timer();
    QVERIFY(!mockupParts().Imgyro->isVisible());
}

void TestFaults::mockupMenu()
{
    fixture.start();
    fmaquette->show();
    QVERIFY(QTest::qWaitForWindowExposed(fmaquette));
    // Sends a context menu request to a widget and returns the texts of the menu that opened, or
    // an empty list if none did, together with its first action.
    const auto menuAt = [](QWidget *target) {
        QStringList texts;
        // Turns null if the action is deleted along with its menu, so the QVERIFY(pannes) below
        // also proves that the action outlives the menu.
        QPointer<QAction> pannes;
        // The lambda refers to locals by reference. Once this object goes out of scope, a timer
        // that is still pending can no longer call it.
        QObject guard;
        // Queued before the event is sent, because a menu may run its own event loop and block the
        // call. The timer then fires inside that loop, reads the menu and closes it, which lets
        // sendEvent return.
        QTimer::singleShot(0, &guard, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *action : menu->actions())
                    texts << action->text();
                pannes = menu->actions().value(0);
                menu->close();
            }
        });
        const QPoint local = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
        QApplication::sendEvent(target, &event);
        // Lets the timer fire when no menu took over the event loop.
        QCoreApplication::processEvents();
        return std::pair{texts, pannes};
    };

    // The status line's panel opens the window's menu; the scene keeps its right button.
    auto [texts, pannes] = menuAt(mockupParts().Panel3);
    QCOMPARE(texts, (QStringList{"Pannes…", "Diagnostic…", "Ouvrir un exercice…",
                                 "Commande externe (Modbus TCP)…"}));
    QVERIFY(pannes);
    // Triggered after the menu has closed, as the action itself has to open the window.
    pannes->trigger();
    QVERIFY(Fpannes->isVisible());
    // The scene has no menu, so its right button stays free for the mock-up.
    QVERIFY(menuAt(mockupParts().Panel1).first.isEmpty());
    QCOMPARE(Fpannes->aPannes->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QCOMPARE(Fpannes->aDiagnostic->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
}

void TestFaults::keysFromEveryWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("diagnostic");
    // Seven windows with two key combinations each give 14 rows.
    for (const char *window :
         {"Form1", "fmaquette", "Finfo", "Fchrono", "Fjournal", "Fpannes", "Fdiagnostic"})
        for (const bool diagnostic : {false, true})
            QTest::addRow("%s, Ctrl+Shift+%s", window, diagnostic ? "D" : "P") << window << diagnostic;
}

void TestFaults::keysFromEveryWindow()
{
    QFETCH(QString, window);
    QFETCH(bool, diagnostic);
    fixture.start();
    const QHash<QString, QWidget *> windows{{"Form1", Form1},
                                            {"fmaquette", fmaquette},
                                            {"Finfo", Finfo},
                                            {"Fchrono", Fchrono},
                                            {"Fjournal", Fjournal},
                                            {"Fpannes", Fpannes},
                                            {"Fdiagnostic", Fpannes->diagnostic}};
    QWidget *from = windows.value(window);
    // The two branches have different pointer types; casting one to QDialog lets the other convert
    // to it too.
    QDialog *wanted = diagnostic ? static_cast<QDialog *>(Fpannes->diagnostic) : Fpannes;
    from->show();
    from->activateWindow();
    // Qt delivers a window's shortcuts while that window is active, so the key must not be sent
    // earlier.
    QVERIFY(QTest::qWaitForWindowActive(from));
    // When the source is the wanted window itself, it is on screen already and there is nothing
    // hidden to check.
    if (wanted != from)
        QVERIFY(wanted->isHidden());
    QTest::keyClick(from, diagnostic ? Qt::Key_D : Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(wanted->isVisible());
    // Being visible is not enough: the wanted window must take the keyboard as well, also when it
    // was the source.
    QVERIFY(QTest::qWaitForWindowActive(wanted));
}

void TestFaults::exclusivePairs_data()
{
    QTest::addColumn<QString>("stuckAt0");
    QTest::addColumn<QString>("stuckAt1");
    QTest::addColumn<QString>("input");
    QTest::newRow("optical sensor") << "copt0"
                                    << "copt1"
                                    << "copt";
    QTest::newRow("open end") << "cpo0"
                              << "cpo1"
                              << "cpo";
    QTest::newRow("closed end") << "cpf0"
                                << "cpf1"
                                << "cpf";
}

void TestFaults::exclusivePairs()
{
    QFETCH(QString, stuckAt0);
    QFETCH(QString, stuckAt1);
    QFETCH(QString, input);
    fixture.start();
    fmaquette->show();
    // The boxes carry the fault's name as object name, so the rows can use the command line names
    // directly.
    const auto box = [](const QString &name) { return Fpannes->findChild<QCheckBox *>(name); };
    QVERIFY(box(stuckAt0) && box(stuckAt1));
    // Stays ticked throughout the pair's changes, to show that the exclusion reaches no further
    // than the two values of one sensor.
    QTest::mouseClick(box(QStringLiteral("moteur")), Qt::LeftButton);

    // Several faults at once, but one sensor is stuck at one value only.
    QTest::mouseClick(box(stuckAt1), Qt::LeftButton);
    // The later click wins: 0 is accepted and 1 is unticked. Below, the order is turned round and
    // the result has to turn with it.
    QTest::mouseClick(box(stuckAt0), Qt::LeftButton);
    QVERIFY(box(stuckAt0)->isChecked());
    QVERIFY(!box(stuckAt1)->isChecked());
    QVERIFY(Fpannes->faults().isActive(Fault::Moteur));
    const auto name = VariableName::at(
        std::size_t(std::ranges::find(variableNames, input.toStdString()) - variableNames.begin()));
    QCOMPARE(variable(name), state(false));
    QTest::mouseClick(box(stuckAt1), Qt::LeftButton);
    QVERIFY(!box(stuckAt0)->isChecked());
    // The reading follows the pair's switch directly, from 0 to 1, with no tick of the mock-up
    // between them.
    QCOMPARE(variable(name), state(true));
    Fixture::saveShot(Fpannes, QStringLiteral("faults-self-study"));

    // Each box speaks its fault; the status line says a fault is simulated until none is.
    QCOMPARE(QAccessible::queryAccessibleInterface(box(stuckAt1))->role(), QAccessible::CheckBox);
    QCOMPARE(QAccessible::queryAccessibleInterface(box(stuckAt1))->text(QAccessible::Name),
             box(stuckAt1)->text());
    QCOMPARE(mockupParts().mess->text(), QStringLiteral("Panne simulée active"));
    // After this click the motor's fault is still active; the status line has to be empty once
    // that one is off too.
    QTest::mouseClick(box(stuckAt1), Qt::LeftButton);
    QTest::mouseClick(box(QStringLiteral("moteur")), Qt::LeftButton);
    QVERIFY(!Fpannes->faults().anyActive());
    QCOMPARE(mockupParts().mess->text(), QString());
}

void TestFaults::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<Fault>>("faults");
    // Zero or more means that the program stops with this code.
    QTest::addColumn<int>("exitCode"); // -1: the program starts
    QTest::addColumn<QString>("error");

    // Ends most of the error messages, so the order of the names is checked along with the names.
    const QString valid =
        QStringLiteral("copt0, copt1, boucle0, cpo0, cpo1, cpf0, cpf1, moteur, avertisseur, bp");
    QTest::newRow("none") << QStringList{} << QList<Fault>{} << -1 << QString();
    QTest::newRow("the windowing library's own")
        << QStringList{"-platform", "offscreen"} << QList<Fault>{} << -1 << QString();
    QTest::newRow("a list") << QStringList{"--panne=copt0,moteur"}
                            << QList<Fault>{Fault::Copt0, Fault::Moteur} << -1 << QString();
    // The value may follow as its own argument or after "=", and the options add up. The second bp
    // is dropped and the order of first mention stays: bp, then avertisseur.
    QTest::newRow("two options, a repeat") << QStringList{"--panne", "bp", "--panne=avertisseur,bp"}
                                           << QList<Fault>{Fault::Bp, Fault::Avertisseur} << -1 << QString();
    QTest::newRow("unknown") << QStringList{"--panne=copt2"} << QList<Fault>{} << 2
                             << "portail : panne inconnue : « copt2 ».\nPannes possibles : " + valid + "\n";
    // Names are compared with case, so "Moteur" is not moteur.
    QTest::newRow("capitals") << QStringList{"--panne=Moteur"} << QList<Fault>{} << 2
                              << "portail : panne inconnue : « Moteur ».\nPannes possibles : " + valid + "\n";
    // The trailing comma yields an empty second name, which is refused like any unknown one. The
    // valid bp before it is not kept either: the list of faults is empty.
    QTest::newRow("empty name") << QStringList{"--panne=bp,"} << QList<Fault>{} << 2
                                << "portail : panne inconnue : «  ».\nPannes possibles : " + valid + "\n";
    QTest::newRow("no name") << QStringList{"--panne"} << QList<Fault>{} << 2
                             << "portail : l'option --panne attend le nom d'une panne.\nPannes possibles : " +
                                    valid + "\n";
    // The message names the two in the order typed, cpf1 before cpf0.
    QTest::newRow("both stuck values") << QStringList{"--panne=cpf1,cpf0"} << QList<Fault>{} << 2
                                       << "portail : les pannes cpf1 et cpf0 ne peuvent pas être actives "
                                          "ensemble.\nPannes possibles : " +
                                              valid + "\n";
    // Of the 5000 characters, 60 are repeated, followed by an ellipsis, so the message stays
    // readable.
    QTest::newRow("a long name is cut")
        << QStringList{"--panne=" + QString(5000, u'x')} << QList<Fault>{} << 2
        << "portail : panne inconnue : « " + QString(60, u'x') + "… ».\nPannes possibles : " + valid + "\n";
    QTest::newRow("the windowing library's, with =")
        << QStringList{"-style=fusion", "-reverse"} << QList<Fault>{} << -1 << QString();
    // The option takes bp as its value, and after "--" even a name with a leading dash counts as a
    // file. Both are thus given, which is refused.
    QTest::newRow("a file after --panne's value")
        << QStringList{"--panne", "bp", "--", "-x.portail"} << QList<Fault>{} << 2
        << "portail : --panne ne va pas avec un fichier d'exercice : les "
           "pannes de l'exercice sont dans le fichier.\n";
    QTest::newRow("two files") << QStringList{"a.portail", "b.portail"} << QList<Fault>{} << 2
                               << "portail : un seul fichier d'exercice à la fois.\n";
}

void TestFaults::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<Fault>, faults);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    // The parser expects the program's name as the first argument, as main() receives it.
    const FaultRequest request = parseFaultArguments(QStringList{"portail"} + arguments);
    QCOMPARE(request.quit, exitCode >= 0);
    // Compared for refused command lines as well, where the list has to be empty.
    QCOMPARE(request.faults, faults);
    // With -1 the program goes on to start, so there is no exit code or message to compare.
    if (exitCode >= 0) {
        QCOMPARE(request.exitCode, exitCode);
        QCOMPARE(request.error, error);
        // A refusal is reported through error alone; output is a separate text.
        QVERIFY(request.output.isEmpty());
    }
}

void TestFaults::builtProgramStops_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("bad name") << QStringList{"--panne=copt0,frein"} << 2 << QString()
                              << "portail : panne inconnue : « frein ».\nPannes possibles : copt0, copt1, "
                                 "boucle0, cpo0, cpo1, cpf0, cpf1, moteur, avertisseur, bp\n";
    // For the help, the row holds just the beginning of the output; the test compares it as a
    // prefix and then looks for the faults' names.
    QTest::newRow("help")
        << QStringList{"--help"} << 0
        << "Utilisation : portail [FICHIER.portail] [--panne=NOM[,NOM…]] [--modbus[=ADRESSE:PORT]]"
        << QString();
    // A mistyped option stops with the usage instead of starting without the faults meant.
    const QString usage = QStringLiteral(
        "\n\nUtilisation : portail [FICHIER.portail] [--panne=NOM[,NOM…]] [--modbus[=ADRESSE:PORT]]\n");
    // Near misses of valid options: a letter missing, one dash instead of two, a colon for "=", a
    // capital, and Qt's -platform with two dashes.
    for (const char *option :
         {"--pane=copt0", "-panne=copt0", "--panne:copt0", "--Panne=copt0", "--platform"})
        QTest::newRow(option) << QStringList{option} << 2 << QString()
                              << "portail : option inconnue : « " + QString::fromLatin1(option) + " »." +
                                     usage;
    // The limit of 60 characters includes the two dashes, so 58 of the 300 letters remain.
    QTest::newRow("a long option is cut")
        << QStringList{"--" + QString(300, u'o')} << 2 << QString()
        << "portail : option inconnue : « --" + QString(58, u'o') + "… »." + usage;
    QTest::newRow("a missing file")
        << QStringList{"absent.portail"} << 2 << QString()
        << "portail : Le fichier « absent.portail » ne peut pas être lu : il n'existe "
           "pas.\n";
    // The file exists but is no exercise. The message gives its name without the directory, so it
    // does not depend on where the sources lie.
    QTest::newRow("a broken file")
        << QStringList{PORTAIL_SOURCE_DIR "/CMakeLists.txt"} << 2 << QString()
        << "portail : Le fichier « CMakeLists.txt » n'est pas un exercice valable : ligne "
           "1, colonne 2 : valeur incorrecte (un texte s'écrit entre guillemets droits "
           "\").\n";
    // The same invalid file as above, yet the conflict is what gets reported: it takes precedence
    // over the file's contents.
    QTest::newRow("a file and --panne")
        << QStringList{"--panne=bp", PORTAIL_SOURCE_DIR "/CMakeLists.txt"} << 2 << QString()
        << "portail : --panne ne va pas avec un fichier d'exercice : les pannes de "
           "l'exercice sont dans le fichier.\n";
}

void TestFaults::builtProgramStops()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // No display: the answer comes before any window is made.
    QProcess program;
    // The child inherits this environment, minus the settings that would let it open a window
    // under the test's own platform.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The messages hold accents and French quotation marks, which the test decodes as UTF-8 below.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PORTAIL_PROGRAM), arguments);
    // Gives up after 20 seconds, so a program that started instead of stopping fails the test
    // rather than hanging it.
    QVERIFY(program.waitForFinished(20000));
    // The exit code has a meaning only after a normal exit, so a crash is ruled out first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString told = QString::fromUtf8(program.readAllStandardError());
    // The usage, with its list of faults, ends the message of an unknown option.
    if (err.contains(QStringLiteral("option inconnue")))
        QVERIFY2(told.startsWith(err) &&
                     told.endsWith(QStringLiteral("  bp            bouton poussoir hors service\n")),
                 qPrintable(told));
    else
        QCOMPARE(told, err);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    // When the row expects no output there must be none at all: errors belong on the other stream.
    QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
    if (!out.isEmpty())
        for (const FaultInfo &info : faultTable)
            QVERIFY(printed.contains(toQString(info.name)));
}

void TestFaults::hiddenFaultsAreNamedNowhere()
{
    // Two exercises whose faults change no reading at the start: whatever is hidden, the program
    // tells exactly the same, with both faults' windows open.
    QList<QStringList> told;
    // Copt0, Bp and Cpo0 hold at 0 what reads 0 anyway at the start, with the beam free, the
    // button released and the gate closed. The motor and the light show nothing before they are
    // commanded.
    for (const QList<Fault> &exercise : {QList<Fault>{Fault::Copt0, Fault::Moteur},
                                         QList<Fault>{Fault::Avertisseur, Fault::Bp, Fault::Cpo0}}) {
        fixture.start(exercise);
        pilotSecondChart();
        Fpannes->aPannesTrigger();
        Fpannes->aDiagnosticTrigger();
        // In an exercise the boxes must not exist at all: a hidden or disabled one could still be
        // found by a screen reader.
        QVERIFY(Fpannes->findChildren<QCheckBox *>().isEmpty());
        QCOMPARE(Fpannes->cachees->text(),
                 QStringLiteral("Exercice de diagnostic : les pannes sont cachées"));
        QVERIFY(Fpannes->faults().hidden());
        QCOMPARE(mockupParts().mess->text(), QStringLiteral("Panne simulée active"));
        Fixture::saveShot(Fpannes, QStringLiteral("faults-hidden"));
        // Collected before stop() ends the session, while both windows are still open.
        told << whatTheProgramTells();
        fixture.stop();
    }
    // Two nearly empty lists would be equal as well; this makes sure that the comparison below has
    // something to compare.
    QVERIFY(told[0].size() > 100);
    QCOMPARE(told[0], told[1]);
    // The diagnosis lists every device, the same in every exercise; no fault is named as such.
    for (const FaultInfo &info : faultTable)
        for (const QString &text : std::as_const(told[0]))
            QVERIFY2(!text.contains(toQString(info.label), Qt::CaseInsensitive), qPrintable(text));

    // The timing chart's data holds the signals and their values, nothing else.
    fixture.start({Fault::Copt1, Fault::Cpo0});
    pilotSecondChart();
    // The button is held during the chart's beat, so that the beat sees bp at 1, and released
    // afterwards.
    fmaquette->Image12MouseDown(Qt::LeftButton);
    Form1->tg71Timer();
    fmaquette->Image12MouseUp();
    // More than the 182 ticks that a whole travel from x 190 to x 8 takes at one pixel a tick.
    for (int i = 0; i < 300; ++i)
        fmaquette->Timer1Timer();
    const QString path = fixture.textPath(QStringLiteral("chronogramme.csv"));
    QVERIFY(Fchrono->exportData(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.first(), QByteArray("temps_ms;signal;valeur\r"));
    // The chart's six steps are recorded next to the variables, so their names are allowed as
    // well.
    QSet<QByteArray> signalNames{"X0", "X1", "X2", "X3", "X4", "X5"};
    for (std::string_view name : variableNames)
        signalNames.insert(QByteArray(name.data(), qsizetype(name.size())));
    // Leaves out the header and the last piece, which is empty because the file ends with a line
    // break. Three lines of text give four pieces, of which mid(1, 2) keeps the two data lines.
    // The trim removes the carriage return.
    for (const QByteArray &line : lines.mid(1, lines.size() - 2)) {
        const QList<QByteArray> fields = line.trimmed().split(';');
        QCOMPARE(fields.size(), 3);
        QVERIFY2(signalNames.contains(fields[1]), line.constData());
    }
}

void TestFaults::diagnosis()
{
    fixture.start({Fault::Copt0, Fault::Moteur});
    fmaquette->show();
    Fpannes->aDiagnosticTrigger();
    TFdiagnostic *d = Fpannes->diagnostic;
    QCOMPARE(d->windowTitle(), QStringLiteral("Diagnostic"));
    // Nothing is chosen yet, so there is no answer to check.
    QVERIFY(!d->bverifier->isEnabled());
    for (QWidget *control :
         std::initializer_list<QWidget *>{elementButton(Device::Optical), d->bloque0, d->bverifier})
        QVERIFY(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(d->bloque1)->role(), QAccessible::RadioButton);

    // A sensor needs its stuck value; an actuator needs none.
    QTest::mouseClick(elementButton(Device::Optical), Qt::LeftButton);
    QVERIFY(d->gbetat->isEnabled());
    QVERIFY(!d->bverifier->isEnabled());
    QTest::mouseClick(elementButton(Device::WarningLight), Qt::LeftButton);
    QVERIFY(!d->gbetat->isEnabled());
    QVERIFY(d->bverifier->isEnabled());

    // Five answers against copt0 and moteur: right sensor with the wrong value, a healthy device,
    // the two faults, then the motor once more. Each of them counts as an attempt, including the
    // repeated one.
    answer(Device::Optical, 1);
    Fixture::saveShot(d, QStringLiteral("faults-diagnosis"));
    answer(Device::WarningLight, -1);
    answer(Device::Optical, 0);
    answer(Device::Motor, -1);
    answer(Device::Motor, -1);
    QCOMPARE(fixture.boxes().size(), 5);
    QCOMPARE(fixture.boxes()[0].text, QStringLiteral("Mauvaise réponse\nNombre d'essais : 1"));
    QCOMPARE(fixture.boxes()[1].text, QStringLiteral("Mauvaise réponse\nNombre d'essais : 2"));
    QCOMPARE(
        fixture.boxes()[2].text,
        QStringLiteral("Bonne réponse\nNombre d'essais : 3\nPanne trouvée : capteur optique, bloqué à 0"));
    // The closing line appears with the last of the two faults, whatever wrong answers came
    // before.
    QCOMPARE(fixture.boxes()[3].text,
             QStringLiteral("Bonne réponse\nNombre d'essais : 4\nPanne trouvée : moteur "
                            "du portail en panne\nToutes les pannes sont trouvées"));
    // Repeating a found fault is still right, raises the count to 5 and leaves the exercise
    // complete.
    QCOMPARE(fixture.boxes()[4].text,
             QStringLiteral("Bonne réponse\nNombre d'essais : 5\nPanne trouvée : moteur "
                            "du portail en panne\nToutes les pannes sont trouvées"));
    QVERIFY(fixture.boxes()[0].kind == MessageBox::Kind::Information);

    // In self-study the answer is only right or wrong: the faults are on screen already.
    fixture.stop();
    // A fresh session without an exercise; the count of attempts begins again at 1.
    fixture.start();
    Fpannes->faults().setActive(Fault::Cpf1, true);
    // The gate is closed, so cpf reads 1 with or without this fault. The answer is right because
    // the fault is active, not because of what the reading shows.
    answer(Device::ClosedEnd, 1);
    QCOMPARE(fixture.boxes().last().text, QStringLiteral("Bonne réponse\nNombre d'essais : 1"));
}

void TestFaults::closingOnAVehicle_data()
{
    QTest::addColumn<QList<Fault>>("exercise");
    QTest::newRow("no fault: the chart opens again") << QList<Fault>{};
    QTest::newRow("copt0: the gate hits the vehicle") << QList<Fault>{Fault::Copt0};
}

// The same drive is run twice. With a working sensor the chart sees the vehicle and opens again;
// with copt0 it goes on closing until the gate hits the vehicle.
void TestFaults::closingOnAVehicle()
{
    QFETCH(QList<Fault>, exercise);
    const bool faulty = !exercise.isEmpty();
    fixture.start(exercise);
    pilotSecondChart();
    // At the slowest speed the chart beats every 25 motion ticks.
    int tick = 0;
    // Runs motion ticks until the condition holds or the limit is used up. The tick counter is
    // shared between calls, so the chart's rhythm continues: a call that ends at tick 26 is
    // followed by a beat at tick 50. The condition is tested after the tick and its beat.
    const auto runUntil = [&tick](auto done, int limit) {
        for (int i = 0; i < limit; ++i) {
            fmaquette->Timer1Timer();
            // A collision stops this timer, and then no beat may be forced on the chart either.
            if (++tick % 25 == 0 && mainParts().tg71->isActive())
                Form1->tg71Timer();
            if (done())
                return true;
        }
        return false;
    };

    // The vehicle waits just short of the beam; the push button opens the gate, and once open
    // the chart closes it.
    fmaquette->Button2Click();
    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).place = QPoint(323, 74); });
    fmaquette->Image12MouseDown(Qt::LeftButton);
    // The first beat comes at tick 25, so 30 ticks are enough for the chart to see the button and
    // start opening.
    QVERIFY(runUntil(
        [] { return fmaquette->installation().motorOn && fmaquette->installation().motorDirection == -1; },
        30));
    // Released after the beat that reacted to it; released earlier, the press could fall between
    // two beats and be missed.
    fmaquette->Image12MouseUp();
    // Opening takes up to 182 ticks, and the chart's beats in steps of 25 come on top, which 400
    // covers.
    QVERIFY(runUntil(
        [] { return fmaquette->installation().motorOn && fmaquette->installation().motorDirection == 1; },
        400));
    // Closing was caught just after its start at x 8, so the gate is still far from the vehicle.
    QVERIFY(mockupParts().Image4->left() < 20);

    // The vehicle drives into the beam and stands there.
    fmaquette->SpeedButton4MouseDown();
    // Called directly, so the scene moves one tick without counting towards the chart's next beat.
    fmaquette->Timer1Timer();
    fmaquette->SpeedButton4MouseUp();
    QVERIFY(!mockupParts().Image9->isVisible());

    if (!faulty) {
        // A hundred ticks hold four beats, in which the chart has to reach step 4 and reverse the
        // motor.
        QVERIFY(runUntil(
            [] { return Form1->board()->isActive(4) && fmaquette->installation().motorDirection == -1; },
            100));
        QVERIFY(!fmaquette->installation().collision);
        QCOMPARE(variable("copt"), state(true));
        return;
    }
    QVERIFY(runUntil([] { return fmaquette->installation().collision; }, 200));
    // The gate meets the vehicle at x 81, some 73 ticks after leaving x 8, well inside the limit
    // of 200.
    QCOMPARE(mockupParts().Image4->left(), 81);
    QVERIFY(!mainParts().tg71->isActive());
    QCOMPARE(mockupParts().mess->text(),
             QStringLiteral("Dégagez le véhicule de la grille et cliquez sur \"Collision !\""));
    // The vehicle stands in the beam, yet copt reads 0; that is why step 4 was not reached.
    QCOMPARE(variable("copt"), state(false));
    QVERIFY(!Form1->board()->isActive(4));

    answer(Device::Optical, 0);
    QCOMPARE(fixture.boxes().last().text,
             QStringLiteral("Bonne réponse\nNombre d'essais : 1\nPanne trouvée : "
                            "capteur optique, bloqué à 0\nToutes les pannes sont "
                            "trouvées"));
}

// The run order comes from the class declaration, so the tests defined below this point take part
// like the others.
QTEST_MAIN(TestFaults)
#include "tst_faults.moc"

void TestFaults::stuckSensorsAreTheStartState_data()
{
    QTest::addColumn<QList<Fault>>("exercise");
    // The expected reading is the opposite of the variable's normal start: copt, normally 0, reads
    // 1 with copt1, and cpf, normally 1, reads 0 with cpf0.
    QTest::addColumn<QStringList>("stuck"); // variables that start at "1" and "0" reversed
    QTest::newRow("copt1") << QList<Fault>{Fault::Copt1} << QStringList{"copt"};
    QTest::newRow("cpo1") << QList<Fault>{Fault::Cpo1} << QStringList{"cpo"};
    QTest::newRow("cpf0") << QList<Fault>{Fault::Cpf0} << QStringList{"cpf"};
    QTest::newRow("copt1 and cpf0") << QList<Fault>{Fault::Copt1, Fault::Cpf0} << QStringList{"copt", "cpf"};
}

void TestFaults::stuckSensorsAreTheStartState()
{
    // An exercise's stuck sensors are where the session starts: the journal and the timing chart
    // record no change that would give the answer away, while the variables read the stuck values.
    QFETCH(QList<Fault>, exercise);
    QFETCH(QStringList, stuck);
    fixture.start(exercise);
    for (const QString &name : stuck) {
        const std::size_t row =
            std::size_t(std::ranges::find(variableNames, name.toStdString()) - variableNames.begin());
        const VariableName input = VariableName::at(row);
        // startsOn is the value in a healthy session, so its negation is what the stuck sensor
        // must read.
        QCOMPARE(variable(input), state(!input.element().startsOn));
    }
    // Had the fault been applied as a change after the start, an entry would stand here and name
    // the sensor.
    QCOMPARE(Fjournal->journal->size(), 0);
    QCOMPARE(Fchrono->rec->size(), 0);
    QVERIFY(!Fchrono->rec->toCsv().contains("passe"));
}

void TestFaults::startStateGoesThroughTheFaults_data()
{
    QTest::addColumn<bool>("fromDialog");
    QTest::newRow("command line") << false;
    QTest::newRow("dialog") << true;
}

void TestFaults::startStateGoesThroughTheFaults()
{
    // The optical sensor stuck at 1 before piloting: the board reads copt true from the start,
    // as the variable does, and a press on bp takes the chart through steps 1 and 2 at once.
    QFETCH(bool, fromDialog);
    // The fault comes in by two ways, with the exercise or set afterwards in the running session,
    // and both have to lead to the same state before piloting begins.
    fixture.start(fromDialog ? QList<Fault>{} : QList<Fault>{Fault::Copt1});
    if (fromDialog)
        Fpannes->faults().setActive(Fault::Copt1, true);
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet1));
    // The first chart has its own button to start piloting, sb3, in place of SpeedButton3.
    QTest::mouseClick(mainParts().sb3, Qt::LeftButton);
    QVERIFY(Form1->piloting());
    QCOMPARE(variable("copt"), state(true));
    QVERIFY(lime(15));
    QVERIFY(!lime(17));
    // The gate is closed and its sensor healthy here, so cpf reads 1; the end of the test shows
    // the same slot with cpf0.
    QVERIFY(lime(19));

    fmaquette->Image12MouseDown(Qt::LeftButton);
    Form1->tg71Timer();
    fmaquette->Image12MouseUp();
    QVERIFY(Form1->board()->isActive(2));
    // Passing through a step within one beat leaves no motor command behind.
    QVERIFY(!fmaquette->installation().motorOn);

    // The closed end stuck at 0 reads so from the start too.
    fixture.stop();
    fixture.start({Fault::Cpf0});
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet1));
    QTest::mouseClick(mainParts().sb3, Qt::LeftButton);
    QCOMPARE(variable("cpf"), state(false));
    // The gate does stand closed, but the board shows the stuck reading.
    QVERIFY(!lime(19));
}

void TestFaults::chartWarnsWhileClosing()
{
    // Step 3 commands the warning light as the gate closes: "Avertir" reads 1 and the light
    // flashes; a burnt-out light stays dark while "Avertir" still reads 1.
    fixture.start();
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
    // The step is set directly and the chart is not piloted, so the single beat below is what
    // turns it into commands.
    Form1->board()->setActive(3, true);
    Form1->tg71Timer();
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        fmaquette->Timer2Timer();
        QCOMPARE(variable("Avertir"), state(true));
        shown << state(mockupParts().Imgyro->isVisible());
    }
    // Imgyro is visible while the light is dark, so "0" means lit: the first tick lights it and
    // the next one puts it out.
    QCOMPARE(shown, (QStringList{"0", "1", "0", "1"}));
    // The fifth tick lights it once more, so the picture saved next shows the light on.
    fmaquette->Timer2Timer();
    Fixture::saveShot(fmaquette, QStringLiteral("mockup-chart-warns"));

    Fpannes->faults().setActive(Fault::Avertisseur, true);
    // Two ticks are one whole flash; a working light would have hidden the picture in one of them.
    for (int i = 0; i < 2; ++i) {
        fmaquette->Timer2Timer();
        QVERIFY(mockupParts().Imgyro->isVisible());
        QCOMPARE(variable("Avertir"), state(true));
    }
    Fpannes->faults().setActive(Fault::Avertisseur, false);

    // Back at step 0 the warning stops.
    Form1->board()->setActive(3, false);
    Form1->board()->setActive(0, true);
    // The beat withdraws the command, and the tick after it brings the light to rest, dark, with
    // its picture visible.
    Form1->tg71Timer();
    fmaquette->Timer2Timer();
    QCOMPARE(variable("Avertir"), state(false));
    QVERIFY(mockupParts().Imgyro->isVisible());
}
