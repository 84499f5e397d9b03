// The run modes of the GRAFCET pages: the mode buttons of both pages, the mock-up reset, the
// board labels' presses in manual mode and while piloting, and where piloting puts the
// variables window.
#include "fixture.h"
#include "window_parts.h"

#include "app/tform1.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/radio_group.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
using Steps = QList<int>;
using Slots = QList<int>;
using Page = TForm1::Page;

// Steps 0 to 5, the bound of the loops over the markers.
constexpr int chartSteps = 6;
const QString startCaption = QStringLiteral("Mettre en marche le système");
// Only sb2 takes this caption, whichever page started the manual mode; SpeedButton2 keeps the
// start caption throughout.
const QString stopCaption = QStringLiteral("Arrêter le système");

// The page's number is used as the tab's index, so the enum must follow the order of the tabs.
// Changing the page can end a running mode, which several tests rely on.
void showPage(Page page)
{
    mainParts().PageControl1->setCurrentIndex(int(page));
}

// The page of a chart, and its manual and piloting buttons.
Page chartPage(int chart)
{
    return chart == 1 ? Page::Grafcet1 : Page::Grafcet2;
}

// Any number but 1 stands for the second chart, here as in chartPage() and pilotButton().
QToolButton *manualButton(int chart)
{
    return chart == 1 ? mainParts().sb2 : mainParts().SpeedButton2;
}

QToolButton *pilotButton(int chart)
{
    return chart == 1 ? mainParts().sb3 : mainParts().SpeedButton3;
}

// A real mouse click, so that the button group and the handlers react as they would to the pupil;
// setting the checked state would bypass part of that.
void click(QToolButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Leaves the mouse button down. Labels 11, 12 and 13 are on only while held, so tests of these
// inputs need the press and the release apart.
void pressLabel(int slot, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(mainParts().lab[slot], button);
}

void releaseLabel(int slot, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(mainParts().lab[slot], button);
}

void clickLabel(int slot)
{
    pressLabel(slot);
    releaseLabel(slot);
}

// Reads the markers on screen instead of asking the board. Visibility is taken relative to the
// panel, so the answer holds even when another page hides it.
Steps active()
{
    Steps steps;
    for (int step = 0; step < chartSteps; ++step)
        if (mainParts().jeton[step]->isVisibleTo(mainParts().pa_g))
            steps.append(step);
    return steps;
}

// Places the markers directly, without firing a rule, and takes away those not listed.
void setActive(const Steps &steps)
{
    for (int step = 0; step < chartSteps; ++step)
        Form1->board()->setActive(step, steps.contains(step));
}

// The slots whose label is lime; every other label must have the board panel's colour.
Slots limeLabels()
{
    Slots lime;
    for (int slot = 0; slot < TForm1::boardLabelCount; ++slot) {
        // A label in any third colour is noted as -1 - slot: slot 0 gives -1, slot 14 gives -15.
        // No such number is a real slot, so the comparison fails and still tells which label is
        // wrong.
        const QRgb colour = mainParts().lab[slot]->color();
        if (colour == Colors::lime)
            lime.append(slot);
        else if (colour != mainParts().pa_g->color())
            lime.append(-1 - slot);
    }
    return lime;
}

QList<QRgb> labelColours()
{
    QList<QRgb> colours;
    for (TagLabel *label : mainParts().lab)
        colours.append(label->color());
    return colours;
}

// The values in the order of variableNames, the order variableIndex() counts in, so expected lists
// can be filled by name.
QStringList variables()
{
    QStringList states;
    for (std::size_t i = 0; i < variableNames.size(); ++i)
        states.append(Finfo->variable(VariableName::at(i)));
    return states;
}

// Writes a mark no routine writes into every variable, so that a test sees each write.
void markVariables()
{
    // The mark differs from both "0" and "1", so even a write that would repeat the former value
    // shows.
    for (std::size_t i = 0; i < variableNames.size(); ++i)
        Finfo->setVariable(VariableName::at(i), QStringLiteral("-"));
}

// Gives -1 for an unknown name. variable() turns that into an empty string, but the lists indexed
// directly with the result need a name that exists.
int variableIndex(const QString &name)
{
    // The length is passed along with the characters, so the comparison does not depend on a
    // closing zero.
    for (std::size_t i = 0; i < variableNames.size(); ++i)
        if (QLatin1StringView(variableNames[i].data(), qsizetype(variableNames[i].size())) == name)
            return int(i);
    return -1;
}

// Marked variables after a mode's start: its start state goes through the input routine, which
// writes copt off and cpf on.
QStringList startStateWritten()
{
    // Ten entries, one for each variable. This number and the same one in the tests below must
    // follow the size of variableNames.
    QStringList written(10, QStringLiteral("-"));
    written[variableIndex(QStringLiteral("copt"))] = QStringLiteral("0");
    written[variableIndex(QStringLiteral("cpf"))] = QStringLiteral("1");
    return written;
}

QString variable(const QString &name)
{
    return variables().value(variableIndex(name));
}
} // namespace

