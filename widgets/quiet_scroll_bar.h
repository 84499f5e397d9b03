// A scroll bar that repaints only when what it draws changes: its handle's place and size and
// whether it stands at either end; a horizontal handle that only moved or changed length repaints
// the columns around the ends that moved. A view that follows the present moves the value at
// every tick, which would repaint the whole bar for a handle that has not moved by a pixel.
#pragma once

#include <QRect>
#include <QScrollBar>
#include <optional>

class QuietScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override;

private:
    struct Look {
        QRect handle;
        bool atMinimum;
        bool atMaximum;
        bool operator==(const Look &) const = default;
    };
    Look look() const;

    std::optional<Look> m_drawn;
};
