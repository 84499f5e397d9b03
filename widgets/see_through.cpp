// Key-colour transparency and the pixmap a picture is drawn from.
#include "widgets/see_through.h"

#include "widgets/colors.h"

QImage withoutColour(const QImage &image, QRgb key)
{
    // This format holds one QRgb per pixel, which the cast below relies on; scanLine() detaches
    // shared data, so the caller's image keeps its pixels.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque on both sides, so only red, green and blue count: key 0x00ffffff
    // also matches pixel 0x80ffffff.
    const QRgb opaqueKey = key | 0xff000000;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xff000000) == opaqueKey)
                line[x] = 0;
    }
    return out;
}

void SeeThroughImage::setImage(const QImage &image, const QImage &sharp)
{
    m_image = image;
    m_sharp = sharp;
    rebuildPixmap();
}

bool SeeThroughImage::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return false;
    m_transparent = transparent;
    rebuildPixmap();
    return true;
}

QRgb SeeThroughImage::pixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return Colors::black;
    // Whatever alpha the picture stores, the colour comes back opaque, even where the pixmap is
    // see-through.
    return m_image.pixel(x, y) | 0xff000000;
}

void SeeThroughImage::rebuildPixmap()
{
    if (m_image.isNull()) {
        m_pixmap = QPixmap();
        return;
    }
    // The sharp drawing changes only what is shown; pixel() still reads m_image.
    const QImage &shown = m_sharp.isNull() ? m_image : m_sharp;
    m_pixmap = QPixmap::fromImage(m_transparent ? withoutColour(shown, Colors::white) : shown);
}