// The fixture starts and stops the program around every data row, so a mode, a colour or a
// window's place left by one row cannot reach the next. Most tests follow one pattern: open a
// page, start a mode, mark the variables, act, then compare markers, lime labels and variables.
class TestRunModes : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void manualModeOn_data();
    void manualModeOn();
    void manualModeOff_data();
    void manualModeOff();
    void leavingChartOneEndsTheManualMode();
    void manualPresses_data();
    void manualPresses();
    void heldInputs_data();
    void heldInputs();
    void pilotingPressRunsOnePass_data();
    void pilotingPressRunsOnePass();
    void pressesOutsideTheModesDoNothing_data();
    void pressesOutsideTheModesDoNothing();
    void pilotingOnThenOff_data();
    void pilotingOnThenOff();
    void manualAfterPilotingFreezesTheScene();
    void chartTwoButtonsMirrorChartOne();
    void variablesWindowPlace_data();
    void variablesWindowPlace();
    void pilotingKeepsTheVariablesWindowOnScreen_data();
    void pilotingKeepsTheVariablesWindowOnScreen();
    void aPupilRunsChartOneByHand();
    void aPupilReopensOnChartTwo();
};

void TestRunModes::manualModeOn_data()
{
    QTest::addColumn<int>("chart");
    QTest::newRow("GRAFCET n°1") << 1;
    QTest::newRow("GRAFCET n°2") << 2;
}

void TestRunModes::manualModeOn()
{
    QFETCH(int, chart);
    showPage(chartPage(chart));
    // A reset of the mock-up has stopped the GRAFCET timer; the manual mode starts it again.
    mainParts().tg71->stop();
    // Marked before the click, so the comparison at the end shows which variables the start of the
    // mode wrote and that the others were left alone.
    markVariables();

    click(manualButton(chart));

    QVERIFY(Form1->manualMode());
    QVERIFY(!Form1->piloting());
    QCOMPARE(mainParts().sb2->text(), stopCaption);
    QCOMPARE(mainParts().SpeedButton2->text(), startCaption);
    QVERIFY(!mockupParts().Timer1->isActive());
    QCOMPARE(active(), Steps{0});
    // copt off (its three negated labels true), cpf on.
    QCOMPARE(limeLabels(), (Slots{17, 19, 22, 23}));
    // Asked relative to the mock-up's window, so the answer does not depend on that window being
    // open.
    QVERIFY(mockupParts().Panel4->isVisibleTo(fmaquette));
    QVERIFY(mainParts().tg71->isActive());
    QCOMPARE(variables(), startStateWritten());
}

void TestRunModes::manualModeOff_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::newRow("step 0") << Steps{0};
    QTest::newRow("step 4") << Steps{4};
    QTest::newRow("step 5") << Steps{5};
    QTest::newRow("steps 3 and 5") << Steps{3, 5};
}

void TestRunModes::manualModeOff()
{
    QFETCH(Steps, steps);
    showPage(Page::Grafcet2);
    click(mainParts().SpeedButton2);
    setActive(steps);
    // Together with 17, 19, 22 and 23, lit by the start of the mode, every input label from 14 to
    // 23 is now lime, and so is the action label 30: switching off has to clear them all.
    for (int slot : {14, 15, 16, 18, 20, 21, 30})
        Form1->board()->paintLabels(slot, slot, Colors::lime);
    markVariables();

    click(mainParts().SpeedButton2);

    QVERIFY(!Form1->manualMode());
    QCOMPARE(mainParts().sb2->text(), startCaption);
    // No step stays active, not even step 0. Ending the piloting differs: it leaves step 0 and the
    // labels in place.
    QCOMPARE(active(), Steps{});
    QCOMPARE(limeLabels(), Slots{});
    QVERIFY(!mockupParts().Panel4->isVisibleTo(fmaquette));
    // Every mark is still there: switching the manual mode off clears the board but writes no
    // variable.
    QCOMPARE(variables(), QStringList(10, QStringLiteral("-")));
}

// Turning to another page ends the mode just as the button does. GRAFCET n°2 behaves differently:
// its mode goes on while the quiz is shown.
void TestRunModes::leavingChartOneEndsTheManualMode()
{
    showPage(Page::Grafcet1);
    click(mainParts().sb2);
    showPage(Page::About);
    QVERIFY(!Form1->manualMode());
    QCOMPARE(mainParts().sb2->text(), startCaption);
    QCOMPARE(active(), Steps{});
    QCOMPARE(limeLabels(), Slots{});
}

