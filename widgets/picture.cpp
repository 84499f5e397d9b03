// The picture control and the white-transparency conversion it shares with the mock-up scene.
#include "widgets/picture.h"

#include <QMouseEvent>
#include <QPainter>

QImage whiteToTransparent(const QImage &image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00ffffff) == 0x00ffffff)
                line[x] = 0;
    }
    return out;
}

Picture::Picture(QWidget *parent) : QWidget(parent) {}

void Picture::setImage(const QImage &image)
{
    m_image = image;
    rebuildPixmap();
    if (m_autoSize && !m_image.isNull())
        resize(m_image.size());
    update();
}

void Picture::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    rebuildPixmap();
    update();
}

void Picture::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on && !m_image.isNull())
        resize(m_image.size());
}

QRgb Picture::pixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return qRgb(0, 0, 0);
    return m_image.pixel(x, y) | 0xff000000;
}

void Picture::rebuildPixmap()
{
    if (m_image.isNull()) {
        m_pixmap = QPixmap();
        return;
    }
    m_pixmap = QPixmap::fromImage(m_transparent ? whiteToTransparent(m_image) : m_image);
}

void Picture::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    emit pressed(this, event->button());
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(this, event->button());
}
