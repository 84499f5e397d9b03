// The shape: a one-pixel pen drawn inside its bounds, so a one-pixel-high rectangle is a line.
#include "widgets/shape.h"

#include "widgets/accessible.h"

#include <QMouseEvent>
#include <QPainter>

// Setters store a changed value and schedule a repaint, paintEvent draws from the stored state
// alone, and mouse events go out as signals carrying the shape.
Shape::Shape(QWidget *parent) : QWidget(parent) {}

void Shape::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    update();
}

void Shape::setPenColor(QRgb color)
{
    if (color == m_penColor)
        return;
    m_penColor = color;
    update();
}

void Shape::setBrushColor(QRgb color)
{
    if (color == m_brushColor)
        return;
    m_brushColor = color;
    update();
}

void Shape::setBlank(bool blank)
{
    if (blank == m_blank)
        return;
    m_blank = blank;
    setAttribute(Qt::WA_TransparentForMouseEvents, blank);
    update();
    notifyAccessible(this, blank ? QAccessible::ObjectHide : QAccessible::ObjectShow);
}

void Shape::paintEvent(QPaintEvent *)
{
    if (m_blank)
        return;
    QPainter painter(this);
    const QRect box = rect();
    if (m_kind == Kind::Rectangle) {
        // The border alone fills this box: a height of 2 less one pixel at each edge leaves 0 for
        // the brush.
        if (box.width() <= 2 || box.height() <= 2) {
            painter.fillRect(box, QColor(m_penColor));
            return;
        }
        painter.fillRect(box, QColor(m_penColor));
        painter.fillRect(box.adjusted(1, 1, -1, -1), QColor(m_brushColor));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(m_penColor), 1));
    painter.setBrush(QColor(m_brushColor));
    // The half-pixel inset keeps the stroke inside: in a box 10 wide the path runs from 0.5 to 9.5
    // and the pen covers 0 to 10.
    painter.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
}

// Without the base call the event stays accepted and goes no further to the parent.
void Shape::mousePressEvent(QMouseEvent *event)
{
    emit pressed(this, event->button());
}

void Shape::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(this, event->button());
}
