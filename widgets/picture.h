// A picture drawn at its natural size from its top-left corner and cut to its control;
// white can be drawn transparent; its own pixels stay readable.
#pragma once

#include "widgets/see_through.h"

#include <QWidget>
#include <functional>

class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);

    const QImage &image() const;
    // The sharper drawing shown on a dense screen; null when the picture itself is shown.
    const QImage &sharpImage() const;
    // sharp: the same picture drawn for the screen's device pixel ratio, shown instead when given.
    void setImage(const QImage &image, const QImage &sharp = QImage());
    // The picture is set by `make` (through setImage) when first shown, painted or read, not
    // now: a picture on a page that is not shown at start costs nothing before that page is.
    void setImageSource(std::function<void(Picture *)> make);

    bool transparent() const { return m_picture.transparent(); }
    void setTransparent(bool transparent);

    // Sized to its picture: the control takes the picture's size whenever it changes.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // The picture's own pixel at (x, y) in picture coordinates; black outside the picture.
    QRgb pixel(int x, int y) const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Sets the picture from its source, once.
    void made() const;

    SeeThroughImage m_picture;
    std::function<void(Picture *)> m_source;
    bool m_autoSize = false;
};
