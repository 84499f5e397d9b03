// The mock-up's controls and indicators: vehicle buttons, held arrows and their groups, the
// manual gate control, push button, loop, remote, digicode, the collision acknowledgement,
// "Etat des variables", and the warning light and banner tick.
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
#include "widgets/resting_timer.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>

namespace {
// Shorthand for reading a variable by name; the result is compared with the text that state()
// gives, so the tests check the written "0" or "1" and not a flag.
QString variable(VariableName name)
{
    return Finfo->variable(name);
}

// A variable's text for a state.
QString state(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The data rows name their control as text, so it is looked up by object name below fmaquette. An
// unknown name gives a null pointer, which the callers use unchecked: a name in a row must match
// an object exactly.
QAbstractButton *control(const QString &name)
{
    return fmaquette->findChild<QAbstractButton *>(name);
}

// A scene point inside the piece's rectangle, where the piece takes the mouse and the test on
// the piece's own pixel holds.
std::optional<QPoint> pointOn(Sprite *piece, const std::function<bool(QRgb)> &test)
{
    // The search is cut to the part of the piece that lies in the scene, less a border one pixel
    // wide. If nothing of the piece is left there, the loops do not run and the result is nullopt.
    const QRect area = piece->geometry() & mockupParts().Panel1->rect().adjusted(1, 1, -1, -1);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint at(x, y);
            // Both conditions are needed: a piece lying above could take the mouse at this point,
            // and a bare pixel of the right piece could fail the test. The scan works in scene
            // coordinates, while pixel() wants the piece's own, hence the subtraction.
            if (mockupParts().Panel1->spriteAt(at) == piece && test(piece->pixel(at - piece->pos())))
                return at;
        }
    return std::nullopt;
}

// Drives the incoming vehicle into the closed gate's way; whether that raised the collision
// and stopped tg71.
bool raiseCollision()
{
    // The gate is put at (190, 89), the closed end that warningLight sees it stop at.
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = QPoint(190, 89); });
    mockupParts().Button2->click();
    // Motion is set after the click on Button2, because that click resets the vehicle's motion and
    // puts it at (624, 44). Set before, it would be lost and the vehicle would stand still.
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).moving = true; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).direction = -1; });
    // A tick moves the vehicle 4 pixels across and 1 down when the direction is -1, so 77 ticks
    // would take it from (624, 44) to (316, 121). That is the furthest it can get; the collision
    // has to come on the way.
    for (int i = 0; i < 77; ++i)
        fmaquette->Timer1Timer();
    // The result is returned and not checked here, so each caller wraps it in QVERIFY and a failed
    // setup ends that test at once.
    return fmaquette->installation().collision && !mainParts().tg71->isActive();
}

// Scene coordinates, as the mouse is sent to the scene and not to the piece. pushButton checks
// first that Image12 is the piece found at this point.
const QPoint onPushButton(560, 180);
// Under the banner and inside the bare area below it, where no other picture lies.
const QPoint onBanner(410, 20);
} // namespace

// Holds the tests as private slots, which Qt Test runs in the order declared, pairing a slot with
// the one of the same name ending in _data. Tests share no state through members other than the
// fixture, which is started and stopped around each data row. With both mock-up timers stopped,
// time passes only when a test calls Timer1Timer for motion, Timer2Timer for the indicators, or
// sends a timer event itself.
class TestControls : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Runs once, before the first test, while init and cleanup run around each row.
    void initTestCase() { Fixture::setUpApplication(); }
    void init()
    {
        fixture.start();
        // The tests run the ticks themselves.
        mockupParts().Timer1->stop();
        // A real tick arriving while events are handled would move a vehicle or flip the light
        // between two checks, and the counts of ticks in the tests would no longer hold.
        mockupParts().Timer2->stop();
    }
    // Qt Test calls this after a failed check too, so a test that returns early, even with a
    // button still held, leaves the fixture to be stopped here.
    void cleanup() { fixture.stop(); }

    void vehicleButtons();
    void heldArrows_data();
    void heldArrows();
    void heldUntilTheRealRelease_data();
    void heldUntilTheRealRelease();
    void slidingBackRunsTheChartNoMore();
    void vehicleGroupsRefuseTheUser_data();
    void vehicleGroupsRefuseTheUser();
    void forwardPressRunsTheChart_data();
    void forwardPressRunsTheChart();
    void manualGateControl_data();
    void manualGateControl();
    void pushButton_data();
    void pushButton();
    void groundLoop_data();
    void groundLoop();
    void remoteAndDigicode_data();
    void remoteAndDigicode();
    void otherDigicodeKeysDoNothing();
    void quizBoardKeepsItsColours_data();
    void quizBoardKeepsItsColours();
    void acknowledgement_data();
    void acknowledgement();
    void variablesButton();
    void timerRunsTheIndicators();
    void indicatorTimerRestsWhileDark();
    void warningLight();
    void warningLightIgnoresTheChart();
    void collisionBanner();
    void screenshots();
};

