// The chart frames of GRAFCET n°1 and n°2 and the small arrow of the quiz drawing: one-bit
// pictures (index 0 white, 1 black) drawn from fixed geometry, without any text. Each is drawn
// at a device pixel ratio: ratio x ratio pixels for each of its own, so that a dense screen
// shows it without scaling; the geometry stays that of the plain picture.
#pragma once

#include <QImage>
#include <QSize>
#include <array>

constexpr QSize chartFrameSize{350, 592};
constexpr QSize returnArrowSize{9, 14};

// A transition bar of a chart frame: the steps it joins, and the row and columns it covers.
struct TransitionBar {
    int from;
    int to;
    int left;
    int right;
    int row;
};

// The bars of steps 0 to 3, the same on both charts.
inline constexpr std::array<TransitionBar, 3> commonBars = {{
    {0, 1, 105, 122, 97},
    {1, 2, 105, 122, 173},
    {2, 3, 105, 122, 242},
}};
inline constexpr std::array<TransitionBar, 1> chart1Bars = {{
    {3, 0, 106, 123, 362},
}};
inline constexpr std::array<TransitionBar, 5> chart2Bars = {{
    {3, 0, 36, 53, 361},
    {3, 4, 156, 173, 361},
    {4, 5, 107, 124, 456},
    {5, 3, 107, 124, 531},
    {4, 3, 244, 260, 503},
}};

// The skeleton of GRAFCET n°1: steps 0 to 3 and the return from step 3 to step 0.
QImage chartFrame1(qreal ratio = 1.0);
// The skeleton of GRAFCET n°2: steps 0 to 5 with its two OR divergences and the right return line.
QImage chartFrame2(qreal ratio = 1.0);
// The open arrowhead on a vertical stem that marks the quiz drawing's return link.
QImage returnArrow(qreal ratio = 1.0);
