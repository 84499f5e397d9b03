// The information-chain quiz and the identification help: choosing and highlighting elements,
// right and wrong answers with their boxes and gauges, the reset, the "?" mode with its cursors
// and help texts, the message line and its clearing over the bare board.
#include "fixture.h"
#include "window_parts.h"

#include "app/tform1.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <array>

namespace {
// The order must follow the tabs of PageControl1, since showPage passes the value on as a tab
// index: Presentation is 0, QuizPage 1, About 4.
enum Page { Presentation, QuizPage, Grafcet1, Grafcet2, About };
// The values from Lacr = 0 to Laordre = 3 double as the tags the tests loop over and as indexes
// into categoryNames and the array in category(). NoCategory is -1, which equals no tag from 0 to
// 3, so for such an element each of the four answers is expected to be wrong.
enum Category { NoCategory = -1, Lacr, Lacons, Lavisu, Laordre };

// The box texts are compared character for character, line breaks included, so a change of wording
// in the program must be repeated here.
const QString rightBox = QStringLiteral("Bonne réponse");
const QString wrongBox = QStringLiteral("Mauvaise réponse");
const QString restartBox = QStringLiteral("Il faut revoir sérieusement le document ressource\n"
                                          "et demander des explications au professeur !\n"
                                          "Remise à zéro de l'activité");

// The elements the quiz board shows, with the category each one belongs to.
struct Element {
    // Index into mainParts().lab. The numbers have gaps, so an element's place in the table is not
    // its slot.
    int slot;
    const char *text;
    // NoCategory for the step numbers, which can be chosen but have no right answer.
    Category category;
};
// The OR signs, slots 6 to 10, are left out because a click on them chooses nothing;
// orSignsCannotBeChosen covers them. Linked labels that light up together, such as 15 and 17, each
// have their own entry, so either one is tried as the starting click.
constexpr Element elements[] = {
    {0, "0", NoCategory}, {1, "1", NoCategory},    {2, "2", NoCategory},    {3, "3", NoCategory},
    {11, "bp", Lacons},   {12, "digic", Lacons},   {13, "telec", Lacons},   {14, "boucle", Lacr},
    {15, "copt", Lacr},   {16, "cpo", Lacr},       {17, "/copt", Lacr},     {18, "cpo", Lacr},
    {19, "cpf", Lacr},    {30, "OUVRIR", Laordre}, {31, "FERMER", Laordre}, {33, "AVERTIR", Lavisu},
};
// Indexed by tag, so the order must stay that of Category. The names only serve to label the data
// rows.
constexpr const char *categoryNames[] = {"lacr", "lacons", "lavisu", "laordre"};

// The ten distinct right answers of the board: one click answers a linked pair.
constexpr std::pair<int, Category> tenAnswers[] = {
    {11, Lacons}, {12, Lacons}, {13, Lacons},  {14, Lacr},    {15, Lacr},
    {16, Lacr},   {19, Lacr},   {30, Laordre}, {31, Laordre}, {33, Lavisu},
};

const QString initialStep = QStringLiteral("Etape initiale (encadrée)");
// This text and the next differ by the hyphen alone, and the difference matters: a click on a
// step's number gives the hyphenated one, a press on the square around it gives the other.
const QString stepNumber = QStringLiteral("Carré-étape");
const QString stepSquare = QStringLiteral("Carré étape");
const QString receptivity = QStringLiteral("Réceptivité (Condition logique)");
const QString action = QStringLiteral("Action associée à l'étape");
const QString transition = QStringLiteral("Transition");
const QString linkText = QStringLiteral("Liaison");
// Put into the message line before a gesture, to see whether the gesture writes it.
const QString before = QStringLiteral("avant");

void showPage(int page)
{
    mainParts().PageControl1->setCurrentIndex(page);
}

// The button toggles, so it is clicked only when its state differs from the wanted one; asking
// twice for the same state does nothing. A real click is used so that the program's own reaction
// to the button runs too.
void setHelp(bool down)
{
    if (mainParts().SpeedButton1->isChecked() != down)
        QTest::mouseClick(mainParts().SpeedButton1, Qt::LeftButton);
}

// The quiz page in quiz mode, as a pupil gets it by releasing "?".
void startQuiz()
{
    // The page comes first because opening it presses "?" down; releasing the button before that
    // would be undone by the page change.
    showPage(QuizPage);
    setHelp(false);
}

// Turns a tag into its label; the array order must match Category. The tag has to lie between 0
// and 3: nothing checks it, and NoCategory would become a huge index through the size_t
// conversion.
TagLabel *category(int tag)
{
    const std::array<TagLabel *, 4> labels = {mainParts().lacr, mainParts().lacons, mainParts().lavisu,
                                              mainParts().laordre};
    return labels[size_t(tag)];
}

// The press and release go straight to the widget, at its centre, even if another one lies over it
// there. Tests that care about stacking send their events to the window through inWindow instead.
void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(widget, button);
}

// Expects the slot not to be highlighted yet: a click on a yellow label puts its highlight out,
// and a right answer then has nothing to turn teal.
void answer(int slot, int tag)
{
    click(mainParts().lab[slot]);
    click(category(tag));
}

// The slots come out in ascending order, so the expected lists must be written in ascending order
// as well.
QList<int> slotsWith(QRgb background)
{
    QList<int> found;
    for (int i = 0; i < TForm1::boardLabelCount; ++i)
        if (mainParts().lab[i]->color() == background)
            found.append(i);
    return found;
}