void TestControls::vehicleButtons()
{
    // Leftovers of an earlier drive, which the buttons reset.
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).moving = true; });
    // Both vehicles are set moving so that each button can be seen to stop its own and leave the
    // other. The incoming one stays in motion through the first click and is stopped by the
    // second.
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).moving = true; });
    mockupParts().rgs->setItemIndex(Tfmaquette::Forward);
    mockupParts().rge->setItemIndex(Tfmaquette::Backward);
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).shown = true; });

    // The first button brings in the outgoing vehicle: it is placed at its start and shown, the
    // other one is hidden, its own group goes to Stop and is enabled, and the other group is
    // disabled.
    QTest::mouseClick(mockupParts().Button1, Qt::LeftButton);
    QCOMPARE(mockupParts().Image6->pos(), QPoint(-4, 244));
    QVERIFY(mockupParts().Image6->isVisible());
    QVERIFY(!mockupParts().Image1->isVisible());
    // The two vehicles go to opposite ends of the stacking order: the outgoing one last, the
    // incoming one first (checked below). Swapping the ends would change which pictures cover the
    // vehicle.
    QCOMPARE(mockupParts().Panel1->stackingOrder().last(), mockupParts().Image6);
    QCOMPARE(mockupParts().rgs->itemIndex(), int(Tfmaquette::Stop));
    QVERIFY(!fmaquette->installation().vehicle(Vehicle::Outgoing).moving);
    QVERIFY(mockupParts().rgs->isEnabled());
    QVERIFY(!mockupParts().rge->isEnabled());
    // The other vehicle's motion is not the button's business.
    QVERIFY(fmaquette->installation().vehicle(Vehicle::Incoming).moving);

    // The mirror case, run on the state the first click left. Image1 was hidden and Image6 shown,
    // so both visibility checks see a real change.
    QTest::mouseClick(mockupParts().Button2, Qt::LeftButton);
    QCOMPARE(mockupParts().Image1->pos(), QPoint(624, 44));
    QVERIFY(mockupParts().Image1->isVisible());
    QVERIFY(!mockupParts().Image6->isVisible());
    QCOMPARE(mockupParts().Panel1->stackingOrder().first(), mockupParts().Image1);
    QCOMPARE(mockupParts().rge->itemIndex(), int(Tfmaquette::Stop));
    QVERIFY(!fmaquette->installation().vehicle(Vehicle::Incoming).moving);
    QVERIFY(mockupParts().rge->isEnabled());
    QVERIFY(!mockupParts().rgs->isEnabled());
}

void TestControls::heldArrows_data()
{
    // A row gives the arrow, its vehicle, whether that vehicle is shown, the mouse button, and
    // what holding the arrow must do.
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("direction"); // 0: the press does nothing
    QTest::addColumn<int>("item");      // shown by the vehicle's group while held

    constexpr int left = Qt::LeftButton;
    constexpr int forward = Tfmaquette::Forward;
    constexpr int backward = Tfmaquette::Backward;
    constexpr int stop = Tfmaquette::Stop;
    // Forward is +1 for the outgoing vehicle but -1 for the incoming one, since they travel
    // opposite ways; backward is the reverse.
    QTest::newRow("outgoing forward") << "SpeedButton1" << false << true << left << 1 << forward;
    // A hidden vehicle refuses forward, so nothing moves and the group stays on Stop. Backward is
    // accepted even when hidden, as the next rows for SpeedButton2 and SpeedButton3 show.
    QTest::newRow("outgoing forward, hidden") << "SpeedButton1" << false << false << left << 0 << stop;
    QTest::newRow("outgoing backward") << "SpeedButton2" << false << true << left << -1 << backward;
    QTest::newRow("outgoing backward, hidden") << "SpeedButton2" << false << false << left << -1 << backward;
    QTest::newRow("incoming forward") << "SpeedButton4" << true << true << left << -1 << forward;
    QTest::newRow("incoming forward, hidden") << "SpeedButton4" << true << false << left << 0 << stop;
    QTest::newRow("incoming backward, hidden") << "SpeedButton3" << true << false << left << 1 << backward;
    // The arrows do not ask which mouse button is down: the right and middle buttons drive the
    // vehicle as the left one does.
    QTest::newRow("incoming forward, right button")
        << "SpeedButton4" << true << true << int(Qt::RightButton) << -1 << forward;
    QTest::newRow("outgoing backward, middle button")
        << "SpeedButton2" << false << true << int(Qt::MiddleButton) << -1 << backward;
}

void TestControls::heldArrows()
{
    QFETCH(QString, arrow);
    QFETCH(bool, incoming);
    QFETCH(bool, shown);
    QFETCH(int, button);
    QFETCH(int, direction);
    QFETCH(int, item);

    Sprite *car = incoming ? mockupParts().Image1 : mockupParts().Image6;
    RadioGroup *group = incoming ? mockupParts().rge : mockupParts().rgs;
    const Vehicle which = incoming ? Vehicle::Incoming : Vehicle::Outgoing;
    // Read through lambdas so that each check sees the installation as it is at that moment,
    // before and after the release.
    const auto active = [which] { return fmaquette->installation().vehicle(which).moving; };
    const auto sens = [which] { return fmaquette->installation().vehicle(which).direction; };
    // In the middle of the scene, clear of the sensors; the gate open, out of its way.
    editInstallation(fmaquette, [&](InstallationState &s) {
        s.gate = QPoint(8, 43);
        s.vehicle(which).place = QPoint(500, 100);
        s.vehicle(which).shown = shown;
    });
    const auto mouseButton = Qt::MouseButton(button);

    QTest::mousePress(control(arrow), mouseButton);
    // A refused press must leave motion off and direction 0, so the one column "direction" serves
    // for both checks.
    QCOMPARE(active(), direction != 0);
    QCOMPARE(sens(), direction);
    QCOMPARE(group->itemIndex(), item);
    fmaquette->Timer1Timer();
    // One tick is 4 pixels across and 1 up or down. Direction 1 takes (500, 100) to (504, 99),
    // direction -1 to (496, 101), and a refused press leaves it at (500, 100).
    QCOMPARE(car->pos(), QPoint(500 + 4 * direction, 100 - direction));

    QTest::mouseRelease(control(arrow), mouseButton);
    QVERIFY(!active());
    QCOMPARE(sens(), 0);
    QCOMPARE(group->itemIndex(), int(Tfmaquette::Stop));
    fmaquette->Timer1Timer();
    // The same place as before the release: the second tick must not move the vehicle. If the
    // release failed to stop it, direction 1 would give (508, 98).
    QCOMPARE(car->pos(), QPoint(500 + 4 * direction, 100 - direction));
}

