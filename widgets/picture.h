// A picture drawn at its natural size from its top-left corner and cut to its control;
// white can be drawn transparent; its own pixels stay readable.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);

    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    // Sized to its picture: the control takes the picture's size whenever it changes.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The picture's own pixel at (x, y) in picture coordinates; black outside the picture.
    QRgb pixel(int x, int y) const;

signals:
    void pressed(Picture *picture, Qt::MouseButton button);
    void released(Picture *picture, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuildPixmap();

    QImage m_image;
    QPixmap m_pixmap;
    bool m_transparent = false;
    bool m_autoSize = false;
    int m_tag = 0;
};

// The image with every exactly-white pixel made fully transparent.
QImage whiteToTransparent(const QImage &image);
