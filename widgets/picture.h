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
    void setImage(const QImage &image);
    // The picture is made by `make` when first painted or read, not now: a picture on a page
    // that is not shown at start costs nothing before that page is.
    void setImageSource(std::function<QImage()> make);

    bool transparent() const { return m_picture.transparent(); }
    void setTransparent(bool transparent);

    // Sized to its picture: the control takes the picture's size whenever it changes.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // The picture's own pixel at (x, y) in picture coordinates; black outside the picture.
    QRgb pixel(int x, int y) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Makes the picture from its source, once.
    void made() const;

    mutable SeeThroughImage m_picture;
    mutable std::function<QImage()> m_source;
    bool m_autoSize = false;
};