// Teal lettering is the mark a right answer leaves on the labels that were highlighted, so this
// lists what has been sorted since the chart was last drawn or reset.
QList<int> tealSlots()
{
    QList<int> found;
    for (int i = 0; i < TForm1::boardLabelCount; ++i)
        if (mainParts().lab[i]->fontColor() == Colors::teal)
            found.append(i);
    return found;
}

// One shape per category in tag order, so that a single comparison with handCursors or
// defaultCursors checks all four labels.
QList<Qt::CursorShape> categoryCursors()
{
    QList<Qt::CursorShape> shapes;
    for (int tag = 0; tag < 4; ++tag)
        shapes.append(category(tag)->cursor().shape());
    return shapes;
}

const QList<Qt::CursorShape> handCursors(4, Qt::PointingHandCursor);
const QList<Qt::CursorShape> defaultCursors(4, Qt::ArrowCursor);

// The list order carries meaning: position n holds the shape numbered n + 1, which
// helpModeFollowsThePage relies on both for its limit and for its failure texts.
QList<Shape *> outlineShapes()
{
    return {mainParts().Shape1,  mainParts().Shape2,  mainParts().Shape3,  mainParts().Shape4,
            mainParts().Shape5,  mainParts().Shape6,  mainParts().Shape7,  mainParts().Shape8,
            mainParts().Shape9,  mainParts().Shape10, mainParts().Shape11, mainParts().Shape12,
            mainParts().Shape13, mainParts().Shape14, mainParts().Shape15, mainParts().Shape16};
}

// Mouse events through the window, so that the stacking on the board decides who gets them.
QPoint inWindow(QPoint onBoard)
{
    // The points in the data rows are board coordinates; they are mapped at the moment of use, so
    // the rows do not depend on where the board lies in the window.
    return mainParts().pa_g->mapTo(Form1, onBoard);
}

// The message line shows its whole text inside the sunken panel, clear of the bevel.
bool messageShowsWhole()
{
    const TagLabel *mess = mainParts().mess;
    const QFontMetrics metrics(mess->font());
    // Two pixels are taken off each side of the panel for the bevel. An empty message needs no
    // width but must still be a line high and lie inside.
    return mess->width() >= metrics.horizontalAdvance(mess->text()) && mess->height() >= metrics.height() &&
           mainParts().Panel1->rect().adjusted(2, 2, -2, -2).contains(mess->geometry());
}
} // namespace

// Qt Test calls init before and cleanup after every test function, and for a data-driven one
// around each of its rows, so no row sees the choice, gauges or boxes of the row before. A slot
// ending in _data fills the table which the slot of the same name reads with QFETCH.
class TestQuiz : public QObject {
    Q_OBJECT
    Fixture fixture;

    // The texts of the recorded boxes in the order they came up. A box of another kind than
    // Information gets a prefix, so it fails the comparison even when its wording is right.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedBox &box : fixture.boxes()) {
            if (box.kind != MessageBox::Kind::Information)
                texts.append(QStringLiteral("error: ") + box.text);
            else
                texts.append(box.text);
        }
        return texts;
    }

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void pageOpensInHelpMode();
    void helpModeFollowsThePage();
    void categoryWithoutChoiceDoesNothing();
    void selection_data();
    void selection();
    void answers_data();
    void answers();
    void categoryBounds_data();
    void categoryBounds();
    void wrongThenRight();
    void highlightedElementClickedAgain_data();
    void highlightedElementClickedAgain();
    void doubleClickedElementIsChosenOnce();
    void answeredElementCountsAgain();
    void orSignsCannotBeChosen();
    void playToTheEnd();
    void eleventhWrongAnswerRestarts();
    void boxesComeBeforeWhatFollows();
    void leavingThePageKeepsTheGauges();
    void helpModeKeepsTheChoice();
    void onlyTheLeftButtonClicks_data();
    void onlyTheLeftButtonClicks();
    void labelHelp_data();
    void labelHelp();
    void boardHelp_data();
    void boardHelp();
    void messageClearsOverTheBareBoard_data();
    void messageClearsOverTheBareBoard();
    void screenshots();
};

void TestQuiz::pageOpensInHelpMode()
{
    showPage(QuizPage);
    QVERIFY(mainParts().SpeedButton1->isChecked());
    // In help mode the board takes the colour of Memo1; in quiz mode its labels are light green or
    // yellow instead.
    QCOMPARE(mainParts().pa_g->color(), mainParts().Memo1->color());
    QCOMPARE(categoryCursors(), defaultCursors);
    QCOMPARE(mainParts().Gauge1->progress(), 0);
    QCOMPARE(mainParts().Gauge2->progress(), 0);
    QCOMPARE(Form1->quiz()->choice(), -1);
    QCOMPARE(slotsWith(Colors::yellow), QList<int>());
}