// Each row may first repaint some labels, then clicks its presses in order and gives the lime
// labels and the one variable expected at the end. A click on an input's label flips that input.
void TestRunModes::manualPresses_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<Slots>("repainted");
    QTest::addColumn<bool>("toYellow"); // otherwise to the panel's colour
    QTest::addColumn<Slots>("presses");
    QTest::addColumn<Slots>("lime");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    // The lime labels right after the mode starts: the three negated copt labels and cpf.
    const Slots start{17, 19, 22, 23};
    QTest::newRow("boucle on") << 1 << Slots{} << false << Slots{14} << Slots{14, 17, 19, 22, 23} << "boucle"
                               << "1";
    QTest::newRow("boucle on, off") << 1 << Slots{} << false << Slots{14, 14} << start << "boucle"
                                    << "0";
    QTest::newRow("boucle on, off on n°2") << 2 << Slots{} << false << Slots{14, 14} << start << "boucle"
                                           << "0";
    // The whole family turns at once: 15 and 20 light up, 17, 22 and 23 go out, and cpf's label 19
    // is not concerned.
    QTest::newRow("copt on by copt") << 1 << Slots{} << false << Slots{15} << Slots{15, 19, 20} << "copt"
                                     << "1";
    // A negated label flips the same input: lit, it says that copt is off, so the press switches
    // copt on.
    QTest::newRow("copt on by /copt") << 1 << Slots{} << false << Slots{17} << Slots{15, 19, 20} << "copt"
                                      << "1";
    QTest::newRow("copt on by copt of 3-4")
        << 2 << Slots{} << false << Slots{20} << Slots{15, 19, 20} << "copt"
        << "1";
    QTest::newRow("copt on by /copt of 5-3")
        << 2 << Slots{} << false << Slots{22} << Slots{15, 19, 20} << "copt"
        << "1";
    QTest::newRow("copt on by /copt of 4-3")
        << 2 << Slots{} << false << Slots{23} << Slots{15, 19, 20} << "copt"
        << "1";
    QTest::newRow("copt on, off by two labels") << 2 << Slots{} << false << Slots{15, 23} << start << "copt"
                                                << "0";
    QTest::newRow("copt on, off by /copt") << 1 << Slots{} << false << Slots{17, 17} << start << "copt"
                                           << "0";
    // All three cpo labels, 16, 18 and 21, join the four of the start. cpf stays on, since the
    // inputs are independent in manual mode even where a real gate could not be at both ends.
    QTest::newRow("cpo on") << 1 << Slots{} << false << Slots{16} << Slots{16, 17, 18, 19, 21, 22, 23}
                            << "cpo"
                            << "1";
    QTest::newRow("cpo on by 2-3") << 1 << Slots{} << false << Slots{18} << Slots{16, 17, 18, 19, 21, 22, 23}
                                   << "cpo"
                                   << "1";
    QTest::newRow("cpo on, off by two labels") << 2 << Slots{} << false << Slots{21, 18} << start << "cpo"
                                               << "0";
    QTest::newRow("cpf off") << 1 << Slots{} << false << Slots{19} << Slots{17, 22, 23} << "cpf"
                             << "0";
    QTest::newRow("cpf off, on") << 1 << Slots{} << false << Slots{19, 19} << start << "cpf"
                                 << "1";
    QTest::newRow("cpf off on n°2") << 2 << Slots{} << false << Slots{19} << Slots{17, 22, 23} << "cpf"
                                    << "0";
    // A label in neither colour counts as on and is switched off.
    QTest::newRow("yellow boucle counts as on") << 1 << Slots{14} << true << Slots{14} << start << "boucle"
                                                << "0";
    // The family's first label of the pressed sense decides, whichever label is pressed.
    QTest::newRow("first /copt decides")
        << 2 << Slots{17} << false << Slots{22} << Slots{17, 19, 22, 23} << "copt"
        << "0";
    // The row before has 17 in the panel's colour: /copt reads as false, copt as on, and pressing
    // 22 switches copt off although 22 itself was lime. Here 17 is yellow, which counts as lit:
    // /copt is true, copt is off, and the press switches it on.
    QTest::newRow("yellow /copt counts as on")
        << 2 << Slots{17} << true << Slots{22} << Slots{15, 19, 20} << "copt"
        << "1";
    // Labels that play no input.
    QTest::newRow("step number") << 1 << Slots{} << false << Slots{0} << start << ""
                                 << "";
    // An empty name means that every variable must keep its mark.
    QTest::newRow("OR sign") << 1 << Slots{} << false << Slots{6} << start << ""
                             << "";
    QTest::newRow("action") << 2 << Slots{} << false << Slots{32} << start << ""
                            << "";
    QTest::newRow("spare") << 2 << Slots{} << false << Slots{24} << start << ""
                           << "";
}

