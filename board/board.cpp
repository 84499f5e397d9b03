// The GRAFCET board on the panel pa_g: labels, step markers, outline shapes, chart frames,
// and the routines that draw and erase the chart of the current page.
#include "app/tform1.h"

#include "board/chart_frames.h"
#include "board/slot_table.h"
#include "widgets/colors.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

namespace {
constexpr QPoint labelStart{150, 0};
constexpr int labelStartWidth = 12;
constexpr int labelFontPixels = 16; // "arial" 12 points
constexpr int markerSize = 8;

constexpr QPoint returnArrowPlace{6, 160};
constexpr QRect chart1Place{1, 1, 312, 592}; // shows the frame's left 312 columns
constexpr QRect chart2Place{1, 1, 332, 592}; // shows the frame's left 332 columns

// Which mouse event of an outline shape runs its handler.
enum class ShapeEvent { None, Press, Release };
using enum ShapeEvent;

// The outline shapes that draw GRAFCET n°1 on the quiz page, where no chart frame shows.
// Their tags are element kinds: 10 initial step, 11 step, 12 transition, 13 link, 14 action.
struct OutlineShape {
    Shape *TForm1::*member;
    int number;
    QRect place;
    int tag;
    bool helpCursor;
    ShapeEvent event = None;
    void (TForm1::*handler)() = nullptr;
    std::string_view hint = {};
    QRgb pen = Colors::black;
};

constexpr OutlineShape outlineShapes[] = {
    {&TForm1::Shape1, 1, {10, 10, 106, 380}, 13, true, Press, &TForm1::Shape1MouseDown, "Liaison"},
    // Fills the inside of Shape1 so that only its outline reads as the return link.
    {&TForm1::Shape2, 2, {12, 12, 102, 376}, 0, false, None, nullptr, {}, Colors::lightGreen},
    {&TForm1::Shape3, 3, {92, 30, 48, 48}, 0, true},
    {&TForm1::Shape4, 4, {96, 34, 40, 40}, 10, false, Press, &TForm1::Shape4MouseDown},
    {&TForm1::Shape5, 5, {96, 113, 40, 40}, 11, true, Press, &TForm1::Shape7MouseDown},
    {&TForm1::Shape6, 6, {96, 186, 40, 40}, 11, true, Press, &TForm1::Shape7MouseDown},
    {&TForm1::Shape7, 7, {96, 282, 40, 40}, 11, true, Press, &TForm1::Shape7MouseDown},
    {&TForm1::Shape8, 8, {142, 117, 77, 40}, 14, true, Press, &TForm1::Shape10MouseDown},
    {&TForm1::Shape9, 9, {144, 283, 73, 40}, 14, true, Press, &TForm1::Shape10MouseDown},
    {&TForm1::Shape10, 10, {216, 283, 79, 40}, 14, true, Press, &TForm1::Shape10MouseDown},
    {&TForm1::Shape11, 11, {106, 98, 20, 1}, 12, true, Release, &TForm1::Shape14MouseDown},
    {&TForm1::Shape12, 12, {106, 174, 20, 1}, 12, true, Release, &TForm1::Shape14MouseDown},
    {&TForm1::Shape13, 13, {106, 242, 20, 1}, 12, true, Press, &TForm1::Shape14MouseDown},
    {&TForm1::Shape14, 14, {106, 363, 20, 1}, 12, true, Press, &TForm1::Shape14MouseDown},
    {&TForm1::Shape15, 15, {135, 302, 8, 1}, 0, false},
    {&TForm1::Shape16, 16, {135, 137, 8, 1}, 0, false},
};

// Bottom to top, above the two chart frames; the labels and markers come above these.
constexpr const char *boardArtStacking[] = {
    "Shape1",  "Shape2", "Shape3",  "Shape4",  "Shape11", "Shape6", "Shape10", "Shape14", "Shape12",
    "Shape13", "Image2", "Shape15", "Shape16", "Shape5",  "Shape8", "Shape7",  "Shape9",
};

// draw: the picture at a device pixel ratio; on a dense screen it is also drawn at the screen's.
// Drawn when first shown or read: the frames show on the GRAFCET pages only, never at start.
Picture *makePicture(QWidget *parent, const char *name, QImage (*draw)(qreal), bool transparent)
{
    auto *picture = named(new Picture(parent), name);
    picture->setTransparent(transparent);
    picture->setImageSource([draw](Picture *made) {
        const qreal ratio = made->devicePixelRatioF();
        made->setImage(draw(1.0), ratio == 1.0 ? QImage() : draw(ratio));
    });
    picture->hide();
    return picture;
}
} // namespace

