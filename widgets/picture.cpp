// The picture control: it keeps the picture's size when asked and paints its pixmap.
#include "widgets/picture.h"

#include <QPainter>

Picture::Picture(QWidget *parent) : QWidget(parent) {}

void Picture::setImage(const QImage &image, const QImage &sharp)
{
    m_picture.setImage(image, sharp);
    // The size comes from the plain picture, not the sharp one with its extra pixels; a null image
    // leaves the control as large as it was.
    if (m_autoSize && !image.isNull())
        resize(image.size());
    update();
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

void Picture::paintEvent(QPaintEvent *)
{
    if (m_picture.pixmap().isNull())
        return;
    QPainter painter(this);
    // A pixmap with device pixel ratio 2 covers half its pixel count: 200 by 100 pixels fill 100
    // by 50 here.
    painter.drawPixmap(0, 0, m_picture.pixmap());
}