void TestRunModes::manualPresses()
{
    QFETCH(int, chart);
    QFETCH(Slots, repainted);
    QFETCH(bool, toYellow);
    QFETCH(Slots, presses);
    QFETCH(Slots, lime);
    QFETCH(QString, name);
    QFETCH(QString, value);
    showPage(chartPage(chart));
    click(manualButton(chart));
    for (int slot : repainted)
        Form1->board()->paintLabels(slot, slot, toYellow ? Colors::yellow : mainParts().pa_g->color());
    // Marked after the mode has started, so that its start state does not hide what the presses
    // write.
    markVariables();

    for (int slot : presses)
        clickLabel(slot);

    QCOMPARE(limeLabels(), lime);
    // At most one variable differs from its mark: a press writes its own input and no other.
    QStringList expected(10, QStringLiteral("-"));
    if (!name.isEmpty())
        expected[variableIndex(name)] = value;
    QCOMPARE(variables(), expected);
    // In manual mode a press never runs the evolution.
    QCOMPARE(active(), Steps{0});
}

// The three inputs that are on only while held, in both modes. Either mouse button has to work.
void TestRunModes::heldInputs_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<bool>("pilot");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Qt::MouseButton>("button");

    QTest::newRow("bp, manual") << 1 << false << 11 << "bp" << Qt::LeftButton;
    QTest::newRow("digic, manual") << 1 << false << 12 << "digic" << Qt::LeftButton;
    QTest::newRow("telec, manual, n°2") << 2 << false << 13 << "telec" << Qt::LeftButton;
    QTest::newRow("bp, manual, right button") << 2 << false << 11 << "bp" << Qt::RightButton;
    QTest::newRow("bp, piloting") << 1 << true << 11 << "bp" << Qt::LeftButton;
    QTest::newRow("digic, piloting, n°2") << 2 << true << 12 << "digic" << Qt::LeftButton;
    QTest::newRow("telec, piloting, right button") << 1 << true << 13 << "telec" << Qt::RightButton;
}

void TestRunModes::heldInputs()
{
    QFETCH(int, chart);
    QFETCH(bool, pilot);
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(Qt::MouseButton, button);
    showPage(chartPage(chart));
    click(pilot ? pilotButton(chart) : manualButton(chart));
    const QRgb off = mainParts().pa_g->color();

    if (!pilot) {
        // A press that ends before the GRAFCET timer runs is missed.
        pressLabel(slot, button);
        releaseLabel(slot, button);
        // Calls the timer's routine directly, so the test decides when the tick falls and need not
        // wait. The input is off again by then, and step 0 stays.
        Form1->tg71Timer();
        QCOMPARE(active(), Steps{0});
    }

    pressLabel(slot, button);
    QCOMPARE(mainParts().lab[slot]->color(), Colors::lime);
    QCOMPARE(variable(name), QStringLiteral("1"));
    if (pilot) {
        // While piloting the press runs the evolution at once.
        QCOMPARE(active(), Steps{1});
    } else {
        // In manual mode the press only sets the input; the marker waits for the next tick.
        QCOMPARE(active(), Steps{0});
        Form1->tg71Timer();
        QCOMPARE(active(), Steps{1});
    }

    releaseLabel(slot, button);
    QCOMPARE(mainParts().lab[slot]->color(), off);
    QCOMPARE(variable(name), QStringLiteral("0"));
    // Releasing the button takes the input away but not the step it led to.
    QCOMPARE(active(), Steps{1});
}

// Labels of every sort, since while piloting it is the press itself that runs the evolution, not
// what the label stands for.
void TestRunModes::pilotingPressRunsOnePass_data()
{
    QTest::addColumn<int>("slot");
    QTest::newRow("step number") << 0;
    QTest::newRow("OR sign") << 7;
    QTest::newRow("action") << 31;
    QTest::newRow("loop label") << 14;
    QTest::newRow("cpo label") << 16;
    QTest::newRow("cpf label") << 19;
    QTest::newRow("spare") << 34;
}