void TestControls::heldUntilTheRealRelease_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("slideBack"); // else released off the button with no move before
    // Six controls by two ways of letting go give twelve rows. Four of the controls drive the
    // vehicles; SpeedButton5 writes "telec" and Button14 writes "digic".
    for (const char *name :
         {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "Button14"}) {
        QTest::addRow("%s, slid off and back", name) << name << true;
        QTest::addRow("%s, released off it", name) << name << false;
    }
}

void TestControls::heldUntilTheRealRelease()
{
    QFETCH(QString, name);
    QFETCH(bool, slideBack);
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = QPoint(8, 43); });
    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).place = QPoint(500, 100); });
    // Both vehicles may share one place, because this test runs no motion tick. Only the commands
    // are looked at, so the same setup serves whichever control the row names.
    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).place = QPoint(500, 100); });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).shown = true; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).shown = true; });
    // Button14 sits on Panel4, which has to be up before the key can be used as a user would.
    mockupParts().Panel4->show();
    // What the control commands while it is held.
    const std::function<bool()> commanding = [&name]() -> bool {
        if (name == u"SpeedButton1")
            return fmaquette->installation().vehicle(Vehicle::Outgoing).moving &&
                   fmaquette->installation().vehicle(Vehicle::Outgoing).direction == 1 &&
                   mockupParts().rgs->itemIndex() == Tfmaquette::Forward;
        if (name == u"SpeedButton2")
            return fmaquette->installation().vehicle(Vehicle::Outgoing).moving &&
                   fmaquette->installation().vehicle(Vehicle::Outgoing).direction == -1 &&
                   mockupParts().rgs->itemIndex() == Tfmaquette::Backward;
        if (name == u"SpeedButton4")
            return fmaquette->installation().vehicle(Vehicle::Incoming).moving &&
                   fmaquette->installation().vehicle(Vehicle::Incoming).direction == -1 &&
                   mockupParts().rge->itemIndex() == Tfmaquette::Forward;
        if (name == u"SpeedButton3")
            return fmaquette->installation().vehicle(Vehicle::Incoming).moving &&
                   fmaquette->installation().vehicle(Vehicle::Incoming).direction == 1 &&
                   mockupParts().rge->itemIndex() == Tfmaquette::Backward;
        // Only the two controls that write a variable get this far; an added row with another name
        // would be checked against "digic" without notice.
        return variable(name == u"SpeedButton5" ? VariableName("telec") : VariableName("digic")) ==
               state(true);
    };
    QAbstractButton *button = control(name);
    const QPoint on = button->rect().center();
    // A point below the button, well clear of its edge. With a height of 30 the centre is at y =
    // 14 and this point at y = 64, while the last row of the button is 29.
    const QPoint off = on + QPoint(0, button->height() + 20);

    QTest::mousePress(button, Qt::LeftButton, {}, on);
    QVERIFY(commanding());
    if (slideBack) {
        QTest::mouseMove(button, off);
        QVERIFY(commanding());
        // A plain QAbstractButton pops up as soon as the held mouse leaves it and emits
        // released(), then pressed() again when the mouse comes back. These controls must stay
        // down and keep commanding through both moves.
        QVERIFY(button->isDown());
        QTest::mouseMove(button, on);
        QVERIFY(commanding());
        // Moved off once more, so that the release in both kinds of row happens outside the
        // button.
        QTest::mouseMove(button, off);
    }
    QTest::mouseRelease(button, Qt::LeftButton, {}, off);
    // For an arrow this only shows that one of the three conditions fell. The checks that follow
    // make sure that neither vehicle moves and that both variables are back to "0".
    QVERIFY(!commanding());
    QVERIFY(!button->isDown());
    QVERIFY(!fmaquette->installation().vehicle(Vehicle::Incoming).moving &&
            !fmaquette->installation().vehicle(Vehicle::Outgoing).moving);
    QCOMPARE(variable("telec"), state(false));
    QCOMPARE(variable("digic"), state(false));
}

void TestControls::slidingBackRunsTheChartNoMore()
{
    // Piloting at step 2: the forward press runs the chart once, then the receptivities that
    // take step 2 on come true while the arrow is still held.
    mainParts().sb3->setChecked(true);
    for (Shape *marker : mainParts().jeton)
        marker->hide();
    // The markers are all hidden first, so step 2 is the only active step and its marker alone
    // tells whether the chart has moved on.
    Form1->board()->setActive(2, true);
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).shown = true; });
    QToolButton *arrow = mockupParts().SpeedButton1;
    const QPoint on = arrow->rect().center();
    QTest::mousePress(arrow, Qt::LeftButton, {}, on);
    // isHidden() is asked and not isVisible(), because it reads the marker's own flag and does not
    // depend on whether its page or window is on screen.
    QVERIFY(!mainParts().jeton[2]->isHidden());
    // Painted after the press on purpose: the one run of the chart is over, so step 2 could be
    // left only if sliding back counted as a second press. forwardPressRunsTheChart paints the
    // same labels before the press and there sees step 2 go.
    Form1->board()->paintLabels(17, 17, Colors::lime);
    Form1->board()->paintLabels(19, 19, Colors::lime);
    QTest::mouseMove(arrow, on + QPoint(40, 0));
    QTest::mouseMove(arrow, on);
    QTest::mouseRelease(arrow, Qt::LeftButton, {}, on);
    QVERIFY(!mainParts().jeton[2]->isHidden());
}

