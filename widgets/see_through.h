// A picture kept as loaded, so that its own pixels read back, beside the pixmap that draws it
// with its white see-through where asked: the picture control and the mock-up's sprites hold one.
// On a dense screen the pixmap is drawn from a sharper drawing of the same picture, see-through
// where its own pixels are white; sizes and pixels read back stay the plain picture's.
#pragma once

#include <QImage>
#include <QPixmap>

// The image with every pixel of the key colour, whatever its alpha, made fully transparent.
QImage withoutColour(const QImage &image, QRgb key);

class SeeThroughImage {
public:
    const QImage &image() const { return m_image; }
    // The sharper drawing the pixmap comes from; null when the plain picture is drawn.
    const QImage &sharp() const { return m_sharp; }
    const QPixmap &pixmap() const { return m_pixmap; }

    void setImage(const QImage &image, const QImage &sharp = QImage());

    bool transparent() const { return m_transparent; }
    // False when the state was already the one asked: nothing was redrawn.
    bool setTransparent(bool transparent);

    // The picture's own pixel at (x, y) in picture coordinates, opaque; black outside the picture.
    QRgb pixel(int x, int y) const;

private:
    void rebuildPixmap();

    QImage m_image;
    QImage m_sharp;
    QPixmap m_pixmap;
    bool m_transparent = false;
};