void TestQuiz::helpModeFollowsThePage()
{
    // Which cursors show in help mode: step numbers, OR signs, receptivities and 14 shapes.
    const auto verifyCursors = [](bool help, const char *where) {
        const Qt::CursorShape helpCursor = help ? Qt::WhatsThisCursor : Qt::ArrowCursor;
        // Slots 0 to 26 follow the mode; from 27 on, the action labels among them, the arrow stays
        // in both modes.
        for (int i = 0; i < TForm1::boardLabelCount; ++i)
            QVERIFY2(mainParts().lab[i]->cursor().shape() == (i <= 26 ? helpCursor : Qt::ArrowCursor),
                     qPrintable(QStringLiteral("%1, lab[%2]").arg(QLatin1String(where)).arg(i)));
        const QList<Shape *> shapes = outlineShapes();
        // Shape1 to Shape14 follow the mode, Shape15 and Shape16 keep the arrow.
        for (int n = 0; n < shapes.size(); ++n)
            QVERIFY2(shapes[n]->cursor().shape() == (n < 14 ? helpCursor : Qt::ArrowCursor),
                     qPrintable(QStringLiteral("%1, Shape%2").arg(QLatin1String(where)).arg(n + 1)));
    };
    showPage(QuizPage);
    verifyCursors(true, "quiz page shown");
    setHelp(false);
    verifyCursors(false, "? released");
    setHelp(true);
    verifyCursors(true, "? pressed again");
    // "?" is down at this point, so it must be the page change itself that releases it.
    showPage(Grafcet1);
    QVERIFY(!mainParts().SpeedButton1->isChecked());
    verifyCursors(false, "GRAFCET n°1");
    showPage(QuizPage);
    verifyCursors(true, "quiz page again");
    showPage(Grafcet2);
    verifyCursors(false, "GRAFCET n°2");
}

void TestQuiz::categoryWithoutChoiceDoesNothing()
{
    // No element has been clicked since the start, so the choice is -1 and a category has nothing
    // to judge: no box, no gauge.
    startQuiz();
    for (int tag = 0; tag < 4; ++tag)
        click(category(tag));
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(mainParts().Gauge1->progress(), 0);
    QCOMPARE(mainParts().Gauge2->progress(), 0);
}

void TestQuiz::selection_data()
{
    QTest::addColumn<int>("slot");
    // The slots expected in yellow after the click. Linked labels light up together whichever of
    // them is clicked: 15 and 17 both give 15, 17, 20, 22, 23. A step number is chosen without
    // lighting up, hence the empty lists.
    QTest::addColumn<QList<int>>("yellow");
    QTest::newRow("step 0") << 0 << QList<int>();
    QTest::newRow("step 3") << 3 << QList<int>();
    QTest::newRow("bp") << 11 << QList<int>{11};
    QTest::newRow("boucle") << 14 << QList<int>{14};
    QTest::newRow("copt") << 15 << QList<int>{15, 17, 20, 22, 23};
    QTest::newRow("/copt") << 17 << QList<int>{15, 17, 20, 22, 23};
    QTest::newRow("first cpo") << 16 << QList<int>{16, 18, 21};
    QTest::newRow("second cpo") << 18 << QList<int>{16, 18, 21};
    QTest::newRow("cpf") << 19 << QList<int>{19};
    QTest::newRow("OUVRIR") << 30 << QList<int>{30};
    QTest::newRow("AVERTIR") << 33 << QList<int>{33};
}

void TestQuiz::selection()
{
    QFETCH(int, slot);
    QFETCH(QList<int>, yellow);
    startQuiz();
    // A previous choice is dropped by the new one.
    click(mainParts().lab[13]);
    // Makes sure there really is an earlier highlight to drop; none of the rows uses slot 13
    // itself.
    QCOMPARE(slotsWith(Colors::yellow), QList<int>{13});
    click(mainParts().lab[slot]);
    QCOMPARE(Form1->quiz()->choice(), slot);
    QCOMPARE(slotsWith(Colors::yellow), yellow);
    // Yellow and light green together must account for every label, which proves that none is left
    // in a third colour. For "copt" that is 5 yellow ones and light green for the rest.
    QCOMPARE(slotsWith(Colors::yellow).size() + slotsWith(Colors::lightGreen).size(),
             TForm1::boardLabelCount);
    QCOMPARE(categoryCursors(), handCursors);
    QCOMPARE(boxTexts(), QStringList());
}

void TestQuiz::answers_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("right");
    // Crosses 16 elements with 4 categories, 64 rows in all. The 12 elements that have a category
    // give one right row each, and the other 52 rows expect the wrong box.
    for (const Element &element : elements)
        for (int tag = 0; tag < 4; ++tag)
            QTest::addRow("%s to %s", element.text, categoryNames[tag])
                << element.slot << tag << (element.category == tag);
}

void TestQuiz::answers()
{
    QFETCH(int, slot);
    QFETCH(int, tag);
    QFETCH(bool, right);
    startQuiz();
    click(mainParts().lab[slot]);
    // Taken before the answer because a right one puts the yellow out, and the same slots are then
    // expected in teal.
    const QList<int> highlighted = slotsWith(Colors::yellow);
    click(category(tag));
    QCOMPARE(boxTexts(), QStringList{right ? rightBox : wrongBox});
    QCOMPARE(mainParts().Gauge1->progress(), right ? 1 : 0);
    QCOMPARE(mainParts().Gauge2->progress(), right ? 0 : 1);
    // A right answer uses the choice up; a wrong one keeps it, so the pupil can try another
    // category without clicking the element again.
    QCOMPARE(Form1->quiz()->choice(), right ? -1 : slot);
    // A right answer turns every highlighted label teal on light green; a wrong one changes nothing.
    QCOMPARE(tealSlots(), right ? highlighted : QList<int>());
    QCOMPARE(slotsWith(Colors::yellow), right ? QList<int>() : highlighted);
    QCOMPARE(categoryCursors(), handCursors);
}

