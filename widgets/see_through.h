// A picture kept as loaded, so that its own pixels read back, beside the pixmap that draws it
// with its white see-through where asked: the picture control and the mock-up's sprites hold one.
#pragma once

#include <QImage>
#include <QPixmap>

// The image with every pixel of the key colour, whatever its alpha, made fully transparent.
QImage withoutColour(const QImage &image, QRgb key);

class SeeThroughImage {
public:
    const QImage &image() const { return m_image; }
    const QPixmap &pixmap() const { return m_pixmap; }

    void setImage(const QImage &image);

    bool transparent() const { return m_transparent; }
    // False when the state was already the one asked: nothing was redrawn.
    bool setTransparent(bool transparent);

    // The picture's own pixel at (x, y) in picture coordinates, opaque; black outside the picture.
    QRgb pixel(int x, int y) const;

private:
    void rebuildPixmap();

    QImage m_image;
    QPixmap m_pixmap;
    bool m_transparent = false;
};
