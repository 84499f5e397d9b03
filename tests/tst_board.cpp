// The GRAFCET board: labels and markers at start, the three drawings, erasing, the outline
// shapes, the chart frames and the arrow picture, the stacking on the panel, and the labels'
// repaint economy.
#include "fixture.h"
#include "window_parts.h"

#include "app/tform1.h"
#include "board/chart_frames.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

#include <QApplication>
#include <QHash>
#include <QMetaMethod>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {
// The tests pick one of the three drawings with this value. boardColor turns it into a panel
// colour, drawBoard shows that board, and the checks read labels, shapes and pictures back from
// mainParts(). What a drawing should give is written out in the tables below, so a mistake in the
// program's own table cannot confirm itself.
enum class Chart { Quiz, First, Second };

// What a drawing writes, independent of the program's own table.
struct Drawn {
    // Index into mainParts().lab, not a position in this table. The table jumps from 23 to 30, so
    // drawing() looks entries up by slot.
    int slot;
    const char *text;
    // Top left corner in panel coordinates. Slot 19 is the exception: its left is 128 here but 60
    // on GRAFCET 2, which drawing() allows for.
    int left, top;
};
constexpr Drawn drawnSlots[] = {
    {0, "0", 112, 48},        {1, "1", 112, 128},       {2, "2", 112, 200},       {3, "3", 112, 296},
    {4, "4", 164, 392},       {5, "5", 112, 492},       {6, "+", 148, 88},        {7, "+", 206, 88},
    {8, "+", 248, 88},        {9, "+", 160, 164},       {10, "+", 168, 236},      {11, "bp", 128, 88},
    {12, "digic", 214, 88},   {13, "telec", 262, 88},   {14, "boucle", 158, 88},  {15, "copt", 128, 164},
    {16, "cpo", 170, 164},    {17, "/copt", 128, 236},  {18, "cpo", 178, 236},    {19, "cpf", 128, 354},
    {20, "copt", 180, 354},   {21, "cpo", 132, 450},    {22, "/copt", 132, 524},  {23, "/copt", 268, 496},
    {30, "OUVRIR", 148, 128}, {31, "FERMER", 148, 296}, {32, "OUVRIR", 200, 392}, {33, "AVERTIR", 220, 296},
};
// Labels hidden on the quiz board and GRAFCET 1 and shown on GRAFCET 2. Slots 24 to 29 are listed
// although drawnSlots has no text for them: they become visible but stay empty. The others get
// their text and place on all three boards, even where they are hidden.
constexpr int secondOnlySlots[] = {4, 5, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32};

// The order matters: shapes() checks that ShapeN sits at index N - 1. The list is built afresh at
// each call, so it holds the current pointers.
QList<Shape *> outlineShapes()
{
    return {mainParts().Shape1,  mainParts().Shape2,  mainParts().Shape3,  mainParts().Shape4,
            mainParts().Shape5,  mainParts().Shape6,  mainParts().Shape7,  mainParts().Shape8,
            mainParts().Shape9,  mainParts().Shape10, mainParts().Shape11, mainParts().Shape12,
            mainParts().Shape13, mainParts().Shape14, mainParts().Shape15, mainParts().Shape16};
}

// The panel colours come from the three memos rather than from constants; drawing() then compares
// them with the expected Colors values.
QRgb boardColor(Chart board)
{
    // Second leaves the switch and takes the return below it, so the function has a return on
    // every path while the switch still names each enumerator.
    switch (board) {
    case Chart::Quiz: return mainParts().Memo1->color();
    case Chart::First: return mainParts().Memo2->color();
    case Chart::Second: break;
    }
    return mainParts().Memo3->color();
}

// Prepares the panel as a page's show steps do, then erases and draws the chart.
void drawBoard(Chart board)
{
    // The colour has to be set first: the labels copy it below, and the shapes are later expected
    // to be filled with it.
    mainParts().pa_g->setColor(boardColor(board));
    mainParts().Image3->setVisible(board == Chart::First);
    mainParts().Image4->setVisible(board == Chart::Second);
    for (TagLabel *label : mainParts().lab)
        label->setColor(mainParts().pa_g->color());
    // Erasing comes before drawing because dessin1 on its own leaves the quiz board's shapes on
    // the panel, as grafcetDrawingLeavesTheShapes shows.
    Form1->effdessin1();
    Form1->dessin1();
}

// One label's values copied out, so that two moments can be compared even though the label itself
// has changed in between.
struct LabelState {
    QString text;
    QPoint place;
    // Relative to the panel: whether the label would show if the panel did, whichever page is up.
    bool visible;
    QRgb fontColor;
    QRgb color;
    int tag;
    // Compares member by member, so a new field takes part in the comparisons without further
    // work.
    bool operator==(const LabelState &) const = default;
};

// Takes the labels in slot order, so index i of the result is slot i; erasingLeavesTheMarkers
// relies on that.
QList<LabelState> boardState()
{
    QList<LabelState> state;
    for (TagLabel *l : mainParts().lab)
        state.append(
            {l->text(), l->pos(), l->isVisibleTo(mainParts().pa_g), l->fontColor(), l->color(), l->tag()});
    return state;
}

// Counts paint events per watched object once it is installed as their event filter. Qt drops a
// filter when the filter object is destroyed, so a local counter needs no removal, even when a
// failed check returns early.
class PaintCounter : public QObject {
public:
    // An object that has not been painted has no entry; value() then gives 0, and the first paint
    // creates the entry at 0 before adding one.
    QHash<QObject *, int> paints;
    // Returning false lets the event go on to its widget. Returning true would swallow the paint
    // and change what is being measured.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
    int total() const
    {
        int sum = 0;
        for (int n : paints)
            sum += n;
        return sum;
    }
};
} // namespace

// Chart needs this to travel through a test data column. The macro specialises a Qt template, so
// it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Chart)