void TForm1::createBoardArt()
{
    Image3 = makePicture(pa_g, "Image3", chartFrame1, false);
    Image3->setGeometry(chart1Place);
    Image4 = makePicture(pa_g, "Image4", chartFrame2, true);
    Image4->setGeometry(chart2Place);

    for (const OutlineShape &entry : outlineShapes) {
        auto *shape = new Shape(pa_g);
        shape->setObjectName(QStringLiteral("Shape%1").arg(entry.number));
        shape->setGeometry(entry.place);
        shape->setPenColor(entry.pen);
        shape->setTag(entry.tag);
        if (entry.helpCursor)
            shape->setCursor(Qt::WhatsThisCursor);
        if (!entry.hint.empty())
            shape->setToolTip(toQString(entry.hint));
        if (entry.event == Press)
            connect(shape, &Shape::pressed, this, entry.handler);
        else if (entry.event == Release)
            connect(shape, &Shape::released, this, entry.handler);
        shape->hide();
        this->*entry.member = shape;
    }

    Image2 = makePicture(pa_g, "Image2", returnArrow, true);
    Image2->setAutoSize(true);
    Image2->move(returnArrowPlace);

    for (const char *name : boardArtStacking)
        pa_g->findChild<QWidget *>(toQString(name), Qt::FindDirectChildrenOnly)->raise();
}

void TForm1::connectBoardLabel(TagLabel *label)
{
    connect(label, &TagLabel::pressed, this, [this](TagLabel *l) { Label1MouseDown(l); });
    connect(label, &TagLabel::released, this, [this](TagLabel *l) { Label1MouseUp(l); });
    connect(label, &TagLabel::clicked, this, &TForm1::Label1Click);
}

void TForm1::creedyn()
{
    QFont font(QStringLiteral("arial"));
    font.setPixelSize(labelFontPixels);
    for (int i = 0; i < boardLabelCount; ++i) {
        auto *label = new TagLabel(pa_g);
        label->setObjectName(QStringLiteral("lab%1").arg(i));
        label->resize(labelStartWidth, label->height());
        label->setText(QString());
        label->move(labelStart);
        label->setColor(Colors::lightGreen);
        label->setLabelFont(font);
        label->setAutoSize(true);
        label->setTag(i);
        connectBoardLabel(label);
        label->show();
        lab[i] = label;
    }
    for (int j = 0; j < stepMarkerCount; ++j) {
        auto *marker = new Shape(pa_g);
        marker->setObjectName(QStringLiteral("jeton%1").arg(j));
        marker->setKind(Shape::Kind::Circle);
        marker->hide();
        marker->setGeometry(QRect(stepMarkerPlaces[j], QSize(markerSize, markerSize)));
        marker->setBrushColor(Colors::lime);
        jeton[j] = marker;
    }
    // The memo holding cdc1.txt covers the chart's lower part, labels included.
    if (Memocdc1)
        Memocdc1->raise();
}

void TForm1::razg7()
{
    for (TagLabel *label : lab)
        label->setText(QString());
}

void TForm1::dessin1()
{
    const QRgb panel = pa_g->color();
    const bool quiz = panel == Memo1->color();
    const bool first = panel == Memo2->color();
    const bool second = panel == Memo3->color();

    // Each label gets its final visibility, colour and place at once: setting an intermediate
    // value first (shown then hidden, black then maroon) would only cost repaints.
    for (int i = 0; i < boardLabelCount; ++i) {
        const BoardSlot &slot = boardSlots[i];
        TagLabel *label = lab[i];
        label->setVisible(!(slot.boards == SlotBoards::SecondOnly && (quiz || first)));
        if (slot.role == SlotRole::OrSign) {
            label->setFontColor(Colors::maroon);
            label->setTag(-1);
        } else {
            label->setFontColor(Colors::black);
        }
        if (slot.text.empty())
            continue;
        const QPoint place(second && slot.leftOnSecond >= 0 ? slot.leftOnSecond : slot.left, slot.top);
        if (label->pos() != place)
            label->move(place);
        label->setText(toQString(slot.text));
    }

    if (quiz) {
        for (const OutlineShape &entry : outlineShapes)
            (this->*entry.member)->show();
        Image2->show();
    }
    for (const OutlineShape &entry : outlineShapes)
        (this->*entry.member)->setBrushColor(panel);
}

void TForm1::effdessin1()
{
    const QRgb panel = pa_g->color();
    for (TagLabel *label : lab) {
        label->setText(QString());
        label->setColor(panel);
    }
    for (const OutlineShape &entry : outlineShapes)
        (this->*entry.member)->hide();
    Image2->hide();
}