void TestControls::vehicleGroupsRefuseTheUser_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<int>("item");
    QTest::newRow("outgoing, forward") << false << int(Tfmaquette::Forward);
    QTest::newRow("outgoing, backward") << false << int(Tfmaquette::Backward);
    QTest::newRow("incoming, forward") << true << int(Tfmaquette::Forward);
    QTest::newRow("incoming, backward") << true << int(Tfmaquette::Backward);
}

void TestControls::vehicleGroupsRefuseTheUser()
{
    QFETCH(bool, incoming);
    QFETCH(int, item);
    (incoming ? mockupParts().Button2 : mockupParts().Button1)->click();
    // The click on the vehicle's button just above enables this group and brings the vehicle in,
    // so a refusal here is not merely that of a disabled group or a hidden vehicle.
    RadioGroup *group = incoming ? mockupParts().rge : mockupParts().rgs;
    Sprite *car = incoming ? mockupParts().Image1 : mockupParts().Image6;
    const QPoint place = car->pos();
    QRadioButton *radio = group->item(item);
    // The click goes near the left edge, on the circle. A radio button takes clicks only on its
    // circle and text, so the middle of one that is stretched wide could miss.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
    QCOMPARE(group->itemIndex(), int(Tfmaquette::Stop));
    QVERIFY(group->item(Tfmaquette::Stop)->isChecked());
    QVERIFY(!radio->isChecked());
    QVERIFY(!fmaquette->installation().vehicle(Vehicle::Incoming).moving &&
            !fmaquette->installation().vehicle(Vehicle::Outgoing).moving);
    // The tick shows that the refused choice left no motion behind, beyond what the group
    // displays.
    fmaquette->Timer1Timer();
    QCOMPARE(car->pos(), place);
}

void TestControls::forwardPressRunsTheChart_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<bool>("piloting");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("runs");

    // The press runs the chart only if three things hold: the arrow is a forward one, piloting is
    // on, and step 2 is active. The rows that follow the first two each break one of them.
    QTest::newRow("outgoing forward, piloting, step 2") << "SpeedButton1" << true << 2 << true;
    QTest::newRow("incoming forward, piloting, step 2") << "SpeedButton4" << true << 2 << true;
    QTest::newRow("outgoing forward, not piloting") << "SpeedButton1" << false << 2 << false;
    QTest::newRow("incoming forward, not piloting") << "SpeedButton4" << false << 2 << false;
    QTest::newRow("incoming forward, piloting, step 3") << "SpeedButton4" << true << 3 << false;
    QTest::newRow("outgoing backward, piloting, step 2") << "SpeedButton2" << true << 2 << false;
    QTest::newRow("incoming backward, piloting, step 2") << "SpeedButton3" << true << 2 << false;
}

void TestControls::forwardPressRunsTheChart()
{
    QFETCH(QString, arrow);
    QFETCH(bool, piloting);
    QFETCH(int, step);
    QFETCH(bool, runs);

    // The sb3 handler is the run modes' business; its state is what the press reads.
    mainParts().sb3->setChecked(piloting);
    for (Shape *marker : mainParts().jeton)
        marker->hide();
    // Exactly one step is active when the press comes, so its marker is enough to judge the
    // result.
    Form1->board()->setActive(step, true);
    // Receptivities that take step 2, or step 3, on at the next pass.
    Form1->board()->paintLabels(17, 17, Colors::lime);
    Form1->board()->paintLabels(19, 19, Colors::lime);
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).shown = true; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).shown = true; });

    QTest::mousePress(control(arrow), Qt::LeftButton);
    // The labels painted above would let either step 2 or step 3 go at a pass. The marker is
    // therefore hidden exactly when the press ran the chart, and a marker still shown means no
    // pass took place.
    QCOMPARE(mainParts().jeton[step]->isHidden(), runs);
    QTest::mouseRelease(control(arrow), Qt::LeftButton);
}

void TestControls::manualGateControl_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("motor");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("ouvrir");
    QTest::addColumn<bool>("fermer");

    // Before the last click the motor is set running and both commands "1": a handler that does
    // not run leaves that.
    constexpr int open = Tfmaquette::Open;
    constexpr int stop = Tfmaquette::Stop;
    constexpr int close = Tfmaquette::Close;
    // Opening is direction -1 and closing is 1. Each of these commands sets its own variable and
    // clears the opposite one.
    QTest::newRow("open") << QList<int>{open} << true << -1 << true << false;
    QTest::newRow("close") << QList<int>{close} << true << 1 << false << true;
    // Stop turns the motor off and clears both variables but keeps the last direction: -1 after
    // opening, 1 after closing.
    QTest::newRow("stop after opening") << QList<int>{open, stop} << false << -1 << false << false;
    QTest::newRow("stop after closing") << QList<int>{close, stop} << false << 1 << false << false;
    // Choosing the item already chosen does nothing, so the values set before the last click
    // survive: motor on, "Ouvrir" and "Fermer" both "1". In the next row the direction is still 0,
    // as no command has been given yet.
    QTest::newRow("open when open") << QList<int>{open, open} << true << -1 << true << true;
    QTest::newRow("stop when stopped") << QList<int>{stop} << true << 0 << true << true;
}