class TestBoard : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Qt Test runs this once before the first test, then init and cleanup around each data row of
    // each test.
    void initTestCase() { Fixture::setUpApplication(); }
    // Tests change the form and do not put it back: shapes() even cuts its signal connections.
    // They therefore count on starting from the program's start state for each row, which
    // creedynStartState and picturesAtStart check.
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void creedynStartState();
    void picturesAtStart();
    void shapes_data();
    void shapes();
    void drawing_data();
    void drawing();
    void labelsSitOnTheFrames_data();
    void labelsSitOnTheFrames();
    void cpfFollowsTheBoard();
    void secondDrawingGivesTheSameBoard_data();
    void secondDrawingGivesTheSameBoard();
    void grafcetDrawingLeavesTheShapes();
    void erasingLeavesTheMarkers_data();
    void erasingLeavesTheMarkers();
    void frames_data();
    void frames();
    void arrowPicture();
    void picturesAtADenseRatio_data();
    void picturesAtADenseRatio();
    void stacking();
    void unchangedValuesRepaintNothing_data();
    void unchangedValuesRepaintNothing();
};

// Checks two moments: the labels as the started program leaves them, then the same arrays after
// another call of creedyn. The difference is the background: white after the start, light green
// straight after creation.
void TestBoard::creedynStartState()
{
    // The program at start: the presentation has painted the empty labels white.
    for (int i = 0; i < TForm1::boardLabelCount; ++i) {
        QVERIFY(mainParts().lab[i]->text().isEmpty());
        QCOMPARE(mainParts().lab[i]->pos(), QPoint(150, 0));
        QCOMPARE(mainParts().lab[i]->color(), Colors::white);
    }
    // isVisibleTo asks whether the marker would show if the panel did. Plain isVisible would also
    // be false for a marker on a page that is not up, and the check would prove nothing.
    for (Shape *marker : mainParts().jeton)
        QVERIFY(!marker->isVisibleTo(mainParts().pa_g));

    // A fresh creation, before any page has touched the labels: they replace the ones before.
    Form1->creedyn();
    // The count stays at boardLabelCount, not twice that, so the previous labels must be gone from
    // the panel as soon as creedyn returns. Pointers to labels taken before the call must not be
    // used after it.
    QCOMPARE(mainParts().pa_g->findChildren<TagLabel *>(Qt::FindDirectChildrenOnly).size(),
             TForm1::boardLabelCount);
    // Start places of markers 0 to 5. Those from 6 on have no entry and wait at (124, 0), so the
    // index test below also keeps the lookup inside the array.
    const QPoint places[] = {{124, 60}, {124, 140}, {124, 214}, {124, 308}, {176, 408}, {128, 502}};
    for (int i = 0; i < TForm1::boardLabelCount; ++i) {
        TagLabel *label = mainParts().lab[i];
        QCOMPARE(label->parentWidget(), mainParts().pa_g);
        QVERIFY(label->isVisibleTo(mainParts().pa_g));
        QVERIFY(label->text().isEmpty());
        QCOMPARE(label->geometry().topLeft(), QPoint(150, 0));
        QCOMPARE(label->width(), 12);
        QCOMPARE(label->color(), Colors::lightGreen);
        // Fixes light green to a number. The comparison above would still pass if the constant
        // itself were changed; this one would not.
        QCOMPARE(Colors::toColorValue(label->color()), 15138790);
        QCOMPARE(label->tag(), i);
        QVERIFY(label->autoSize());
        QCOMPARE(label->font().family(), QStringLiteral("arial"));
        QCOMPARE(label->font().pixelSize(), 16);
    }
    for (int j = 0; j < TForm1::stepMarkerCount; ++j) {
        Shape *marker = mainParts().jeton[j];
        QCOMPARE(marker->parentWidget(), mainParts().pa_g);
        QVERIFY(!marker->isVisibleTo(mainParts().pa_g));
        QCOMPARE(marker->kind(), Shape::Kind::Circle);
        QCOMPARE(marker->size(), QSize(8, 8));
        QCOMPARE(marker->brushColor(), Colors::lime);
        QCOMPARE(marker->penColor(), Colors::black);
        QCOMPARE(marker->pos(), j < 6 ? places[j] : QPoint(124, 0));
    }
    // The memo holding cdc1.txt still covers the new labels and markers.
    QCOMPARE(mainParts().pa_g->children().last(), mainParts().Memocdc1);
}

// Checks the pictures and outline shapes before any drawing: place, transparency and hidden state,
// then the bitmaps themselves.
void TestBoard::picturesAtStart()
{
    // The widget is 312 wide and Image4 332, while both bitmaps are 350 wide. Geometry and image
    // size are separate values and are checked separately.
    QCOMPARE(mainParts().Image3->geometry(), QRect(1, 1, 312, 592));
    QVERIFY(!mainParts().Image3->transparent());
    QCOMPARE(mainParts().Image4->geometry(), QRect(1, 1, 332, 592));
    QVERIFY(mainParts().Image4->transparent());
    QCOMPARE(mainParts().Image2->geometry(), QRect(6, 160, 9, 14));
    QVERIFY(mainParts().Image2->transparent());
    for (QWidget *art :
         {static_cast<QWidget *>(mainParts().Image2), static_cast<QWidget *>(mainParts().Image3),
          static_cast<QWidget *>(mainParts().Image4)})
        QVERIFY(!art->isVisibleTo(mainParts().pa_g));
    for (Shape *shape : outlineShapes())
        QVERIFY(!shape->isVisibleTo(mainParts().pa_g));

    // Each picture holds its frame, one bit per pixel at the full frame size; a see-through
    // frame only has its white made transparent.
    QCOMPARE(mainParts().Image3->image(), chartFrame1());
    QCOMPARE(mainParts().Image4->image(), withoutColour(chartFrame2(), Colors::white));
    // Making white transparent must not turn the bitmap into a deeper format: it stays at one bit
    // per pixel.
    QCOMPARE(mainParts().Image4->image().depth(), 1);
    for (const QImage &frame : {chartFrame1(), chartFrame2()}) {
        QCOMPARE(frame.size(), QSize(350, 592));
        QCOMPARE(frame.depth(), 1);
    }
}