void TestRunModes::pilotingPressRunsOnePass()
{
    QFETCH(int, slot);
    showPage(Page::Grafcet1);
    click(mainParts().sb3);
    // The mock-up's loop has lit its label.
    Form1->board()->paintLabels(14, 14, Colors::lime);
    // Taken after label 14 was lit, as the reference that the press must leave unchanged.
    const QList<QRgb> colours = labelColours();
    markVariables();

    clickLabel(slot);

    // The lit loop label lets 0>1 fire. The marker stops at step 1 because neither copt nor cpo is
    // on.
    QCOMPARE(active(), Steps{1});
    // Pressing the loop, cpo or cpf label does not flip it here as it would in manual mode: while
    // piloting those inputs belong to the mock-up.
    QCOMPARE(labelColours(), colours);
    QCOMPARE(variables(), QStringList(10, QStringLiteral("-")));
}

void TestRunModes::pressesOutsideTheModesDoNothing_data()
{
    QTest::addColumn<bool>("pilot");
    QTest::addColumn<bool>("quiz");
    QTest::newRow("no mode") << false << false;
    // GRAFCET n°2 leaves its mode running when the pupil turns to the quiz.
    QTest::newRow("manual, quiz page") << false << true;
    QTest::newRow("piloting, quiz page") << true << true;
}

void TestRunModes::pressesOutsideTheModesDoNothing()
{
    QFETCH(bool, pilot);
    QFETCH(bool, quiz);
    showPage(Page::Grafcet2);
    if (quiz) {
        click(pilot ? mainParts().SpeedButton3 : mainParts().SpeedButton2);
        showPage(Page::Quiz);
        // Confirms that the mode has survived the change of page; without this the row would only
        // repeat the one with no mode.
        QCOMPARE(Form1->manualMode(), !pilot);
        QCOMPARE(Form1->piloting(), pilot);
    }
    setActive({0});
    // With step 0 active and the loop label lit, a single evolution would move the marker to step
    // 1, so a press that wrongly runs one cannot go unseen.
    Form1->board()->paintLabels(14, 14, Colors::lime);
    markVariables();

    for (int slot : {0, 11, 14, 15, 16, 19})
        clickLabel(slot);
    // Still held during the checks, because a held input that reacted would already be back to "0"
    // after a release.
    pressLabel(12);

    QCOMPARE(active(), Steps{0});
    QCOMPARE(variables(), QStringList(10, QStringLiteral("-")));
    releaseLabel(12);
}

void TestRunModes::pilotingOnThenOff_data()
{
    QTest::addColumn<int>("chart");
    QTest::newRow("GRAFCET n°1") << 1;
    QTest::newRow("GRAFCET n°2") << 2;
}

void TestRunModes::pilotingOnThenOff()
{
    QFETCH(int, chart);
    showPage(chartPage(chart));
    // What an earlier run left: a collision, the gate half open and running, both vehicles out.
    setActive({2, 4});
    // Labels on both sides of the reset's limit: 0, 11, 15, 16 and 26 must go out, while 27 and 33
    // must stay.
    for (int slot : {0, 11, 15, 16, 26, 27, 33})
        Form1->board()->paintLabels(slot, slot, Colors::lime);
    editInstallation(fmaquette, [&](InstallationState &s) { s.collision = true; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorOn = true; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorDirection = -1; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).moving = true; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).direction = -1; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = QPoint(100, 66); });
    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).place = QPoint(300, 80); });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).shown = true; });
    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).place = QPoint(200, 200); });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).shown = true; });
    // The timer is stopped and the variables window hidden, so that finding them running and
    // visible later proves that the button did it.
    mockupParts().Timer1->stop();
    Finfo->hide();
    markVariables();

    click(pilotButton(chart));

    QVERIFY(Form1->piloting());
    QVERIFY(!Form1->manualMode());
    QCOMPARE(active(), Steps{0});
    // Labels 27 and beyond are left as they were.
    QCOMPARE(limeLabels(), (Slots{17, 19, 22, 23, 27, 33}));
    // The places checked from here on differ from (100, 66), (300, 80) and (200, 200) set above,
    // so each one shows that the scene was put back.
    QCOMPARE(mockupParts().Image4->pos(), QPoint(190, 89));
    QVERIFY(fmaquette->isVisible());
    QVERIFY(mockupParts().Timer1->isActive());
    QVERIFY(!mockupParts().rgb->isEnabled());
    QVERIFY(mainParts().tg71->isActive());
    QVERIFY(Finfo->isVisible());
    QVERIFY(mockupParts().Panel4->isVisibleTo(fmaquette));
    QVERIFY(!fmaquette->installation().motorOn);
    QVERIFY(!fmaquette->installation().collision);
    QVERIFY(!mockupParts().Image1->isVisible());
    QCOMPARE(mockupParts().Image1->pos(), QPoint(629, 45));
    QVERIFY(!mockupParts().Image6->isVisible());
    QCOMPARE(mockupParts().Image6->pos(), QPoint(1, 245));
    // The reset leaves the gate's direction, the vehicles' motions and the variables.
    QCOMPARE(fmaquette->installation().motorDirection, -1);
    QVERIFY(fmaquette->installation().vehicle(Vehicle::Incoming).moving);
    QCOMPARE(fmaquette->installation().vehicle(Vehicle::Incoming).direction, -1);
    QCOMPARE(variables(), startStateWritten());
    // Kept to check that ending the piloting leaves the variables window where it stands.
    const QPoint variablesPlace = Finfo->pos();

    mockupParts().rgb->setEnabled(false);
    // Switched on again because the start of the piloting had stopped it; otherwise the check
    // after the second click would prove nothing.
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorOn = true; });
    click(pilotButton(chart));

    QVERIFY(!Form1->piloting());
    // Ending the piloting stops the timer and hides the mock-up but leaves the chart at its start
    // state.
    QCOMPARE(active(), Steps{0});
    QCOMPARE(limeLabels(), (Slots{17, 19, 22, 23, 27, 33}));
    QVERIFY(!fmaquette->isVisible());
    QVERIFY(!mainParts().tg71->isActive());
    QVERIFY(!mockupParts().Panel4->isVisibleTo(fmaquette));
    QVERIFY(mockupParts().rgb->isEnabled());
    QVERIFY(!fmaquette->installation().motorOn);
    QVERIFY(Finfo->isVisible());
    QCOMPARE(Finfo->pos(), variablesPlace);
    // The marks were not renewed, so the eight other variables have gone through both clicks
    // without a single write.
    QCOMPARE(variables(), startStateWritten());
}

