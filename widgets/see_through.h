// A picture kept once, as it is drawn: with its white see-through where asked, its own pixels
// still readable. The picture control and the mock-up's sprites hold one. On a dense screen a
// sharper drawing of the same picture is drawn instead, see-through where its own pixels are
// white; sizes and pixels read back stay the plain picture's.
#pragma once

#include <QImage>

// The image with every pixel of the key colour, whatever its alpha, made fully transparent. An
// indexed image (a 1-bit chart frame) stays indexed: only its colour table changes. Any other
// comes out premultiplied, the form the painter draws fastest.
QImage withoutColour(const QImage &image, QRgb key);

class SeeThroughImage {
public:
    // The picture as drawn on a plain screen; pictures are taken as opaque, so a see-through
    // pixel was white.
    const QImage &image() const { return m_image; }
    // The sharper drawing as given; null when the plain picture is drawn.
    const QImage &sharp() const { return m_sharp; }
    // What a paint draws: the sharper drawing when there is one, else the picture; white
    // see-through where asked.
    const QImage &drawn() const { return m_sharp.isNull() ? m_image : m_sharpDrawn; }

    void setImage(const QImage &image, const QImage &sharp = QImage());

    bool transparent() const { return m_transparent; }
    // False when the state was already the one asked: nothing was redrawn.
    bool setTransparent(bool transparent);

    // The picture's own pixel at (x, y) in picture coordinates, opaque; black outside the picture.
    QRgb pixel(int x, int y) const;

private:
    QImage m_image;
    QImage m_sharp;
    // The sharper drawing see-through where asked; shares m_sharp's pixels otherwise.
    QImage m_sharpDrawn;
    bool m_transparent = false;
};
