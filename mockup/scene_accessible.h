// What a screen reader learns of the painted scene: the scene is a picture whose children are
// its pieces, each named by what it shows, and its real button.
#pragma once

#include <QAccessibleObject>
#include <QAccessibleWidget>

class Scene;
class Sprite;

class SceneAccessible : public QAccessibleWidget {
public:
    explicit SceneAccessible(Scene *scene);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    Scene *scene() const;
    // The pieces with a picture, in the order the window made them, then the scene's widgets.
    QObjectList readableChildren() const;
};

class SpriteAccessible : public QAccessibleObject {
public:
    explicit SpriteAccessible(Sprite *sprite);

    QAccessibleInterface *parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QWindow *window() const override;

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override;
    QRect rect() const override;

    // What the piece shows, for a screen reader; empty for a piece that shows nothing.
    static QString nameOf(const Sprite *sprite);

private:
    Sprite *sprite() const;
    // Hidden, or entirely covered by a visible piece above it (the resting half of a pair).
    bool hiddenFromView() const;
};