// Goes straight from piloting to manual, without switching the first mode off. The mock-up stays
// open with its timer stopped, while the GRAFCET timer goes on.
void TestRunModes::manualAfterPilotingFreezesTheScene()
{
    showPage(Page::Grafcet1);
    click(mainParts().sb3);
    // A vehicle stands in the beam with the gate open.
    for (int slot : {15, 16, 18, 20, 21})
        Form1->board()->paintLabels(slot, slot, Colors::lime);
    // The opposite of the start state: all negated copt labels and cpf are off. The manual mode
    // has to bring back copt off and cpf on, which puts out 15 and 20 and lights these four.
    for (int slot : {17, 19, 22, 23})
        Form1->board()->paintLabels(slot, slot, mainParts().pa_g->color());

    // The group puts the piloting button up without its handler: no reset of the mock-up.
    click(mainParts().sb2);

    QVERIFY(Form1->manualMode());
    QVERIFY(!Form1->piloting());
    QVERIFY(fmaquette->isVisible());
    QVERIFY(!mockupParts().Timer1->isActive());
    QVERIFY(mainParts().tg71->isActive());
    // copt starts off on the board, as the manual mode always starts; cpo is left as it was.
    QCOMPARE(limeLabels(), (Slots{16, 17, 18, 19, 21, 22, 23}));
}

// Each button of the second page has a twin on the first, and both must be up or down together
// through every way of starting, changing and leaving a mode.
void TestRunModes::chartTwoButtonsMirrorChartOne()
{
    showPage(Page::Grafcet2);

    click(mainParts().SpeedButton2);
    QVERIFY(mainParts().SpeedButton2->isChecked() && mainParts().sb2->isChecked());
    QVERIFY(!mainParts().SpeedButton3->isChecked() && !mainParts().sb3->isChecked());
    QCOMPARE(mainParts().sb2->text(), stopCaption);
    QCOMPARE(mainParts().SpeedButton2->text(), startCaption);
    QCOMPARE(active(), Steps{0});

    // The manual button is still down: starting the piloting has to raise it and its twin.
    click(mainParts().SpeedButton3);
    QVERIFY(!mainParts().SpeedButton2->isChecked() && !mainParts().sb2->isChecked());
    QVERIFY(mainParts().SpeedButton3->isChecked() && mainParts().sb3->isChecked());
    QCOMPARE(mainParts().SpeedButton3->text(), QStringLiteral("Piloter la maquette"));
    QCOMPARE(mainParts().sb3->text(), QStringLiteral("Piloter la maquette"));
    QVERIFY(fmaquette->isVisible());
    QVERIFY(mainParts().tg71->isActive());

    click(mainParts().SpeedButton3);
    QVERIFY(!mainParts().SpeedButton3->isChecked() && !mainParts().sb3->isChecked());
    QVERIFY(!fmaquette->isVisible());
    QVERIFY(!mainParts().tg71->isActive());
    QCOMPARE(active(), Steps{0});

    // Leaving the page and coming back ends the mode: every button is up and says so, and the
    // first press starts the mode again.
    for (QToolButton *mode : {mainParts().SpeedButton2, mainParts().SpeedButton3}) {
        click(mode);
        QVERIFY(mode->isChecked());
        showPage(Page::About);
        showPage(Page::Grafcet2);
        QVERIFY(!Form1->manualMode() && !Form1->piloting());
        QVERIFY(!mainParts().SpeedButton2->isChecked() && !mainParts().SpeedButton3->isChecked());
        QCOMPARE(mainParts().sb2->text(), startCaption);
        // A button left down without its mode would take this click as switching off, so the mode
        // would not start.
        click(mode);
        QVERIFY(mode->isChecked());
        QCOMPARE(mode == mainParts().SpeedButton2 ? Form1->manualMode() : Form1->piloting(), true);
        // Switches the mode off, so the next round starts with every button up.
        click(mode);
    }
    // Through GRAFCET n°1's page, which starts a mode of its own there.
    click(mainParts().SpeedButton2);
    showPage(Page::Grafcet1);
    // The manual mode of the second chart gives way to a piloting started on the first page.
    // Coming back must clear this one too, and not only a mode started on the second page.
    click(mainParts().sb3);
    showPage(Page::Grafcet2);
    QVERIFY(!mainParts().SpeedButton2->isChecked() && !mainParts().SpeedButton3->isChecked());
    QCOMPARE(mainParts().sb2->text(), startCaption);
    click(mainParts().SpeedButton2);
    QVERIFY(Form1->manualMode());
    QCOMPARE(active(), Steps{0});
}