void TestQuiz::categoryBounds_data()
{
    // The rows sit on both sides of each limit: 11 to 13 belong to lacons, 14 to 23 to lacr, 30 to
    // 32 to laordre and 33 to lavisu, while 10, 24, 29 and 34 belong to none.
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("rightTag");
    QTest::newRow("10") << 10 << int(NoCategory);
    QTest::newRow("11") << 11 << int(Lacons);
    QTest::newRow("13") << 13 << int(Lacons);
    QTest::newRow("14") << 14 << int(Lacr);
    QTest::newRow("23") << 23 << int(Lacr);
    QTest::newRow("24") << 24 << int(NoCategory);
    QTest::newRow("29") << 29 << int(NoCategory);
    QTest::newRow("30") << 30 << int(Laordre);
    QTest::newRow("32") << 32 << int(Laordre);
    QTest::newRow("33") << 33 << int(Lavisu);
    QTest::newRow("34") << 34 << int(NoCategory);
}

void TestQuiz::categoryBounds()
{
    QFETCH(int, choice);
    QFETCH(int, rightTag);
    startQuiz();
    for (int tag = 0; tag < 4; ++tag) {
        // Sets the choice directly, since some of these numbers cannot be chosen by a click, such
        // as 10, an OR sign. It is repeated in each round because a right answer resets the choice
        // to -1.
        Form1->quiz()->choose(choice);
        fixture.clearBoxes();
        // One handler serves all four categories and tells them apart by the label it is given.
        Form1->lacrClick(category(tag));
        QCOMPARE(boxTexts(), QStringList{tag == rightTag ? rightBox : wrongBox});
    }
    // Four rounds give one right and three wrong answers, or four wrong ones for a number outside
    // the ranges. Both stay well below the wrong answer that triggers the reset.
    QCOMPARE(mainParts().Gauge1->progress(), rightTag == NoCategory ? 0 : 1);
    QCOMPARE(mainParts().Gauge2->progress(), rightTag == NoCategory ? 4 : 3);
}

void TestQuiz::wrongThenRight()
{
    startQuiz();
    answer(11, Lacr);
    QCOMPARE(slotsWith(Colors::yellow), QList<int>{11});
    QCOMPARE(Form1->quiz()->choice(), 11);
    // The second try goes straight to the category, as the wrong answer left slot 11 chosen and
    // highlighted.
    click(mainParts().lacons);
    QCOMPARE(boxTexts(), (QStringList{wrongBox, rightBox}));
    QCOMPARE(tealSlots(), QList<int>{11});
    QCOMPARE(mainParts().lab[11]->color(), Colors::lightGreen);
    QCOMPARE(mainParts().Gauge1->progress(), 1);
    QCOMPARE(mainParts().Gauge2->progress(), 1);
    // The step numbers are no information: every category is wrong, each time.
    click(mainParts().lab[2]);
    for (int tag = 0; tag < 4; ++tag)
        click(category(tag));
    // One wrong answer from slot 11 plus four from the step number.
    QCOMPARE(mainParts().Gauge2->progress(), 5);
    QCOMPARE(Form1->quiz()->choice(), 2);
}

void TestQuiz::highlightedElementClickedAgain_data()
{
    // In each row the second click lands on a label that the first one has already lit, either the
    // same label or one linked to it.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("the chosen one") << 19 << 19;
    QTest::newRow("copt, then /copt") << 15 << 17;
    QTest::newRow("/copt, then copt") << 17 << 15;
    QTest::newRow("cpo, then the other cpo") << 16 << 18;
}

void TestQuiz::highlightedElementClickedAgain()
{
    QFETCH(int, first);
    QFETCH(int, second);
    startQuiz();
    click(mainParts().lab[first]);
    click(mainParts().lab[second]);
    // The second click puts out the whole linked group, not just the clicked label: after 15 then
    // 17, the slots 20, 22 and 23 are light green again too.
    QCOMPARE(slotsWith(Colors::lightGreen).size(), TForm1::boardLabelCount);
    QCOMPARE(categoryCursors(), defaultCursors);
    // The choice moves to the label clicked last, although nothing is highlighted any more.
    QCOMPARE(Form1->quiz()->choice(), second);
    // Still the choice: the category counts it, with nothing to turn teal.
    click(mainParts().lacr);
    QCOMPARE(boxTexts(), QStringList{rightBox});
    QCOMPARE(mainParts().Gauge1->progress(), 1);
    QCOMPARE(tealSlots(), QList<int>());
}

void TestQuiz::doubleClickedElementIsChosenOnce()
{
    startQuiz();
    // As the desktop delivers a double-click: press, release, double-click, release.
    click(mainParts().lab[19]);
    // Sends the double-click event alone, which is why the release follows separately. If the
    // program took it for a second click, the highlight would go out as in
    // highlightedElementClickedAgain.
    QTest::mouseDClick(mainParts().lab[19], Qt::LeftButton);
    QTest::mouseRelease(mainParts().lab[19], Qt::LeftButton);
    QCOMPARE(slotsWith(Colors::yellow), QList<int>{19});
    QCOMPARE(Form1->quiz()->choice(), 19);
    QCOMPARE(categoryCursors(), handCursors);
    click(mainParts().lacr);
    QCOMPARE(boxTexts(), QStringList{rightBox});
    QCOMPARE(tealSlots(), QList<int>{19});
}

