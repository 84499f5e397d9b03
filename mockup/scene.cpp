// The scene paints its sprites itself and dispatches the mouse among them: one widget instead
// of seventeen overlapping ones, and the press's receiver keeps the mouse even once hidden.
#include "mockup/scene.h"

#include "mockup/sprite.h"
#include "widgets/colors.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

Scene::Scene(QWidget *parent) : Panel(parent)
{
    setColor(Colors::white);
    setBevel(Bevel::Raised);
    setMouseTracking(true);
}

Sprite *Scene::addSprite(const QString &name, const QImage &image, QSize size, const QImage &sharp)
{
    auto *sprite = new Sprite(this, name, size);
    sprite->setImage(image, sharp);
    m_stack.append(sprite);
    m_shownOrder.append(sprite);
    repaintArea(sprite, sprite->geometry());
    return sprite;
}

void Scene::bringToFront(Sprite *sprite)
{
    const qsizetype index = m_stack.indexOf(sprite);
    if (index < 0 || index == m_stack.size() - 1)
        return;
    m_stack.move(index, m_stack.size() - 1);
    orderChanged();
}

void Scene::sendToBack(Sprite *sprite)
{
    const qsizetype index = m_stack.indexOf(sprite);
    if (index <= 0)
        return;
    m_stack.move(index, 0);
    orderChanged();
}

void Scene::orderChanged()
{
    if (m_orderPending)
        return;
    m_orderPending = true;
    QMetaObject::invokeMethod(this, &Scene::commitOrder, Qt::QueuedConnection);
}

void Scene::commitOrder()
{
    if (!m_orderPending)
        return;
    m_orderPending = false;
    if (m_stack == m_shownOrder)
        return;
    // Only where two drawn sprites overlap and swapped their order does the picture change.
    const auto drawn = [](const Sprite *s) { return s->isVisible() && s->hasPicture(); };
    for (qsizetype below = 0; below < m_stack.size(); ++below) {
        const Sprite *a = m_stack[below];
        if (!drawn(a))
            continue;
        const qsizetype aShown = m_shownOrder.indexOf(a);
        for (qsizetype above = below + 1; above < m_stack.size(); ++above) {
            const Sprite *b = m_stack[above];
            if (drawn(b) && m_shownOrder.indexOf(b) < aShown)
                repaintArea(nullptr, a->geometry() & b->geometry());
        }
    }
    m_shownOrder = m_stack;
}

Sprite *Scene::spriteAt(QPoint at) const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it)
        if ((*it)->isVisible() && (*it)->geometry().contains(at))
            return *it;
    return nullptr;
}

void Scene::repaintArea(const Sprite *sprite, const QRect &area)
{
    if (sprite && m_stillSprites.contains(sprite))
        m_stillDirty += area & rect();
    m_pacer.update(area & rect());
}

qsizetype Scene::prepareStill()
{
    QList<const Sprite *> layers;
    for (const Sprite *sprite : std::as_const(m_stack)) {
        if (sprite->isVisible() && sprite->hasPicture() && sprite->m_moved)
            break;
        layers.append(sprite);
    }
    const qreal ratio = devicePixelRatio();
    // Until a piece moves, nothing is drawn over the still layers, and the picture would only
    // take memory. Drawn at a fractional ratio and copied, a picture's edges would not fall where
    // they do when drawn directly.
    if (layers.size() == m_stack.size() || ratio != std::floor(ratio)) {
        m_still = QImage();
        m_stillSprites.clear();
        return 0;
    }
    const QSize pixels = size() * int(ratio);
    if (m_still.size() != pixels || m_still.devicePixelRatio() != ratio || layers != m_stillSprites ||
        m_stillColor != color() || m_stillBevel != bevel()) {
        m_still = QImage(pixels, QImage::Format_RGB32);
        m_still.setDevicePixelRatio(ratio);
        m_stillSprites = layers;
        m_stillColor = color();
        m_stillBevel = bevel();
        m_stillDirty = rect();
    }
    if (!m_stillDirty.isEmpty()) {
        QPainter painter(&m_still);
        for (const QRect &dirty : std::as_const(m_stillDirty)) {
            painter.setClipRect(dirty);
            paintPanel(painter);
            paintSprites(painter, dirty, 0, layers.size());
        }
        m_stillDirty = QRegion();
    }
    return layers.size();
}