// One row per outline shape, holding what it should have at the start. Several shapes share a
// handler and a tag, such as Shape5, Shape6 and Shape7 with tag 11 and Shape7MouseDown.
void TestBoard::shapes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("helpCursor");
    QTest::addColumn<QRgb>("pen");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("handler");
    struct Row {
        const char *name;
        // Left, top, width and height, so {10, 10, 106, 380} ends at x 115, not 106.
        QRect place;
        int tag;
        bool helpCursor;
        QRgb pen;
        // "press", "release" or empty. Empty means that no handler may hang on either signal.
        const char *event;
        const char *handler;
    };
    const QRgb black = Colors::black;
    // Cursor and handler do not go together: Shape3 has the help cursor but no handler, Shape4 a
    // handler but the plain cursor. Shape11 and Shape12 answer the release, although their handler
    // is named for the press and serves Shape13 and Shape14 on the press.
    const Row rows[] = {
        {"Shape1", {10, 10, 106, 380}, 13, true, black, "press", "Shape1MouseDown"},
        {"Shape2", {12, 12, 102, 376}, 0, false, Colors::lightGreen, "", ""},
        {"Shape3", {92, 30, 48, 48}, 0, true, black, "", ""},
        {"Shape4", {96, 34, 40, 40}, 10, false, black, "press", "Shape4MouseDown"},
        {"Shape5", {96, 113, 40, 40}, 11, true, black, "press", "Shape7MouseDown"},
        {"Shape6", {96, 186, 40, 40}, 11, true, black, "press", "Shape7MouseDown"},
        {"Shape7", {96, 282, 40, 40}, 11, true, black, "press", "Shape7MouseDown"},
        {"Shape8", {142, 117, 77, 40}, 14, true, black, "press", "Shape10MouseDown"},
        {"Shape9", {144, 283, 73, 40}, 14, true, black, "press", "Shape10MouseDown"},
        {"Shape10", {216, 283, 79, 40}, 14, true, black, "press", "Shape10MouseDown"},
        {"Shape11", {106, 98, 20, 1}, 12, true, black, "release", "Shape14MouseDown"},
        {"Shape12", {106, 174, 20, 1}, 12, true, black, "release", "Shape14MouseDown"},
        {"Shape13", {106, 242, 20, 1}, 12, true, black, "press", "Shape14MouseDown"},
        {"Shape14", {106, 363, 20, 1}, 12, true, black, "press", "Shape14MouseDown"},
        {"Shape15", {135, 302, 8, 1}, 0, false, black, "", ""},
        {"Shape16", {135, 137, 8, 1}, 0, false, black, "", ""},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.place << r.tag << r.helpCursor << r.pen
                              << QString::fromLatin1(r.event) << QString::fromLatin1(r.handler);
}

// Finds the shape by object name and compares it with its row, then tests the wiring by taking it
// apart. The shape no longer answers the mouse afterwards.
void TestBoard::shapes()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(int, tag);
    QFETCH(bool, helpCursor);
    QFETCH(QRgb, pen);
    QFETCH(QString, event);
    QFETCH(QString, handler);

    auto *shape = mainParts().pa_g->findChild<Shape *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(shape);
    QVERIFY(outlineShapes().contains(shape));
    // Ties the object name to the member: "Shape12" without its first five characters gives 12,
    // and the pointer must be at index 11 of outlineShapes().
    QCOMPARE(outlineShapes().indexOf(shape) + 1, name.mid(5).toInt());
    QCOMPARE(shape->kind(), Shape::Kind::Rectangle);
    QCOMPARE(shape->geometry(), place);
    QCOMPARE(shape->tag(), tag);
    QCOMPARE(shape->penColor(), pen);
    QCOMPARE(shape->cursor().shape(), helpCursor ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    QCOMPARE(shape->toolTip(), name == QLatin1String("Shape1") ? QStringLiteral("Liaison") : QString());

    // The handler hangs on the press or on the release only; disconnecting tells which.
    const QHash<QString, void (TForm1::*)()> handlers = {
        {QStringLiteral("Shape1MouseDown"), &TForm1::Shape1MouseDown},
        {QStringLiteral("Shape4MouseDown"), &TForm1::Shape4MouseDown},
        {QStringLiteral("Shape7MouseDown"), &TForm1::Shape7MouseDown},
        {QStringLiteral("Shape10MouseDown"), &TForm1::Shape10MouseDown},
        {QStringLiteral("Shape14MouseDown"), &TForm1::Shape14MouseDown},
    };
    // disconnect returns true when it removed a connection, so success proves that this handler
    // was on this signal. A row with an empty event skips both branches and goes straight to the
    // checks below.
    if (event == QLatin1String("press"))
        QVERIFY(QObject::disconnect(shape, &Shape::pressed, Form1, handlers.value(handler)));
    else if (event == QLatin1String("release"))
        QVERIFY(QObject::disconnect(shape, &Shape::released, Form1, handlers.value(handler)));
    // Nothing else is left on either signal.
    QVERIFY(!QObject::disconnect(shape, QMetaMethod::fromSignal(&Shape::pressed), nullptr, QMetaMethod()));
    QVERIFY(!QObject::disconnect(shape, QMetaMethod::fromSignal(&Shape::released), nullptr, QMetaMethod()));
}

void TestBoard::drawing_data()
{
    // The rows give shot as a plain literal; Qt Test stores it as a QString, which matches the
    // column type.
    QTest::addColumn<Chart>("board");
    QTest::addColumn<QString>("shot");
    QTest::newRow("quiz") << Chart::Quiz << "board-quiz";
    QTest::newRow("GRAFCET 1") << Chart::First << "board-grafcet1";
    QTest::newRow("GRAFCET 2") << Chart::Second << "board-grafcet2";
}