void TestQuiz::answeredElementCountsAgain()
{
    startQuiz();
    answer(15, Lacr);
    QCOMPARE(tealSlots(), (QList<int>{15, 17, 20, 22, 23}));
    // Slot 17 was sorted along with 15 through their link, without having been clicked itself.
    click(mainParts().lab[17]);
    QCOMPARE(Form1->quiz()->choice(), 17);
    // A teal label does not light up again, yet it becomes the choice and its right answer counts
    // once more.
    QCOMPARE(slotsWith(Colors::yellow), QList<int>());
    // Answering leaves the hand cursors, and an answered element does not take them away.
    QCOMPARE(categoryCursors(), handCursors);
    click(mainParts().lacr);
    QCOMPARE(boxTexts(), (QStringList{rightBox, rightBox}));
    QCOMPARE(mainParts().Gauge1->progress(), 2);
    QCOMPARE(tealSlots(), (QList<int>{15, 17, 20, 22, 23}));
}

void TestQuiz::orSignsCannotBeChosen()
{
    startQuiz();
    for (int slot = 6; slot <= 10; ++slot) {
        click(mainParts().lab[11]);
        click(mainParts().lab[slot]);
        // Slot 11 had just been chosen, so the sign does change something: it replaces the choice
        // by -1, and the category clicked below has nothing to judge.
        QCOMPARE(Form1->quiz()->choice(), -1);
        // The sign stops the click: the earlier highlight stays, the sign itself never lights.
        QCOMPARE(slotsWith(Colors::yellow), QList<int>{11});
        QCOMPARE(mainParts().lab[slot]->fontColor(), Colors::maroon);
        click(mainParts().lacons);
        QCOMPARE(boxTexts(), QStringList());
        // Slot 11 is still yellow here. This click puts it out, so that the first click of the
        // next round lights it again instead of switching it off.
        click(mainParts().lab[11]);
    }
}

void TestQuiz::playToTheEnd()
{
    startQuiz();
    // Ten answers cover the 12 elements that have a category, because 15 also sorts 17 and 16 also
    // sorts 18.
    for (const auto &[slot, tag] : tenAnswers)
        answer(slot, tag);
    QCOMPARE(boxTexts(), QStringList(10, rightBox));
    QCOMPARE(mainParts().Gauge1->progress(), 10);
    QCOMPARE(mainParts().Gauge1->maximum(), 10);
    QCOMPARE(mainParts().Gauge2->progress(), 0);
    // Every visible element but the step numbers and OR signs is sorted.
    for (const Element &element : elements)
        QCOMPARE(mainParts().lab[element.slot]->fontColor(),
                 element.category == NoCategory ? Colors::black : Colors::teal);
    // The full gauge stays full.
    click(mainParts().lab[33]);
    click(mainParts().lavisu);
    // The eleventh right answer still brings its box, but the gauge stops at its maximum of 10.
    QCOMPARE(boxTexts().size(), 11);
    QCOMPARE(boxTexts().last(), rightBox);
    QCOMPARE(mainParts().Gauge1->progress(), 10);
}

void TestQuiz::eleventhWrongAnswerRestarts()
{
    startQuiz();
    // One right answer first, so that the reset has something to take back on Gauge1 as well.
    answer(11, Lacons);
    click(mainParts().lab[1]);
    // A step number is wrong for every category and stays chosen after a wrong answer, so the same
    // label can be clicked ten times without a new choice.
    for (int n = 0; n < 10; ++n)
        click(mainParts().laordre);
    QCOMPARE(boxTexts(), QStringList{rightBox} + QStringList(10, wrongBox));
    QCOMPARE(mainParts().Gauge2->progress(), 10);
    QCOMPARE(mainParts().Gauge1->progress(), 1);

    fixture.clearBoxes();
    // With Gauge2 already at 10, the next wrong answer brings the usual box and then the restart
    // box, after which both gauges and the choice are cleared.
    click(mainParts().laordre);
    QCOMPARE(boxTexts(), (QStringList{wrongBox, restartBox}));
    QCOMPARE(mainParts().Gauge1->progress(), 0);
    QCOMPARE(mainParts().Gauge2->progress(), 0);
    QCOMPARE(Form1->quiz()->choice(), -1);
    // The reset paints every label alike, so the OR signs lose their maroon too; that is what the
    // clicks below depend on.
    for (TagLabel *label : mainParts().lab) {
        QCOMPARE(label->fontColor(), Colors::black);
        QCOMPARE(label->color(), Colors::lightGreen);
    }
    QCOMPARE(categoryCursors(), handCursors);

    // Black now, an OR sign can be clicked like an element, but its slot number stays -1.
    click(mainParts().lab[12]);
    // The first click lit slot 12 and this one puts it out, which brings the default cursors back.
    // Only then can the click on the sign be seen to bring the hands.
    click(mainParts().lab[12]);
    QCOMPARE(categoryCursors(), defaultCursors);
    click(mainParts().lab[7]);
    QCOMPARE(Form1->quiz()->choice(), -1);
    QCOMPARE(slotsWith(Colors::yellow), QList<int>());
    QCOMPARE(categoryCursors(), handCursors);
    fixture.clearBoxes();
    click(mainParts().lacons);
    QCOMPARE(boxTexts(), QStringList());
    // A fresh drawing gives the signs their colour back.
    showPage(About);
    // Going to another page and back draws the chart again; staying on the quiz page would leave
    // the sign black.
    showPage(QuizPage);
    QCOMPARE(mainParts().lab[7]->fontColor(), Colors::maroon);
}

