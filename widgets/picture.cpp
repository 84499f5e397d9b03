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

void Picture::setImage(const QImage &image)
{
    m_source = nullptr;
    m_picture.setImage(image);
    if (m_autoSize && !image.isNull())
        resize(image.size());
    update();
}

void Picture::setImageSource(std::function<QImage()> make)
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
    const std::function<QImage()> make = std::move(m_source);
    m_source = nullptr;
    m_picture.setImage(make());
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

void Picture::paintEvent(QPaintEvent *event)
{
    const QImage &shown = image();
    if (shown.isNull())
        return;
    // Only the part asked for: a 1-bit picture is converted span by span as it is drawn.
    const QRect part = event->rect() & shown.rect();
    if (part.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(part.topLeft(), shown, part);
}
