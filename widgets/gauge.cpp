// The gauge bar paints the filled share of its width from the left.
#include "widgets/gauge.h"

#include <QAccessible>
#include <QPainter>

// The setters keep the progress within the range and ask for a repaint when a value changes, and
// painting turns the progress into a filled width.
Gauge::Gauge(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Gauge::setRange(int minimum, int maximum)
{
    maximum = qMax(minimum, maximum);
    if (minimum == m_minimum && maximum == m_maximum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    // Fits the progress to the bounds just stored: 80 becomes 50 when the range shrinks to 0..50,
    // and screen readers hear of it.
    setProgress(m_progress);
    update();
}

void Gauge::setProgress(int value)
{
    value = qBound(m_minimum, value, m_maximum);
    if (value == m_progress)
        return;
    m_progress = value;
    update();
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void Gauge::setBarColor(QRgb color)
{
    if (color == m_barColor)
        return;
    m_barColor = color;
    update();
}

void Gauge::setBackColor(QRgb color)
{
    if (color == m_backColor)
        return;
    m_backColor = color;
    update();
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(m_backColor));
    const int span = m_maximum - m_minimum;
    // An empty range shows the back colour alone and never reaches the division.
    if (span <= 0)
        return;
    // Multiplying first keeps the fraction: 25 of 0..100 on 200 pixels gives 5000 / 100 = 50.
    const int filled = width() * (m_progress - m_minimum) / span;
    painter.fillRect(0, 0, filled, height(), QColor(m_barColor));
}
