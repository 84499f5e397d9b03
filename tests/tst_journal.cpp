// The evolution journal: the wording of each event kind, the transitions table and the marks on
// the board, the pause that freezes exactly the running timers, F10, the 10,000-line bound, the
// list that follows the newest line, the saving and its failure, and a pupil's whole session.
#include "fixture.h"
#include "window_parts.h"

#include "app/shortcuts_window.h"
#include "app/tform1.h"
#include "journal/journal.h"
#include "journal/tfjournal.h"
#include "journal/transition_marks.h"
#include "journal/transitions.h"
#include "mockup/tfmaquette.h"
#include "model/evolution_rules.h"
#include "variables/tfinfo.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/window_actions.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <array>

namespace {
using Page = TForm1::Page;
using Kind = Journal::Kind;

// The cast makes the enumerators' values the tab positions, so a tab moved or inserted without a
// matching change in TForm1::Page sends the tests to the wrong page.
void showPage(Page page)
{
    mainParts().PageControl1->setCurrentIndex(int(page));
}

// Presses without releasing, so that a test can run a tick while the label is held, as with "bp"
// in f10OnlyWhilePaused(). The slot is an index into lab[], the same numbering terms() and the
// rules' labels use: 11 is "bp", 14 "boucle", 16 "cpo" and 19 "cpf". These are not the variable
// indices given to variableChanged().
void pressLabel(int slot)
{
    QTest::mousePress(mainParts().lab[slot], Qt::LeftButton);
}

// The second half of pressLabel(). A test that holds a label has to call it before it ends or
// before it expects the input back at 0.
void releaseLabel(int slot)
{
    QTest::mouseRelease(mainParts().lab[slot], Qt::LeftButton);
}

// A press and a release in one go. The tests use it to turn an input over: the first click on slot
// 19 takes cpf to 0, a second one takes it back to 1.
void clickLabel(int slot)
{
    pressLabel(slot);
    releaseLabel(slot);
}

// Tells the session the event of a journal line other than a variable's or a pass's.
void tell(Session &session, Kind kind, bool on = false)
{
    // Wraps the appender so that the cases below name just the action; the on flag goes along with
    // each of them, though it changes the words for few kinds.
    const auto action = [&session, on](Change::Action action) { session.action(action, on); };
    // There is no default, so a compiler that checks switches over enumerations can point out a
    // kind added to the journal and forgotten here.
    switch (kind) {
    // Both run modes share one kind of change; the mode, passed as an int, tells them apart, and
    // the flag tells a start from a stop.
    case Kind::ManualMode: session.append(Change::Kind::RunMode, int(Change::Mode::Manual), on); break;
    case Kind::Piloting: session.append(Change::Kind::RunMode, int(Change::Mode::Piloting), on); break;
    case Kind::Collision: action(Change::Action::Collision); break;
    case Kind::CollisionAcknowledged: action(Change::Action::CollisionAcknowledged); break;
    case Kind::Paused: action(Change::Action::Paused); break;
    case Kind::Resumed: action(Change::Action::Resumed); break;
    case Kind::ExternalControl: action(Change::Action::ExternalControl); break;
    case Kind::Contradiction: action(Change::Action::Contradiction); break;
    case Kind::LinkLost: action(Change::Action::LinkLost); break;
    // These two carry data this helper has no parameters for, a variable's index or the rules
    // fired. QFAIL marks the test as failed but leaves this helper alone: the caller runs on.
    case Kind::Variable:
    case Kind::Pass: QFAIL("told through their own appenders"); break;
    }
}

// The journal's events in words, without their times.
QStringList events()
{
    // Reads the window's own journal, oldest line first. Repeats folded into one line give one
    // entry here, so a test that has to count occurrences also watches a signal.
    QStringList words;
    for (qsizetype i = 0; i < Fjournal->journal->size(); ++i)
        words << Journal::describe(Fjournal->journal->at(i));
    return words;
}

// The table's rows as "transition | receptivity | state (as a screen reader reads it)".
QStringList tableRows()
{
    // Lets an update still waiting in the event loop reach the table before its cells are read;
    // without it a test could compare the rows of the previous state.
    QCoreApplication::processEvents();
    QStringList rows;
    const QTableWidget *tab = Fjournal->tab;
    // The third column is read through its accessible text because the displayed text of a firable
    // row begins with "► ", which is checked separately in tableRowsFollowTheBoard().
    for (int row = 0; row < tab->rowCount(); ++row)
        rows << tab->item(row, 0)->text() + QStringLiteral(" | ") + tab->item(row, 1)->text() +
                    QStringLiteral(" | ") + tab->item(row, 2)->data(Qt::AccessibleTextRole).toString();
    return rows;
}

// A short name for the test tables: two steps in, an index into evolutionRules out.
int rule(int from, int to)
{
    return ruleJoining(from, to);
}

// The term bits of a rule for the labels named (in the rule's own order of labels).
int terms(int ruleIndex, std::initializer_list<int> labelSlots)
{
    // Bit i stands for the label at position i of the rule, not for the slot number. For the rule
    // 0 → 1, slot 11 ("bp") comes first and gives 0b1. The order of the arguments does not matter,
    // and a slot the rule does not have adds no bit.
    int bits = 0;
    const auto &labels = evolutionRules[std::size_t(ruleIndex)].labels;
    for (int slot : labelSlots)
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i] == slot)
                bits |= 1 << int(i);
    return bits;
}

// The mark of a transition on the chart shown.
Shape *mark(int from, int to)
{
    // Finds the mark whether or not it is visible, so callers check the visibility themselves. The
    // result is nullptr when the chart shown has no such transition.
    for (const TransitionMarks::Mark &entry : Fjournal->reperes->marksShown())
        if (entry.rule == ruleJoining(from, to))
            return entry.shape;
    return nullptr;
}

// Marks shown on the board, by their accessible names.
QStringList marksShown()
{
    // The marks exist for each transition of the chart; those neither validated nor firable are
    // hidden. isVisibleTo() asks about the mark relative to its overlay, so the answer does not
    // depend on the window being on screen.
    QStringList names;
    for (const TransitionMarks::Mark &entry : Fjournal->reperes->marksShown())
        if (entry.shape->isVisibleTo(Fjournal->reperes))
            names << entry.shape->accessibleName();
    return names;
}
} // namespace

// Two sorts of test live here. Some make a Session and a Journal of their own, where the clock,
// the capacity and the lines are entirely theirs; the others drive the application's windows
// through mainParts(), mockupParts() and the global forms. Qt Test runs init() and cleanup() round
// each data row, so a row starts from freshly started windows and never sees the state another row
// left.
class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    // The window's controls, made on its first show, are read from the start here.
    void init()
    {
        m_fixture.start();
        // Has to come after start(), which leaves Fjournal->tab null until the window is first
        // shown or this is called. windowMadeLateShowsTheWholeSession() undoes it to test the late
        // case.
        Fjournal->makeControls();
    }
    void cleanup() { m_fixture.stop(); }

    void wording_data();
    void wording();
    void passLine_data();
    void passLine();
    void lineTimes();
    void boundedToTenThousandLines();
    void windowMadeLateShowsTheWholeSession();
    void repeatedLinesFold();
    void standingCollisionIsOneLine();
    void transitionWords_data();
    void transitionWords();
    void tableRowsFollowTheBoard_data();
    void tableRowsFollowTheBoard();
    void pupilStepsThroughAFleetingStep();
    void pauseFreezesExactlyTheRunningTimers_data();
    void pauseFreezesExactlyTheRunningTimers();
    void f10OnlyWhilePaused();
    void acknowledgingKeepsThePause();
    void pauseSaysSoFromEveryWindow_data();
    void pauseSaysSoFromEveryWindow();
    void tabLeavesTheTable();
    void passesShowWhole();
    void eventsFromTheWindows();
    void marksLeaveTheBoardAsItWas();
    void listFollowsUnlessScrolledUp();
    void saving();
    void failedSave();
    void failedSaveKeepsTheOldFile();
    void openedFromEveryWindow();
    void screenReaders();