// The wished place is one pixel right of the main window's left edge and one window height below
// its bottom: 0 + 768 + 219 = 987. When that does not fit, the window is pushed back inside the
// available area.
void TestRunModes::variablesWindowPlace_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");

    const QRect main(0, 0, 1024, 768);
    const QRect window(0, 0, 185, 219);
    QTest::newRow("fits below") << main << window << QRect(0, 0, 1920, 1440) << QPoint(1, 987);
    // 987 + 219 = 1206, so the window just fits. With one pixel less in the next row it has to
    // rise to 986.
    QTest::newRow("bottom edge exactly") << main << window << QRect(0, 0, 1280, 1206) << QPoint(1, 987);
    QTest::newRow("one pixel short") << main << window << QRect(0, 0, 1280, 1205) << QPoint(1, 986);
    QTest::newRow("1280 x 1024") << main << window << QRect(0, 0, 1280, 1024) << QPoint(1, 805);
    QTest::newRow("1024 x 768, bottom panel") << main << window << QRect(0, 0, 1024, 728) << QPoint(1, 509);
    // The main window's top counts: the wish is 24 + 768 + 219 = 1011, but the area ends at 24 +
    // 744 = 768, which leaves 768 - 219 = 549.
    QTest::newRow("top panel, main window lower")
        << QRect(0, 24, 1024, 768) << window << QRect(0, 24, 1366, 744) << QPoint(1, 549);
    // Fitting the bottom would give 630 - 900 = -270. The top edge wins, so the window begins at
    // 30 and runs off below.
    QTest::newRow("taller than the screen")
        << main << QRect(0, 0, 185, 900) << QRect(0, 30, 800, 600) << QPoint(1, 30);
    // The sideways limit: 1801 would pass the right edge, so the window moves to 1920 - 185 =
    // 1735.
    QTest::newRow("main window past the right edge")
        << QRect(1800, 0, 1024, 768) << window << QRect(0, 0, 1920, 1080) << QPoint(1735, 861);
    QTest::newRow("screen on the right")
        << QRect(1920, 100, 1024, 768) << window << QRect(1920, 0, 1280, 1024) << QPoint(1921, 805);
}

void TestRunModes::variablesWindowPlace()
{
    QFETCH(QRect, main);
    QFETCH(QRect, window);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(TForm1::variablesWindowPlace(main, window, available), place);
    // The window must lie wholly inside the area unless it is taller than the area, when no place
    // could satisfy this.
    QVERIFY(available.contains(QRect(place, window.size())) || window.height() > available.height());
}

void TestRunModes::pilotingKeepsTheVariablesWindowOnScreen_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("shown before") << true;
    // Showing it brings its activation, whose own place must not win.
    QTest::newRow("hidden before") << false;
}

