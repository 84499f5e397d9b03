// One piece of the mock-up scene: a picture at a place, shown or hidden, with white drawn
// transparent where asked, its own cursor and tooltip, and the mouse events the scene gives it.
#pragma once

#include "widgets/see_through.h"

#include <QObject>
#include <QRect>
#include <functional>

class Scene;

class Sprite : public QObject {
    Q_OBJECT
public:
    // A sprite without a picture still takes the mouse over its rectangle (a bare click area).
    Sprite(Scene *scene, const QString &name, QSize size);

    Scene *scene() const { return m_scene; }

    // The picture as drawn, white see-through where the sprite is transparent; pixel() reads it
    // back opaque.
    const QImage &image() const { return picture().image(); }
    // The sharper drawing shown on a dense screen; null when the picture itself is shown.
    const QImage &sharpImage() const { return picture().sharp(); }
    // The sprite takes the picture's size; sharp, the same picture drawn for the screen's device
    // pixel ratio, is shown instead when given, and the sprite's pixels stay the picture's.
    void setImage(const QImage &image, const QImage &sharp = QImage());
    // A picture of the sprite's size, and its sharper drawing or a null image, made only when the
    // sprite is first drawn or its pixels read: the start decodes no picture before the first
    // paint, and none of a piece hidden until later.
    struct Drawing {
        QImage picture;
        QImage sharp;
    };
    void setImageSource(std::function<Drawing()> make);
    // Whether the sprite draws a picture (made or still to be made), or is a bare click area.
    bool hasPicture() const { return m_source || !m_picture.image().isNull(); }
    // The picture's own pixel at (x, y) in picture coordinates, opaque; black outside the picture.
    QRgb pixel(int x, int y) const { return picture().pixel(x, y); }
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
    const QImage &drawn() const { return picture().drawn(); }
    // The picture, made first if it is still to be made.
    const SeeThroughImage &picture() const;

    Scene *m_scene;
    // Made on first use from m_source; the transparency set meanwhile applies to it.
    mutable SeeThroughImage m_picture;
    mutable std::function<Drawing()> m_source;
    QRect m_rect;
    bool m_visible = true;
    // A sprite that has moved once is taken as one that moves: the scene draws it over its
    // still layers rather than into them.
    bool m_moved = false;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    QString m_toolTip;
};

// The picture at path, made opaque on white; a blank white picture of the given size when the
// file is missing, unreadable or of another size, so that the scene always builds.
QImage pictureOrBlank(const QString &path, QSize size);
// The image made opaque on white, which is what the scene treats as see-through.
QImage opaqueOnWhite(const QImage &image);