void TestControls::manualGateControl()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, motor);
    QFETCH(int, direction);
    QFETCH(bool, ouvrir);
    QFETCH(bool, fermer);

    RadioGroup *rgb = mockupParts().rgb;
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        // Done only before the last click, so earlier clicks run from a normal state and leave
        // their direction. Done before every click, or not at all, a last click that does nothing
        // could not be told from one that writes the same values.
        if (i == clicks.size() - 1) {
            editInstallation(fmaquette, [&](InstallationState &s) { s.motorOn = true; });
            Finfo->setVariable("Ouvrir", true);
            Finfo->setVariable("Fermer", true);
        }
        QRadioButton *radio = rgb->item(clicks[i]);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
        QCOMPARE(rgb->itemIndex(), clicks[i]);
    }
    QCOMPARE(fmaquette->installation().motorOn, motor);
    QCOMPARE(fmaquette->installation().motorDirection, direction);
    QCOMPARE(variable("Ouvrir"), state(ouvrir));
    QCOMPARE(variable("Fermer"), state(fermer));
}

void TestControls::pushButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("piloting");
    QTest::addColumn<bool>("acts");

    QTest::newRow("left") << int(Qt::LeftButton) << false << true;
    QTest::newRow("left, piloting") << int(Qt::LeftButton) << true << true;
    QTest::newRow("middle, piloting") << int(Qt::MiddleButton) << true << true;
    // The right button does not press, but its release still runs the reset, as the checks after
    // the release show.
    QTest::newRow("right, piloting") << int(Qt::RightButton) << true << false;
}

void TestControls::pushButton()
{
    QFETCH(int, button);
    QFETCH(bool, piloting);
    QFETCH(bool, acts);

    mainParts().sb3->setChecked(piloting);
    Form1->board()->paintLabels(11, 11, Colors::yellow);
    Scene *scene = mockupParts().Panel1;
    const auto mouseButton = Qt::MouseButton(button);
    QCOMPARE(scene->spriteAt(onPushButton), mockupParts().Image12);

    QTest::mousePress(scene, mouseButton, {}, onPushButton);
    // A press that acts hides Image12, so the picture being gone is what shows the button pushed
    // in.
    QCOMPARE(mockupParts().Image12->isVisible(), !acts);
    QCOMPARE(variable("bp"), state(acts));
    // The label turns lime only while piloting. Without piloting "bp" changes but the label keeps
    // its yellow.
    QCOMPARE(mainParts().lab[11]->color(), acts && piloting ? Colors::lime : Colors::yellow);

    // Whoever wrote "bp" meanwhile, the release puts it back to "0".
    Finfo->setVariable("bp", true);
    QTest::mouseRelease(scene, mouseButton, {}, onPushButton);
    QVERIFY(mockupParts().Image12->isVisible());
    QCOMPARE(variable("bp"), state(false));
    // While piloting, the release paints the label in the colour of pa_g even in the right-button
    // row, where the press never made it lime.
    QCOMPARE(mainParts().lab[11]->color(), piloting ? mainParts().pa_g->color() : Colors::yellow);
}

void TestControls::groundLoop_data()
{
    QTest::addColumn<bool>("onOutline");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("piloting");

    QTest::newRow("outline") << true << int(Qt::LeftButton) << false;
    QTest::newRow("outline, right button, piloting") << true << int(Qt::RightButton) << true;
    // The middle of the loop is a white pixel of the picture, inside its rectangle but not on the
    // outline, and a press there must do nothing.
    QTest::newRow("white inside") << false << int(Qt::LeftButton) << false;
}

void TestControls::groundLoop()
{
    QFETCH(bool, onOutline);
    QFETCH(int, button);
    QFETCH(bool, piloting);

    mainParts().sb3->setChecked(piloting);
    Form1->board()->paintLabels(14, 14, Colors::yellow);
    Sprite *loop = mockupParts().Image14;
    const QPoint middle = loop->geometry().center();
    // A point on the outline is searched for, as its shape decides where it lies; the optional is
    // empty if no such pixel takes the mouse, which the check below reports. The middle needs no
    // search.
    const std::optional<QPoint> at =
        onOutline ? pointOn(loop, [](QRgb pixel) { return pixel != Colors::white; }) : middle;
    QVERIFY(at);
    // Makes sure the chosen point is of the kind the row asks for, the white middle included,
    // before anything is concluded from the press.
    QCOMPARE(loop->pixel(*at - loop->pos()) != Colors::white, onOutline);
    // The hover sets the cursor the press reads.
    fmaquette->Image14MouseMove(*at - loop->pos());
    QCOMPARE(loop->cursor(), onOutline ? Qt::PointingHandCursor : Qt::ArrowCursor);

    Scene *scene = mockupParts().Panel1;
    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(scene, mouseButton, {}, *at);
    QCOMPARE(loop->isVisible(), !onOutline);
    QCOMPARE(variable("boucle"), state(onOutline));
    // Unlike the push button's label, this one stays yellow through press and release, even in the
    // row with piloting on.
    QCOMPARE(mainParts().lab[14]->color(), Colors::yellow);

    // Written by hand so that the release has something to reset in the white row too, where the
    // press left "boucle" at "0".
    Finfo->setVariable("boucle", true);
    QTest::mouseRelease(scene, mouseButton, {}, *at);
    QVERIFY(loop->isVisible());
    QCOMPARE(variable("boucle"), state(false));
    QCOMPARE(mainParts().lab[14]->color(), Colors::yellow);
}

