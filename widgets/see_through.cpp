// Key-colour transparency, made once in the one image a picture keeps.
#include "widgets/see_through.h"

#include "widgets/colors.h"

namespace {
bool indexed(const QImage &image)
{
    return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ||
           image.format() == QImage::Format_Indexed8;
}

// Back to opaque: what was made see-through was white.
QImage opaqueAgain(const QImage &image)
{
    QImage out = image;
    if (indexed(out)) {
        QList<QRgb> table = out.colorTable();
        for (QRgb &entry : table)
            if (qAlpha(entry) == 0)
                entry = Colors::white;
        out.setColorTable(table);
        return out;
    }
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(line[x]) == 0)
                line[x] = Colors::white;
    }
    return out;
}
} // namespace

QImage withoutColour(const QImage &image, QRgb key)
{
    const QRgb opaqueKey = key | 0xff000000;
    if (indexed(image)) {
        QImage out = image;
        QList<QRgb> table = out.colorTable();
        for (QRgb &entry : table)
            if ((entry | 0xff000000) == opaqueKey)
                entry = 0;
        out.setColorTable(table);
        return out;
    }
    // The key is compared before premultiplying, where a half-transparent pixel keeps its colour.
    const bool opaque = !image.hasAlphaChannel();
    QImage out = image.convertToFormat(opaque ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xff000000) == opaqueKey)
                line[x] = 0;
    }
    return opaque ? out : out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void SeeThroughImage::setImage(const QImage &image, const QImage &sharp)
{
    m_image = m_transparent && !image.isNull() ? withoutColour(image, Colors::white) : image;
    m_sharp = sharp;
    m_sharpDrawn = m_transparent && !sharp.isNull() ? withoutColour(sharp, Colors::white) : sharp;
}

bool SeeThroughImage::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return false;
    m_transparent = transparent;
    if (!m_image.isNull())
        m_image = transparent ? withoutColour(m_image, Colors::white) : opaqueAgain(m_image);
    m_sharpDrawn = transparent && !m_sharp.isNull() ? withoutColour(m_sharp, Colors::white) : m_sharp;
    return true;
}

QRgb SeeThroughImage::pixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return Colors::black;
    const QRgb shown = m_image.pixel(x, y);
    if (m_transparent && qAlpha(shown) == 0)
        return Colors::white;
    return shown | 0xff000000;
}