private:
    Fixture m_fixture;
};

// The kind travels as an int, which QFETCH handles without a registered type, and wording() casts
// it back.
void TestJournal::wording_data()
{
    QTest::addColumn<int>("kind");
    // The variable's index, used by the rows of Kind::Variable alone; the others put 0 there.
    // Index 2 is Fermer, 5 copt and 6 cpf.
    QTest::addColumn<int>("a");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("words");
    QTest::newRow("input on") << int(Kind::Variable) << 5 << true << QStringLiteral("copt passe à 1");
    QTest::newRow("input off") << int(Kind::Variable) << 6 << false << QStringLiteral("cpf passe à 0");
    QTest::newRow("output") << int(Kind::Variable) << 2 << true << QStringLiteral("Fermer passe à 1");
    QTest::newRow("collision") << int(Kind::Collision) << 0 << false
                               << QStringLiteral("Collision : un véhicule heurte le portail");
    QTest::newRow("acknowledged") << int(Kind::CollisionAcknowledged) << 0 << false
                                  << QStringLiteral("Collision acquittée");
    QTest::newRow("manual on") << int(Kind::ManualMode) << 0 << true
                               << QStringLiteral("Marche du système (mode manuel)");
    QTest::newRow("manual off") << int(Kind::ManualMode) << 0 << false
                                << QStringLiteral("Arrêt du système (mode manuel)");
    QTest::newRow("piloting on") << int(Kind::Piloting) << 0 << true
                                 << QStringLiteral("Pilotage de la maquette en marche");
    QTest::newRow("piloting off") << int(Kind::Piloting) << 0 << false
                                  << QStringLiteral("Pilotage de la maquette arrêté");
    QTest::newRow("paused") << int(Kind::Paused) << 0 << false << QStringLiteral("Simulation en pause");
    QTest::newRow("resumed") << int(Kind::Resumed) << 0 << false << QStringLiteral("Simulation reprise");
    QTest::newRow("external control on")
        << int(Kind::ExternalControl) << 0 << true << QStringLiteral("Commande externe en marche");
    QTest::newRow("contradiction") << int(Kind::Contradiction) << 0 << false
                                   << QStringLiteral("Commande contradictoire : Ouvrir et Fermer");
    QTest::newRow("link lost") << int(Kind::LinkLost) << 0 << false
                               << QStringLiteral("Liaison perdue avec l'automate");
}

void TestJournal::wording()
{
    QFETCH(int, kind);
    QFETCH(int, a);
    QFETCH(bool, on);
    QFETCH(QString, words);
    // A session apart from the application's, so that nothing the windows record can slip in. The
    // journal has to be made before the event is told, and then holds exactly one line.
    Session session;
    Journal journal(session);
    // A variable goes through its own appender, since tell() refuses that kind.
    if (Kind(kind) == Kind::Variable)
        session.variableChanged(a, on);
    else
        tell(session, Kind(kind), on);
    QCOMPARE(journal.size(), 1);
    QCOMPARE(Journal::describe(journal.at(0)), words);
}

void TestJournal::passLine_data()
{
    using Fired = QList<QPair<int, int>>; // rule, terms
    // The rules in the order they fire within one pass, each with the bits of the terms that were
    // true, as ruleFired() takes them.
    QTest::addColumn<Fired>("fired");
    // One bit per step active when the pass ends: 0b1000 is step 3 alone, 0b1010 is steps 1 and 3.
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("words");
    // Step 2 is entered by the first rule, left by the second and missing from the final mask,
    // which is what makes it "fugace". Step 3 is entered and stays.
    QTest::newRow("one step, fleeting one")
        << Fired{{rule(1, 2), terms(rule(1, 2), {16})}, {rule(2, 3), terms(rule(2, 3), {18})}} << 0b1000
        << QStringLiteral("Évolution : 1 → 2 (cpo), puis 2 → 3 (cpo) ; étape 2 fugace ; étapes actives : 3");
    // The slots are given as 12 (digic) then 14 (boucle), yet the words say "boucle + digic": the
    // bits carry the rule's order and lose that of the arguments.
    QTest::newRow("no fleeting, terms in the board's order")
        << Fired{{rule(0, 1), terms(rule(0, 1), {12, 14})}} << 0b10
        << QStringLiteral("Évolution : 0 → 1 (boucle + digic) ; étapes actives : 1");
    // Step 3 is left first and entered again last, and is active at the end, so it is not
    // fleeting; steps 4 and 5 are entered and left within the pass, which also checks the plural.
    QTest::newRow("two fleeting, back to the step it left")
        << Fired{{rule(3, 4), terms(rule(3, 4), {20})},
                 {rule(4, 5), terms(rule(4, 5), {21})},
                 {rule(5, 3), terms(rule(5, 3), {22})}}
        << 0b1000
        << QStringLiteral("Évolution : 3 → 4 (copt), puis 4 → 5 (cpo), puis 5 → 3 (/copt) ; étapes 4 et 5 "
                          "fugaces ; étapes actives : 3");
    // Four rules bring the marker back to step 0, which is active and so not fleeting. Three
    // fleeting steps check the comma and the "et" of the list.
    QTest::newRow("round the whole chart")
        << Fired{{rule(0, 1), terms(rule(0, 1), {11})},
                 {rule(1, 2), terms(rule(1, 2), {15, 16})},
                 {rule(2, 3), terms(rule(2, 3), {18})},
                 {rule(3, 0), terms(rule(3, 0), {19})}}
        << 0b1
        << QStringLiteral(
               "Évolution : 0 → 1 (bp), puis 1 → 2 (copt + cpo), puis 2 → 3 (cpo), puis 3 → 0 (cpf) ; "
               "étapes 1, 2 et 3 fugaces ; étapes actives : 0");
    // The two rules do not follow on from each other: neither step entered, 1 or 3, is left again.
    // The line therefore has no fleeting part and names both active steps.
    QTest::newRow("two markers")
        << Fired{{rule(0, 1), terms(rule(0, 1), {13})}, {rule(4, 3), terms(rule(4, 3), {23})}} << 0b1010
        << QStringLiteral("Évolution : 0 → 1 (telec), puis 4 → 3 (/copt) ; étapes actives : 1 et 3");
}

void TestJournal::passLine()
{
    using Fired = QList<QPair<int, int>>;
    // QFETCH compares the type with the column's, so the alias in this function has to stay the
    // same type as the one in passLine_data().
    QFETCH(Fired, fired);
    QFETCH(int, active);
    QFETCH(QString, words);
    Session session;
    Journal journal(session);
    // A pass that fired nothing writes no line.
    session.passEnded(0b1);
    QCOMPARE(journal.size(), 0);
    for (const auto &[ruleIndex, bits] : fired)
        session.ruleFired(ruleIndex, bits);
    session.passEnded(active);
    QCOMPARE(journal.size(), 1);
    QCOMPARE(Journal::describe(journal.at(0)), words);
    // The next pass starts afresh.
    session.passEnded(active);
    QCOMPARE(journal.size(), 1);
}