void TestControls::remoteAndDigicode_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("piloting");
    QTest::addColumn<int>("button");

    QTest::newRow("remote") << "SpeedButton5" << 13 << false << int(Qt::LeftButton);
    QTest::newRow("remote, piloting") << "SpeedButton5" << 13 << true << int(Qt::LeftButton);
    // These two controls answer to the right button as well, where the push button ignores it.
    QTest::newRow("remote, right button") << "SpeedButton5" << 13 << false << int(Qt::RightButton);
    QTest::newRow("key V") << "Button14" << 12 << false << int(Qt::LeftButton);
    QTest::newRow("key V, piloting") << "Button14" << 12 << true << int(Qt::LeftButton);
}

void TestControls::remoteAndDigicode()
{
    QFETCH(QString, key);
    QFETCH(int, slot);
    QFETCH(bool, piloting);
    QFETCH(int, button);

    const VariableName name = slot == 13 ? VariableName("telec") : VariableName("digic");
    mainParts().sb3->setChecked(piloting);
    Form1->board()->paintLabels(slot, slot, Colors::yellow);
    mockupParts().Panel4->show();
    const auto mouseButton = Qt::MouseButton(button);

    QTest::mousePress(control(key), mouseButton);
    // No condition on piloting here: the label turns lime on the press and takes the colour of
    // pa_g on the release in all rows, unlike the push button's.
    QCOMPARE(mainParts().lab[slot]->color(), Colors::lime);
    QCOMPARE(variable(name), state(true));
    QTest::mouseRelease(control(key), mouseButton);
    QCOMPARE(mainParts().lab[slot]->color(), mainParts().pa_g->color());
    QCOMPARE(variable(name), state(false));
}

void TestControls::otherDigicodeKeysDoNothing()
{
    mockupParts().Panel4->show();
    Form1->board()->paintLabels(12, 12, Colors::yellow);
    // Every push button found on the panel is tried, so a key added later is covered without a
    // change here. Button14 is left out because it is the one that writes "digic".
    for (QPushButton *key : mockupParts().Panel4->findChildren<QPushButton *>()) {
        if (key == mockupParts().Button14)
            continue;
        QTest::mousePress(key, Qt::LeftButton);
        QCOMPARE(variable("digic"), state(false));
        QCOMPARE(mainParts().lab[12]->color(), Colors::yellow);
        QTest::mouseRelease(key, Qt::LeftButton);
    }
}

void TestControls::quizBoardKeepsItsColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slot");
    QTest::newRow("push button") << "bp" << 11;
    QTest::newRow("key V") << "digic" << 12;
    QTest::newRow("remote") << "telec" << 13;
    QTest::newRow("ground loop") << "boucle" << 14;
}

void TestControls::quizBoardKeepsItsColours()
{
    QFETCH(QString, name);
    QFETCH(int, slot);
    // Piloting started on a GRAFCET page, the pupil now on the quiz page with this element chosen.
    mainParts().PageControl1->setCurrentIndex(1);
    // The labels keep their colours only because this board is shown, so the page change is
    // confirmed first. Otherwise the test would be checking the ordinary case.
    QVERIFY(Form1->quizBoardShown());
    mainParts().sb3->setChecked(true);
    Form1->board()->paintLabels(slot, slot, Colors::yellow);
    // Elsewhere a VariableName is made from a literal; a name that comes from a data row is turned
    // into one through its index.
    const VariableName input = VariableName::at(VariableName::indexOf(name.toStdString()));
    // The handlers are called directly, so neither the place of the pieces nor the panel's
    // visibility matters. What a real mouse would have set up beforehand has to be supplied by the
    // test.
    const std::function<void(bool)> use = [&name](bool down) {
        if (name == u"bp")
            down ? fmaquette->Image12MouseDown(Qt::LeftButton) : fmaquette->Image12MouseUp();
        else if (name == u"digic")
            down ? fmaquette->Button14MouseDown() : fmaquette->Button14MouseUp();
        else if (name == u"telec")
            down ? fmaquette->SpeedButton5MouseDown() : fmaquette->SpeedButton5MouseUp();
        else
            down ? fmaquette->Image14MouseDown() : fmaquette->Image14MouseUp();
    };
    // The loop's press acts only under the pointing hand, which the hover normally sets. No hover
    // happens here, so the cursor is set by hand.
    if (name == u"boucle")
        mockupParts().Image14->setCursor(Qt::PointingHandCursor);

    use(true);
    QCOMPARE(variable(input), state(true));
    // The variable follows the control as usual while the label does not; the slots are those that
    // the other tests see change colour or stay yellow.
    QCOMPARE(mainParts().lab[slot]->color(), Colors::yellow);
    use(false);
    QCOMPARE(variable(input), state(false));
    QCOMPARE(mainParts().lab[slot]->color(), Colors::yellow);
}

