// The chart's rules without any window of the program: the board and the variables alone. The
// order in which a pass fires its rules, the commands of the active steps, and the one input
// routine, each read back through the change signals the other windows listen to.
#include "board/board.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/names.h"
#include "widgets/tag_label.h"

#include <QTest>
#include <QWidget>
#include <memory>

namespace {
using Steps = QList<int>;
using Slots = QList<int>;
} // namespace

// Lets the chart's kind be a column of the firings table.
Q_DECLARE_METATYPE(Board::Kind)

class TestRules : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> host;
    std::unique_ptr<TFinfo> variables;
    // Built with host as its parent and freed along with it, so it must not be deleted here.
    Board *board = nullptr;
    // What the signals told, one line each, in order.
    QStringList heard;

    void drawChart(Board::Kind kind)
    {
        board->paint(kind);
        board->blankLabels();
        board->draw();
    }
    // Writes every step, so markers left from before are cleared too. The changes are signalled,
    // which is why the tests empty heard afterwards.
    void setActive(const Steps &steps)
    {
        for (int step = 0; step < Board::stepCount; ++step)
            board->setActive(step, steps.contains(step));
    }
    // Steps come in ascending order, so the expected lists must be sorted the same way.
    Steps active() const
    {
        Steps steps;
        for (int step = 0; step < Board::stepCount; ++step)
            if (board->isActive(step))
                steps.append(step);
        return steps;
    }

private slots:
    // Runs before every data row, so each starts with a new board and new variables. The store is
    // handed over before anything is drawn, and the signals are joined last, once the labels
    // exist.
    void init()
    {
        host = std::make_unique<QWidget>();
        variables = std::make_unique<TFinfo>(nullptr);
        board = new Board(host.get());
        board->useStore(variables.get());
        board->createLabels();
        heard.clear();
        connect(board, &Board::stepChanged, this,
                [this](int step, bool on) { heard << QStringLiteral("X%1=%2").arg(step).arg(int(on)); });
        connect(board, &Board::transitionFired, this,
                [this](int from, int to) { heard << QStringLiteral("%1>%2").arg(from).arg(to); });
        connect(board, &Board::motorCommanded, this,
                [this](int direction) { heard << QStringLiteral("motor %1").arg(direction); });
        connect(board, &Board::receptivityChanged, this,
                [this](int slot, bool on) { heard << QStringLiteral("lab%1=%2").arg(slot).arg(int(on)); });
        connect(variables.get(), &TFinfo::variableChanged, this, [this](VariableName name, bool on) {
            heard << QStringLiteral("%1=%2").arg(toQString(name.name())).arg(int(on));
        });
    }
    void cleanup()
    {
        // The board goes first, with its host, because it still refers to the variables.
        host.reset();
        variables.reset();
    }

    void firings_data();
    void firings();
    void outputs_data();
    void outputs();
    void inputRoutine();
};

// A lime label means a true condition. As the rows show, 11 lets 0>1 fire, 15 or 16 lets 1>2, 17
// or 18 lets 2>3, and 19 lets 3>0; on the second chart 20 also lets 3>4 fire and 21 lets 4>5.
void TestRules::firings_data()
{
    QTest::addColumn<Board::Kind>("chart");
    QTest::addColumn<Steps>("before");
    QTest::addColumn<Slots>("lime");
    QTest::addColumn<QStringList>("fired");
    QTest::addColumn<Steps>("after");
    using enum Board::Kind;
    QTest::newRow("bp: 0 to 1") << First << Steps{0} << Slots{11} << QStringList{"0>1"} << Steps{1};
    QTest::newRow("nothing true") << First << Steps{0} << Slots{} << QStringList{} << Steps{0};
    // A step activated by one rule is already seen by the next, so the marker crosses step 2
    // without resting there.
    QTest::newRow("cpo: through 2 to 3, in one pass")
        << First << Steps{1} << Slots{16, 18} << QStringList{"1>2", "2>3"} << Steps{3};
    // Label 11 is still lime when the marker returns to step 0, but 0>1 has already been read: a
    // pass goes through the rules once and does not start over.
    QTest::newRow("a whole turn stops at step 0")
        << First << Steps{0} << Slots{11, 15, 17, 19} << QStringList{"0>1", "1>2", "2>3", "3>0"} << Steps{0};
    QTest::newRow("n1: copt of 3-4 is not drawn")
        << First << Steps{3} << Slots{20} << QStringList{} << Steps{3};
    QTest::newRow("n2: copt then cpo")
        << Second << Steps{3} << Slots{20, 21} << QStringList{"3>4", "4>5"} << Steps{5};
    // Both ways out of step 3 are open. The marker leaves by the first one read, and 3>4 then
    // finds its step empty.
    QTest::newRow("n2: cpf is read before copt")
        << Second << Steps{3} << Slots{19, 20} << QStringList{"3>0"} << Steps{0};
    // The marker of step 0 joins the one already on step 1, so no X1=1 is heard; the single marker
    // then moves on to step 2.
    QTest::newRow("two markers merge")
        << First << Steps{0, 1} << Slots{11, 15} << QStringList{"0>1", "1>2"} << Steps{2};
}

