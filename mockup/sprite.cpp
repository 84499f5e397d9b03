// The scene's pieces: their picture, place and visibility; every setter compares first, so the
// motion tick can rewrite the same state every few milliseconds at no cost.
#include "mockup/sprite.h"

#include "mockup/scene.h"
#include "widgets/accessible.h"
#include "widgets/colors.h"
#include "widgets/picture_file.h"

#include <QPainter>
#include <utility>

QImage opaqueOnWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.setDevicePixelRatio(image.devicePixelRatio());
    opaque.fill(Colors::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    return opaque;
}

QImage pictureOrBlank(const QString &path, QSize size)
{
    const QImage loaded = readPicture(path);
    if (loaded.isNull() || loaded.size() != size) {
        qWarning("Scene picture %s is missing or not %dx%d: a blank one stands in", qPrintable(path),
                 size.width(), size.height());
        QImage blank(size, QImage::Format_RGB32);
        blank.fill(Colors::white);
        return blank;
    }
    return opaqueOnWhite(loaded);
}

Sprite::Sprite(Scene *scene, const QString &name, QSize size)
    : QObject(scene), m_scene(scene), m_rect(QPoint(0, 0), size)
{
    setObjectName(name);
}

void Sprite::setImage(const QImage &image, const QImage &sharp)
{
    m_source = {};
    const QRect before = m_rect;
    m_picture.setImage(image, sharp);
    if (!image.isNull())
        m_rect.setSize(image.size());
    if (m_visible) {
        m_scene->repaintArea(this, before);
        m_scene->repaintArea(this, m_rect);
    }
}

void Sprite::setImageSource(std::function<Drawing()> make)
{
    // The rectangle shows nothing yet, and will show the picture once drawn: nothing to repaint.
    m_picture.setImage(QImage());
    m_source = std::move(make);
}

const SeeThroughImage &Sprite::picture() const
{
    // Made inside a paint as well: setting it directly repaints nothing more.
    if (m_source) {
        const Drawing drawing = std::exchange(m_source, {})();
        m_picture.setImage(drawing.picture, drawing.sharp);
    }
    return m_picture;
}

void Sprite::setTransparent(bool transparent)
{
    if (m_picture.setTransparent(transparent) && m_visible)
        m_scene->repaintArea(this, m_rect);
}

void Sprite::move(int left, int top)
{
    if (left == m_rect.left() && top == m_rect.top())
        return;
    const QRect before = m_rect;
    m_rect.moveTo(left, top);
    // Placing the pieces before the scene is first shown is not moving them.
    m_moved = m_moved || m_scene->m_painted;
    // A bare click area draws nothing: moving or showing it repaints nothing.
    if (m_visible && hasPicture()) {
        m_scene->repaintArea(this, before);
        m_scene->repaintArea(this, m_rect);
    }
}

void Sprite::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (hasPicture())
        m_scene->repaintArea(this, m_rect);
    notifyAccessible(this, visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

void Sprite::bringToFront()
{
    m_scene->bringToFront(this);
}

void Sprite::sendToBack()
{
    m_scene->sendToBack(this);
}

void Sprite::setCursor(Qt::CursorShape cursor)
{
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    m_scene->cursorChanged(this);
}
