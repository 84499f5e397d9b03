// A picture kept once, as it is drawn: with its white see-through where asked, its own pixels
// still readable. The picture control and the mock-up's sprites hold one.
#pragma once

#include <QImage>

// The image with every pixel of the key colour, whatever its alpha, made fully transparent. An
// indexed image (a 1-bit chart frame) stays indexed: only its colour table changes. Any other
// comes out premultiplied, the form the painter draws fastest.
QImage withoutColour(const QImage &image, QRgb key);

class SeeThroughImage {
public:
    // The picture as it is drawn; pictures are taken as opaque, so a see-through pixel was white.
    const QImage &image() const { return m_image; }

    void setImage(const QImage &image);

    bool transparent() const { return m_transparent; }
    // False when the state was already the one asked: nothing was redrawn.
    bool setTransparent(bool transparent);

    // The picture's own pixel at (x, y) in picture coordinates, opaque; black outside the picture.
    QRgb pixel(int x, int y) const;

private:
    QImage m_image;
    bool m_transparent = false;
};
