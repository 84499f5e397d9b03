// The panel paints its colour and bevel itself so that the colour reads back exactly.
#include "widgets/panel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

Panel::Panel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setColor(QRgb color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void Panel::setBevel(Bevel bevel)
{
    if (bevel == m_bevel)
        return;
    m_bevel = bevel;
    update();
}

void Panel::paintEvent(QPaintEvent *event)
{
    // One rectangle of the region at a time: under a clip of a single rectangle the raster
    // engine fills directly, where a clip of several sends each line through its thread pool.
    QPainter painter(this);
    for (const QRect &dirty : event->region()) {
        painter.setClipRect(dirty);
        paintPanel(painter);
    }
}

void Panel::paintPanel(QPainter &painter) const
{
    painter.fillRect(rect(), QColor(m_color));
    if (m_bevel == Bevel::None)
        return;
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const bool raised = m_bevel == Bevel::Raised;
    const int rings = m_bevel == Bevel::LoweredTwice ? 2 : 1;
    // Each edge is a one-pixel rectangle from corner to corner: a filled rectangle is cut to the
    // painter's clip at once, where a line is walked pixel by pixel, and the scene repaints many
    // small clips.
    const auto edge = [&painter](QPoint from, QPoint to, const QColor &color) {
        painter.fillRect(QRect(from, to).normalized(), color);
    };
    for (int i = 0; i < rings; ++i) {
        const QRect r = rect().adjusted(i, i, -1 - i, -1 - i);
        if (!r.isValid())
            break;
        const QColor &first = raised ? light : dark;
        const QColor &second = raised ? dark : light;
        edge(r.topLeft(), r.topRight(), first);
        edge(r.topLeft(), r.bottomLeft(), first);
        edge(r.bottomLeft(), r.bottomRight(), second);
        edge(r.topRight(), r.bottomRight(), second);
    }
}

void Panel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->position().toPoint());
}