// Draws one board and checks each label, outline shape and marker against the tables above,
// including those that should be hidden or empty.
void TestBoard::drawing()
{
    QFETCH(Chart, board);
    QFETCH(QString, shot);
    drawBoard(board);
    const QRgb panel = mainParts().pa_g->color();
    // The expected colours are spelled out here because boardColor reads them from the program and
    // could not show that a memo has the wrong one.
    QCOMPARE(panel, board == Chart::Quiz    ? Colors::lightGreen
                    : board == Chart::First ? Colors::white
                                            : Colors::lightCyan);
    const bool second = board == Chart::Second;

    // Keyed by slot so that the loop can ask for any label number, including those without an
    // entry.
    QHash<int, Drawn> drawn;
    for (const Drawn &d : drawnSlots)
        drawn.insert(d.slot, d);
    for (int i = 0; i < TForm1::boardLabelCount; ++i) {
        TagLabel *label = mainParts().lab[i];
        const bool secondOnly = std::ranges::find(secondOnlySlots, i) != std::end(secondOnlySlots);
        // Slot 23 is in the list, so it shows on GRAFCET 2 and nowhere else; slot 19 is not, so it
        // shows on all three boards. The slot number is the message, since the loop would not
        // otherwise tell which label failed.
        QVERIFY2(label->isVisibleTo(mainParts().pa_g) == (second || !secondOnly),
                 qPrintable(QString::number(i)));
        QCOMPARE(label->color(), panel);
        // Slots 6 to 10 hold the "+" signs. They are maroon and carry tag -1 in place of their
        // slot number.
        const bool orSign = i >= 6 && i <= 10;
        QCOMPARE(label->fontColor(), orSign ? Colors::maroon : Colors::black);
        QCOMPARE(label->tag(), orSign ? -1 : i);
        // A label without an entry, such as slot 24, must be empty; its place is left unchecked.
        if (!drawn.contains(i)) {
            QVERIFY(label->text().isEmpty());
            continue;
        }
        const Drawn &d = drawn[i];
        QCOMPARE(label->text(), QString::fromUtf8(d.text));
        // GRAFCET 2 has its 3-0 bar further left, ending at panel x 54 instead of 124, and the
        // "cpf" label moves with it from 128 to 60.
        const int left = i == 19 && second ? 60 : d.left;
        QCOMPARE(label->pos(), QPoint(left, d.top));
    }

    for (Shape *shape : outlineShapes()) {
        QCOMPARE(shape->isVisibleTo(mainParts().pa_g), board == Chart::Quiz);
        // The fill is checked on the GRAFCET boards too, where the shapes are hidden: they take
        // the panel colour there as well.
        QCOMPARE(shape->brushColor(), panel);
    }
    QCOMPARE(mainParts().Image2->isVisibleTo(mainParts().pa_g), board == Chart::Quiz);
    for (Shape *marker : mainParts().jeton)
        QVERIFY(!marker->isVisibleTo(mainParts().pa_g));

    // Comes last because a failed check returns from the test; a board that is wrong does not get
    // this far.
    Fixture::saveShot(mainParts().pa_g, shot);
}

void TestBoard::labelsSitOnTheFrames_data()
{
    // Panel coordinates of the frame's boxes and bars (the frames lie at 1, 1). A step number or
    // an action lies inside its box; a receptivity lies right of its bar, level with it.
    QTest::addColumn<int>("slot");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QLine>("bar");
    // A default QLine or QRect is null. Each row fills one of the two columns and leaves the other
    // null, and the test chooses its check by that.
    const QLine noBar;
    const QRect noBox;
    // A QRect made from two points includes both corners. frames_data has this box at (95, 31) to
    // (135, 72) in picture coordinates; adding the frame's offset of 1 gives the numbers here.
    QTest::newRow("step 0") << 0 << QRect(QPoint(96, 32), QPoint(136, 73)) << noBar;
    QTest::newRow("step 1") << 1 << QRect(QPoint(95, 115), QPoint(134, 155)) << noBar;
    QTest::newRow("step 2") << 2 << QRect(QPoint(95, 186), QPoint(134, 226)) << noBar;
    QTest::newRow("step 3") << 3 << QRect(QPoint(95, 281), QPoint(135, 321)) << noBar;
    QTest::newRow("step 4") << 4 << QRect(QPoint(148, 378), QPoint(187, 418)) << noBar;
    QTest::newRow("step 5") << 5 << QRect(QPoint(98, 474), QPoint(137, 514)) << noBar;
    QTest::newRow("OUVRIR 1") << 30 << QRect(QPoint(142, 116), QPoint(216, 156)) << noBar;
    QTest::newRow("FERMER") << 31 << QRect(QPoint(143, 282), QPoint(217, 322)) << noBar;
    QTest::newRow("AVERTIR") << 33 << QRect(QPoint(217, 282), QPoint(291, 322)) << noBar;
    QTest::newRow("OUVRIR 4") << 32 << QRect(QPoint(196, 379), QPoint(270, 419)) << noBar;
    // Four labels share the 0-1 bar because its condition is written as one line, "bp + boucle +
    // digic + telec". Each must be right of the bar's end, however far along the line it stands.
    QTest::newRow("bp") << 11 << noBox << QLine(106, 98, 123, 98);
    QTest::newRow("boucle") << 14 << noBox << QLine(106, 98, 123, 98);
    QTest::newRow("digic") << 12 << noBox << QLine(106, 98, 123, 98);
    QTest::newRow("telec") << 13 << noBox << QLine(106, 98, 123, 98);
    QTest::newRow("copt 1-2") << 15 << noBox << QLine(106, 174, 123, 174);
    QTest::newRow("cpo 1-2") << 16 << noBox << QLine(106, 174, 123, 174);
    QTest::newRow("/copt 2-3") << 17 << noBox << QLine(106, 243, 123, 243);
    QTest::newRow("cpo 2-3") << 18 << noBox << QLine(106, 243, 123, 243);
    // This is the bar as GRAFCET 2 has it. On GRAFCET 1 it runs from panel x 107 to 124, so the
    // row would not fit that board.
    QTest::newRow("cpf 3-0") << 19 << noBox << QLine(37, 362, 54, 362);
    QTest::newRow("copt 3-4") << 20 << noBox << QLine(157, 362, 174, 362);
    QTest::newRow("cpo 4-5") << 21 << noBox << QLine(108, 457, 125, 457);
    QTest::newRow("/copt 5-3") << 22 << noBox << QLine(108, 532, 125, 532);
    QTest::newRow("/copt 4-3") << 23 << noBox << QLine(245, 504, 261, 504);
}

