// The program without a mouse: every mock-up key does what the mouse does on its control, the
// board's labels and the quiz's categories take the focus and Space or Enter, the pages follow
// Ctrl+Page Down and Up, focused controls keep their own keys, F1 lists the keys; a whole piloted
// cycle and a quiz answer played with key events only.
#include "fixture.h"
#include "window_parts.h"

#include "app/keyboard.h"
#include "app/shortcuts.h"
#include "app/shortcuts_window.h"
#include "app/tform1.h"
#include "chrono/chrono_chart.h"
#include "chrono/tfchrono.h"
#include "mockup/mockup_keys.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/radio_group.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace {
// The ratio runUntil() keeps between the two timer handlers it calls: Timer1Timer() at every tick,
// tg71Timer() at each hundredth. A limit of 200 therefore spans two chart ticks wherever the count
// stands when the run starts.
constexpr int motionTicksPerChartTick = 100;

// Everything a control of the mock-up or a board label can change, as readable lines.
QStringList snapshot()
{
    // Tests compare these lines as joined text, so the order in which they are appended is part of
    // the result. A state added here is checked at once in the mouse and key runs of both
    // comparing tests.
    QStringList state;
    for (std::size_t i = 0; i < variableNames.size(); ++i)
        state << QStringLiteral("%1=%2").arg(toQString(variableNames[i]),
                                             Finfo->variable(VariableName::at(i)));
    const Tfmaquette &m = *fmaquette;
    const InstallationState &i = m.installation();
    state << QStringLiteral("entrant %1 %2 sortant %3 %4 moteur %5 %6 collision %7")
                 .arg(i.vehicle(Vehicle::Incoming).moving)
                 .arg(i.vehicle(Vehicle::Incoming).direction)
                 .arg(i.vehicle(Vehicle::Outgoing).moving)
                 .arg(i.vehicle(Vehicle::Outgoing).direction)
                 .arg(i.motorOn)
                 .arg(i.motorDirection)
                 .arg(i.collision);
    // The chosen item of each radio group is read apart from its enabled state, so a control that
    // only locks rgs or rge without choosing in it still changes the snapshot.
    state << QStringLiteral("rgs %1 rge %2 rgb %3")
                 .arg(mockupParts().rgs->itemIndex())
                 .arg(mockupParts().rge->itemIndex())
                 .arg(mockupParts().rgb->itemIndex());
    state << QStringLiteral("rgs %1 rge %2")
                 .arg(mockupParts().rgs->isEnabled())
                 .arg(mockupParts().rge->isEnabled());
    // Sprites are listed in stacking order with name, visibility and position, so two pieces that
    // merely swap depth give a different snapshot even when neither has moved.
    for (const Sprite *sprite : mockupParts().Panel1->stackingOrder())
        state << QStringLiteral("%1 %2 %3,%4")
                     .arg(sprite->objectName())
                     .arg(sprite->isVisible())
                     .arg(sprite->left())
                     .arg(sprite->top());
    // Label colours go on one line in hexadecimal, in the order of lab, so a difference can be
    // traced back to a slot by its place in the line.
    QStringList colours;
    for (const TagLabel *label : mainParts().lab)
        colours << QString::number(label->color(), 16);
    state << colours.join(QLatin1Char(' '));
    // One character per marker: '.' when hidden, 'X' otherwise. isHidden() reads the widget's own
    // flag, whereas isVisible() would also be false for a marker whose page or window is not
    // shown.
    QString steps;
    for (const Shape *marker : mainParts().jeton)
        steps += marker->isHidden() ? QLatin1Char('.') : QLatin1Char('X');
    // Whether the chart's timer runs is part of the state, as a control could start or stop it
    // without changing anything drawn.
    state << steps << QStringLiteral("tg71 %1").arg(mainParts().tg71->isActive());
    return state;
}

// The point of the scene where the mouse reaches the sprite, on one of its drawn pixels.
QPoint reachable(Sprite *sprite)
{
    // Scans row by row from the top left. A pixel counts only if it is not white and spriteAt()
    // gives back this very sprite, which leaves out the parts covered by another piece. A sprite
    // with no such pixel gives (-1,-1).
    for (int y = 0; y < sprite->height(); ++y)
        for (int x = 0; x < sprite->width(); ++x)
            if (sprite->pixel(x, y) != Colors::white &&
                sprite->scene()->spriteAt(sprite->pos() + QPoint(x, y)) == sprite)
                return sprite->pos() + QPoint(x, y);
    return {-1, -1};
}

// Key events go where the keyboard sends them: to the focused control of the window.
QWidget *keyTarget(QWidget *window)
{
    // QWidget::focusWidget() is the window's own record of its focused child, kept even while
    // another window is active. A child that has since been hidden is passed over and the window
    // itself receives the key.
    QWidget *focus = window->focusWidget();
    return focus && focus->isVisible() ? focus : window;
}

// The receiver is looked up at each call and not remembered, so a press that moves the focus has
// its release delivered to the new holder.
void pressKey(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyPress(keyTarget(window), Qt::Key(key), modifiers);
}

void releaseKey(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyRelease(keyTarget(window), Qt::Key(key), modifiers);
}

// With Tab, the press moves the focus and the release then reaches the control just entered,
// because the target is worked out twice.
void tapKey(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    pressKey(window, key, modifiers);
    releaseKey(window, key, modifiers);
}