void Scene::paintEvent(QPaintEvent *event)
{
    // A restack still waiting for its comparison is settled first, so that every paint, and a
    // grab() in particular, shows the current order.
    commitOrder();
    m_painted = true;
    const qsizetype still = prepareStill();
    QPainter painter(this);
    // Each dirty rectangle draws only the parts of the pictures inside it: a moving vehicle
    // costs the area it left and entered, not the area of every picture it touches. Its own
    // clip of one rectangle keeps the raster engine on its direct paths (see Panel).
    for (const QRect &dirty : event->region()) {
        painter.setClipRect(dirty);
        if (m_still.isNull()) {
            paintPanel(painter);
        } else {
            const qreal ratio = m_still.devicePixelRatio();
            if (ratio == 1.0)
                painter.drawImage(dirty, m_still, dirty);
            else
                painter.drawImage(QRectF(dirty), m_still,
                                  QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
        }
        paintSprites(painter, dirty, still, m_stack.size());
    }
}

void Scene::paintSprites(QPainter &painter, const QRect &dirty, qsizetype first, qsizetype end) const
{
    for (qsizetype i = first; i < end; ++i) {
        const Sprite *sprite = m_stack[i];
        if (!sprite->isVisible() || !sprite->hasPicture())
            continue;
        const QRect part = dirty & sprite->geometry();
        if (part.isEmpty())
            continue;
        // The source is in the drawing's own pixels: a sharp drawing holds more per point.
        const QImage &drawn = sprite->drawn();
        const qreal ratio = drawn.devicePixelRatio();
        const QRect source = part.translated(-sprite->pos());
        if (ratio == 1.0)
            painter.drawImage(part, drawn, source);
        else
            painter.drawImage(QRectF(part), drawn,
                              QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
    }
}

void Scene::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!m_captured) {
        m_captured = true;
        m_grabber = spriteAt(at);
    }
    if (Sprite *sprite = m_grabber)
        emit sprite->pressed(sprite, at - sprite->pos(), event->button());
    else
        emit pressed(at, event->button());
}

void Scene::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Sprite *receiver = m_captured ? m_grabber.data() : spriteAt(at);
    if (!m_captured)
        m_hovered = receiver;
    if (receiver)
        emit receiver->moved(receiver, at - receiver->pos(), event->buttons());
    else
        emit mouseMoved(at);
    // The handler may have changed the receiver's cursor; the pointer shows it at once.
    showCursorOf(receiver);
}

void Scene::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Sprite *receiver = m_captured ? m_grabber.data() : spriteAt(at);
    if (event->buttons() == Qt::NoButton) {
        m_captured = false;
        m_grabber = nullptr;
    }
    if (receiver) {
        emit receiver->released(receiver, at - receiver->pos(), event->button());
        if (event->button() == Qt::LeftButton && receiver->geometry().contains(at))
            emit receiver->clicked(receiver);
    } else {
        emit released(at, event->button());
    }
    if (!m_captured) {
        m_hovered = spriteAt(at);
        showCursorOf(m_hovered);
    }
}

void Scene::leaveEvent(QEvent *event)
{
    if (!m_captured)
        m_hovered = nullptr;
    Panel::leaveEvent(event);
}

bool Scene::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Sprite *sprite = spriteAt(help->pos());
        if (sprite && !sprite->toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), sprite->toolTip(), this, sprite->geometry());
        else
            QToolTip::hideText();
        return true;
    }
    return Panel::event(event);
}

void Scene::cursorChanged(Sprite *sprite)
{
    const Sprite *underPointer = m_captured ? m_grabber.data() : m_hovered.data();
    if (sprite == underPointer)
        showCursorOf(sprite);
}

void Scene::showCursorOf(Sprite *sprite)
{
    const Qt::CursorShape shape = sprite ? sprite->cursor() : Qt::ArrowCursor;
    if (shape == m_shownCursor)
        return;
    m_shownCursor = shape;
    setCursor(shape);
}
