// The scroll bar that repaints only for a change it draws.
#include "widgets/quiet_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cstdlib>

namespace {
// The style may draw a handle's outline and shadow this far beyond its rectangle.
constexpr int handleMargin = 3;
} // namespace

void QuietScrollBar::sliderChange(SliderChange change)
{
    const Look now = look();
    if (now == m_drawn && change != SliderOrientationChange)
        return;
    // A handle that only moved or changed length repaints the columns around the ends that
    // moved: a horizontal handle looks the same in every column between its ends.
    if (m_drawn && change != SliderOrientationChange && now.atMinimum == m_drawn->atMinimum &&
        now.atMaximum == m_drawn->atMaximum && orientation() == Qt::Horizontal) {
        const QRect before = m_drawn->handle;
        m_drawn = now;
        const auto repaintBetween = [this](int x1, int x2) {
            if (x1 != x2)
                update(std::min(x1, x2) - handleMargin, 0, std::abs(x2 - x1) + 1 + 2 * handleMargin,
                       height());
        };
        repaintBetween(before.left(), now.handle.left());
        repaintBetween(before.right(), now.handle.right());
        return;
    }
    m_drawn = now;
    QScrollBar::sliderChange(change);
}

QuietScrollBar::Look QuietScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
}