// Tabs through the window until the widget has the focus; false when a whole round misses it.
bool tabTo(QWidget *window, QWidget *target, bool backwards = false)
{
    // The focus is tested before each press, so a target that already holds it costs no key. The
    // bound of 80 ends the search when the target is not in the tab order.
    // QApplication::focusWidget() follows the active window, so focusWindow() has to come first.
    for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i)
        tapKey(window, backwards ? Qt::Key_Backtab : Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

void focusWindow(QWidget *window)
{
    // Showing comes before activating, since a hidden window cannot take the keyboard.
    // setActiveWindow() tells Qt directly which window is active, and that is what makes
    // setFocus() show up in QApplication::focusWidget().
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
}
} // namespace

// Runs the program's windows through a fixture started before each test and stopped after it.
// Tests comparing mouse and keyboard restart the fixture between their two runs, so both begin
// from the same state. Where motion matters, the timer handlers are called by hand through
// runUntil(), and elsewhere the timers are mostly stopped so that only the input under test
// changes anything.
class TestKeyboard : public QObject {
    Q_OBJECT
    Fixture fixture;
    // Counts motion ticks across successive runUntil() calls of one test. If a first run ends
    // after 130 ticks, the next chart tick comes 70 ticks into the following run, not 100.
    int m_tick = 0;

    // Calls the timer handlers itself, so a run is measured in ticks and not in elapsed time. The
    // condition is tested after each tick, which means at least one tick is played even if it
    // already holds. Running out of ticks gives false.
    template <typename Done> bool runUntil(Done done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            fmaquette->Timer1Timer();
            if (++m_tick % motionTicksPerChartTick == 0)
                Form1->tg71Timer();
            if (done())
                return true;
        }
        return false;
    }

    // Piloting on GRAFCET n°2, with the vehicle asked for, the timers still: what each mock-up
    // row starts from.
    void prepareMockup(const QString &setup)
    {
        // The page is chosen before the mode. setChecked() does not emit clicked() in Qt, so the
        // button's handler is called explicitly after it.
        mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
        mainParts().SpeedButton3->setChecked(true);
        Form1->SpeedButton3Click();
        // An empty setup matches none of these cases and leaves the mock-up with no vehicle asked
        // for.
        if (setup == u"incoming")
            fmaquette->Button2Click();
        if (setup == u"outgoing")
            fmaquette->Button1Click();
        // The collision is written straight into the state instead of being driven to: the flag,
        // the picture the mouse clicks to acknowledge it, and the variable copt are set together.
        if (setup == u"collision") {
            editInstallation(fmaquette, [&](InstallationState &s) { s.collision = true; });
            mockupParts().Image10->show();
            Finfo->setVariable("copt", true);
        }
        // Stopped after the handlers above, so that a timer they started is still too. Otherwise a
        // tick could fall between two snapshots and look like an effect of the key.
        mockupParts().Timer1->stop();
        mockupParts().Timer2->stop();
        mainParts().tg71->stop();
        focusWindow(fmaquette);
    }

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init()
    {
        fixture.start();
        m_tick = 0;
    }
    void cleanup() { fixture.stop(); }

    void mockupKeyPlaysAsTheMouse_data();
    void mockupKeyPlaysAsTheMouse();
    void mockupKeysLeaveTheirKeysToFocusedControls();
    void heldKeysRepeatAndLetGoOnce();
    void heldKeyIsOneHoldOnALoadedMachine_data();
    void heldKeyIsOneHoldOnALoadedMachine();
    void pageKeysRunThePageSteps();
    void boardLabelsTakeTheFocusWhereTheyPlay_data();
    void boardLabelsTakeTheFocusWhereTheyPlay();
    void spaceOnALabelPlaysAsTheMouse_data();
    void spaceOnALabelPlaysAsTheMouse();
    void focusFrameIsDrawnOverUnchangedColours();
    void wholePilotedCycleByKeys();
    void quizByKeys();
    void shortcutsWindowListsEveryKey();
    void otherWindowKeys();
};

// setup goes to prepareMockup(); control is an object name, looked up first among the buttons and
// then among the sprites. held marks the rows whose state between press and release is compared as
// well as the final one.
void TestKeyboard::mockupKeyPlaysAsTheMouse_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("held");
    QTest::newRow("B push button") << int(Qt::Key_B) << "Image12"
                                   << "" << true;
    QTest::newRow("L ground loop") << int(Qt::Key_L) << "Image14"
                                   << "" << true;
    QTest::newRow("T remote") << int(Qt::Key_T) << "SpeedButton5"
                              << "" << true;
    QTest::newRow("V digicode") << int(Qt::Key_V) << "Button14"
                                << "" << true;
    // Each vehicle is asked for while the other one is set up, so the click has something to
    // change. The test requires the rows that are not held to end in a state different from the
    // first.
    QTest::newRow("E incoming vehicle") << int(Qt::Key_E) << "Button2"
                                        << "outgoing" << false;
    QTest::newRow("S outgoing vehicle") << int(Qt::Key_S) << "Button1"
                                        << "incoming" << false;
    QTest::newRow("Up incoming forward") << int(Qt::Key_Up) << "SpeedButton4"
                                         << "incoming" << true;
    QTest::newRow("Down incoming backward") << int(Qt::Key_Down) << "SpeedButton3"
                                            << "incoming" << true;
    QTest::newRow("PgUp outgoing forward") << int(Qt::Key_PageUp) << "SpeedButton1"
                                           << "outgoing" << true;
    QTest::newRow("PgDown outgoing backward") << int(Qt::Key_PageDown) << "SpeedButton2"
                                              << "outgoing" << true;
    QTest::newRow("Escape acknowledges") << int(Qt::Key_Escape) << "Image10"
                                         << "collision" << false;
}