void TestControls::acknowledgement_data()
{
    QTest::addColumn<bool>("collided");
    QTest::addColumn<bool>("bannerShown");

    QTest::newRow("collision, on the banner") << true << true;
    QTest::newRow("collision, banner in its hidden phase") << true << false;
    QTest::newRow("no collision") << false << false;
}

void TestControls::acknowledgement()
{
    QFETCH(bool, collided);
    QFETCH(bool, bannerShown);

    if (collided) {
        QVERIFY(raiseCollision());
    } else {
        // Without a collision there would be nothing to clear, so the timer is stopped, "copt" set
        // and an old message written. The click must undo all of it in this case too.
        mainParts().tg71->stop();
        Finfo->setVariable("copt", true);
        mockupParts().mess->setText(QStringLiteral("texte précédent"));
    }
    // The phase of the blinking is set directly instead of by ticks. With the banner hidden, the
    // same point belongs to Image15, and a click there must acknowledge just as well.
    mockupParts().Image10->setVisible(bannerShown);
    Scene *scene = mockupParts().Panel1;
    QCOMPARE(scene->spriteAt(onBanner), bannerShown ? mockupParts().Image10 : mockupParts().Image15);

    QTest::mouseClick(scene, Qt::LeftButton, {}, onBanner);
    QVERIFY(!fmaquette->installation().collision);
    QVERIFY(!mockupParts().Image10->isVisible());
    QCOMPARE(variable("copt"), state(false));
    // Both setups leave tg71 stopped, so finding it active shows that the click started it.
    QVERIFY(mainParts().tg71->isActive());
    QCOMPARE(mockupParts().mess->text(), QString());

    // A right-button click is no click.
    mainParts().tg71->stop();
    QTest::mouseClick(scene, Qt::RightButton, {}, onBanner);
    QVERIFY(!mainParts().tg71->isActive());
}

void TestControls::variablesButton()
{
    QToolButton *sb1 = mockupParts().sb1;
    QVERIFY(Finfo->isVisible());
    // The window is already visible and the click leaves it so: its visibility follows the
    // button's checked state and is not simply flipped. The second click unchecks the button and
    // hides the window, the third brings it back.
    QTest::mouseClick(sb1, Qt::LeftButton);
    QVERIFY(sb1->isChecked());
    QVERIFY(Finfo->isVisible());

    QTest::mouseClick(sb1, Qt::LeftButton);
    QVERIFY(!sb1->isChecked());
    QVERIFY(!Finfo->isVisible());

    // States written while it is hidden show when it comes back.
    Finfo->setVariable("cpo", true);
    QTest::mouseClick(sb1, Qt::LeftButton);
    QVERIFY(Finfo->isVisible());
    QCOMPARE(variable("cpo"), state(true));
}

void TestControls::timerRunsTheIndicators()
{
    editInstallation(fmaquette, [&](InstallationState &s) { s.collision = true; });
    mockupParts().Timer2->start();
    // Sending the timer its own timeout runs a tick at once, with no wait. The timer must be
    // started before this, since a timer that is not running has no valid id to put in the event.
    QTimerEvent timeout(mockupParts().Timer2->timerId());
    QCoreApplication::sendEvent(mockupParts().Timer2, &timeout);
    QVERIFY(mockupParts().Image10->isVisible());
}

void TestControls::indicatorTimerRestsWhileDark()
{
    RestingTimer *timer = mockupParts().Timer2;
    timer->start();
    // The id is read at each call and not once, because a timer that is started again may have
    // another id and would ignore an event carrying the old one.
    const auto timeout = [timer] {
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    };
    // Nothing flashes: the tick writes the dark state and the timer rests, still running at its
    // interval as far as anyone reads it.
    timeout();
    QVERIFY(timer->isResting());
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 300);
    QCOMPARE(variable("Avertir"), state(false));

    // Closing by hand wakes it, and the light flashes from the next tick on.
    QRadioButton *close = mockupParts().rgb->item(Tfmaquette::Close);
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(5, close->height() / 2));
    QVERIFY(!timer->isResting());
    timeout();
    QVERIFY(!timer->isResting());
    QCOMPARE(variable("Avertir"), state(true));
    // Imgyro is the light at rest, so it is hidden while the light is lit.
    QVERIFY(!mockupParts().Imgyro->isVisible());

    // Back to "Arrêt": one tick puts the light out, then the timer rests.
    QRadioButton *stop = mockupParts().rgb->item(Tfmaquette::Stop);
    QTest::mouseClick(stop, Qt::LeftButton, {}, QPoint(5, stop->height() / 2));
    timeout();
    QVERIFY(timer->isResting());
    QCOMPARE(variable("Avertir"), state(false));
    // The light was lit when Stop was chosen, so this last tick is what brings the resting picture
    // back. A timer put to rest on the click itself would leave the light lit.
    QVERIFY(mockupParts().Imgyro->isVisible());

    // A collision wakes it; the banner blinks until it is acknowledged, then the timer rests.
    QVERIFY(raiseCollision());
    QVERIFY(!timer->isResting());
    timeout();
    QVERIFY(mockupParts().Image10->isVisible());
    QVERIFY(!timer->isResting());
    QTest::mouseClick(mockupParts().Panel1, Qt::LeftButton, {}, onBanner);
    // Without this tick the timer would not be seen to rest: it is a tick that finds nothing
    // flashing, not the click, after which the rest is checked.
    timeout();
    QVERIFY(!mockupParts().Image10->isVisible());
    QVERIFY(timer->isResting());
}

