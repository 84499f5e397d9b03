// The picture control: it keeps the picture's size when asked, makes a deferred picture when it
// is first needed, and paints the part of the picture a paint asks for.
#include "widgets/picture.h"

#include <QPaintEvent>
#include <QPainter>

Picture::Picture(QWidget *parent) : QWidget(parent) {}

const QImage &Picture::image() const
{
    made();
    return m_picture.image();
}

const QImage &Picture::sharpImage() const
{
    made();
    return m_picture.sharp();
}

void Picture::setImage(const QImage &image, const QImage &sharp)
{
    m_source = nullptr;
    m_picture.setImage(image, sharp);
    if (m_autoSize && !image.isNull())
        resize(image.size());
    update();
}

void Picture::setImageSource(std::function<void(Picture *)> make)
{
    m_picture.setImage(QImage());
    m_source = std::move(make);
    if (m_autoSize)
        setAutoSize(true);
    update();
}

void Picture::made() const
{
    if (!m_source)
        return;
    // Making the picture changes only what the picture is, not what it shows.
    auto *self = const_cast<Picture *>(this);
    const std::function<void(Picture *)> make = std::move(self->m_source);
    self->m_source = nullptr;
    make(self);
}

void Picture::setTransparent(bool transparent)
{
    if (m_picture.setTransparent(transparent))
        update();
}

void Picture::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on && !image().isNull())
        resize(image().size());
}

QRgb Picture::pixel(int x, int y) const
{
    made();
    return m_picture.pixel(x, y);
}

void Picture::showEvent(QShowEvent *event)
{
    made();
    QWidget::showEvent(event);
}

void Picture::paintEvent(QPaintEvent *event)
{
    made();
    const QImage &shown = m_picture.drawn();
    if (shown.isNull())
        return;
    // Only the part asked for, in the drawing's own pixels (a sharp drawing holds more per
    // point): a 1-bit picture is converted span by span as it is drawn.
    const QRect part = event->rect() & QRect(QPoint(0, 0), shown.deviceIndependentSize().toSize());
    if (part.isEmpty())
        return;
    const qreal ratio = shown.devicePixelRatio();
    QPainter painter(this);
    painter.drawImage(QRectF(part), shown,
                      QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
}