// The same program, played once with the mouse and once with the key: the same states after the
// press and after the release.
void TestKeyboard::mockupKeyPlaysAsTheMouse()
{
    QFETCH(int, key);
    QFETCH(QString, control);
    QFETCH(QString, setup);
    QFETCH(bool, held);
    // The row's key must be one the program binds, so a row left behind after a binding is removed
    // fails here and not in a puzzling comparison later.
    const auto binding = std::ranges::find(MockupKeys::bindings, key, &MockupKeys::Binding::key);
    QVERIFY(binding != MockupKeys::bindings.end());

    // Gives three snapshots: index 0 before the input, 1 with the control down, 2 after the
    // release. Mouse and key runs share the preparation and differ only in the events sent.
    const auto play = [&](bool byKey) {
        prepareMockup(setup);
        QStringList states{snapshot().join(QLatin1Char('\n'))};
        if (byKey) {
            pressKey(fmaquette, key);
            states << snapshot().join(QLatin1Char('\n'));
            releaseKey(fmaquette, key);
        } else if (auto *button = fmaquette->findChild<QAbstractButton *>(control)) {
            // findChild() gives null when no button bears the name, so "Button14" is handled here
            // while "Image12" falls through to the sprite branch.
            QTest::mousePress(button, Qt::LeftButton);
            states << snapshot().join(QLatin1Char('\n'));
            QTest::mouseRelease(button, Qt::LeftButton);
        } else {
            Sprite *sprite = mockupParts().Panel1->findChild<Sprite *>(control);
            const QPoint at = reachable(sprite);
            // The pointer comes over the piece first: the loop shows its hand there.
            QMouseEvent move(QEvent::MouseMove, at, mockupParts().Panel1->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            // sendEvent() delivers before it returns, so the panel has handled the move by the
            // time the press arrives.
            QApplication::sendEvent(mockupParts().Panel1, &move);
            // The press goes to the panel at a point of the scene, not to the sprite. That is why
            // reachable() must find a pixel where no other piece would answer.
            QTest::mousePress(mockupParts().Panel1, Qt::LeftButton, {}, at);
            states << snapshot().join(QLatin1Char('\n'));
            QTest::mouseRelease(mockupParts().Panel1, Qt::LeftButton, {}, at);
        }
        states << snapshot().join(QLatin1Char('\n'));
        return states;
    };
    const QStringList mouse = play(false);
    // Without this restart the key run would begin from whatever the mouse run left behind, and
    // equal final states would prove nothing.
    fixture.stop();
    fixture.start();
    const QStringList keys = play(true);

    // A held control is down between press and release; a click acts once, whenever it comes.
    QVERIFY2(mouse.last() != mouse.first() || held, "the control did nothing");
    // A held piece may well end as it began, so its middle state must first be shown to differ
    // from the start. Otherwise two runs that both did nothing would compare equal.
    if (held) {
        QVERIFY(mouse[1] != mouse[0]);
        QCOMPARE(keys[1], mouse[1]);
    }
    QCOMPARE(keys.last(), mouse.last());
}

void TestKeyboard::mockupKeysLeaveTheirKeysToFocusedControls()
{
    prepareMockup(QStringLiteral("incoming"));
    // The manual gate control's arrows choose in it, and drive no vehicle.
    mockupParts().rgb->setEnabled(true);
    // Starts from Stop so that the arrow has somewhere to go: Up moves the choice to Open, which
    // shows that the group received the key, while the vehicle stays still.
    QRadioButton *stop = mockupParts().rgb->item(Tfmaquette::Stop);
    stop->setFocus();
    tapKey(fmaquette, Qt::Key_Up);
    QVERIFY(!fmaquette->installation().vehicle(Vehicle::Incoming).moving);
    QCOMPARE(mockupParts().rgb->itemIndex(), int(Tfmaquette::Open));
    // Asks the rule directly about the opposite arrow, without sending the event. The focused
    // widget at this point is the one the Up tap left in the group.
    QVERIFY(
        MockupKeys::focusKeeps(QApplication::focusWidget(), QKeyEvent(QEvent::KeyPress, Qt::Key_Down, {})));

    // The memo types the letter: the push button stays up.
    mockupParts().Memo1->setFocus();
    // bp is read while the key is still down. After the release it would be 0 even if the letter
    // had pushed the button.
    pressKey(fmaquette, Qt::Key_B);
    QCOMPARE(Finfo->variable("bp"), QStringLiteral("0"));
    releaseKey(fmaquette, Qt::Key_B);

    // On a button the arrows drive the vehicle instead of moving the focus.
    mockupParts().Button2->setFocus();
    pressKey(fmaquette, Qt::Key_Up);
    QVERIFY(fmaquette->installation().vehicle(Vehicle::Incoming).moving);
    QCOMPARE(QApplication::focusWidget(), mockupParts().Button2);
    releaseKey(fmaquette, Qt::Key_Up);
    QVERIFY(!fmaquette->installation().vehicle(Vehicle::Incoming).moving);

    // Ctrl+T opens the chart and leaves the remote alone.
    tapKey(fmaquette, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(Fchrono->isVisible());
    QCOMPARE(Finfo->variable("telec"), QStringLiteral("0"));

    // A control the mouse cannot reach is not played: the remote's panel hidden.
    mockupParts().Panel4->hide();
    // Activates the mock-up again after the chart was opened, so that the coming press is ignored
    // because Panel4 is hidden and not because the window lacks the keyboard.
    focusWindow(fmaquette);
    pressKey(fmaquette, Qt::Key_T);
    QCOMPARE(Finfo->variable("telec"), QStringLiteral("0"));
    releaseKey(fmaquette, Qt::Key_T);
}

void TestKeyboard::heldKeysRepeatAndLetGoOnce()
{
    prepareMockup(QString());
    // Taken once before the first press, so the repeats built by hand below go to the same widget
    // as the press they repeat.
    QWidget *target = keyTarget(fmaquette);
    pressKey(fmaquette, Qt::Key_T);
    // The key's auto-repeat sends more presses and releases while it is held.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an auto-repeat. Such a release must not count as
        // letting go, so telec has to read 1 after each pair.
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"), true);
        QApplication::sendEvent(target, &repeatRelease);
        QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"), true);
        QApplication::sendEvent(target, &repeatPress);
        QCOMPARE(Finfo->variable("telec"), QStringLiteral("1"));
    }
    // The mouse on the held control changes nothing; the key's release lets it go.
    QTest::mouseClick(mockupParts().SpeedButton5, Qt::LeftButton);
    // The click contains a mouse release of its own. telec still at 1 shows that the hold belongs
    // to the key that began it and ends only with that key.
    QCOMPARE(Finfo->variable("telec"), QStringLiteral("1"));
    QVERIFY(mockupParts().SpeedButton5->isDown());
    releaseKey(fmaquette, Qt::Key_T);
    QCOMPARE(Finfo->variable("telec"), QStringLiteral("0"));
    QVERIFY(!mockupParts().SpeedButton5->isDown());

    // The window losing the keyboard lets the held pieces go, as no release will come.
    pressKey(fmaquette, Qt::Key_B);
    // Two keys are held at once, so the deactivation below has to let go of every held piece and
    // not just the latest.
    pressKey(fmaquette, Qt::Key_V);
    QCOMPARE(Finfo->variable("bp"), QStringLiteral("1"));
    QCOMPARE(Finfo->variable("digic"), QStringLiteral("1"));
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(fmaquette, &deactivate);
    QCOMPARE(Finfo->variable("bp"), QStringLiteral("0"));
    QCOMPARE(Finfo->variable("digic"), QStringLiteral("0"));
    QVERIFY(mockupParts().Image12->isVisible());
    // A press while the mouse holds the push button does nothing, nor does its release.
    const QPoint at = reachable(mockupParts().Image12);
    QTest::mousePress(mockupParts().Panel1, Qt::LeftButton, {}, at);
    // The tap brings a key release while the mouse is still down. If that release acted on the
    // piece, bp would drop to 0 here.
    tapKey(fmaquette, Qt::Key_B);
    QCOMPARE(Finfo->variable("bp"), QStringLiteral("1"));
    QTest::mouseRelease(mockupParts().Panel1, Qt::LeftButton, {}, at);
    QCOMPARE(Finfo->variable("bp"), QStringLiteral("0"));
}

void TestKeyboard::heldKeyIsOneHoldOnALoadedMachine_data()
{
    QTest::addColumn<bool>("onTheBoard");
    QTest::newRow("B on the mock-up") << false;
    QTest::newRow("Space on the board's bp") << true;
}

// The window system marks a held key's repeats by pairing a release with a press of the same
// time stamp; a slow machine brings the press late and the release unmarked.
void TestKeyboard::heldKeyIsOneHoldOnALoadedMachine()
{
    QFETCH(bool, onTheBoard);
    if (onTheBoard) {
        // The board case sets up GRAFCET n°1 in manual mode by its button and handler, then stops
        // the chart timer. The window is activated before lab[11], the bp label, takes the focus.
        mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet1));
        mainParts().sb2->setChecked(true);
        Form1->sb2Click();
        mainParts().tg71->stop();
        focusWindow(Form1);
        mainParts().lab[11]->setFocus();
    } else {
        prepareMockup(QString());
    }
    // The two windows are of different classes, so one branch is cast to QWidget * to give the
    // conditional expression a common type.
    QWidget *window = onTheBoard ? static_cast<QWidget *>(Form1) : fmaquette;
    const int key = onTheBoard ? Qt::Key_Space : Qt::Key_B;
    QStringList bp;
    // Declared after bp and therefore destroyed before it. Its end breaks the connection, so the
    // lambda cannot write to a list that is gone, even when a failed comparison leaves the
    // function early.
    QObject context;
    connect(Finfo, &TFinfo::variableChanged, &context, [&bp](VariableName name, bool on) {
        if (name == VariableName("bp"))
            bp << QString::number(on);
    });
    // Builds the events by hand to choose their time stamps. The auto-repeat flag is left at its
    // default of false, which is exactly the unmarked form under test.
    const auto send = [window, key](QEvent::Type type, quint64 stamp) {
        QKeyEvent event(type, key, Qt::NoModifier,
                        key == Qt::Key_B ? QStringLiteral("b") : QStringLiteral(" "));
        event.setTimestamp(stamp);
        QApplication::sendEvent(keyTarget(window), &event);
    };
    send(QEvent::KeyPress, 1000);
    // Plays 25 pairs, stamped 1500, 1540 and so on up to 2460, each release and its press sharing
    // one stamp. Events are processed between the two, so the press comes late, after the program
    // has had the chance to act on the release.
    for (quint64 stamp = 1500; stamp < 2500; stamp += 40) {
        send(QEvent::KeyRelease, stamp);
        QCoreApplication::processEvents();
        send(QEvent::KeyPress, stamp);
    }
    // Only the first press may have changed the variable. Were each pair taken as a real release
    // and press, the list would go on as 1, 0, 1 and so forth.
    QCOMPARE(bp, QStringList{"1"});
    send(QEvent::KeyRelease, 2600);
    // No press follows the release stamped 2600, so this one is real. QTRY_COMPARE keeps the event
    // loop running while it waits, which allows the let-go to come a little after the event.
    QTRY_COMPARE(bp, (QStringList{"1", "0"}));
}