void TestRunModes::pilotingKeepsTheVariablesWindowOnScreen()
{
    QFETCH(bool, shownBefore);
    Finfo->setVisible(shownBefore);
    // Lower than the top-left corner, the formula's place lies below any screen.
    Form1->move(0, 150);
    const QRect available = Form1->screen()->availableGeometry();
    const QRect main = Form1->frameGeometry();
    // The lower edge the window would have if nothing held it back: its top lies one window height
    // below the main window, and its own height follows.
    const int formulaBottom = main.top() + main.height() + 2 * Finfo->frameGeometry().height();
    // On a taller screen the window would fit without correction and the test would pass without
    // checking anything, so it fails here instead. The added one is due to QRect::bottom(), which
    // names the last row inside.
    QVERIFY2(formulaBottom > available.bottom() + 1, "the screen must be smaller than the formula's place");

    showPage(Page::Grafcet1);
    click(mainParts().sb3);
    // Activation arrives later through the event loop. Waiting for it ensures that whatever it
    // does to the place has happened before the place is read.
    if (!shownBefore)
        QTRY_COMPARE(QApplication::activeWindow(), Finfo);
    // Leaves time for late move events in both rows.
    QTest::qWait(20);

    const QRect placed = Finfo->frameGeometry();
    QVERIFY(Finfo->isVisible());
    QCOMPARE(placed.left(), main.left() + 1);
    // Both bottoms are the last row inside, so they compare without a correction.
    QCOMPARE(placed.bottom(), available.bottom());
    QVERIFY(available.contains(placed));
}

// One full turn of the first chart, with the pupil playing the sensors. Each tick is called by
// hand after the inputs are set, and the step, the variables and the mock-up's motor have to
// agree.
void TestRunModes::aPupilRunsChartOneByHand()
{
    showPage(Page::Grafcet1);
    click(mainParts().sb2);

    // The push button held through a GRAFCET tick: the gate opens.
    pressLabel(11);
    Form1->tg71Timer();
    releaseLabel(11);
    QCOMPARE(active(), Steps{1});
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("1"));
    QCOMPARE(fmaquette->installation().motorDirection, -1);

    // The gate leaves its closed end and reaches its open end: on through step 2 to step 3.
    clickLabel(19);
    // cpf must be off before this tick. Were it still on, the same pass would fire 1>2, 2>3 and
    // 3>0 and the marker would be back at step 0.
    clickLabel(16);
    Fixture::saveShot(Form1, QStringLiteral("run-modes-manual-n1-step1"));
    // Label 16 belongs to cpo, whose press also lit 18, so 1>2 and 2>3 fire in one tick.
    Form1->tg71Timer();
    QCOMPARE(active(), Steps{3});
    QCOMPARE(Finfo->variable("Fermer"), QStringLiteral("1"));
    QCOMPARE(fmaquette->installation().motorDirection, 1);

    // Closed again: back to step 0, both commands off.
    clickLabel(18);
    // cpo was switched off through label 18 although 16 had switched it on, as any label of a
    // family will do. With cpf on again, 3>0 can fire.
    clickLabel(19);
    Form1->tg71Timer();
    QCOMPARE(active(), Steps{0});
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("0"));
    QCOMPARE(Finfo->variable("Fermer"), QStringLiteral("0"));
    QVERIFY(!fmaquette->installation().motorOn);
}

// The second chart's reopening, from the closing gate through steps 4 and 5 and back to closing.
// The order of the clicks matters, because one tick can cross several steps.
void TestRunModes::aPupilReopensOnChartTwo()
{
    showPage(Page::Grafcet2);
    click(mainParts().SpeedButton2);
    pressLabel(13);
    Form1->tg71Timer();
    releaseLabel(13);
    clickLabel(19);
    clickLabel(21);
    // From step 1 this tick reaches step 3 and stays there: copt is off, so 3>4 is closed, and cpf
    // is off, so 3>0 is too.
    Form1->tg71Timer();
    QCOMPARE(active(), Steps{3});

    // A vehicle cuts the beam while the gate closes: step 4 opens it again.
    clickLabel(21);
    // cpo has been switched off just before. Left on, it would let 4>5 fire in the same pass, and
    // the opening at step 4 would not be seen.
    clickLabel(20);
    Form1->tg71Timer();
    QCOMPARE(active(), Steps{4});
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("1"));
    QCOMPARE(Finfo->variable("Fermer"), QStringLiteral("0"));
    Fixture::saveShot(Form1, QStringLiteral("run-modes-manual-n2-step4"));

    // Open again with the beam still cut: step 5 waits for the vehicle to pass.
    clickLabel(18);
    // cpo, switched on through label 18, lights 21 as well and lets 4>5 fire. copt is still on, so
    // the negated label of 5-3 stays dark and holds the marker at step 5.
    Form1->tg71Timer();
    QCOMPARE(active(), Steps{5});
    // Label 23 belongs to the way from 4 to 3, yet pressing it switches copt off for the whole
    // family and so lights 22, the condition that step 5 waits for.
    clickLabel(23);
    Form1->tg71Timer();
    QCOMPARE(active(), Steps{3});
}

QTEST_MAIN(TestRunModes)
#include "tst_run_modes.moc"