void TestJournal::lineTimes()
{
    Session session;
    Journal journal(session);
    qint64 now = 0;
    // The session asks this function for the time, so changing now moves the clock without any
    // waiting. The unit is the millisecond.
    session.setClock([&now] { return now; });
    bool on = false;
    // The comma operator sets the time before the event is told. The value flips each time,
    // otherwise equal neighbours would fold into one line.
    for (qint64 time : {0, 9, 1'234, 61'005})
        now = time, session.variableChanged(5, on = !on);
    QCOMPARE(journal.line(0), QStringLiteral("0,00 s  copt passe à 1"));
    // The time is cut to hundredths, not rounded: 9 ms gives 0,00 and, further down, 61,005 s
    // gives 61,00. Minutes are not split off either.
    QCOMPARE(journal.line(1), QStringLiteral("0,00 s  copt passe à 0"));
    QCOMPARE(journal.line(2), QStringLiteral("1,23 s  copt passe à 1"));
    QCOMPARE(journal.line(3), QStringLiteral("61,00 s  copt passe à 0"));
    // The saved form ends each line with a newline, the last one included.
    QCOMPARE(journal.text(), QStringLiteral("0,00 s  copt passe à 1\n0,00 s  copt passe à 0\n"
                                            "1,23 s  copt passe à 1\n61,00 s  copt passe à 0\n"));
}