void TestKeyboard::pageKeysRunThePageSteps()
{
    focusWindow(Form1);
    mainParts().PageControl1->tabBar()->setFocus();
    // Round the five pages and back, each step as a click on the tab: the board's colour follows.
    const QList<QRgb> colours = {mainParts().Memo2->color(), mainParts().Memo1->color(),
                                 mainParts().Memo2->color(), mainParts().Memo3->color(),
                                 mainParts().Memo3->color()};
    // The walk starts at page 0, so step 1 must land on page 1, and step 5 wraps to 5 % 5 = 0. The
    // colours list is indexed by page in the same way.
    for (int step = 1; step <= 5; ++step) {
        tapKey(Form1, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(mainParts().PageControl1->currentIndex(), step % 5);
        QCOMPARE(mainParts().pa_g->color(), colours[step % 5]);
    }
    QVERIFY(fmaquette->isVisible());
    // Going back from page 0 wraps to the About page, and the mock-up that was visible on arriving
    // at page 0 is hidden there.
    tapKey(Form1, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(mainParts().PageControl1->currentIndex(), int(TForm1::Page::About));
    QVERIFY(!fmaquette->isVisible());

    // On the track bar Ctrl+Page Up is the page's; its own arrows and page keys stay its own.
    mainParts().tb1->setFocus();
    const int speed = mainParts().tb1->value();
    // The arrow is chosen from the starting value so that it has room to move. At the maximum the
    // other arrow would leave the value alone and the check below would fail for no good reason.
    tapKey(Form1, speed == mainParts().tb1->maximum() ? Qt::Key_Up : Qt::Key_Down);
    const int moved = mainParts().tb1->value();
    QVERIFY(moved != speed);
    tapKey(Form1, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(mainParts().PageControl1->currentIndex(), int(TForm1::Page::Grafcet2));
    // Page Up on its own belongs to the track bar, so an unchanged value shows that the
    // combination with Ctrl reached the page and not the bar too.
    QCOMPARE(mainParts().tb1->value(), moved);

    // An editable memo lets Tab go on rather than typing it.
    mainParts().Memo3->setFocus();
    const QString text = mainParts().Memo3->toPlainText();
    tapKey(Form1, Qt::Key_Tab);
    QCOMPARE(mainParts().Memo3->toPlainText(), text);
    QCOMPARE(QApplication::focusWidget(), mainParts().SpeedButton2);
}

void TestKeyboard::boardLabelsTakeTheFocusWhereTheyPlay_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mode"); // 0 none, 1 manual, 2 piloting
    QTest::addColumn<QStringList>("reached");
    // The texts follow the tab order and repeat where several labels bear the same one: cpo stands
    // three times, once for each label reached. Manual mode and piloting share this list.
    const QStringList second = {"bp",  "boucle", "digic", "telec", "copt",  "cpo",  "/copt",
                                "cpo", "cpf",    "copt",  "cpo",   "/copt", "/copt"};
    QTest::newRow("n°2, no mode") << int(TForm1::Page::Grafcet2) << 0 << QStringList();
    QTest::newRow("n°2, manual") << int(TForm1::Page::Grafcet2) << 1 << second;
    QTest::newRow("n°2, piloting") << int(TForm1::Page::Grafcet2) << 2 << second;
    QTest::newRow("n°1, manual") << int(TForm1::Page::Grafcet1) << 1
                                 << QStringList{"bp",  "boucle", "digic", "telec", "copt",
                                                "cpo", "/copt",  "cpo",   "cpf"};
    // The quiz needs no mode button. Its round also stops at the step numbers and the action
    // labels, then at the four categories, whose line breaks are part of the text compared.
    QTest::newRow("quiz") << int(TForm1::Page::Quiz) << 0
                          << QStringList{"0",
                                         "bp",
                                         "boucle",
                                         "digic",
                                         "telec",
                                         "1",
                                         "OUVRIR",
                                         "copt",
                                         "cpo",
                                         "2",
                                         "/copt",
                                         "cpo",
                                         "3",
                                         "FERMER",
                                         "AVERTIR",
                                         "cpf",
                                         "Grandeurs\nphysiques\nà acquérir",
                                         "Informations\nissues d'autres\nsystèmes\nd'interfaces H/M",
                                         "Informations destinées\nà d'autres systèmes et\naux interfaces H/M",
                                         "Ordres"};
}

void TestKeyboard::boardLabelsTakeTheFocusWhereTheyPlay()
{
    QFETCH(int, page);
    QFETCH(int, mode);
    QFETCH(QStringList, reached);
    mainParts().PageControl1->setCurrentIndex(page);
    focusWindow(Form1);
    QToolButton *button =
        mode == 1 ? (page == int(TForm1::Page::Grafcet1) ? mainParts().sb2 : mainParts().SpeedButton2)
                  : (page == int(TForm1::Page::Grafcet1) ? mainParts().sb3 : mainParts().SpeedButton3);
    // In mode 0 the button picked above is left alone. The other modes are entered by a real
    // click, so the handler runs through its own connection.
    if (mode != 0)
        QTest::mouseClick(button, Qt::LeftButton);
    focusWindow(Form1);
    // From the tab bar, round the window once: the labels the keyboard stops at, in order.
    mainParts().PageControl1->tabBar()->setFocus();
    QStringList stops;
    // The round is complete when the focus returns to the tab bar, and the bound of 80 ends it
    // otherwise. Buttons, memos and other controls met on the way are passed over, as only labels
    // are collected.
    for (int i = 0; i < 80; ++i) {
        tapKey(Form1, Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (focus == mainParts().PageControl1->tabBar())
            break;
        if (auto *label = qobject_cast<TagLabel *>(focus))
            stops << label->text();
    }
    QCOMPARE(stops, reached);
}

void TestKeyboard::spaceOnALabelPlaysAsTheMouse_data()
{
    // slot is an index into lab, the same numbering the quiz uses for its elements. Mode 1 stands
    // for manual and any other value for piloting.
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::newRow("bp held, manual") << 11 << 1 << int(Qt::Key_Space);
    QTest::newRow("boucle switched, manual") << 14 << 1 << int(Qt::Key_Space);
    QTest::newRow("/copt switched, manual") << 17 << 1 << int(Qt::Key_Space);
    QTest::newRow("telec held, piloting") << 13 << 2 << int(Qt::Key_Space);
    QTest::newRow("cpo switched, manual, Enter") << 16 << 1 << int(Qt::Key_Return);
}

void TestKeyboard::spaceOnALabelPlaysAsTheMouse()
{
    QFETCH(int, slot);
    QFETCH(int, mode);
    QFETCH(int, key);
    const auto play = [&](bool byKey) {
        mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
        QToolButton *button = mode == 1 ? mainParts().SpeedButton2 : mainParts().SpeedButton3;
        button->setChecked(true);
        (Form1->*(mode == 1 ? &TForm1::SpeedButton2Click : &TForm1::SpeedButton3Click))();
        // Stopped once the mode's handler has run, so that no tick changes the labels between the
        // snapshots.
        mockupParts().Timer1->stop();
        mainParts().tg71->stop();
        focusWindow(Form1);
        // Looked up inside each run, after the fixture's restart, and not carried over from the
        // first run to the second.
        TagLabel *label = mainParts().lab[std::size_t(slot)];
        QStringList states{snapshot().join(QLatin1Char('\n'))};
        if (byKey) {
            // Reached by the keyboard, as a pupil reaches it.
            button->setFocus();
            // QVERIFY returns without a value and cannot be used in a lambda that returns a list.
            // An empty list reports the missed label instead, and the caller checks for it before
            // reading keys[1].
            if (!tabTo(Form1, label))
                return QStringList();
            pressKey(Form1, key);
            states << snapshot().join(QLatin1Char('\n'));
            releaseKey(Form1, key);
        } else {
            QTest::mousePress(label, Qt::LeftButton);
            states << snapshot().join(QLatin1Char('\n'));
            QTest::mouseRelease(label, Qt::LeftButton);
        }
        states << snapshot().join(QLatin1Char('\n'));
        return states;
    };
    const QStringList mouse = play(false);
    fixture.stop();
    fixture.start();
    const QStringList keys = play(true);
    QVERIFY(!keys.isEmpty());
    // The press alone must already change something, for held and switched labels alike, or the
    // comparison of the two runs would be empty.
    QVERIFY(mouse[1] != mouse[0]);
    // Enter is a whole click at once: only its end state compares.
    if (key == Qt::Key_Space)
        QCOMPARE(keys[1], mouse[1]);
    QCOMPARE(keys.last(), mouse.last());
}

void TestKeyboard::focusFrameIsDrawnOverUnchangedColours()
{
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
    mainParts().SpeedButton3->setChecked(true);
    Form1->SpeedButton3Click();
    focusWindow(Form1);
    TagLabel *cpf = mainParts().lab[19];
    QCOMPARE(cpf->color(), Colors::lime);
    // The reference picture, taken before the label has the focus. Both later pictures are
    // compared with it pixel by pixel.
    const QImage board = mainParts().pa_g->grab().toImage();
    mainParts().SpeedButton3->setFocus();
    QVERIFY(tabTo(Form1, cpf));
    const QImage focused = mainParts().pa_g->grab().toImage();
    Fixture::saveShot(mainParts().pa_g, QStringLiteral("keyboard-focus-cpf"));
    // The frame shows on the label alone; its colour, the receptivity's truth, reads the same.
    QVERIFY(focused != board);
    QCOMPARE(cpf->color(), Colors::lime);
    // geometry() is in the parent's coordinates, so it can index the picture of pa_g as long as
    // the label lies directly in that panel and the picture has one pixel per unit.
    const QRect frame = cpf->geometry();
    // Works on a copy in which the label's rectangle is overwritten with the reference pixels.
    // Whatever still differs afterwards was drawn outside the label.
    QImage outside = focused.copy();
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            outside.setPixel(x, y, board.pixel(x, y));
    QCOMPARE(outside, board);
    // A solid frame that stands out from the lime it is drawn on, and from the board around it.
    for (int x = frame.left(); x <= frame.right(); ++x)
        for (int y : {frame.top(), frame.bottom()}) {
            // Tested on each pixel of the top and bottom rows, so a dotted frame would fail at its
            // first gap, where the bare lime has no contrast with itself.
            QVERIFY(Fixture::contrast(focused.pixel(x, y), Colors::lime) >= 3.0);
            QVERIFY(Fixture::contrast(focused.pixel(x, y), Form1->board()->colour()) >= 3.0);
        }
    // The focus gone, the board is the same to the pixel.
    mainParts().SpeedButton3->setFocus();
    QCOMPARE(mainParts().pa_g->grab().toImage(), board);

    // A screen reader presses the focused category as a click.
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Quiz));
    // Putting the button up and calling its handler opens the quiz for answers. The mouse then
    // chooses element 14, and the category is pressed through the accessibility interface alone.
    mainParts().SpeedButton1->setChecked(false);
    Form1->SpeedButton1Click();
    QTest::mouseClick(mainParts().lab[14], Qt::LeftButton);
    QAccessibleInterface *category = QAccessible::queryAccessibleInterface(mainParts().lacr);
    QVERIFY(category->state().focusable);
    QVERIFY(category->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    category->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Element 14 with lacr is the same right pair that quizByKeys() answers, so one good answer is
    // counted.
    QCOMPARE(mainParts().Gauge1->progress(), 1);
}

void TestKeyboard::wholePilotedCycleByKeys()
{
    focusWindow(Form1);
    mainParts().PageControl1->tabBar()->setFocus();
    // Three steps from page 0 lead to GRAFCET n°2, which the next check confirms before any button
    // is looked for.
    for (int i = 0; i < 3; ++i)
        tapKey(Form1, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(mainParts().PageControl1->currentIndex(), int(TForm1::Page::Grafcet2));
    QVERIFY(tabTo(Form1, mainParts().SpeedButton3));
    tapKey(Form1, Qt::Key_Space);
    QVERIFY(Form1->piloting());
    QCOMPARE(activeSteps(), QSet<int>{0});

    focusWindow(fmaquette);
    tapKey(fmaquette, Qt::Key_E);
    QVERIFY(mockupParts().Image1->isVisible());
    // The push button held across a chart tick starts the opening.
    pressKey(fmaquette, Qt::Key_B);
    QCOMPARE(mainParts().lab[11]->color(), Colors::lime);
    // The key stays down during the whole run, since the steps advance only at a chart tick. 200
    // ticks hold two of them, and the run stops as soon as the motor turns in direction -1.
    QVERIFY(runUntil(
        [] { return fmaquette->installation().motorOn && fmaquette->installation().motorDirection == -1; },
        200));
    releaseKey(fmaquette, Qt::Key_B);
    QCOMPARE(Finfo->variable("bp"), QStringLiteral("0"));
    // Motion goes on after the key is released. Image4 rests at 190 when the cycle ends, so
    // reaching 120 means it has travelled at least 70 pixels and left room for the vehicle.
    QVERIFY(runUntil([] { return mockupParts().Image4->left() <= 120; }, 200));
    pressKey(fmaquette, Qt::Key_Up);
    // Up is held until the vehicle's picture disappears, so the vehicle is through before the
    // closing is waited for.
    QVERIFY(runUntil([] { return !mockupParts().Image1->isVisible(); }, 400));
    releaseKey(fmaquette, Qt::Key_Up);
    // Both conditions are needed: step 0 active again and the motor off. 1000 ticks give ten chart
    // ticks for the delays and the closing.
    QVERIFY(
        runUntil([] { return activeSteps() == QSet<int>{0} && !fmaquette->installation().motorOn; }, 1000));
    QVERIFY(!fmaquette->installation().collision);
    QCOMPARE(mockupParts().Image4->pos(), QPoint(190, 89));
    QCOMPARE(Finfo->variable("cpf"), QStringLiteral("1"));
    QCOMPARE(Finfo->variable("boucle"), QStringLiteral("0"));
}

void TestKeyboard::quizByKeys()
{
    focusWindow(Form1);
    mainParts().PageControl1->tabBar()->setFocus();
    tapKey(Form1, Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(Form1->quizBoardShown());
    // "?" up, then an element and its category; Space on the element, Enter on the category.
    QVERIFY(tabTo(Form1, mainParts().SpeedButton1));
    tapKey(Form1, Qt::Key_Space);
    QVERIFY(!mainParts().SpeedButton1->isChecked());
    QVERIFY(tabTo(Form1, mainParts().lab[14]));
    tapKey(Form1, Qt::Key_Space);
    QCOMPARE(mainParts().lab[14]->color(), Colors::yellow);
    // choice() gives the chosen element as its index in lab, the same 14 used to reach the label.
    QCOMPARE(Form1->quiz()->choice(), 14);
    QVERIFY(tabTo(Form1, mainParts().lacr));
    tapKey(Form1, Qt::Key_Return);
    // The fixture collects the message boxes in order. Checking for exactly one shows that
    // choosing the element opened none and that Enter answered once.
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().text, QStringLiteral("Bonne réponse"));
    QCOMPARE(mainParts().Gauge1->progress(), 1);
    QCOMPARE(mainParts().lab[14]->fontColor(), Colors::teal);
    // A wrong category by the keyboard is a wrong answer as by the mouse.
    QVERIFY(tabTo(Form1, mainParts().lab[11], true));
    tapKey(Form1, Qt::Key_Space);
    QVERIFY(tabTo(Form1, mainParts().laordre));
    tapKey(Form1, Qt::Key_Space);
    // The first answer's box is still in the list, so the new one is read from its end.
    QCOMPARE(fixture.boxes().last().text, QStringLiteral("Mauvaise réponse"));
    QCOMPARE(mainParts().Gauge2->progress(), 1);
}

void TestKeyboard::shortcutsWindowListsEveryKey()
{
    // The list's type is spelled out because the four windows are of different classes. Each of
    // them must open the same shortcuts window by itself.
    for (QWidget *window : std::initializer_list<QWidget *>{Form1, fmaquette, Finfo, Fchrono}) {
        focusWindow(window);
        tapKey(window, Qt::Key_F1);
        // The pointer is tested before it is used. Escape then hides the window without destroying
        // it, which the rest of the test relies on to read the table.
        QVERIFY(Fraccourcis);
        QVERIFY(Fraccourcis->isVisible());
        QCOMPARE(Fraccourcis->windowTitle(), QStringLiteral("Raccourcis clavier"));
        tapKey(Fraccourcis, Qt::Key_Escape);
        QVERIFY(!Fraccourcis->isVisible());
    }
    const QTableWidget *table = Fraccourcis->table;
    QCOMPARE(table->rowCount(), int(shortcutRows.size()));
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < table->rowCount(); ++row) {
        const ShortcutRow &entry = shortcutRows[std::size_t(row)];
        QCOMPARE(table->item(row, 1)->text(), toQString(entry.keys));
        QCOMPARE(table->item(row, 2)->text(), toQString(entry.action));
    }
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(Fraccourcis->table);
    QCOMPARE(reader->role(), QAccessible::Table);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Raccourcis clavier"));
    // Every key of a whole window has its row; every page named is named as its tab is.
    for (const QAction *action : Form1->actions()) {
        // Actions without a shortcut are passed over, and so are those with a modifier such as
        // Ctrl. Only plain keys must have a row under everyWindow.
        const QKeySequence keys = action->shortcut();
        if (keys.isEmpty() || keys[0].keyboardModifiers() != Qt::NoModifier)
            continue;
        QVERIFY2(std::ranges::any_of(shortcutRows,
                                     [&keys](const ShortcutRow &entry) {
                                         return entry.window == everyWindow &&
                                                toQString(entry.keys) == keys.toString();
                                     }),
                 qPrintable(keys.toString()));
    }
    QStringList tabs;
    // Trimmed because a tab's caption may carry padding spaces, which the names quoted in the rows
    // would not match.
    for (int page = 0; page < mainParts().PageControl1->count(); ++page)
        tabs << mainParts().PageControl1->tabText(page).trimmed();
    int pagesNamed = 0;
    for (const ShortcutRow &entry : shortcutRows) {
        const QRegularExpression named(QStringLiteral("page « ([^»]+) »"));
        // The group captures what stands between the guillemets without the inner spaces, so "page
        // « X »" gives X. globalMatch() finds several names in one action text.
        for (const QRegularExpressionMatch &match : named.globalMatch(toQString(entry.action))) {
            QVERIFY2(tabs.contains(match.captured(1)), qPrintable(match.captured(1)));
            ++pagesNamed;
        }
    }
    // Guards the loop above: if the wording changed and the pattern matched nothing, no name would
    // be checked and the loop would pass silently.
    QVERIFY(pagesNamed >= 2);
    // Every mock-up key has its row.
    int mockupRows = 0;
    // A comparison adds 0 or 1, so this counts the rows of the mock-up window. There may be more
    // rows than bindings, but fewer would mean that a key is not listed.
    for (const ShortcutRow &entry : shortcutRows)
        mockupRows += entry.window == mockupWindow;
    QVERIFY(mockupRows >= int(MockupKeys::bindings.size()));
}

void TestKeyboard::otherWindowKeys()
{
    // F6 goes round the windows shown, skipping the hidden ones.
    fmaquette->hide();
    Fchrono->hide();
    // With two windows hidden only Form1 and Finfo remain, and each leads to the other. Once shown
    // again, fmaquette comes between them in the round.
    QCOMPARE(nextProgramWindow(Form1), Finfo);
    QCOMPARE(nextProgramWindow(Finfo), Form1);
    fmaquette->show();
    QCOMPARE(nextProgramWindow(Form1), fmaquette);

    // The chart zooms about the middle of its plot.
    focusWindow(Fchrono);
    const qint64 span = Fchrono->graphe->span();
    tapKey(Fchrono, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(Fchrono->graphe->span() < span);
    // One step in and two steps out: the first Ctrl+Minus may do no more than undo the Ctrl+Plus,
    // so the second is what takes the span beyond its starting value.
    tapKey(Fchrono, Qt::Key_Minus, Qt::ControlModifier);
    tapKey(Fchrono, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(Fchrono->graphe->span() > span);
}

// Supplies main() with its QApplication and runs the private slots. The moc output is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
