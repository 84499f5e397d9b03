// A picture drawn at its natural size from its top-left corner and cut to its control;
// white can be drawn transparent; its own pixels stay readable.
#pragma once

#include "widgets/see_through.h"

#include <QWidget>

class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);

    const QImage &image() const { return m_picture.image(); }
    // The sharper drawing shown on a dense screen; null when the picture itself is shown.
    const QImage &sharpImage() const { return m_picture.sharp(); }
    // sharp: the same picture drawn for the screen's device pixel ratio, shown instead when given.
    void setImage(const QImage &image, const QImage &sharp = QImage());

    bool transparent() const { return m_picture.transparent(); }
    void setTransparent(bool transparent);

    // Sized to its picture: the control takes the picture's size whenever it changes.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // The picture's own pixel at (x, y) in picture coordinates; black outside the picture.
    QRgb pixel(int x, int y) const { return m_picture.pixel(x, y); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SeeThroughImage m_picture;
    bool m_autoSize = false;
};
