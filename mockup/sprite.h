// One piece of the mock-up scene: a picture at a place, shown or hidden, with white drawn
// transparent where asked, its own cursor and tooltip, and the mouse events the scene gives it.
#pragma once

#include "widgets/see_through.h"

#include <QObject>
#include <QRect>

class Scene;

class Sprite : public QObject {
    Q_OBJECT
public:
    // A sprite without a picture still takes the mouse over its rectangle (a bare click area).
    Sprite(Scene *scene, const QString &name, QSize size);

    Scene *scene() const { return m_scene; }

    // The picture as loaded, opaque; pixel() reads it back.
    const QImage &image() const { return m_picture.image(); }
    // The sharper drawing shown on a dense screen; null when the picture itself is shown.
    const QImage &sharpImage() const { return m_picture.sharp(); }
    // The sprite takes the picture's size; sharp, the same picture drawn for the screen's device
    // pixel ratio, is shown instead when given, and the sprite's pixels stay the picture's.
    void setImage(const QImage &image, const QImage &sharp = QImage());
    // The picture's own pixel at (x, y) in picture coordinates, opaque; black outside the picture.
    QRgb pixel(int x, int y) const { return m_picture.pixel(x, y); }
    QRgb pixel(QPoint at) const { return pixel(at.x(), at.y()); }

    bool transparent() const { return m_picture.transparent(); }
    void setTransparent(bool transparent);

    int left() const { return m_rect.left(); }
    int top() const { return m_rect.top(); }
    QPoint pos() const { return m_rect.topLeft(); }
    int width() const { return m_rect.width(); }
    int height() const { return m_rect.height(); }
    QSize size() const { return m_rect.size(); }
    // The rectangle in scene coordinates.
    const QRect &geometry() const { return m_rect; }

    // Moving to the same place repaints nothing; a move repaints the rectangles left and entered.
    void setLeft(int left) { move(left, top()); }
    void setTop(int top) { move(left(), top); }
    void move(int left, int top);
    void move(QPoint to) { move(to.x(), to.y()); }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // Reorders the scene; a sprite already on top (or at the bottom) changes nothing.
    void bringToFront();
    void sendToBack();

    // Shown while the pointer is over the sprite.
    Qt::CursorShape cursor() const { return m_cursor; }
    void setCursor(Qt::CursorShape cursor);

    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &text) { m_toolTip = text; }

signals:
    // Points are in picture coordinates: relative to the sprite's top-left corner.
    void pressed(Sprite *sprite, QPoint at, Qt::MouseButton button);
    void released(Sprite *sprite, QPoint at, Qt::MouseButton button);
    void moved(Sprite *sprite, QPoint at, Qt::MouseButtons buttons);
    // A left-button press and release, released over the sprite's rectangle.
    void clicked(Sprite *sprite);

private:
    friend class Scene;
    const QPixmap &pixmap() const { return m_picture.pixmap(); }

    Scene *m_scene;
    SeeThroughImage m_picture;
    QRect m_rect;
    bool m_visible = true;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    QString m_toolTip;
};

// The picture at path, made opaque on white; a blank white picture of the given size when the
// file is missing, unreadable or of another size, so that the scene always builds.
QImage pictureOrBlank(const QString &path, QSize size);
// The image made opaque on white, which is what the scene treats as see-through.
QImage opaqueOnWhite(const QImage &image);
