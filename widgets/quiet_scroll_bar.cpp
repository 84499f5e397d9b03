// The scroll bar that repaints only for a change it draws.
#include "widgets/quiet_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace {
// The style may draw a handle's outline and shadow this far beyond its rectangle.
constexpr int handleMargin = 3;
} // namespace

void QuietScrollBar::sliderChange(SliderChange change)
{
    const Look now = look();
    if (now == m_drawn && change != SliderOrientationChange)
        return;
    // A handle that only moved or grew repaints the columns it left and entered.
    if (m_drawn && change != SliderOrientationChange && now.atMinimum == m_drawn->atMinimum &&
        now.atMaximum == m_drawn->atMaximum && orientation() == Qt::Horizontal) {
        const QRect moved = now.handle.united(m_drawn->handle);
        m_drawn = now;
        update(moved.left() - handleMargin, 0, moved.width() + 2 * handleMargin, height());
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