void TestJournal::boundedToTenThousandLines()
{
    Journal *journal = Fjournal->journal;
    QCOMPARE(journal->capacity(), 10'000);
    // Lines already recorded would take places among the 10,000 and shift the indices checked
    // below.
    journal->clear();
    qint64 now = 0;
    Fixture::session().setClock([&now] { return now; });
    // The window is opened first, so that its list has to follow each line as it comes rather than
    // load them all at the end.
    Fjournal->aJournalTrigger();
    QSignalSpy appended(journal, &Journal::appended);
    // Variables 6 and 5 alternate, so no two neighbours are equal and nothing folds. The 10,003
    // events have i from 0 to 10,002, at 10 ms each: the first three go, the oldest left is i = 3
    // (odd, copt, 30 ms) and the newest i = 10,002 (even, cpf, 100,020 ms).
    for (int i = 0; i < 10'003; ++i)
        now = i * 10, Fixture::session().variableChanged(i % 2 ? 5 : 6, true);
    QCOMPARE(journal->size(), 10'000);
    // The three oldest went; the others kept their order.
    QCOMPARE(journal->line(0), QStringLiteral("0,03 s  copt passe à 1"));
    QCOMPARE(journal->line(9'999), QStringLiteral("100,02 s  cpf passe à 1"));
    QCOMPARE(appended.count(), 10'003);
    // The signal's argument says whether the oldest line was dropped to make room. The event at
    // index 9,999 fills the last place and drops nothing; the next one is the first to drop a
    // line.
    QCOMPARE(appended.at(9'999).at(0).toBool(), false);
    QCOMPARE(appended.at(10'000).at(0).toBool(), true);
    // The list shows the same lines, newest at the bottom.
    const QAbstractItemModel *model = Fjournal->liste->model();
    QCOMPARE(model->rowCount(), 10'000);
    QCOMPARE(model->index(0, 0).data().toString(), journal->line(0));
    QCOMPARE(model->index(9'999, 0).data().toString(), journal->line(9'999));
    // Hidden, it keeps recording; shown again, it shows what was recorded.
    Fjournal->hide();
    // The journal is full, so this line replaces the oldest and the row count stays at 10,000. The
    // clock has not moved since the loop, hence 100,02 s again.
    Fixture::session().variableChanged(7, true);
    Fjournal->aJournalTrigger();
    QCOMPARE(model->rowCount(), 10'000);
    QCOMPARE(model->index(9'999, 0).data().toString(), QStringLiteral("100,02 s  cpo passe à 1"));
    // The button empties the journal, and the list has to follow it rather than keep rows of its
    // own.
    Fjournal->beffacer->click();
    QCOMPARE(journal->size(), 0);
    QCOMPARE(model->rowCount(), 0);
}

void TestJournal::windowMadeLateShowsTheWholeSession()
{
    // The window's controls are made on its first show: opened after the session has changed
    // and been paused, it shows the very picture of a window made at the start.
    qint64 now = 0;
    // Indexed by madeAtStart: 0 holds the picture of the window made late, 1 that of the window
    // made at the start.
    std::array<QImage, 2> shown;
    for (const bool madeAtStart : {true, false}) {
        // init() has already started the windows and made the controls, so both rounds begin again
        // from nothing; otherwise the late case could not arise.
        m_fixture.stop();
        m_fixture.start();
        now = 0;
        Fixture::session().setClock([&now] { return now; });
        if (madeAtStart)
            Fjournal->makeControls();
        // Proves that the two rounds really differ. If start() made the controls itself, the
        // comparison of the pictures would say nothing.
        QCOMPARE(Fjournal->tab != nullptr, madeAtStart);
        showPage(Page::Grafcet1);
        now = 1230, Fixture::session().variableChanged(5, true);
        now = 2500, Fixture::session().variableChanged(5, false);
        // Called directly rather than by a click, because in the late round the controls have not
        // been made yet. The pause has to be remembered and shown when they are.
        now = 3000, Fjournal->bpauseClick();
        Fjournal->aJournalTrigger();
        // The picture taken below needs a window that has really been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(Fjournal));
        QCOMPARE(Fjournal->liste->model()->rowCount(), Fjournal->journal->size());
        QCOMPARE(Fjournal->liste->model()->index(0, 0).data().toString(), Fjournal->journal->line(0));
        QCOMPARE(Fjournal->bpause->text(), QStringLiteral("Reprendre la simulation"));
        QVERIFY(Fjournal->bsuivante->isEnabled());
        shown[std::size_t(madeAtStart)] = Fjournal->grab().toImage();
    }
    // Two variable changes and the pause make at least three lines, so the equal pictures are not
    // those of two empty windows.
    QVERIFY(Fjournal->journal->size() >= 3);
    QCOMPARE(shown[0], shown[1]);
}

void TestJournal::repeatedLinesFold()
{
    Session session;
    // A capacity of three lets a few events reach the bound, so that folding and dropping can be
    // checked together.
    Journal journal(session, nullptr, 3);
    qint64 now = 0;
    session.setClock([&now] { return now; });
    QSignalSpy appended(&journal, &Journal::appended);
    QSignalSpy repeated(&journal, &Journal::lastRepeated);
    session.variableChanged(5, true);
    // The collisions run from 100 ms to 1,390 ms. The folded line keeps the first time, 0,10 s,
    // and now stays at 1,390, which is why each later line reads 1,39 s.
    for (int i = 0; i < 130; ++i)
        now = 100 + i * 10, tell(session, Kind::Collision);
    // One line, at the first time, with its count.
    QCOMPARE(journal.size(), 2);
    QCOMPARE(journal.line(1), QStringLiteral("0,10 s  Collision : un véhicule heurte le portail ×130"));
    // One append for copt and one for the first collision; the 129 others are announced by
    // lastRepeated, so the list can refresh its last row instead of adding one.
    QCOMPARE(appended.count(), 2);
    QCOMPARE(repeated.count(), 129);
    // Another event between two equal ones keeps them apart.
    tell(session, Kind::CollisionAcknowledged);
    // The second acknowledgement raises the count to ×2 and takes no place: the journal holds its
    // three lines and copt is still the oldest.
    tell(session, Kind::CollisionAcknowledged);
    QCOMPARE(journal.line(2), QStringLiteral("1,39 s  Collision acquittée ×2"));
    // A full journal counts a repeat without dropping its oldest line.
    QCOMPARE(journal.line(0), QStringLiteral("0,00 s  copt passe à 1"));
    // The line before it is the acknowledgement, so this collision is a new line although an equal
    // one stands further up. It pushes copt out.
    tell(session, Kind::Collision);
    QCOMPARE(journal.size(), 3);
    QCOMPARE(journal.line(0), QStringLiteral("0,10 s  Collision : un véhicule heurte le portail ×130"));
    QCOMPARE(journal.line(2), QStringLiteral("1,39 s  Collision : un véhicule heurte le portail"));
    // The same pass twice is one line; the same rule ending on other steps is another line.
    session.ruleFired(0, 0b1);
    // The mask of active steps counts in the comparison: 0b10 twice gives ×2, whereas 0b110 below,
    // steps 1 and 2, starts a new line for the same rule and terms.
    session.passEnded(0b10);
    session.ruleFired(0, 0b1);
    session.passEnded(0b10);
    QCOMPARE(journal.line(2), QStringLiteral("1,39 s  Évolution : 0 → 1 (bp) ; étapes actives : 1 ×2"));
    session.ruleFired(0, 0b1);
    session.passEnded(0b110);
    QCOMPARE(journal.line(2), QStringLiteral("1,39 s  Évolution : 0 → 1 (bp) ; étapes actives : 1 et 2"));
    // A variable's other state is another event.
    session.variableChanged(5, true);
    // Two more lines enter and two go out, so the text holds the last pass and both states of
    // copt.
    session.variableChanged(5, false);
    QCOMPARE(journal.text(), QStringLiteral("1,39 s  Évolution : 0 → 1 (bp) ; étapes actives : 1 et 2\n"
                                            "1,39 s  copt passe à 1\n1,39 s  copt passe à 0\n"));

    // The list shows the count as it grows, without a new row.
    Fjournal->journal->clear();
    Fjournal->aJournalTrigger();
    const QAbstractItemModel *model = Fjournal->liste->model();
    tell(Fixture::session(), Kind::Collision);
    tell(Fixture::session(), Kind::Collision);
    QCOMPARE(model->rowCount(), 1);
    QVERIFY(model->index(0, 0).data().toString().endsWith(QStringLiteral("heurte le portail ×2")));
    // A screen reader gets the count as well, since the accessible text is the same as the
    // displayed one.
    QCOMPARE(model->index(0, 0).data(Qt::AccessibleTextRole), model->index(0, 0).data());
}

void TestJournal::standingCollisionIsOneLine()
{
    showPage(Page::Grafcet1);
    QTest::mouseClick(mainParts().sb3, Qt::LeftButton);
    // The chart keeps the gate closed: the incoming vehicle runs into it.
    Form1->pauseEvolution();
    // With both timers stopped, the mock-up moves when the test calls Timer1Timer() and at no
    // other time, so the number of ticks is known.
    mockupParts().Timer1->stop();
    Fjournal->journal->clear();
    QSignalSpy collided(fmaquette, &Tfmaquette::collided);
    // Sets the vehicle going towards the gate, then runs 400 ticks. It is used for both
    // collisions, so the second has the same course as the first.
    const auto driveIn = [] {
        editInstallation(fmaquette,
                         [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).direction = -1; });
        editInstallation(fmaquette,
                         [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).moving = true; });
        // Long after the vehicle stopped against the gate.
        for (int tick = 0; tick < 400; ++tick)
            fmaquette->Timer1Timer();
    };
    fmaquette->Button2Click();
    driveIn();
    QVERIFY(fmaquette->installation().collision);
    // One signal for 400 ticks: the collision is announced when it begins, not at each tick while
    // the vehicle stands against the gate.
    QCOMPARE(collided.count(), 1);
    QCOMPARE(events().filter(QStringLiteral("Collision")),
             QStringList{QStringLiteral("Collision : un véhicule heurte le portail")});
    QVERIFY(!mainParts().tg71->isActive());

    // Acknowledged, then driven into the gate again: a second collision, told once.
    fmaquette->Image10Click();
    // Keeps the chart still for the second drive whatever the acknowledgement did to its timer; a
    // running chart could open the gate in the vehicle's way.
    Form1->pauseEvolution();
    driveIn();
    QCOMPARE(collided.count(), 2);
    // The acknowledgement stands between the two collisions, which keeps the two equal lines from
    // folding into one.
    QCOMPARE(events().filter(QStringLiteral("Collision")),
             (QStringList{QStringLiteral("Collision : un véhicule heurte le portail"),
                          QStringLiteral("Collision acquittée"),
                          QStringLiteral("Collision : un véhicule heurte le portail")}));
}

void TestJournal::transitionWords_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("validated");
    // The slots of the terms that hold. transitionWords() turns them into term bits.
    QTest::addColumn<QList<int>>("lime");
    QTest::addColumn<QString>("words");
    // A receptivity is a sum of terms, so boucle alone is enough of the four, and an active step
    // before it makes the transition firable.
    QTest::newRow("firable") << 0 << 1 << true << QList<int>{14} << QStringLiteral("franchissable");
    QTest::newRow("validated, lacks its receptivity")
        << 3 << 0 << true << QList<int>{} << QStringLiteral("validée, attend : cpf");
    // The receptivity holds already (cpf, slot 19), so the words name just the missing step.
    QTest::newRow("lacks its step") << 3 << 0 << false << QList<int>{19}
                                    << QStringLiteral("attend : l'étape 3");
    QTest::newRow("lacks both") << 3 << 0 << false << QList<int>{}
                                << QStringLiteral("attend : l'étape 3 et cpf");
    // When no term holds, all those that would do are listed, with commas and "ou" before the
    // last.
    QTest::newRow("lacks one of several")
        << 0 << 1 << false << QList<int>{}
        << QStringLiteral("attend : l'étape 0 et bp, boucle, digic ou telec");
    QTest::newRow("two terms") << 2 << 3 << true << QList<int>{}
                               << QStringLiteral("validée, attend : /copt ou cpo");
}

void TestJournal::transitionWords()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, validated);
    QFETCH(QList<int>, lime);
    QFETCH(QString, words);
    // Gathers the term bits slot by slot; an empty list leaves 0, meaning that no term holds.
    int bits = 0;
    for (int slot : lime)
        bits |= terms(rule(from, to), {slot});
    // The leading :: is needed, because inside the class the test slot of the same name hides the
    // function under test.
    QCOMPARE(::transitionWords(rule(from, to), validated, bits), words);
}

void TestJournal::tableRowsFollowTheBoard_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("rows");
    // The state is step 0 active, boucle and cpf on, copt and cpo off. So 2 → 3 lacks its step
    // alone, since "/copt" holds, and so does 3 → 0; 1 → 2 lacks its step and both of its terms.
    QTest::newRow("GRAFCET n°1") << int(Page::Grafcet1)
                                 << QStringList{
                                        QStringLiteral("0 → 1 | bp + boucle + digic + telec | franchissable"),
                                        QStringLiteral(
                                            "1 → 2 | copt + cpo | attend : l'étape 1 et copt ou cpo"),
                                        QStringLiteral("2 → 3 | /copt + cpo | attend : l'étape 2"),
                                        QStringLiteral("3 → 0 | cpf | attend : l'étape 3"),
                                    };
    // Same inputs with steps 4 and 5 added. The rows on "/copt" wait for their step alone; 3 → 4
    // on copt and 4 → 5 on cpo lack their receptivity too.
    QTest::newRow("GRAFCET n°2") << int(Page::Grafcet2)
                                 << QStringList{
                                        QStringLiteral("0 → 1 | bp + boucle + digic + telec | franchissable"),
                                        QStringLiteral(
                                            "1 → 2 | copt + cpo | attend : l'étape 1 et copt ou cpo"),
                                        QStringLiteral("2 → 3 | /copt + cpo | attend : l'étape 2"),
                                        QStringLiteral("3 → 0 | cpf | attend : l'étape 3"),
                                        QStringLiteral("3 → 4 | copt | attend : l'étape 3 et copt"),
                                        QStringLiteral("4 → 5 | cpo | attend : l'étape 4 et cpo"),
                                        QStringLiteral("4 → 3 | /copt | attend : l'étape 4"),
                                        QStringLiteral("5 → 3 | /copt | attend : l'étape 5"),
                                    };
}

void TestJournal::tableRowsFollowTheBoard()
{
    QFETCH(int, page);
    QFETCH(QStringList, rows);
    Fjournal->aJournalTrigger();
    showPage(Page(page));
    // Each chart's page has its own button for the manual mode, so the button has to match the
    // page just shown.
    QToolButton *manual = page == int(Page::Grafcet1) ? mainParts().sb2 : mainParts().SpeedButton2;
    QTest::mouseClick(manual, Qt::LeftButton);
    clickLabel(14); // boucle on
    QCOMPARE(tableRows(), rows);
    // A firable row stands out by a mark and bold text, not by colour alone.
    const QTableWidgetItem *firable = Fjournal->tab->item(0, 2);
    // The mark is in the displayed text but not in the accessible one, which is why tableRows()
    // above compares without it.
    QVERIFY(firable->text().startsWith(QStringLiteral("► ")));
    QVERIFY(firable->font().bold());
    QVERIFY(!Fjournal->tab->item(1, 2)->font().bold());
    // The same marks on the board: step 0's transition can fire, no other is validated.
    QCOMPARE(marksShown(), QStringList{QStringLiteral("transition 0 → 1 franchissable")});
}

void TestJournal::pupilStepsThroughAFleetingStep()
{
    showPage(Page::Grafcet2);
    QTest::mouseClick(mainParts().SpeedButton2, Qt::LeftButton);
    QVERIFY(Form1->manualMode());
    // Holds "bp" until step 1 is active.
    pressLabel(11);
    // Runs one tick of the chart by hand instead of waiting for the timer. bp has to be held until
    // then, for its release takes the input back to 0.
    Form1->tg71Timer();
    releaseLabel(11);
    QVERIFY(mainParts().jeton[1]->isVisibleTo(mainParts().pa_g));
    // With cpf still on, 3 → 0 would hold as well and the step below could run past step 3 instead
    // of resting there.
    clickLabel(19); // cpf off
    Fjournal->aJournalTrigger();
    QTest::mouseClick(Fjournal->bpause, Qt::LeftButton);
    QVERIFY(!mainParts().tg71->isActive());
    // Changed after the pause: the inputs still answer and are recorded, but with the timer
    // stopped nothing evolves until the step is asked for.
    clickLabel(16); // cpo on
    // The timer no longer moves the chart; F10 on the main window does, once.
    QVERIFY(Fjournal->aSuivante->isEnabled());
    QVERIFY(Form1->actions().contains(Fjournal->aSuivante));
    QCOMPARE(Fjournal->aSuivante->shortcut(), QKeySequence(Qt::Key_F10));
    // Marks where the single step begins, so that its lines can be told from the session's earlier
    // ones.
    const qsizetype before = Fjournal->journal->size();
    Fjournal->aSuivante->trigger();
    const QStringList after = events().mid(before);
    QCOMPARE(after, (QStringList{
                        // copt is off: "/copt" holds too, and both true terms are told.
                        QStringLiteral("Évolution : 1 → 2 (cpo), puis 2 → 3 (/copt + cpo) ; étape 2 fugace ; "
                                       "étapes actives : 3"),
                        QStringLiteral("Ouvrir passe à 0"),
                        QStringLiteral("Fermer passe à 1"),
                    }));
    // Ends on step 3 in one trigger although two rules fired: a step is a whole pass with its
    // outputs, not a single transition.
    QVERIFY(mainParts().jeton[3]->isVisibleTo(mainParts().pa_g));
    QVERIFY(!mainParts().tg71->isActive());
    // The whole session in the journal, oldest first.
    QCOMPARE(events().first(before), (QStringList{
                                         QStringLiteral("Marche du système (mode manuel)"),
                                         QStringLiteral("bp passe à 1"),
                                         QStringLiteral("Évolution : 0 → 1 (bp) ; étapes actives : 1"),
                                         QStringLiteral("Ouvrir passe à 1"),
                                         QStringLiteral("bp passe à 0"),
                                         QStringLiteral("cpf passe à 0"),
                                         QStringLiteral("Simulation en pause"),
                                         QStringLiteral("cpo passe à 1"),
                                     }));
    const QStringList rows = tableRows();
    // Step 3 is active and has two ways out, so both rows are validated at once, each waiting for
    // its own receptivity.
    QVERIFY(rows.contains(QStringLiteral("3 → 0 | cpf | validée, attend : cpf")));
    QVERIFY(rows.contains(QStringLiteral("3 → 4 | copt | validée, attend : copt")));
    QCOMPARE(marksShown(), (QStringList{QStringLiteral("transition 3 → 0 validée"),
                                        QStringLiteral("transition 3 → 4 validée")}));
    // Amber while the transition is validated but not firable; the same mark turns green below
    // once cpf holds.
    QCOMPARE(mark(3, 0)->brushColor(), qRgb(255, 176, 0));
    Fixture::saveShot(Fjournal, QStringLiteral("journal-fleeting"));
    Fixture::saveShot(mainParts().pa_g, QStringLiteral("journal-board-marks"));

    // cpf on: the row and the mark turn to "franchissable".
    clickLabel(19);
    // The pause still stands, so making the receptivity true changes the words and the mark but
    // does not move the marker off step 3.
    QVERIFY(tableRows().contains(QStringLiteral("3 → 0 | cpf | franchissable")));
    QCOMPARE(mark(3, 0)->accessibleName(), QStringLiteral("transition 3 → 0 franchissable"));
    QCOMPARE(mark(3, 0)->kind(), Shape::Kind::Circle);
    QCOMPARE(mark(3, 0)->brushColor(), qRgb(0, 170, 0));
    Fixture::saveShot(mainParts().pa_g, QStringLiteral("journal-board-marks-firable"));
}

void TestJournal::pauseFreezesExactlyTheRunningTimers_data()
{
    // Whether the chart's timer runs before the pause; the next column says the same of the
    // mock-up's. The four rows are all the combinations.
    QTest::addColumn<bool>("evolution");
    QTest::addColumn<bool>("motion");
    QTest::newRow("both") << true << true;
    QTest::newRow("chart only") << true << false;
    QTest::newRow("mock-up only") << false << true;
    QTest::newRow("neither") << false << false;
}

void TestJournal::pauseFreezesExactlyTheRunningTimers()
{
    QFETCH(bool, evolution);
    QFETCH(bool, motion);
    // Puts each timer into the state the row asks for, whatever start() left, so that the
    // resumption can be compared with it.
    evolution ? Form1->resumeEvolution() : Form1->pauseEvolution();
    motion ? fmaquette->resumeMotion() : fmaquette->stopMotion();
    // Kept to show that the pause neither stops nor slows the caption's clock.
    const int clockInterval = mainParts().Timer1->interval();

    Fjournal->bpause->click();
    QVERIFY(Fjournal->paused());
    QCOMPARE(Fjournal->bpause->text(), QStringLiteral("Reprendre la simulation"));
    QVERIFY(Fjournal->bsuivante->isEnabled());
    QVERIFY(!mainParts().tg71->isActive());
    QVERIFY(!mockupParts().Timer1->isActive());
    // The clock in the caption goes on.
    QVERIFY(mainParts().Timer1->isActive());
    QCOMPARE(mainParts().Timer1->interval(), clockInterval);

    Fjournal->bpause->click();
    QVERIFY(!Fjournal->paused());
    QCOMPARE(Fjournal->bpause->text(), QStringLiteral("Pause de la simulation"));
    QVERIFY(!Fjournal->bsuivante->isEnabled());
    // The resumption gives back the state before the pause instead of starting both timers: a
    // chart that stood still goes on standing still.
    QCOMPARE(mainParts().tg71->isActive(), evolution);
    QCOMPARE(mockupParts().Timer1->isActive(), motion);
    QCOMPARE(events().last(2),
             (QStringList{QStringLiteral("Simulation en pause"), QStringLiteral("Simulation reprise")}));

    // A run mode switched while paused sets the timers itself, and the pause ends.
    Fjournal->bpause->click();
    // Paused a second time, then a mode is started. The manual mode runs the chart and not the
    // mock-up, and that choice has to win over what the pause remembered.
    showPage(Page::Grafcet1);
    QTest::mouseClick(mainParts().sb2, Qt::LeftButton);
    QVERIFY(!Fjournal->paused());
    QVERIFY(!Fjournal->aSuivante->isEnabled());
    QVERIFY(mainParts().tg71->isActive());
    QVERIFY(!mockupParts().Timer1->isActive());
}

void TestJournal::f10OnlyWhilePaused()
{
    showPage(Page::Grafcet1);
    QTest::mouseClick(mainParts().sb2, Qt::LeftButton);
    // Stops the chart's timer without being the journal's pause, so paused() is false. Nothing can
    // evolve by itself, and a move seen below could come from F10 alone.
    Form1->pauseEvolution();
    pressLabel(11); // bp held
    // Not paused: F10 does nothing.
    QVERIFY(!Fjournal->aSuivante->isEnabled());
    Fjournal->aSuivante->trigger();
    // Both ways in are tried: the disabled action first, then the slot behind it, which has to
    // refuse by itself.
    Fjournal->bsuivanteClick();
    QVERIFY(mainParts().jeton[0]->isVisibleTo(mainParts().pa_g));
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("0"));

    Fjournal->bpause->click();
    // Qt looks up a shortcut for the active window, so the key would go unheard if Form1 were not
    // active yet.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_F10);
    // One pass and its outputs at once, as the one-second timer would run them.
    QVERIFY(mainParts().jeton[1]->isVisibleTo(mainParts().pa_g));
    QVERIFY(!mainParts().jeton[0]->isVisibleTo(mainParts().pa_g));
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("1"));
    QVERIFY(!mainParts().tg71->isActive());
    // Held, the key repeats: one tick a press all the same.
    QSignalSpy ticks(Fjournal->aSuivante, &QAction::triggered);
    // The last argument marks the events as automatic repeats. They come as release and press
    // pairs, the way a held key is delivered, and none may trigger the action; the separate press
    // after them counts once.
    for (int i = 0; i < 5; ++i) {
        QTest::simulateEvent(Form1, false, Qt::Key_F10, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(Form1, true, Qt::Key_F10, Qt::NoModifier, QString(), true);
    }
    QCOMPARE(ticks.count(), 0);
    QTest::keyClick(Form1, Qt::Key_F10);
    QCOMPARE(ticks.count(), 1);
    // Lets go of bp, pressed near the start, so that the label is not left held when the windows
    // are stopped.
    releaseLabel(11);
}

void TestJournal::acknowledgingKeepsThePause()
{
    showPage(Page::Grafcet1);
    QTest::mouseClick(mainParts().sb3, Qt::LeftButton);
    QVERIFY(mainParts().tg71->isActive());
    // Drops the line of the piloting just started, so that an empty journal proves that Escape
    // recorded nothing.
    Fjournal->journal->clear();
    fmaquette->activateWindow();
    QApplication::setActiveWindow(fmaquette);
    // Escape with no collision does nothing at all.
    QTest::keyClick(fmaquette, Qt::Key_Escape);
    QVERIFY(events().isEmpty());
    QVERIFY(mainParts().tg71->isActive());

    Fjournal->bpause->click();
    QVERIFY(!mainParts().tg71->isActive());
    // The same key while paused and still with no collision: it must neither write an
    // acknowledgement nor end the pause.
    QTest::keyClick(fmaquette, Qt::Key_Escape);
    QCOMPARE(events(), QStringList{QStringLiteral("Simulation en pause")});
    QVERIFY(!mainParts().tg71->isActive());

    // A collision standing while paused: acknowledging it, by key or by mouse, keeps the chart
    // still until the pupil resumes.
    for (const bool byKey : {true, false}) {
        // Set in the state directly, because the timers stand still and no vehicle can be driven
        // into the gate. No collision line is written this way, so just the acknowledgement is
        // checked.
        editInstallation(fmaquette, [&](InstallationState &s) { s.collision = true; });
        Finfo->setVariable("copt", true);
        if (byKey)
            QTest::keyClick(fmaquette, Qt::Key_Escape);
        else
            fmaquette->Image10Click();
        QVERIFY(!fmaquette->installation().collision);
        QCOMPARE(events().last(), QStringLiteral("Collision acquittée"));
        // An acknowledgement must not restart either timer while the pause lasts; the click on
        // bpause after the loop shows that both then run again, as before the pause.
        QVERIFY(!mainParts().tg71->isActive());
        QVERIFY(!fmaquette->motionRunning());
    }
    Fjournal->bpause->click();
    QVERIFY(mainParts().tg71->isActive());
    QVERIFY(fmaquette->motionRunning());

    // A collision during the pause's own step keeps the chart still at the resumption.
    Fjournal->bpause->click();
    // The chart was running when the pause began, so the pause would start it again. The collision
    // told meanwhile has to cancel that, or the chart would run on over a standing collision.
    emit fmaquette->collided();
    Fjournal->bpause->click();
    QVERIFY(!mainParts().tg71->isActive());
}

void TestJournal::pauseSaysSoFromEveryWindow_data()
{
    QTest::addColumn<QString>("window");
    // The names are the windows' object names, by which the test finds them among the top-level
    // widgets.
    for (const char *name : {"Form1", "fmaquette", "Finfo", "Fchrono", "Fjournal", "Fraccourcis"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestJournal::pauseSaysSoFromEveryWindow()
{
    QFETCH(QString, window);
    const QString notice = QStringLiteral("Simulation en pause — F9 : reprendre");
    // Opens the shortcuts window first, so that it is among the top-level widgets when its own row
    // looks for it.
    TFraccourcis::showShortcuts();
    QWidget *target = nullptr;
    for (QWidget *shown : QApplication::topLevelWidgets())
        if (shown->objectName() == window)
            target = shown;
    QVERIFY(target);
    showPage(Page::Grafcet1);
    QTest::mouseClick(mainParts().sb3, Qt::LeftButton);
    Fjournal->hide();
    bringForward(target);
    QApplication::setActiveWindow(target);
    // A real key goes to the widget that has the focus, so the test aims there; a window without
    // one gets the key itself. This shows that no control swallows F9.
    QWidget *keys = target->focusWidget() ? target->focusWidget() : target;

    QTest::keyClick(keys, Qt::Key_F9);
    QVERIFY(Fjournal->paused());
    QVERIFY(!mainParts().tg71->isActive());
    QVERIFY(mainParts().etat->isVisible());
    // The same words appear in three places: on the main window, in the mock-up and in the
    // journal, whichever window took the key.
    QCOMPARE(mainParts().etat->text(), notice);
    QCOMPARE(mockupParts().mess->text(), notice);
    QCOMPARE(Fjournal->etat->text(), notice);

    // A held F9 repeats: the pause stands.
    QTest::simulateEvent(keys, true, Qt::Key_F9, Qt::NoModifier, QString(), true);
    // Without the check for repeats, a key held a little too long would end the pause it had just
    // begun.
    QTest::simulateEvent(keys, false, Qt::Key_F9, Qt::NoModifier, QString(), true);
    QVERIFY(Fjournal->paused());

    QTest::keyClick(keys, Qt::Key_F9);
    QVERIFY(!Fjournal->paused());
    QVERIFY(mainParts().tg71->isActive());
    QVERIFY(!mainParts().etat->isVisible());
    QVERIFY(mockupParts().mess->text().isEmpty());
    QVERIFY(Fjournal->etat->text().isEmpty());
    // What follows concerns the main window's board and does not depend on where F9 was pressed,
    // so one row is enough for it.
    if (window != u"Form1")
        return;

    // The notice stands on the board, on whichever page shows, covering nothing the pupil reads.
    for (int page = 0; page < mainParts().PageControl1->count(); ++page) {
        mainParts().PageControl1->setCurrentIndex(page);
        // Entering a chart's page ends its run mode, and with it the pause.
        if (!Fjournal->paused())
            Fjournal->bpauseClick();
        Fixture::saveShot(Form1, QStringLiteral("journal-paused-page%1").arg(page));
        QVERIFY(mainParts().etat->isVisible());
        // The notice's place moved from Form1's coordinates to the board's, because the pixels are
        // read from a picture of the board alone.
        const QRect shown(mainParts().pa_g->mapFrom(Form1, mainParts().etat->pos()),
                          mainParts().etat->size());
        // Checked before the loop, which would otherwise ask for pixels outside the picture.
        QVERIFY(mainParts().pa_g->rect().contains(shown));
        // Under it, the board is bare.
        mainParts().etat->hide();
        // The notice is hidden just for this picture, so that it shows what lies beneath; it is
        // shown again at once for the next page.
        const QImage board = mainParts().pa_g->grab().toImage();
        mainParts().etat->show();
        // bottom() and right() of a QRect are its last row and column, hence <= in both loops. The
        // first pixel that is not the board's plain colour fails with its coordinates.
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= shown.right(); ++x)
                QVERIFY2(board.pixel(x, y) == Form1->board()->colour(),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
}

void TestJournal::tabLeavesTheTable()
{
    Fjournal->aJournalTrigger();
    QApplication::setActiveWindow(Fjournal);
    Fjournal->tab->setFocus();
    // Both directions are tried. By default a Qt table keeps Tab and Shift+Tab for moving between
    // its cells, which would trap a keyboard user in it.
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
        Fjournal->tab->setFocus();
        QTest::keyClick(Fjournal->tab, Qt::Key(key));
        QVERIFY(QApplication::focusWidget() != Fjournal->tab);
        // The focus leaves the table but stays in the journal's window.
        QCOMPARE(QApplication::focusWidget()->window(), Fjournal);
    }
    // The pause is reached by keys from the table.
    Fjournal->tab->setFocus();
    // The bound of ten presses ends the loop if the button cannot be reached; the comparison after
    // it then fails.
    for (int i = 0; i < 10 && QApplication::focusWidget() != Fjournal->bpause; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Fjournal->bpause);
}

void TestJournal::passesShowWhole()
{
    // The pass has to be the first row, since it is read at index 0.
    Fjournal->journal->clear();
    Fjournal->aJournalTrigger();
    // A pass round the whole chart, late in a long lesson.
    Fixture::session().setClock([] { return qint64(999'990); });
    for (const auto &[from, to] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 0}})
        Fixture::session().ruleFired(rule(from, to), 0b1);
    Fixture::session().passEnded(0b1);
    QCoreApplication::processEvents();
    const QString line = Fjournal->liste->model()->index(0, 0).data().toString();
    QVERIFY(line.contains(QStringLiteral("étapes 1, 2 et 3 fugaces")));
    // The whole line has to fit the list's visible width, so the pupil reads its end, with the
    // active steps, without scrolling sideways.
    QVERIFY(Fjournal->liste->fontMetrics().horizontalAdvance(line) <= Fjournal->liste->viewport()->width());
    Fixture::saveShot(Fjournal, QStringLiteral("journal-long-pass"));
}

void TestJournal::eventsFromTheWindows()
{
    showPage(Page::Grafcet1);
    Fjournal->journal->clear();
    QTest::mouseClick(mainParts().sb2, Qt::LeftButton);
    // Starting the piloting ends the manual mode, so this one click writes two lines, the stop
    // first. The second click on the same button stops the piloting.
    QTest::mouseClick(mainParts().sb3, Qt::LeftButton);
    QTest::mouseClick(mainParts().sb3, Qt::LeftButton);
    // The signals are emitted by hand: what is tested is that the journal listens to the mock-up,
    // not how a collision comes about.
    emit fmaquette->collided();
    emit fmaquette->collisionAcknowledged();
    // Keeps the lines that begin with these words and drops the changes of variables the clicks
    // may cause, which other tests cover.
    const QStringList kinds =
        events().filter(QRegularExpression(QStringLiteral("^(Marche|Arrêt|Pilotage|Collision)")));
    QCOMPARE(kinds, (QStringList{
                        QStringLiteral("Marche du système (mode manuel)"),
                        QStringLiteral("Arrêt du système (mode manuel)"),
                        QStringLiteral("Pilotage de la maquette en marche"),
                        QStringLiteral("Pilotage de la maquette arrêté"),
                        QStringLiteral("Collision : un véhicule heurte le portail"),
                        QStringLiteral("Collision acquittée"),
                    }));
}

void TestJournal::marksLeaveTheBoardAsItWas()
{
    showPage(Page::Grafcet2);
    QTest::mouseClick(mainParts().SpeedButton2, Qt::LeftButton);
    clickLabel(14);
    QCoreApplication::processEvents();
    // Taken before the journal opens, with a firable transition on the board, so the marks have
    // something to show and their traces can be looked for afterwards.
    const QImage before = mainParts().pa_g->grab().toImage();
    QList<QRgb> colours;
    for (TagLabel *label : mainParts().lab)
        colours << label->color();

    Fjournal->aJournalTrigger();
    QCoreApplication::processEvents();
    QVERIFY(mark(0, 1)->isVisibleTo(mainParts().pa_g));
    QVERIFY(mainParts().pa_g->grab().toImage() != before);
    // Drawn beside the bar, left of it, not over a label.
    QVERIFY(mark(0, 1)->geometry().translated(Board::chartFrameOrigin).right() <
            105 + Board::chartFrameOrigin.x());
    for (int slot = 0; slot < Board::labelCount; ++slot)
        QCOMPARE(mainParts().lab[slot]->color(), colours[slot]);
    // Clicks reach the board beneath.
    QCOMPARE(mainParts().pa_g->childAt(mark(0, 1)->geometry().translated(Board::chartFrameOrigin).center()),
             static_cast<QWidget *>(mainParts().Image4));

    Fjournal->hide();
    QCoreApplication::processEvents();
    // Closing the journal has to give back the board pixel for pixel.
    QCOMPARE(mainParts().pa_g->grab().toImage(), before);
    // The chart's own evolution sees only its markers and labels.
    Form1->tg71Timer();
    QVERIFY(mainParts().jeton[1]->isVisibleTo(mainParts().pa_g));
}

void TestJournal::listFollowsUnlessScrolledUp()
{
    Fjournal->aJournalTrigger();
    QCoreApplication::processEvents();
    QScrollBar *bar = Fjournal->liste->verticalScrollBar();
    // The value alternates so that the lines do not fold: the list needs enough rows to scroll.
    for (int i = 0; i < 200; ++i)
        Fixture::session().variableChanged(5, i % 2);
    QCoreApplication::processEvents();
    // Without this the next check would prove nothing, since a bar that cannot scroll is at its
    // maximum anyway.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    bar->setValue(0);
    for (int i = 0; i < 20; ++i)
        Fixture::session().variableChanged(5, i % 2);
    QCoreApplication::processEvents();
    // Scrolled to the top, the list takes the twenty new lines without moving, so a pupil reading
    // old lines is not carried off.
    QCOMPARE(bar->value(), 0);
    bar->setValue(bar->maximum());
    Fixture::session().variableChanged(5, true);
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), bar->maximum());
}

void TestJournal::saving()
{
    tell(Fixture::session(), Kind::Collision);
    const QString path = m_fixture.textPath(QStringLiteral("journal.txt"));
    QVERIFY(Fjournal->saveJournal(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so its bytes are compared as written: UTF-8,
    // with the same line ends as text().
    QCOMPARE(QString::fromUtf8(file.readAll()), Fjournal->journal->text());
    QVERIFY(
        Fjournal->journal->text().contains(QStringLiteral("Collision : un véhicule heurte le portail\n")));
    QVERIFY(m_fixture.boxes().isEmpty());
}

void TestJournal::failedSave()
{
    tell(Fixture::session(), Kind::Collision);
    // A folder's name.
    QVERIFY(!Fjournal->saveJournal(m_fixture.workDir()));
    QVERIFY(m_fixture.boxes().last().text.contains(QStringLiteral("c'est le nom d'un dossier")));
    // Clears the first failure's box, so that the count of one below belongs to the second
    // failure.
    m_fixture.clearBoxes();
    // A folder that does not exist.
    const QString missing = m_fixture.textPath(QStringLiteral("absent/journal.txt"));
    QVERIFY(!Fjournal->saveJournal(missing));
    // A failed save creates neither the missing folder nor a file in it.
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(m_fixture.boxes().size(), 1);
    QCOMPARE(m_fixture.boxes().first().kind, MessageBox::Kind::Error);
    QVERIFY(m_fixture.boxes().first().text.startsWith(QStringLiteral("Le fichier « ")));
    QVERIFY(m_fixture.boxes().first().text.contains(
        QStringLiteral("n'a pas pu être enregistré : le dossier n'existe pas")));
}

void TestJournal::failedSaveKeepsTheOldFile()
{
    tell(Fixture::session(), Kind::Collision);
    // A folder that refuses writing: the older file stays whole, no partial file beside it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.txt"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("ancien journal\n");
    }
    // Takes away the right to write in the folder while the old file keeps its own permissions:
    // what is refused is making another file beside it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Some accounts, the administrator's for one, are not held back by the permissions, and the
    // save would then succeed.
    if (QFileInfo(dir.path()).isWritable())
        QSKIP("this account writes into read-only folders");
    m_fixture.clearBoxes();
    QVERIFY(!Fjournal->saveJournal(path));
    QCOMPARE(m_fixture.boxes().size(), 1);
    // Given back before the remaining checks, for QTemporaryDir needs the right to write in order
    // to delete its content at the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("ancien journal\n"));
    // Hidden files are listed too, so a temporary file with a name beginning with a dot would be
    // found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("journal.txt")});
}

void TestJournal::openedFromEveryWindow()
{
    QVERIFY(Fjournal->isHidden());
    QCOMPARE(Fjournal->windowTitle(), QStringLiteral("Journal d'évolution"));
    QCOMPARE(Fjournal->aJournal->text(), QStringLiteral("Journal d'évolution…"));
    QCOMPARE(Fjournal->aJournal->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
    // The same action object is added to the three windows, so its shortcut works in whichever is
    // active. The casts give the list a single element type.
    for (QWidget *window :
         {static_cast<QWidget *>(Form1), static_cast<QWidget *>(fmaquette), static_cast<QWidget *>(Finfo)})
        QVERIFY2(window->actions().contains(Fjournal->aJournal), qPrintable(window->objectName()));
    // Beside "Chronogramme…" in the variables window's context menu.
    QStringList menu;
    // The complete menu is compared, order included, so an entry added to the grid has to be added
    // here as well.
    for (const QAction *action : Finfo->grid()->actions())
        menu << action->text();
    QCOMPARE(menu, (QStringList{QStringLiteral("Chronogramme…"), QStringLiteral("Journal d'évolution…"),
                                QStringLiteral("Ouvrir un exercice…"),
                                QStringLiteral("Commande externe (Modbus TCP)…")}));
    // With this policy Qt builds the context menu from the widget's own actions, which is what
    // makes the list above the menu the pupil sees.
    QCOMPARE(Finfo->grid()->contextMenuPolicy(), Qt::ActionsContextMenu);

    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_J, Qt::ControlModifier);
    QVERIFY(Fjournal->isVisible());
}

void TestJournal::screenReaders()
{
    Fjournal->aJournalTrigger();
    showPage(Page::Grafcet1);
    QTest::mouseClick(mainParts().sb2, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Asks through Qt's accessibility interface, the way a screen reader does, rather than through
    // the widget.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(Fjournal->tab);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Transitions du GRAFCET"));
    QVERIFY(table->tableInterface());
    QCOMPARE(table->tableInterface()->rowCount(), 4);
    // The manual mode has just started: step 0 is active and none of its four terms holds. The
    // name read out has no "► ", a sign that would mean little when spoken.
    QCOMPARE(table->tableInterface()->cellAt(0, 2)->text(QAccessible::Name),
             QStringLiteral("validée, attend : bp, boucle, digic ou telec"));

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(Fjournal->liste);
    QCOMPARE(list->role(), QAccessible::List);
    // Starting the manual mode wrote at least one line, so the list has a first child to read.
    QVERIFY(list->childCount() > 0);
    QCOMPARE(list->child(0)->text(QAccessible::Name), Fjournal->journal->line(0));

    // The mark is described in words too, so that its state does not depend on seeing its colour.
    QAccessibleInterface *firstMark = QAccessible::queryAccessibleInterface(mark(0, 1));
    QCOMPARE(firstMark->text(QAccessible::Name), QStringLiteral("transition 0 → 1 validée"));
    QVERIFY(!firstMark->state().invisible);
}

// Makes the application object before the test class, since the windows cannot exist without it.
QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
