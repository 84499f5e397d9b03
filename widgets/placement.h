// Keeping a window inside the part of the screen it may use.
#pragma once

#include <QRect>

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