void TestRules::firings()
{
    QFETCH(Board::Kind, chart);
    QFETCH(Steps, before);
    QFETCH(Slots, lime);
    QFETCH(QStringList, fired);
    QFETCH(Steps, after);
    drawChart(chart);
    setActive(before);
    for (int slot : lime)
        board->paintLabels(slot, slot, Colors::lime);
    // Placing the markers and painting the labels was signalled too; only what the pass itself
    // tells may count.
    heard.clear();

    board->evolve();
    QCOMPARE(active(), after);
    // Each rule's markers move before it is told, and before the next rule is read.
    QStringList expected;
    // Replays the expected firings on a copy of the markers to derive the signals. "1>2" from step
    // 1 alone gives X1=0, X2=1, 1>2; the middle line drops out when the target is already active.
    Steps on = before;
    for (const QString &transition : fired) {
        const int from = transition.section(QLatin1Char('>'), 0, 0).toInt();
        const int to = transition.section(QLatin1Char('>'), 1, 1).toInt();
        expected << QStringLiteral("X%1=0").arg(from);
        on.removeAll(from);
        if (!on.contains(to)) {
            expected << QStringLiteral("X%1=1").arg(to);
            on.append(to);
        }
        expected << transition;
    }
    QCOMPARE(heard, expected);
}

// The motor's direction is -1 to open, 1 to close and 0 to stop. It is told for each commanding
// step, even if nothing moves, whereas a variable is heard only when its value changes: step 0
// alone gives "motor 0" and nothing else.
void TestRules::outputs_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("ouvrir");
    QTest::addColumn<QString>("fermer");
    QTest::newRow("step 0") << Steps{0} << QStringList{"motor 0"} << "0"
                            << "0";
    QTest::newRow("step 1 opens") << Steps{1} << QStringList{"motor -1", "Ouvrir=1"} << "1"
                                  << "0";
    QTest::newRow("step 3 closes") << Steps{3} << QStringList{"motor 1", "Fermer=1"} << "0"
                                   << "1";
    QTest::newRow("step 4 opens") << Steps{4} << QStringList{"motor -1", "Ouvrir=1"} << "1"
                                  << "0";
    // An empty list here means that the outputs keep their values, which differs from step 0,
    // where the motor is told to stop.
    QTest::newRow("step 5 commands nothing") << Steps{5} << QStringList{} << "0"
                                             << "0";
    // Later steps overwrite what earlier ones commanded.
    QTest::newRow("steps 1 and 2: stopped")
        << Steps{1, 2} << QStringList{"motor -1", "Ouvrir=1", "motor 0", "Ouvrir=0"} << "0"
        << "0";
    QTest::newRow("steps 0 and 3: closing")
        << Steps{0, 3} << QStringList{"motor 0", "motor 1", "Fermer=1"} << "0"
        << "1";
}

void TestRules::outputs()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, commands);
    QFETCH(QString, ouvrir);
    QFETCH(QString, fermer);
    // The first chart serves every row, steps 4 and 5 included: the commands follow the active
    // steps, whichever chart is drawn.
    drawChart(Board::Kind::First);
    setActive(steps);
    heard.clear();

    board->commandOutputs();
    QCOMPARE(heard, commands);
    QCOMPARE(variables->variable("Ouvrir"), ouvrir);
    QCOMPARE(variables->variable("Fermer"), fermer);
}

void TestRules::inputRoutine()
{
    drawChart(Board::Kind::Second);
    // The colour of a label that is off.
    const QRgb panel = board->colour();

    // The labels first, then the variable; the negated labels were not lime and stay so.
    board->setInput("copt", true);
    // Labels are told in slot order and the variable last, so a listener to the variable finds the
    // board already up to date.
    QCOMPARE(heard, (QStringList{"lab15=1", "lab20=1", "copt=1"}));
    for (int slot : {17, 22, 23})
        QCOMPARE(board->label(slot)->color(), panel);

    // The same state again changes nothing and tells nothing.
    heard.clear();
    board->setInput("copt", true);
    QVERIFY(heard.isEmpty());

    // Off: the negated labels turn lime, the others leave it.
    board->setInput("copt", false);
    // Plain and negated labels are mixed because the order is by slot, not by sense.
    QCOMPARE(heard, (QStringList{"lab15=0", "lab17=1", "lab20=0", "lab22=1", "lab23=1", "copt=0"}));

    // Without its labels, the variable alone.
    heard.clear();
    // The third argument leaves the board out: label 16 keeps the panel's colour although cpo is
    // now on.
    board->setInput("cpo", true, false);
    QCOMPARE(heard, QStringList{"cpo=1"});
    QCOMPARE(board->label(16)->color(), panel);
}

QTEST_MAIN(TestRules)
#include "tst_rules.moc"
