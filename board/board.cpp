// The GRAFCET board on the panel pa_g: labels, step markers, outline shapes, chart frames,
// the routines that draw and erase the chart of the current page, and the page signal.
#include "board/board.h"

#include "board/chart_frames.h"
#include "board/slot_table.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

namespace {
constexpr int boardWidth = 341;
constexpr int boardHeight = 741;
constexpr QPoint labelStart{150, 0};
constexpr int labelStartWidth = 12;
constexpr int labelFontPixels = 16; // "arial" 12 points
constexpr int markerSize = 8;

constexpr QPoint returnArrowPlace{6, 160};
constexpr QRect chart1Place{Board::chartFrameOrigin, QSize(312, 592)}; // the frame's left 312 columns
constexpr QRect chart2Place{Board::chartFrameOrigin, QSize(332, 592)}; // the frame's left 332 columns

using enum Board::Hit;

// The outline shapes Shape1 to Shape16 that draw GRAFCET n°1 on the quiz page, where no chart
// frame shows. Their tags are element kinds: 10 initial step, 11 step, 12 transition, 13 link,
// 14 action.
struct OutlineShape {
    QRect place;
    int tag;
    bool helpCursor;
    Board::Hit event = None;
    std::string_view hint = {};
    QRgb pen = Colors::black;
};

constexpr std::array<OutlineShape, Board::outlineCount> outlineShapes = {{
    {{10, 10, 106, 380}, 13, true, Press, "Liaison"},
    // Fills the inside of Shape1 so that only its outline reads as the return link.
    {{12, 12, 102, 376}, 0, false, None, {}, Colors::lightGreen},
    {{92, 30, 48, 48}, 0, true},
    {{96, 34, 40, 40}, 10, false, Press},
    {{96, 113, 40, 40}, 11, true, Press},
    {{96, 186, 40, 40}, 11, true, Press},
    {{96, 282, 40, 40}, 11, true, Press},
    {{142, 117, 77, 40}, 14, true, Press},
    {{144, 283, 73, 40}, 14, true, Press},
    {{216, 283, 79, 40}, 14, true, Press},
    {{106, 98, 20, 1}, 12, true, Release},
    {{106, 174, 20, 1}, 12, true, Release},
    {{106, 242, 20, 1}, 12, true, Press},
    {{106, 363, 20, 1}, 12, true, Press},
    {{135, 302, 8, 1}, 0, false},
    {{135, 137, 8, 1}, 0, false},
}};

// The outline shapes whose cursor follows the quiz's "?": all but the two short joins.
constexpr int helpedOutlineCount = 14;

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

Board::Board(QWidget *window) : QObject(window)
{
    pa_g = new Panel(window);
    pa_g->setObjectName(QStringLiteral("pa_g"));
    pa_g->setGeometry(0, 0, boardWidth, boardHeight);
    pa_g->setColor(Colors::white);
    pa_g->setMouseTracking(true);
    // The board keeps its width along the left edge over the whole height.
    pa_g->setFixedWidth(boardWidth);
    createArt();
}

void Board::createArt()
{
    Image3 = makePicture(pa_g, "Image3", chartFrame1, false);
    Image3->setGeometry(chart1Place);
    Image4 = makePicture(pa_g, "Image4", chartFrame2, true);
    Image4->setGeometry(chart2Place);

    for (std::size_t i = 0; i < outlineShapes.size(); ++i) {
        const OutlineShape &entry = outlineShapes[i];
        auto *shape = new Shape(pa_g);
        shape->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        shape->setGeometry(entry.place);
        shape->setPenColor(entry.pen);
        shape->setTag(entry.tag);
        if (entry.helpCursor)
            shape->setCursor(Qt::WhatsThisCursor);
        if (!entry.hint.empty())
            shape->setToolTip(toQString(entry.hint));
        shape->hide();
        outline[i] = shape;
    }

    Image2 = makePicture(pa_g, "Image2", returnArrow, true);
    Image2->setAutoSize(true);
    Image2->move(returnArrowPlace);

    for (const char *name : boardArtStacking)
        pa_g->findChild<QWidget *>(toQString(name), Qt::FindDirectChildrenOnly)->raise();
}

Board::Hit Board::outlineHit(int index)
{
    return outlineShapes[std::size_t(index)].event;
}

void Board::mirrorChart()
{
    connect(m_chart, &ChartModel::stepChanged, this, [this](int step, bool active) {
        jeton[std::size_t(step)]->setVisible(active);
        emit stepChanged(step, active);
    });
    connect(m_chart, &ChartModel::receptivityChanged, this, [this](int slot, bool on) {
        if (on)
            lab[std::size_t(slot)]->setColor(Colors::lime);
        emit receptivityChanged(slot, on);
    });
    connect(m_chart, &ChartModel::transitionFired, this, &Board::transitionFired);
    connect(m_chart, &ChartModel::passEnded, this, &Board::passEnded);
    connect(m_chart, &ChartModel::motorCommanded, this, &Board::motorCommanded);
    connect(m_chart, &ChartModel::warningCommanded, this, &Board::warningCommanded);
    connect(m_chart, &ChartModel::variableCommanded, this,
            [this](VariableName variable, bool on) { m_variables->setVariable(variable, on); });
}

void Board::paintReceptivity(int slot, bool on, QRgb offColour)
{
    TagLabel *label = lab[std::size_t(slot)];
    if (boardSlots[std::size_t(slot)].role != SlotRole::Receptivity) {
        label->setColor(on ? Colors::lime : offColour);
        return;
    }
    // A label leaving lime takes its colour before the change is told, so listeners see the
    // board as it now stands.
    if (!on)
        label->setColor(offColour);
    m_chart->setReceptive(slot, on);
}

void Board::createLabels()
{
    QFont font(QStringLiteral("arial"));
    font.setPixelSize(labelFontPixels);
    // Created again, they replace the ones before rather than pile up under them.
    qDeleteAll(lab);
    qDeleteAll(jeton);
    for (int i = 0; i < labelCount; ++i) {
        auto *label = new TagLabel(pa_g);
        label->setObjectName(QStringLiteral("lab%1").arg(i));
        label->resize(labelStartWidth, label->height());
        label->setText(QString());
        label->move(labelStart);
        label->setColor(Colors::lightGreen);
        label->setLabelFont(font);
        label->setAutoSize(true);
        label->setTag(i);
        label->show();
        lab[i] = label;
    }
    for (int j = 0; j < markerCount; ++j) {
        auto *marker = new Shape(pa_g);
        marker->setObjectName(QStringLiteral("jeton%1").arg(j));
        marker->setKind(Shape::Kind::Circle);
        marker->hide();
        marker->setGeometry(QRect(stepMarkerPlaces[j], QSize(markerSize, markerSize)));
        marker->setBrushColor(Colors::lime);
        jeton[j] = marker;
    }
    mirrorChart();
}

Board::Kind Board::kind() const
{
    const QRgb panel = pa_g->color();
    if (panel == colourOf(Kind::Quiz))
        return Kind::Quiz;
    return panel == colourOf(Kind::Second) ? Kind::Second : Kind::First;
}

void Board::paint(Kind kind)
{
    if (pa_g->color() == colourOf(kind))
        return;
    pa_g->setColor(colourOf(kind));
    emit chartChanged();
}

QRgb Board::colour() const
{
    return pa_g->color();
}

bool Board::isActive(int step) const
{
    return m_chart->isActive(step);
}

void Board::setActive(int step, bool active)
{
    m_chart->setActive(step, active);
}

void Board::clearSteps()
{
    m_chart->clearSteps();
}

Board::View Board::view() const
{
    View view{m_chart->state(), {}};
    for (std::size_t slot = 0; slot < lab.size(); ++slot)
        view.colours[slot] = lab[slot]->color();
    return view;
}

void Board::showView(const View &view)
{
    m_chart->restore(view.chart);
    // The chart's state paints the true receptivities; the colours give back every other label.
    for (std::size_t slot = 0; slot < lab.size(); ++slot)
        lab[slot]->setColor(view.colours[slot]);
}

void Board::showInstant(std::uint8_t steps, const std::function<bool(VariableName input)> &inputOn)
{
    for (int step = 0; step < stepCount; ++step)
        setActive(step, steps >> step & 1);
    for (std::size_t row = 0; row < variableNames.size(); ++row)
        if (const VariableName name = VariableName::at(row); name.element().flow == Flow::Input)
            colourInput(name, inputOn(name));
}

void Board::paintLabels(int first, int last, QRgb colour)
{
    for (int slot = first; slot <= last; ++slot)
        paintReceptivity(slot, colour == Colors::lime, colour);
}

void Board::blankLabels()
{
    const QRgb panel = pa_g->color();
    for (int slot = 0; slot < labelCount; ++slot) {
        lab[std::size_t(slot)]->setText(QString());
        paintReceptivity(slot, false, panel);
    }
}

void Board::liftLabels()
{
    for (TagLabel *label : lab)
        label->setTop(-10);
}

void Board::showFrames(bool first, bool second)
{
    if (Image3->isHidden() != first && Image4->isHidden() != second)
        return;
    Image3->setVisible(first);
    Image4->setVisible(second);
    emit chartChanged();
}

bool Board::chartFrameShown() const
{
    return !Image3->isHidden() || !Image4->isHidden();
}

void Board::addOverlay(QWidget *overlay)
{
    overlay->setParent(pa_g);
    overlay->setGeometry(QRect(chartFrameOrigin, chartFrameSize));
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->stackUnder(lab[0]);
}

void Board::setOutlineCursor(Qt::CursorShape cursor)
{
    for (int i = 0; i < helpedOutlineCount; ++i)
        if (outline[std::size_t(i)]->cursor().shape() != cursor)
            outline[std::size_t(i)]->setCursor(cursor);
}

void Board::clearTexts()
{
    for (TagLabel *label : lab)
        label->setText(QString());
}

void Board::draw()
{
    const QRgb panel = pa_g->color();
    const Kind shown = kind();
    const bool quiz = shown == Kind::Quiz;
    const bool first = shown == Kind::First;
    const bool second = shown == Kind::Second;
    m_chart->setDrawn(second ? DrawnChart::Second : DrawnChart::First);

    // Each label gets its final visibility, colour and place at once: setting an intermediate
    // value first (shown then hidden, black then maroon) would only cost repaints.
    for (int i = 0; i < labelCount; ++i) {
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
        for (Shape *shape : outline)
            shape->show();
        Image2->show();
    }
    for (Shape *shape : outline)
        shape->setBrushColor(panel);
}

void Board::erase()
{
    blankLabels();
    for (Shape *shape : outline)
        shape->hide();
    Image2->hide();
}