void TestQuiz::boxesComeBeforeWhatFollows()
{
    // What the pupil would see behind a box, captured while the box is coming up. This fixes the
    // order between the box and the changes around it, which the final state cannot show.
    struct Seen {
        QString text;
        int choice, right, wrong;
        QList<int> yellow;
        QRgb firstSignColour;
    };
    QList<Seen> seen;
    MessageBox::setRecorder([&seen](MessageBox::Kind, const QString &text) {
        seen.append({text, Form1->quiz()->choice(), mainParts().Gauge1->progress(),
                     mainParts().Gauge2->progress(), slotsWith(Colors::yellow),
                     mainParts().lab[6]->fontColor()});
    });
    startQuiz();
    answer(19, Lacr);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, rightBox);
    // For a right answer the choice is dropped before the box, while the gauge and the colours
    // change only after it: at that moment Gauge1 still reads 0 and the label is still yellow.
    QCOMPARE(seen[0].choice, -1);
    QCOMPARE(seen[0].right, 0);
    QCOMPARE(seen[0].yellow, QList<int>{19});

    // Brings the gauge to its limit directly, so that one wrong answer is enough to trigger the
    // reset.
    mainParts().Gauge2->setProgress(10);
    answer(30, Lacr);
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[1].text, wrongBox);
    QCOMPARE(seen[2].text, restartBox);
    // Both boxes must see the same untouched state: slot 30 chosen and yellow, the gauges at 1 and
    // 10, the sign still maroon. The reset therefore starts only after the restart box.
    for (const Seen &box : {seen[1], seen[2]}) {
        QCOMPARE(box.choice, 30);
        QCOMPARE(box.right, 1);
        QCOMPARE(box.wrong, 10);
        QCOMPARE(box.yellow, QList<int>{30});
        QCOMPARE(box.firstSignColour, Colors::maroon);
    }
    QCOMPARE(mainParts().Gauge2->progress(), 0);
}

void TestQuiz::leavingThePageKeepsTheGauges()
{
    startQuiz();
    answer(11, Lacons);
    // Wrong on purpose: besides moving Gauge2 it leaves slot 12 as the choice, which must outlive
    // the change of page.
    answer(12, Lacr);
    showPage(About);
    showPage(QuizPage);
    QCOMPARE(mainParts().Gauge1->progress(), 1);
    QCOMPARE(mainParts().Gauge2->progress(), 1);
    // The chart is drawn afresh: the answered element can be sorted again.
    QCOMPARE(tealSlots(), QList<int>());
    QCOMPARE(Form1->quiz()->choice(), 12);
    // Coming back to the page has pressed "?" again, so it must be released before the quiz goes
    // on.
    setHelp(false);
    answer(11, Lacons);
    QCOMPARE(mainParts().Gauge1->progress(), 2);

    // The presentation page drops the choice.
    click(mainParts().lab[14]);
    // Unlike the About page above, this one clears the choice, so the category clicked afterwards
    // brings no box.
    showPage(Presentation);
    QCOMPARE(Form1->quiz()->choice(), -1);
    startQuiz();
    fixture.clearBoxes();
    click(mainParts().lacr);
    QCOMPARE(boxTexts(), QStringList());
}

void TestQuiz::helpModeKeepsTheChoice()
{
    startQuiz();
    click(mainParts().lab[11]);
    click(mainParts().lab[30]);
    QCOMPARE(slotsWith(Colors::yellow), QList<int>{30});
    // A second click on the same action puts its highlight out, so the board is dark when slot 15
    // is clicked.
    click(mainParts().lab[30]);
    click(mainParts().lab[15]);
    QCOMPARE(slotsWith(Colors::yellow), (QList<int>{15, 17, 20, 22, 23}));

    // "?" down drops the highlight of the first 27 labels, not the choice nor the hand cursors.
    setHelp(true);
    QCOMPARE(slotsWith(Colors::yellow), QList<int>());
    QCOMPARE(Form1->quiz()->choice(), 15);
    QCOMPARE(categoryCursors(), handCursors);
    // Categories keep working while "?" is down: the answer is counted, but with the highlight
    // gone no label turns teal.
    click(mainParts().lacr);
    QCOMPARE(boxTexts(), QStringList{rightBox});
    QCOMPARE(mainParts().Gauge1->progress(), 1);
    QCOMPARE(tealSlots(), QList<int>());

    // A label clicked in help mode becomes the choice, highlighted or not.
    click(mainParts().lab[19]);
    QCOMPARE(Form1->quiz()->choice(), 19);
    QCOMPARE(slotsWith(Colors::yellow), QList<int>());
    setHelp(false);
    click(mainParts().lacr);
    QCOMPARE(mainParts().Gauge1->progress(), 2);

    // An action stays highlighted when "?" goes down.
    click(mainParts().lab[31]);
    setHelp(true);
    // Slot 31 lies beyond the 27 labels that "?" clears, whereas the highlight of 15 above was
    // wiped.
    QCOMPARE(slotsWith(Colors::yellow), QList<int>{31});
}

void TestQuiz::onlyTheLeftButtonClicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestQuiz::onlyTheLeftButtonClicks()
{
    QFETCH(Qt::MouseButton, button);
    startQuiz();
    // The two spies prove that the event did reach the label: pressed and released are emitted for
    // any button, so the unchanged choice is not due to a missed click.
    QSignalSpy presses(mainParts().lab[11], &TagLabel::pressed);
    QSignalSpy releases(mainParts().lab[11], &TagLabel::released);
    click(mainParts().lab[11], button);
    QCOMPARE(presses.size(), 1);
    QCOMPARE(releases.size(), 1);
    QCOMPARE(Form1->quiz()->choice(), -1);
    QCOMPARE(slotsWith(Colors::yellow), QList<int>());
    QCOMPARE(categoryCursors(), defaultCursors);

    click(mainParts().lab[11]);
    // Slot 11 is chosen by now, so only the wrong button can be the reason why the category stays
    // silent.
    click(mainParts().lacons, button);
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(Form1->quiz()->choice(), 11);

    setHelp(true);
    mainParts().mess->setText(before);
    click(mainParts().lab[0], button);
    QCOMPARE(mainParts().mess->text(), before);
}

void TestQuiz::labelHelp_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    QTest::newRow("step 0") << 0 << initialStep;
    for (int slot : {1, 2, 3})
        QTest::addRow("step %d", slot) << slot << stepNumber;
    // An OR sign has no help text, so the message must still be the one set before the click.
    for (int slot = 6; slot <= 10; ++slot)
        QTest::addRow("OR sign %d", slot) << slot << before;
    for (const Element &element : elements)
        if (element.slot >= 11 && element.slot <= 19)
            QTest::addRow("%s (%d)", element.text, element.slot) << element.slot << receptivity;
    QTest::newRow("OUVRIR") << 30 << action;
    QTest::newRow("FERMER") << 31 << action;
    QTest::newRow("AVERTIR") << 33 << action;
}

void TestQuiz::labelHelp()
{
    QFETCH(int, slot);
    QFETCH(QString, text);
    showPage(QuizPage);
    mainParts().mess->setText(before);
    QSignalSpy spy(mainParts().lab[slot], &TagLabel::clicked);
    click(mainParts().lab[slot]);
    // The signal comes for the OR signs too, so a missing help text does not mean that the click
    // was lost.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(mainParts().mess->text(), text);
    QVERIFY(messageShowsWhole());
    // The choice is taken from the label's tag, not from its place in the array; the two differ
    // for the OR signs, whose tag is -1.
    QCOMPARE(Form1->quiz()->choice(), mainParts().lab[slot]->tag());
    QCOMPARE(slotsWith(mainParts().pa_g->color()).size(), TForm1::boardLabelCount);
    QCOMPARE(categoryCursors(), defaultCursors);
    // Labels from slot 30 on do give help, although their cursor stays the plain arrow.
    QCOMPARE(mainParts().lab[slot]->cursor().shape(), slot >= 30 ? Qt::ArrowCursor : Qt::WhatsThisCursor);
    QCOMPARE(boxTexts(), QStringList());

    // With "?" up the label gives no help.
    setHelp(false);
    mainParts().mess->setText(before);
    click(mainParts().lab[slot]);
    QCOMPARE(mainParts().mess->text(), before);
}

void TestQuiz::boardHelp_data()
{
    // Each row gives the message expected after the press and the one expected after the release,
    // with the old text standing for no change. Labels answer on release, since that completes a
    // click, while the squares and action boxes answer already on the press, and to any of the
    // buttons tried here.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("onPress");
    QTest::addColumn<QString>("onRelease");
    const auto row = [](const char *name, QPoint at, const QString &onPress, const QString &onRelease,
                        Qt::MouseButton button = Qt::LeftButton) {
        QTest::newRow(name) << at << button << onPress << onRelease;
    };
    row("number 0", {115, 55}, before, initialStep);
    row("inner square of step 0, beside the number", {100, 40}, initialStep, before);
    // Seven pixels to the left of the previous point the outer frame is hit instead of the inner
    // square, and it gives no help.
    row("outer frame of step 0", {93, 60}, before, before);
    row("number 1", {115, 135}, before, stepNumber);
    row("square of step 1, beside the number", {100, 120}, stepSquare, before);
    row("square of step 2", {100, 190}, stepSquare, before);
    row("square of step 3, right button", {100, 290}, stepSquare, before, Qt::RightButton);
    row("action box of step 1", {150, 150}, action, before);
    row("first action box of step 3", {150, 318}, action, before);
    row("second action box of step 3, middle button", {290, 318}, action, before, Qt::MiddleButton);
    row("bar 0 to 1", {110, 98}, before, transition);
    row("bar 1 to 2", {110, 174}, before, transition);
    row("bar 2 to 3", {110, 242}, transition, before);
    row("bar 3 to 0", {110, 363}, transition, before);
    row("bar 3 to 0, right button", {110, 363}, transition, before, Qt::RightButton);
    // Only the line of the link outline reacts; a point inside it, as in the next row, leaves the
    // message alone.
    row("left side of the link outline", {10, 200}, linkText, before);
    row("inside the link outline", {50, 200}, before, before);
    row("arrow on the return link", {10, 165}, before, before);
    row("join from step 3 to its actions", {138, 302}, before, before);
    row("join from step 1 to its action", {138, 137}, before, before);
}

