// Keeping a window inside the part of the screen it may use, and the one rule that places the
// windows that help the pupil beside the windows the pupil works in.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <algorithm>

// The top-left corner that puts a window of the given place inside the area, moving it as
// little as possible. A window larger than the area keeps the area's top and left edges, so
// its title bar stays reachable.
constexpr QPoint placeInside(const QRect &window, const QRect &area)
{
    const int left = std::max(area.left(), std::min(window.left(), area.right() + 1 - window.width()));
    const int top = std::max(area.top(), std::min(window.top(), area.bottom() + 1 - window.height()));
    return {left, top};
}

// What a helping window's place depends on; rectangles are outer (frame included), on the screen.
struct ToolPlaceInput {
    QRect screen;          // the part of the screen windows may use
    QSize size;            // the window's outer size
    QSize minimum;         // the smallest outer size it is still usable at
    QList<QRect> windows;  // the windows it should stay beside
    QList<QRect> controls; // their controls
    QList<QRect> above;    // those kept above it, which would hide what it shows
};

// The largest rectangles of the area that meet none of the obstacles (each as large as it can
// be; they may overlap one another).
QList<QRect> freeAreas(const QRect &area, const QList<QRect> &obstacles);

// The helping window's outer rectangle: in the largest free area beside the windows where it
// fits at least at its minimum size, at that area's top-left corner, its size cut to the area;
// where no free area is large enough, the place at its own size that is hidden the least by the
// windows kept above it, then covers the fewest controls, then the least of the windows (at its
// minimum size where that hides fewer controls). Always inside the screen.
QRect toolWindowPlace(const ToolPlaceInput &input);