// Checks the labels' real sizes against the frame, which the fixed positions in drawing() cannot
// do: a larger font would leave the positions right and still run over a box.
void TestBoard::labelsSitOnTheFrames()
{
    QFETCH(int, slot);
    QFETCH(QRect, box);
    QFETCH(QLine, bar);
    // GRAFCET 2 is the board that shows every label in the rows, including steps 4 and 5.
    drawBoard(Chart::Second);
    const QRect label = mainParts().lab[slot]->geometry();
    // A label without an area would make the place checks below meaningless.
    QVERIFY(!label.isEmpty());
    if (!box.isNull()) {
        // Strictly inside: the box's outline stays uncovered.
        QVERIFY2(box.adjusted(1, 1, -1, -1).contains(label),
                 qPrintable(QStringLiteral("%1 not inside the box").arg(mainParts().lab[slot]->text())));
        return;
    }
    // For "cpf" the bar ends at x 54 and the label starts at 60. The bar's height, 362, must lie
    // between the label's top, 354, and its bottom edge.
    QVERIFY(label.left() > bar.x2());
    QVERIFY(label.top() < bar.y1() && label.bottom() > bar.y1());
}

// Slot 19 is the one label whose place depends on the board. Going back and forth shows that each
// drawing sets the place outright, so that neither the quiz board nor GRAFCET 1 inherits 60 from
// GRAFCET 2.
void TestBoard::cpfFollowsTheBoard()
{
    TagLabel *cpf = mainParts().lab[19];
    drawBoard(Chart::First);
    QCOMPARE(cpf->pos(), QPoint(128, 354));
    drawBoard(Chart::Second);
    QCOMPARE(cpf->pos(), QPoint(60, 354));
    drawBoard(Chart::First);
    QCOMPARE(cpf->pos(), QPoint(128, 354));
    drawBoard(Chart::Second);
    drawBoard(Chart::Quiz);
    QCOMPARE(cpf->pos(), QPoint(128, 354));
}

void TestBoard::secondDrawingGivesTheSameBoard_data()
{
    QTest::addColumn<Chart>("board");
    QTest::newRow("quiz") << Chart::Quiz;
    QTest::newRow("GRAFCET 1") << Chart::First;
    QTest::newRow("GRAFCET 2") << Chart::Second;
}

// Drawing must be repeatable: a step that moved a label relative to its present place or added to
// its text would show up as a difference from the first snapshot.
void TestBoard::secondDrawingGivesTheSameBoard()
{
    QFETCH(Chart, board);
    drawBoard(board);
    const QList<LabelState> first = boardState();
    drawBoard(board);
    QCOMPARE(boardState(), first);
    // And once more without erasing in between, as a page shown twice in a row would.
    Form1->dessin1();
    QCOMPARE(boardState(), first);
    // The comparisons above say that the drawings agree with each other. This loop says that they
    // agree on the right values for the "+" signs.
    for (int i = 6; i <= 10; ++i) {
        QCOMPARE(mainParts().lab[i]->tag(), -1);
        QCOMPARE(mainParts().lab[i]->fontColor(), Colors::maroon);
    }
}

// Shows how the work is divided: dessin1 recolours the outline shapes on any board but does not
// hide them, and effdessin1 is what takes them and the arrow picture down.
void TestBoard::grafcetDrawingLeavesTheShapes()
{
    drawBoard(Chart::Quiz);
    // A GRAFCET drawing without erasing first: the shapes stay up, in the new panel colour.
    mainParts().pa_g->setColor(mainParts().Memo3->color());
    Form1->dessin1();
    for (Shape *shape : outlineShapes()) {
        QVERIFY(shape->isVisibleTo(mainParts().pa_g));
        QCOMPARE(shape->brushColor(), Colors::lightCyan);
    }
    QVERIFY(mainParts().Image2->isVisibleTo(mainParts().pa_g));
    Form1->effdessin1();
    for (Shape *shape : outlineShapes())
        QVERIFY(!shape->isVisibleTo(mainParts().pa_g));
    QVERIFY(!mainParts().Image2->isVisibleTo(mainParts().pa_g));
}

// Both calls empty the labels. effdessin1 also gives them the panel colour and hides the shapes
// and the arrow picture; razg7 leaves colours, shapes and arrow alone.
void TestBoard::erasingLeavesTheMarkers_data()
{
    QTest::addColumn<bool>("erase");
    QTest::newRow("effdessin1") << true;
    QTest::newRow("razg7") << false;
}

void TestBoard::erasingLeavesTheMarkers()
{
    QFETCH(bool, erase);
    drawBoard(Chart::Quiz);
    // A scattered choice with hidden markers in between, so that showing or hiding the whole set
    // would be noticed.
    for (int j : {0, 3, 5, 8})
        mainParts().jeton[j]->show();
    // Gives slot 11 alone a background of its own. razg7 must leave it lime, while effdessin1 must
    // bring it to the panel colour like the others.
    Form1->board()->paintLabels(11, 11, Colors::lime);
    // Taken before the panel changes colour, so it holds the light green and lime backgrounds that
    // razg7 must preserve.
    const QList<LabelState> before = boardState();
    // On the quiz board the panel is light green; erase against a different panel colour so
    // that repainting the labels shows.
    mainParts().pa_g->setColor(Colors::white);

    if (erase)
        Form1->effdessin1();
    else
        Form1->razg7();

    for (int j = 0; j < TForm1::stepMarkerCount; ++j) {
        QCOMPARE(mainParts().jeton[j]->isVisibleTo(mainParts().pa_g), j == 0 || j == 3 || j == 5 || j == 8);
        // The markers' own fill is lime too, but it is separate from the label colour and must
        // survive both calls.
        QCOMPARE(mainParts().jeton[j]->brushColor(), Colors::lime);
    }
    for (int i = 0; i < TForm1::boardLabelCount; ++i) {
        TagLabel *label = mainParts().lab[i];
        QVERIFY(label->text().isEmpty());
        // Emptied labels keep their last place and visibility; they do not go back to (150, 0),
        // where they were created.
        QCOMPARE(label->pos(), before[i].place);
        QCOMPARE(label->isVisibleTo(mainParts().pa_g), before[i].visible);
        QCOMPARE(label->color(), erase ? Colors::white : before[i].color);
    }
    for (Shape *shape : outlineShapes())
        QCOMPARE(shape->isVisibleTo(mainParts().pa_g), !erase);
    QCOMPARE(mainParts().Image2->isVisibleTo(mainParts().pa_g), !erase);
}

