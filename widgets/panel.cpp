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
    for (int i = 0; i < rings; ++i) {
        const QRect r = rect().adjusted(i, i, -1 - i, -1 - i);
        painter.setPen(raised ? light : dark);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(raised ? dark : light);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
}

void Panel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->position().toPoint());
}
