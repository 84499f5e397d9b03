// The painted mock-up scene: a white panel that draws its sprites in stacking order and gives
// the mouse to the topmost visible sprite under the pointer, itself where none lies.
#pragma once

#include "widgets/frame_pacer.h"
#include "widgets/panel.h"

#include <QList>
#include <QPointer>

class Sprite;

class Scene : public Panel {
    Q_OBJECT
public:
    explicit Scene(QWidget *parent = nullptr);

    // A new sprite, child of the scene, placed on top of the stacking order; sharp, when given,
    // is the picture drawn for the screen's device pixel ratio (see Sprite::setImage).
    Sprite *addSprite(const QString &name, const QImage &image, QSize size, const QImage &sharp = QImage());

    // Bottom first: a later sprite is drawn over the earlier ones.
    const QList<Sprite *> &stackingOrder() const { return m_stack; }
    void bringToFront(Sprite *sprite);
    void sendToBack(Sprite *sprite);

    // The topmost visible sprite whose rectangle holds the point, whatever its pixel there;
    // nullptr where the bare scene shows.
    Sprite *spriteAt(QPoint at) const;
    // The sprite that holds the mouse from a press until its release; nullptr otherwise.
    Sprite *mouseGrabber() const { return m_grabber; }

    // The pace of the sprites' repaints: one frame of the screen by default.
    FramePacer &framePacer() { return m_pacer; }

signals:
    // The bare scene's own mouse events, in scene coordinates (moves: Panel::mouseMoved).
    void pressed(QPoint at, Qt::MouseButton button);
    void released(QPoint at, Qt::MouseButton button);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class Sprite;
    // Called by a sprite whose look or place changed: repaints the given scene rectangle.
    void repaintArea(const Sprite *sprite, const QRect &area);
    // Brings the picture of the still layers up to date and returns how many sprites from the
    // bottom of the stack it holds; none, with no picture, at a fractional device pixel ratio.
    qsizetype prepareStill();
    // Draws the sprites of the stack from `first` on that reach the dirty rectangle.
    void paintSprites(QPainter &painter, const QRect &dirty, qsizetype first, qsizetype end) const;
    void cursorChanged(Sprite *sprite);
    void showCursorOf(Sprite *sprite);
    void orderChanged();
    void commitOrder();

    // Sprites' repaints join the next frame of the screen.
    FramePacer m_pacer{this};
    QList<Sprite *> m_stack;
    // The order the screen shows. Restacking is compared against it once the handler that
    // restacked has finished, so that a run of bring-to-front calls ending in the order it
    // started from repaints nothing.
    QList<Sprite *> m_shownOrder;
    bool m_orderPending = false;
    // The panel and the sprites at the bottom of the stack up to the lowest one that has moved,
    // drawn once into one opaque picture: the gate and the vehicles move over it without
    // redrawing the pictures behind them, each with its see-through white. A change of one of
    // these sprites redraws its rectangle of the picture; a change of which sprites they are
    // redraws it whole.
    QImage m_still;
    bool m_painted = false;
    QList<const Sprite *> m_stillSprites;
    QRegion m_stillDirty;
    QRgb m_stillColor = 0;
    Bevel m_stillBevel = Bevel::None;
    // The press's receiver keeps the mouse until every button is up; the scene itself when
    // m_captured is set and no sprite holds it.
    QPointer<Sprite> m_grabber;
    bool m_captured = false;
    // The receiver of the last move, whose cursor the scene shows.
    QPointer<Sprite> m_hovered;
    Qt::CursorShape m_shownCursor = Qt::ArrowCursor;
};