// Sample points in picture coordinates, one less than the panel coordinates used in
// labelsSitOnTheFrames_data. Many come in pairs, one on a line's last pixel and one just beyond
// it, so a line that is one pixel too long or too short fails.
void TestBoard::frames_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("black");

    // Steps 0 to 3, on both frames.
    for (int f : {1, 2}) {
        // The return type is written out because QTestData cannot be copied and a plain auto would
        // return by value. The frame number is filled in here, so each call adds the point and the
        // colour.
        const auto row = [f](const char *what) -> QTestData & {
            return QTest::addRow("%d: %s", f, what) << f;
        };
        row("step 0 outer, top left") << QPoint(90, 27) << true;
        row("step 0 outer, bottom right") << QPoint(139, 76) << true;
        row("between the boxes of step 0") << QPoint(92, 29) << false;
        row("step 0 inner, top left") << QPoint(95, 31) << true;
        row("step 0 inner, bottom right") << QPoint(135, 72) << true;
        row("inside step 0") << QPoint(110, 50) << false;
        row("link into step 0") << QPoint(114, 20) << true;
        row("return link top") << QPoint(60, 9) << true;
        row("return link left") << QPoint(9, 300) << true;
        row("beside the return link") << QPoint(8, 300) << false;
        row("bar 0-1 left end") << QPoint(105, 97) << true;
        // With the next row this fixes the right end: x 122 is black and 123 is white.
        row("bar 0-1 right end") << QPoint(122, 97) << true;
        row("past bar 0-1") << QPoint(123, 97) << false;
        row("link 0-1") << QPoint(114, 110) << true;
        row("step 1 bottom right") << QPoint(133, 154) << true;
        row("connector 1") << QPoint(137, 136) << true;
        row("action 1 top left") << QPoint(141, 115) << true;
        row("action 1 bottom right") << QPoint(215, 155) << true;
        row("past action 1") << QPoint(216, 155) << false;
        row("bar 1-2") << QPoint(122, 173) << true;
        row("step 2 top left") << QPoint(94, 185) << true;
        row("step 2 has no action") << QPoint(150, 205) << false;
        row("bar 2-3") << QPoint(105, 242) << true;
        row("step 3 bottom right") << QPoint(134, 320) << true;
        row("connector 3") << QPoint(142, 302) << true;
        row("split of the actions of 3") << QPoint(216, 300) << true;
        row("actions of 3 bottom right") << QPoint(290, 321) << true;
        row("inside the second action of 3") << QPoint(250, 300) << false;
        // The filled arrow on the left return line.
        row("left arrow apex") << QPoint(8, 232) << true;
        row("left arrow apex right") << QPoint(10, 232) << true;
        row("left of the apex") << QPoint(7, 232) << false;
        row("right of the apex") << QPoint(11, 232) << false;
        // The point is beside the line's own column, 9, because the return line runs on above the
        // arrow and would be black there in any case.
        row("above the apex") << QPoint(8, 231) << false;
        row("left arrow row 235") << QPoint(7, 235) << true;
        row("left of row 235") << QPoint(6, 235) << false;
        row("left arrow row 246 left") << QPoint(4, 246) << true;
        row("left of row 246") << QPoint(3, 246) << false;
        row("left arrow row 246 right") << QPoint(14, 246) << true;
        row("right of row 246") << QPoint(15, 246) << false;
        // The base spans x 3 to 15, six pixels on either side of the line at 9. With the apex on
        // row 232 and the last base row at 248, the arrow is 17 rows high.
        row("left arrow base 247") << QPoint(3, 247) << true;
        row("left arrow base 248 right") << QPoint(15, 248) << true;
        row("left of the base") << QPoint(2, 248) << false;
        row("right of the base") << QPoint(16, 247) << false;
        row("below the base") << QPoint(10, 249) << false;
        row("line below the arrow") << QPoint(9, 249) << true;
    }

    // GRAFCET n°1's return from step 3.
    QTest::newRow("1: link 3-0") << 1 << QPoint(114, 350) << true;
    // One pixel lower than on frame 2 and 70 further right: 106 to 123 on row 362, against 36 to
    // 53 on row 361.
    QTest::newRow("1: bar 3-0 left end") << 1 << QPoint(106, 362) << true;
    QTest::newRow("1: before bar 3-0") << 1 << QPoint(105, 362) << false;
    QTest::newRow("1: bar 3-0 right end") << 1 << QPoint(123, 362) << true;
    QTest::newRow("1: return bottom corner") << 1 << QPoint(9, 388) << true;
    QTest::newRow("1: return bottom right") << 1 << QPoint(114, 388) << true;
    QTest::newRow("1: nothing below") << 1 << QPoint(114, 389) << false;
    // These last three points lie where GRAFCET 2 has lines, so they fail if its parts are drawn
    // on this frame.
    QTest::newRow("1: no junction") << 1 << QPoint(200, 257) << false;
    QTest::newRow("1: no right line") << 1 << QPoint(328, 400) << false;
    QTest::newRow("1: no divergence") << 1 << QPoint(60, 343) << false;

    // GRAFCET n°2's end.
    QTest::newRow("2: junction") << 2 << QPoint(200, 257) << true;
    QTest::newRow("2: junction right") << 2 << QPoint(328, 257) << true;
    QTest::newRow("2: link below 3") << 2 << QPoint(114, 330) << true;
    // On this frame the link below step 3 stops at the divergence on row 343 instead of running
    // down to a bar.
    QTest::newRow("2: link below 3 ends") << 2 << QPoint(114, 360) << false;
    QTest::newRow("2: divergence left") << 2 << QPoint(44, 343) << true;
    QTest::newRow("2: divergence right") << 2 << QPoint(165, 343) << true;
    QTest::newRow("2: past the divergence") << 2 << QPoint(166, 343) << false;
    QTest::newRow("2: bar 3-0") << 2 << QPoint(36, 361) << true;
    QTest::newRow("2: bar 3-0 right") << 2 << QPoint(53, 361) << true;
    QTest::newRow("2: return bottom") << 2 << QPoint(44, 388) << true;
    QTest::newRow("2: return bottom ends") << 2 << QPoint(45, 388) << false;
    QTest::newRow("2: bar 3-4") << 2 << QPoint(173, 361) << true;
    QTest::newRow("2: step 4 top left") << 2 << QPoint(147, 377) << true;
    QTest::newRow("2: step 4 bottom right") << 2 << QPoint(186, 417) << true;
    QTest::newRow("2: connector 4") << 2 << QPoint(190, 399) << true;
    QTest::newRow("2: action 4 bottom right") << 2 << QPoint(269, 418) << true;
    QTest::newRow("2: divergence 4") << 2 << QPoint(253, 437) << true;
    QTest::newRow("2: bar 4-5") << 2 << QPoint(107, 456) << true;
    QTest::newRow("2: step 5 top left") << 2 << QPoint(97, 473) << true;
    QTest::newRow("2: step 5 bottom right") << 2 << QPoint(136, 513) << true;
    QTest::newRow("2: bar 5-3") << 2 << QPoint(124, 531) << true;
    QTest::newRow("2: branch 4-3") << 2 << QPoint(253, 520) << true;
    QTest::newRow("2: bar 4-3 left") << 2 << QPoint(244, 503) << true;
    QTest::newRow("2: bar 4-3 right") << 2 << QPoint(260, 503) << true;
    QTest::newRow("2: past bar 4-3") << 2 << QPoint(261, 503) << false;
    QTest::newRow("2: convergence") << 2 << QPoint(116, 548) << true;
    QTest::newRow("2: down to the return") << 2 << QPoint(181, 560) << true;
    QTest::newRow("2: return bottom corner") << 2 << QPoint(328, 578) << true;
    QTest::newRow("2: right line") << 2 << QPoint(328, 300) << true;
    // The same spot is on GRAFCET 1's 3-0 bar, which reaches from 106 to 123 on row 362.
    QTest::newRow("2: no bar 3-0 of n°1") << 2 << QPoint(120, 362) << false;
    // The filled arrow on the right return line.
    QTest::newRow("2: right arrow apex left") << 2 << QPoint(327, 433) << true;
    QTest::newRow("2: right arrow apex right") << 2 << QPoint(329, 433) << true;
    QTest::newRow("2: left of the apex") << 2 << QPoint(326, 433) << false;
    QTest::newRow("2: right of the apex") << 2 << QPoint(330, 433) << false;
    QTest::newRow("2: above the apex") << 2 << QPoint(327, 432) << false;
    // This arrow is not symmetrical about its line at 328: the base starts six pixels to the left,
    // at 322, and ends five to the right, at 333. The left arrow has six on both sides.
    QTest::newRow("2: right arrow base left") << 2 << QPoint(322, 448) << true;
    QTest::newRow("2: right arrow base right") << 2 << QPoint(333, 449) << true;
    QTest::newRow("2: left of the base") << 2 << QPoint(321, 449) << false;
    QTest::newRow("2: right of the base") << 2 << QPoint(334, 448) << false;
    QTest::newRow("2: below the base") << 2 << QPoint(322, 450) << false;
    QTest::newRow("2: line below the arrow") << 2 << QPoint(328, 450) << true;
}

