// The chart frames of GRAFCET n°1 and n°2 and the small arrow of the quiz drawing: one-bit
// pictures (index 0 white, 1 black) drawn from fixed geometry, without any text. Each is drawn
// at a device pixel ratio: ratio x ratio pixels for each of its own, so that a dense screen
// shows it without scaling; the geometry stays that of the plain picture.
#pragma once

#include <QImage>
#include <QSize>

constexpr QSize chartFrameSize{350, 592};
constexpr QSize returnArrowSize{9, 14};

// The skeleton of GRAFCET n°1: steps 0 to 3 and the return from step 3 to step 0.
QImage chartFrame1(qreal ratio = 1.0);
// The skeleton of GRAFCET n°2: steps 0 to 5 with its two OR divergences and the right return line.
QImage chartFrame2(qreal ratio = 1.0);
// The open arrowhead on a vertical stem that marks the quiz drawing's return link.
QImage returnArrow(qreal ratio = 1.0);
