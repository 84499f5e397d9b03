// Geometry tables of the chart frames and the code that draws them into one-bit pictures.
#include "board/chart_frames.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {
// The outline of a rectangle, inclusive pixel ranges; a one-pixel-wide or -high outline is a line.
struct Outline {
    int left, top, right, bottom;
};

// A filled triangle pointing up: its top row spans apexLeft..apexRight, each side moves out
// evenly until the base, whose full span covers the rows baseTop..baseBottom.
struct UpArrow {
    int apexLeft, apexRight, apexTop;
    int baseLeft, baseRight, baseTop, baseBottom;
};

// Steps 0 to 3, shared by both charts.
constexpr Outline commonOutlines[] = {
    {90, 27, 139, 76},    // initial step 0, outer box
    {95, 31, 135, 72},    // initial step 0, inner box
    {114, 9, 114, 27},    // link into step 0 from above
    {9, 9, 114, 9},       // return link, top
    {9, 9, 9, 388},       // return link, left side
    {114, 76, 114, 114},  // link 0→1
    {94, 114, 133, 154},  // step 1
    {133, 136, 141, 136}, // connector to the action of step 1
    {141, 115, 215, 155}, // action box of step 1
    {114, 154, 114, 185}, // link 1→2
    {94, 185, 133, 225},  // step 2
    {114, 225, 114, 280}, // link 2→3
    {94, 280, 134, 320},  // step 3
    {134, 302, 142, 302}, // connector to the actions of step 3
    {142, 281, 290, 321}, // the two action boxes of step 3 ...
    {216, 281, 216, 321}, // ... split in two
};

constexpr UpArrow leftReturnArrow{8, 10, 232, 3, 15, 247, 248};

// GRAFCET n°1 returns straight from step 3 to step 0.
constexpr Outline chart1Outlines[] = {
    {114, 320, 114, 388}, // link 3→0
    {9, 388, 114, 388},   // return link, bottom
};

// GRAFCET n°2: after step 3 a choice between step 0 and step 4, after step 4 a choice between
// step 5 and a straight return to step 3.
constexpr Outline chart2Outlines[] = {
    {114, 257, 328, 257}, // junction of the right return line below bar 2→3
    {114, 320, 114, 343}, // link below step 3
    {44, 343, 165, 343},  // OR divergence below step 3
    {44, 343, 44, 388},   // left branch 3→0
    {9, 388, 44, 388},    // return link, bottom
    {165, 343, 165, 377}, // right branch 3→4
    {147, 377, 186, 417}, // step 4
    {186, 399, 195, 399}, // connector to the action of step 4
    {195, 378, 269, 418}, // action box of step 4
    {165, 417, 165, 437}, // link below step 4
    {116, 437, 253, 437}, // OR divergence below step 4
    {116, 437, 116, 473}, // link 4→5
    {97, 473, 136, 513},  // step 5
    {116, 513, 116, 548}, // link 5→3
    {253, 437, 253, 548}, // right branch 4→3
    {116, 548, 253, 548}, // OR convergence
    {181, 548, 181, 578}, // return to step 3, down
    {181, 578, 328, 578}, // return to step 3, across
    {328, 257, 328, 578}, // right return line
};

constexpr UpArrow chart2Arrows[] = {
    {327, 329, 433, 322, 333, 448, 449}, // on the right return line
};

// The return arrow of the quiz drawing, row by row ('#' black): a stem in column 4 and an open
// arrowhead whose strokes leave the stem's top.
constexpr std::string_view returnArrowRows[] = {
    "....#....", "....#....", "...###...", "...###...", "..#.#.#..", "..#.#.#..", ".#..#..#.",
    ".#..#..#.", "#...#...#", "#...#...#", "....#....", "....#....", "....#....", "....#....",
};
static_assert(std::size(returnArrowRows) == std::size_t(returnArrowSize.height()));
static_assert(std::ranges::all_of(returnArrowRows, [](std::string_view row) {
    return row.size() == std::size_t(returnArrowSize.width());
}));

constexpr uint white = 0;
constexpr uint black = 1;

QImage blankPicture(QSize size, qreal ratio)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_Mono);
    image.setDevicePixelRatio(ratio);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(white);
    return image;
}

// The first pixel of the picture at or after the picture coordinate v.
int edge(const QImage &image, int v)
{
    return qRound(v * image.devicePixelRatio());
}

// Blackens the pixels that cover the picture's own pixels left..right, top..bottom.
void fill(QImage &image, int left, int top, int right, int bottom)
{
    for (int y = edge(image, top); y < edge(image, bottom + 1); ++y)
        for (int x = edge(image, left); x < edge(image, right + 1); ++x)
            image.setPixel(x, y, black);
}

void drawOutline(QImage &image, const Outline &o)
{
    fill(image, o.left, o.top, o.right, o.top);
    fill(image, o.left, o.bottom, o.right, o.bottom);
    fill(image, o.left, o.top, o.left, o.bottom);
    fill(image, o.right, o.top, o.right, o.bottom);
}

// Row by row of the picture's own pixels, so that a dense picture's sides step finer.
void drawArrow(QImage &image, const UpArrow &a)
{
    const int slopeRows = a.baseTop - a.apexTop;
    const int top = edge(image, a.apexTop);
    const int slope = edge(image, a.baseTop) - top;
    for (int y = top; y < edge(image, a.baseBottom + 1); ++y) {
        const int row = qMin(y - top, slope);
        const int left = edge(image, a.apexLeft) - row * (a.apexLeft - a.baseLeft) / slopeRows;
        const int right = edge(image, a.apexRight + 1) - 1 + row * (a.baseRight - a.apexRight) / slopeRows;
        for (int x = left; x <= right; ++x)
            image.setPixel(x, y, black);
    }
}

void drawBar(QImage &image, const TransitionBar &bar)
{
    drawOutline(image, {bar.left, bar.row, bar.right, bar.row});
}

QImage drawChart(std::span<const Outline> ending, std::span<const TransitionBar> endingBars,
                 std::span<const UpArrow> endingArrows, qreal ratio)
{
    QImage image = blankPicture(chartFrameSize, ratio);
    for (const Outline &o : commonOutlines)
        drawOutline(image, o);
    for (const TransitionBar &bar : commonBars)
        drawBar(image, bar);
    for (const TransitionBar &bar : endingBars)
        drawBar(image, bar);
    drawArrow(image, leftReturnArrow);
    for (const Outline &o : ending)
        drawOutline(image, o);
    for (const UpArrow &a : endingArrows)
        drawArrow(image, a);
    return image;
}
} // namespace

QImage chartFrame1(qreal ratio)
{
    return drawChart(chart1Outlines, chart1Bars, {}, ratio);
}

QImage chartFrame2(qreal ratio)
{
    return drawChart(chart2Outlines, chart2Bars, chart2Arrows, ratio);
}

QImage returnArrow(qreal ratio)
{
    QImage image = blankPicture(returnArrowSize, ratio);
    for (int y = 0; y < returnArrowSize.height(); ++y)
        for (int x = 0; x < returnArrowSize.width(); ++x)
            if (returnArrowRows[y][x] == '#')
                fill(image, x, y, x, y);
    return image;
}