// Reads the pixel from the picture on the form, not from chartFrame1 or chartFrame2, so it also
// covers which frame went into which picture.
void TestBoard::frames()
{
    QFETCH(int, frame);
    QFETCH(QPoint, at);
    QFETCH(bool, black);
    const Picture *picture = frame == 1 ? mainParts().Image3 : mainParts().Image4;
    // White is expected from both pictures, although Image4's white is see-through in its image.
    QCOMPARE(picture->pixel(at.x(), at.y()), black ? Colors::black : Colors::white);
}

void TestBoard::arrowPicture()
{
    // A stem in column 4; from row 2 the strokes step one column out every two rows, to the
    // picture's edges on rows 8 and 9.
    const Picture *arrow = mainParts().Image2;
    QCOMPARE(arrow->image().size(), QSize(9, 14));
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 9; ++x) {
            // The integer division gives the two-row steps: rows 2 and 3 give distance 1, columns
            // 3 and 5; rows 8 and 9 give distance 4, columns 0 and 8. Rows 0, 1 and 10 to 13 have
            // the stem alone.
            const bool stroke = y >= 2 && y <= 9 && std::abs(x - 4) == 1 + (y - 2) / 2;
            const bool black = x == 4 || stroke;
            QVERIFY2(arrow->pixel(x, y) == (black ? Colors::black : Colors::white),
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

// Drawn for a dense screen, each picture covers the same places: the pixel at the middle of each
// of its own pixels has that pixel's colour. Only the filled arrows' slanted sides step finer,
// so at most one pixel per arrow row (17 rows each) may fall on the other side.
void TestBoard::picturesAtADenseRatio_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("slanted");
    // The allowance is 17 per filled arrow: one on frame 1, two on frame 2. The return arrow has
    // no filled slopes, so it must match exactly.
    QTest::newRow("frame 1 at 2") << 1 << 2.0 << 17;
    QTest::newRow("frame 2 at 2") << 2 << 2.0 << 34;
    QTest::newRow("frame 2 at 1.5") << 2 << 1.5 << 34;
    QTest::newRow("return arrow at 2") << 3 << 2.0 << 0;
    QTest::newRow("return arrow at 1.5") << 3 << 1.5 << 0;
}

void TestBoard::picturesAtADenseRatio()
{
    QFETCH(int, picture);
    QFETCH(qreal, ratio);
    QFETCH(int, slanted);
    // The picture column counts from 1, hence the - 1 below.
    QImage (*const draw[])(qreal) = {chartFrame1, chartFrame2, returnArrow};
    const QImage plain = draw[picture - 1](1.0);
    const QImage dense = draw[picture - 1](ratio);
    QCOMPARE(dense.devicePixelRatio(), ratio);
    // The size is rounded to whole pixels: at 1.5 the 9 by 14 arrow gives 13.5 by 21 and becomes
    // 14 by 21.
    QCOMPARE(dense.size(), (QSizeF(plain.size()) * ratio).toSize());
    QCOMPARE(dense.depth(), 1);
    int differing = 0, black = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            // Counted in the dense image's own pixels, since QImage::pixel takes no account of the
            // ratio. At 2, x 3 gives 7; at 1.5 it gives 5.25, cut to 5. Adding the half keeps the
            // point away from the edge shared with the neighbouring pixel.
            const QPoint middle(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
            differing += dense.pixel(middle) != plain.pixel(x, y);
            black += plain.pixel(x, y) == Colors::black;
        }
    }
    QVERIFY2(differing <= slanted, qPrintable(QString::number(differing)));
    // Two blank images would agree everywhere, so some black must be present for the comparison to
    // mean anything.
    QVERIFY(black > 0);
}