void TestQuiz::boardHelp()
{
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, onPress);
    QFETCH(QString, onRelease);
    showPage(QuizPage);
    QWindow *window = Form1->windowHandle();
    QVERIFY(window);
    // Help mode comes first because the page opens in it. In quiz mode the same gestures must
    // leave the message as it was.
    for (bool help : {true, false}) {
        setHelp(help);
        const char *mode = help ? "help mode" : "quiz mode";
        mainParts().mess->setText(before);
        // Sent to the window, not to a widget, so that whatever lies on top at that point receives
        // it.
        QTest::mousePress(window, button, {}, inWindow(at));
        QVERIFY2(mainParts().mess->text() == (help ? onPress : before), mode);
        // Put back between press and release so that each half of the gesture is judged alone;
        // otherwise a text written by the press would pass for one written by the release.
        mainParts().mess->setText(before);
        QTest::mouseRelease(window, button, {}, inWindow(at));
        // Releasing on a step number is a click, which selects it in quiz mode.
        QVERIFY2(mainParts().mess->text() == (help ? onRelease : before), mode);
        QVERIFY(messageShowsWhole());
    }
}

void TestQuiz::messageClearsOverTheBareBoard_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("help");
    // Whether the left button is pressed at the starting point before the pointer moves.
    QTest::addColumn<bool>("held");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("cleared");
    const QPoint bp{135, 97};
    const QPoint digic{225, 97};
    const QPoint actionBox{150, 150};
    const QPoint arrow{10, 165};
    const QPoint insideLink{50, 200};
    // A point here; within this function it hides the help text of the same name.
    const QPoint stepSquare{100, 290};
    const QPoint bare{300, 40};
    const auto row = [](const char *name, Page page, bool help, bool held, QPoint from, QPoint to,
                        bool cleared) {
        QTest::newRow(name) << int(page) << help << held << from << to << cleared;
    };
    row("label to bare board", QuizPage, true, false, bp, bare, true);
    row("label to bare board, quiz mode", QuizPage, false, false, bp, bare, true);
    row("label to label", QuizPage, true, false, bp, digic, false);
    row("label to shape", QuizPage, true, false, bp, actionBox, false);
    row("shape to picture", QuizPage, true, false, actionBox, arrow, false);
    row("picture to inside of the link", QuizPage, true, false, arrow, insideLink, false);
    row("shape to bare board", QuizPage, true, false, actionBox, bare, true);
    // A pressed shape holds the mouse; the board hears the moves but only the bare board clears.
    row("pressed shape, pointer trembles", QuizPage, true, true, stepSquare, stepSquare + QPoint(1, 1),
        false);
    row("pressed shape dragged onto a label", QuizPage, true, true, stepSquare, digic, false);
    row("pressed shape dragged onto the bare board", QuizPage, true, true, stepSquare, bare, true);
    // The chart differs from page to page, so these two rows use points of their own: at x = 330
    // the board is bare, at x = 200 the picture covers it.
    row("bare board on GRAFCET n°1", Grafcet1, false, false, {330, 20}, {330, 40}, true);
    row("chart picture on GRAFCET n°1", Grafcet1, false, false, {200, 20}, {200, 40}, false);
}

void TestQuiz::messageClearsOverTheBareBoard()
{
    QFETCH(int, page);
    QFETCH(bool, help);
    QFETCH(bool, held);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, cleared);
    showPage(page);
    setHelp(help);
    QWindow *window = Form1->windowHandle();
    QVERIFY(window);
    // The pointer is brought to its start before the message is written, because this very move
    // could clear it.
    QTest::mouseMove(window, inWindow(from));
    mainParts().mess->setText(receptivity);
    if (held)
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(from));
    // Read after the press, since pressing a step's square in help mode writes its own text over
    // the one set above.
    const QString shown = mainParts().mess->text();
    QVERIFY(!shown.isEmpty());
    QTest::mouseMove(window, inWindow(to));
    QCOMPARE(mainParts().mess->text(), cleared ? QString() : shown);
    // Releases the button again so that no row leaves it pressed for the next one.
    if (held)
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(to));
}

void TestQuiz::screenshots()
{
    startQuiz();
    answer(11, Lacons);
    answer(15, Lacr);
    answer(30, Laordre);
    // A step number fits no category and cpf does not belong to lavisu, so these two answers make
    // up the 2 on Gauge2; the three before them make up the 3 on Gauge1.
    answer(1, Lacr);
    answer(19, Lavisu);
    click(mainParts().lab[16]);
    QCOMPARE(slotsWith(Colors::yellow), (QList<int>{16, 18, 21}));
    QCOMPARE(mainParts().Gauge1->progress(), 3);
    QCOMPARE(mainParts().Gauge2->progress(), 2);
    Fixture::saveShot(Form1, QStringLiteral("quiz-midgame"));

    // Switches the half-played board to help mode, so the second picture shows it with a help text
    // in the message line.
    setHelp(true);
    click(mainParts().lab[14]);
    QCOMPARE(mainParts().mess->text(), receptivity);
    Fixture::saveShot(Form1, QStringLiteral("quiz-help"));
}

// Supplies the main function that creates the application and runs the tests. The .moc file has to
// be included afterwards because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestQuiz)
#include "tst_quiz.moc"