void TestControls::warningLight()
{
    // The gate a few pixels short of its closed end.
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = QPoint(186, 87); });
    QRadioButton *close = mockupParts().rgb->item(Tfmaquette::Close);
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(5, close->height() / 2));
    // Choosing Close does not light anything by itself; the light and "Avertir" change at the next
    // indicator tick.
    QVERIFY(mockupParts().Imgyro->isVisible());
    QCOMPARE(variable("Avertir"), state(false));

    // Lit (the light at rest hidden) and off again at every indicator tick.
    for (bool lit : {true, false, true}) {
        fmaquette->Timer2Timer();
        QCOMPARE(mockupParts().Imgyro->isVisible(), !lit);
        // "Avertir" stays "1" in both phases: it tells that the warning is on, not whether the
        // light is lit at this moment.
        QCOMPARE(variable("Avertir"), state(true));
    }

    // The gate goes one pixel to the right per tick, so 186 to 190 takes four ticks and the fifth
    // is one to spare. At the end the gate stays at (190, 89) and the control goes back to Stop
    // without a click.
    for (int i = 0; i < 5; ++i)
        fmaquette->Timer1Timer();
    QCOMPARE(mockupParts().Image4->pos(), QPoint(190, 89));
    QCOMPARE(mockupParts().rgb->itemIndex(), int(Tfmaquette::Stop));
    // The third flash left the light lit, so this tick has to put it out, and the one after it
    // must not light it again.
    fmaquette->Timer2Timer();
    QVERIFY(mockupParts().Imgyro->isVisible());
    QCOMPARE(variable("Avertir"), state(false));
    fmaquette->Timer2Timer();
    QVERIFY(mockupParts().Imgyro->isVisible());
}

void TestControls::warningLightIgnoresTheChart()
{
    // Closing under the chart: the manual control stays on "Arrêt".
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = QPoint(8, 43); });
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorOn = true; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorDirection = 1; });
    Finfo->setVariable("Avertir", true);
    // The light starts out lit and "Avertir" at "1", so the first indicator tick must put both
    // back. Starting dark, a tick that does nothing would pass as well.
    mockupParts().Imgyro->hide();
    for (int i = 0; i < 3; ++i) {
        fmaquette->Timer1Timer();
        fmaquette->Timer2Timer();
        QVERIFY(mockupParts().Imgyro->isVisible());
        QCOMPARE(variable("Avertir"), state(false));
    }
    // The gate went from 8 to 11, one pixel for each motion tick, which shows that the motor
    // really was closing while the light stayed dark.
    QCOMPARE(mockupParts().Image4->left(), 11);
}

void TestControls::collisionBanner()
{
    QVERIFY(raiseCollision());
    QVERIFY(!mockupParts().Image10->isVisible());
    // The banner is still hidden when the collision is raised; the first tick shows it and each
    // further tick flips it.
    for (bool shown : {true, false, true, false}) {
        fmaquette->Timer2Timer();
        QCOMPARE(mockupParts().Image10->isVisible(), shown);
    }
    // The loop ended on the hidden phase, so one more tick shows the banner and the click lands on
    // the banner itself.
    fmaquette->Timer2Timer();
    QTest::mouseClick(mockupParts().Panel1, Qt::LeftButton, {}, onBanner);
    // Three ticks cover both phases of the blinking, so a banner that still blinked would show up
    // at least once.
    for (int i = 0; i < 3; ++i) {
        fmaquette->Timer2Timer();
        QVERIFY(!mockupParts().Image10->isVisible());
    }
}

void TestControls::screenshots()
{
    // The collision banner over the scene, the message in the status line.
    QVERIFY(raiseCollision());
    fmaquette->Timer2Timer();
    QVERIFY(mockupParts().Image10->isVisible());
    Fixture::saveShot(fmaquette, QStringLiteral("controls-collision"));
    QTest::mouseClick(mockupParts().Panel1, Qt::LeftButton, {}, onBanner);

    // The warning light lit while the gate closes by hand.
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = QPoint(100, 66); });
    QRadioButton *close = mockupParts().rgb->item(Tfmaquette::Close);
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(5, close->height() / 2));
    fmaquette->Timer2Timer();
    QVERIFY(!mockupParts().Imgyro->isVisible());
    Fixture::saveShot(fmaquette, QStringLiteral("controls-warning-light"));

    // The outgoing vehicle driven by its held arrow, the group showing it, the remote panel up.
    mockupParts().Panel4->show();
    // The click brings in the outgoing vehicle at (-4, 244). The forward arrow needs it shown, so
    // this comes before the press.
    mockupParts().Button1->click();
    QTest::mousePress(mockupParts().SpeedButton1, Qt::LeftButton);
    // At 4 pixels across and 1 up per tick, 40 ticks take the vehicle to (156, 204) if nothing
    // stops it. The gate, still closing by hand, moves on in the same ticks.
    for (int i = 0; i < 40; ++i)
        fmaquette->Timer1Timer();
    Fixture::saveShot(fmaquette, QStringLiteral("controls-outgoing-held"));
    QTest::mouseRelease(mockupParts().SpeedButton1, Qt::LeftButton);
    // Checked after the picture is saved: the arrow had to be held for the group to show Forward
    // there, and the release puts it back to Stop.
    QCOMPARE(mockupParts().rgs->itemIndex(), int(Tfmaquette::Stop));
}

// Makes the main function, with a QApplication since widgets are used. The class is declared in a
// .cpp file, so moc's output has to be included after it for the slots to be found.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