// Qt lists child widgets from the bottom of the stack to the top, so comparing the names in that
// order checks what covers what.
void TestBoard::stacking()
{
    QStringList expected = {QStringLiteral("Image3"), QStringLiteral("Image4")};
    // The shapes are not stacked in the order of their numbers, and Image2 comes between two
    // groups of them. Where shapes overlap this decides what is seen: Shape2 must follow the
    // larger Shape1, and Shape4 the larger Shape3.
    for (int n : {1, 2, 3, 4, 11, 6, 10, 14, 12, 13})
        expected << QStringLiteral("Shape%1").arg(n);
    expected << QStringLiteral("Image2");
    for (int n : {15, 16, 5, 8, 7, 9})
        expected << QStringLiteral("Shape%1").arg(n);
    // The evolution journal's marks lie over the frames, under the labels.
    expected << QStringLiteral("reperes");
    for (int i = 0; i < TForm1::boardLabelCount; ++i)
        expected << QStringLiteral("lab%1").arg(i);
    for (int j = 0; j < TForm1::stepMarkerCount; ++j)
        expected << QStringLiteral("jeton%1").arg(j);
    expected << QStringLiteral("Memocdc1");

    const auto order = [] {
        QStringList names;
        // The panel's children may include objects that are not widgets; those have no place in
        // the stack and are left out.
        for (QObject *child : mainParts().pa_g->children())
            if (child->isWidgetType())
                names << child->objectName();
        return names;
    };
    QCOMPARE(order(), expected);
    // The list above checks names alone. These two lines tie the names to the arrays, so that lab0
    // is really lab[0].
    QCOMPARE(mainParts().lab[0], mainParts().pa_g->findChild<TagLabel *>(QStringLiteral("lab0")));
    QCOMPARE(mainParts().jeton[10], mainParts().pa_g->findChild<Shape *>(QStringLiteral("jeton10")));

    // The drawings and erasing never restack.
    drawBoard(Chart::Quiz);
    drawBoard(Chart::Second);
    Form1->razg7();
    QCOMPARE(order(), expected);
}

void TestBoard::unchangedValuesRepaintNothing_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("same background") << "color";
    QTest::newRow("same text") << "text";
    QTest::newRow("same font colour") << "fontColor";
    QTest::newRow("same place") << "place";
    QTest::newRow("second drawing") << "dessin1";
}

// Each row writes values that are already there and expects no paint event on any of the panel's
// children. The order is essential: hold the timers, draw, paint what is pending, start counting,
// write, then wait.
void TestBoard::unchangedValuesRepaintNothing()
{
    QFETCH(QString, write);
    // Nothing else may repaint the board meanwhile: the program's timers are held.
    for (QWidget *window : QApplication::topLevelWidgets())
        for (QTimer *timer : window->findChildren<QTimer *>())
            timer->stop();
    drawBoard(Chart::First);
    // Slot 12 is visible on GRAFCET 1, so it can be painted. Its lime background makes it differ
    // from the panel, which gives the closing check a real change to make; the "dessin1" row also
    // shows that a second drawing leaves that background alone.
    Form1->board()->paintLabels(12, 12, Colors::lime);
    // A window that is not on screen gets no paint events, and the count would be 0 whatever the
    // labels did.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    // Paint everything pending now, so that only the writes below could ask for a paint.
    Form1->repaint();
    QCoreApplication::processEvents();

    // Created after the pending paints are done, so those are not counted.
    PaintCounter counter;
    for (QObject *child : mainParts().pa_g->children())
        child->installEventFilter(&counter);

    for (TagLabel *label : mainParts().lab) {
        // The "dessin1" row matches none of these branches; its write comes after the loop.
        if (write == QLatin1String("color"))
            label->setColor(label->color());
        else if (write == QLatin1String("text"))
            label->setText(label->text());
        else if (write == QLatin1String("fontColor"))
            label->setFontColor(label->fontColor());
        else if (write == QLatin1String("place")) {
            // The two coordinates have separate setters, and both must notice that nothing
            // changes.
            label->setLeft(label->x());
            label->setTop(label->y());
        }
    }
    if (write == QLatin1String("dessin1"))
        Form1->dessin1();
    // A changed widget asks for its paint through the event loop, so the loop has to run before a
    // count of 0 says anything.
    QTest::qWait(50);
    QCOMPARE(counter.total(), 0);

    // The same counter sees a real change: the check above is not blind.
    Form1->board()->paintLabels(12, 12, mainParts().pa_g->color());
    // Polls until the paint arrives, since it too is delivered later by the event loop.
    QTRY_VERIFY(counter.paints.value(mainParts().lab[12]) > 0);
}

// Supplies main with an application object and runs the tests. The moc include that follows is
// needed because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_MAIN(TestBoard)
#include "tst_board.moc"
