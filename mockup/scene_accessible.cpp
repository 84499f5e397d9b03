// Accessibility of the painted scene: its pieces as graphics named by their hover explanation
// or by what they show, hidden from view while hidden or covered by their other half.
#include "mockup/scene_accessible.h"

#include "mockup/hover_texts.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "widgets/names.h"

#include <QWidget>
#include <array>
#include <string_view>

namespace {
// `piece` is compared with a sprite's object name, so renaming a sprite without its entry here
// drops it to its tooltip, or out of the tree when it has none.
struct PieceName {
    std::string_view piece;
    std::string_view name;
};

// The pieces that explain themselves on hover are named by their explanation.
constexpr std::array<PieceName, 15> pieceNames = {{
    {"Image13", "Boucle de détection au sol, véhicule détecté"},
    {"Image1", HoverTexts::incoming},
    {"Image8", "Avertisseur lumineux allumé"},
    {"Image2", "Mur de clôture et poteau de guidage"},
    {"Image4", HoverTexts::gate},
    {"Image3", "Portillon piéton et mur de droite"},
    {"Image5", "Poteau avant du portail"},
    {"Imgyro", HoverTexts::warningLight},
    {"Image7", "Témoin lumineux du capteur optique, allumé"},
    {"Image9", HoverTexts::indicator},
    {"Image10", "Collision !"},
    {"Image11", "Bouton poussoir enfoncé"},
    {"Image12", "Bouton poussoir (demande d'ouverture)"},
    {"Image14", HoverTexts::loop},
    {"Image6", HoverTexts::outgoing},
}};
} // namespace

SceneAccessible::SceneAccessible(Scene *scene) : QAccessibleWidget(scene, QAccessible::Graphic) {}

Scene *SceneAccessible::scene() const
{
    // The cast holds because the constructor accepts nothing but a Scene.
    return static_cast<Scene *>(widget());
}

// The one list behind childCount(), child() and indexOfChild(), rebuilt on each call so that their
// indices agree: named sprites first, then child widgets, each in the scene's child order rather
// than its stacking order.
QObjectList SceneAccessible::readableChildren() const
{
    QObjectList pieces;
    QObjectList widgets;
    for (QObject *child : scene()->children()) {
        if (auto *sprite = qobject_cast<Sprite *>(child)) {
            // Visibility is not asked here: a hidden piece keeps its index and reports itself
            // invisible through state().
            if (!SpriteAccessible::nameOf(sprite).isEmpty())
                pieces.append(sprite);
        } else if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow()) {
            widgets.append(child);
        }
    }
    return pieces + widgets;
}

int SceneAccessible::childCount() const
{
    return int(readableChildren().size());
}

QAccessibleInterface *SceneAccessible::child(int index) const
{
    const QObjectList children = readableChildren();
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int SceneAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // An object that is not in the list gives -1, from indexOf() itself.
    return int(readableChildren().indexOf(child->object()));
}

QAccessibleInterface *SceneAccessible::childAt(int x, int y) const
{
    const QPoint at = scene()->mapFromGlobal(QPoint(x, y));
    // Child widgets are tried before sprites, since Qt draws them over what the scene paints
    // itself.
    for (QObject *child : scene()->children())
        if (child->isWidgetType()) {
            auto *w = static_cast<QWidget *>(child);
            if (w->isVisible() && w->geometry().contains(at))
                return QAccessible::queryAccessibleInterface(w);
        }
    Sprite *sprite = scene()->spriteAt(at);
    // An unnamed sprite on top answers with nothing, even over a named one, so that no piece
    // absent from readableChildren() is returned.
    if (!sprite || SpriteAccessible::nameOf(sprite).isEmpty())
        return nullptr;
    return QAccessible::queryAccessibleInterface(sprite);
}

SpriteAccessible::SpriteAccessible(Sprite *sprite) : QAccessibleObject(sprite) {}

Sprite *SpriteAccessible::sprite() const
{
    return static_cast<Sprite *>(object());
}

// A sprite without a picture has no name, which keeps it out of the tree; otherwise the table wins
// over the tooltip.
QString SpriteAccessible::nameOf(const Sprite *sprite)
{
    if (sprite->image().isNull())
        return {};
    for (const PieceName &entry : pieceNames)
        if (toQString(entry.piece) == sprite->objectName())
            return toQString(entry.name);
    return sprite->toolTip();
}

QAccessibleInterface *SpriteAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(sprite()->scene());
}

QWindow *SpriteAccessible::window() const
{
    return sprite()->scene()->window()->windowHandle();
}

QString SpriteAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: return nameOf(sprite());
    case QAccessible::Description:
        // Given only where it adds something: a piece named by its own tooltip would be read out
        // twice.
        return sprite()->toolTip() != nameOf(sprite()) ? sprite()->toolTip() : QString();
    default: return {};
    }
}

bool SpriteAccessible::hiddenFromView() const
{
    const Sprite *piece = sprite();
    if (!piece->isVisible())
        return true;
    const QList<Sprite *> &order = piece->scene()->stackingOrder();
    // The order runs bottom first, so the search starts just above the piece: at index 3 of 17, it
    // looks at 4 to 16.
    for (qsizetype i = order.indexOf(const_cast<Sprite *>(piece)) + 1; i < order.size(); ++i) {
        const Sprite *above = order[i];
        // One sprite must cover the whole rectangle, an equal one included; two that each cover
        // half do not hide the piece.
        if (above->isVisible() && !above->image().isNull() && above->geometry().contains(piece->geometry()))
            return true;
    }
    return false;
}

QAccessible::State SpriteAccessible::state() const
{
    QAccessible::State st;
    if (hiddenFromView()) {
        st.invisible = true;
        return st;
    }
    if (!(sprite()->geometry() & sprite()->scene()->rect()).isValid())
        st.offscreen = true;
    return st;
}

QRect SpriteAccessible::rect() const
{
    const Scene *s = sprite()->scene();
    // Clipped to the scene: a piece 100 wide at x = -30 reports x = 0 and width 70. One wholly
    // outside gives an empty rectangle, the case state() marks as offscreen.
    const QRect shown = sprite()->geometry() & s->rect();
    return QRect(s->mapToGlobal(shown.topLeft()), shown.size());
}
