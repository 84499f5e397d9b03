// The helping windows' placement rule: free areas first, then the fewest controls covered.
#include "widgets/placement.h"

#include <tuple>
#include <utility>

namespace {
qint64 area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// How much a place hides: the part of it under the windows kept above it, the controls it meets,
// then the area of the windows under it.
std::tuple<qint64, qsizetype, qint64> covered(const QRect &place, const ToolPlaceInput &input)
{
    qint64 hiddenItself = 0;
    for (const QRect &window : input.above)
        hiddenItself += area(place.intersected(window));
    qsizetype controls = 0;
    for (const QRect &control : input.controls)
        controls += place.intersects(control) ? 1 : 0;
    qint64 windows = 0;
    for (const QRect &window : input.windows)
        windows += area(place.intersected(window));
    return {hiddenItself, controls, windows};
}
} // namespace

QList<QRect> freeAreas(const QRect &area, const QList<QRect> &obstacles)
{
    QList<QRect> free{area};
    for (const QRect &obstacle : obstacles) {
        QList<QRect> next;
        for (const QRect &rect : free) {
            if (!rect.intersects(obstacle)) {
                next.append(rect);
                continue;
            }
            // What is left of the rectangle on each side of the obstacle, as large as it can be.
            const QRect sides[] = {
                QRect(QPoint(rect.left(), rect.top()), QPoint(obstacle.left() - 1, rect.bottom())),
                QRect(QPoint(obstacle.right() + 1, rect.top()), QPoint(rect.right(), rect.bottom())),
                QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right(), obstacle.top() - 1)),
                QRect(QPoint(rect.left(), obstacle.bottom() + 1), QPoint(rect.right(), rect.bottom())),
            };
            for (const QRect &side : sides)
                if (side.isValid())
                    next.append(side);
        }
        // A rectangle inside another adds nothing.
        free.clear();
        for (qsizetype i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (qsizetype j = 0; j < next.size() && !inside; ++j)
                inside = j != i && next[j].contains(next[i]) && (next[i] != next[j] || j < i);
            if (!inside)
                free.append(next[i]);
        }
    }
    return free;
}

QRect toolWindowPlace(const ToolPlaceInput &input)
{
    const QRect &screen = input.screen;
    const QSize size = input.size.boundedTo(screen.size());
    const QSize minimum = input.minimum.boundedTo(size);

    // The largest free area it fits in; the first of equal ones, in the order they were found.
    QRect best;
    for (const QRect &free : freeAreas(screen, input.windows))
        if (free.width() >= minimum.width() && free.height() >= minimum.height() && area(free) > area(best))
            best = free;
    if (!best.isNull())
        return QRect(best.topLeft(), size.boundedTo(best.size()));

    // No room beside them: the free areas' corners, the screen's and the windows' edges.
    const auto leastHidden = [&](QSize placed) {
        const QList<QRect> free = freeAreas(screen, input.windows);
        QList<int> lefts{screen.left(), screen.right() + 1 - placed.width()};
        QList<int> tops{screen.top(), screen.bottom() + 1 - placed.height()};
        for (const QRect &rect : input.windows + free) {
            lefts << rect.left() << rect.right() + 1 << rect.left() - placed.width()
                  << rect.right() + 1 - placed.width();
            tops << rect.top() << rect.bottom() + 1 << rect.top() - placed.height()
                 << rect.bottom() + 1 - placed.height();
        }
        QRect chosen;
        std::tuple<qint64, qsizetype, qint64> least{};
        for (const int top : tops)
            for (const int left : lefts) {
                const QRect place(placeInside(QRect(QPoint(left, top), placed), screen), placed);
                const auto hidden = covered(place, input);
                if (chosen.isNull() || hidden < least) {
                    chosen = place;
                    least = hidden;
                }
            }
        return std::pair{chosen, least};
    };
    // At its own size, unless its smallest size hides fewer controls.
    const auto [whole, wholeHides] = leastHidden(size);
    const auto [smallest, smallestHides] = leastHidden(minimum);
    return std::get<0>(smallestHides) <= std::get<0>(wholeHides) &&
                   std::get<1>(smallestHides) < std::get<1>(wholeHides)
               ? smallest
               : whole;
}
