// What a screen reader hears of the program: board labels with their truth or quiz state,
// the board's shapes and markers by what they draw, the status lines, the scene's pieces, and
// names for the controls that carry a picture instead of a caption.
#include "app/accessibility.h"

#include "app/tform1.h"
#include "board/slot_table.h"
#include "mockup/scene.h"
#include "mockup/scene_accessible.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/accessible.h"
#include "widgets/colors.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <string_view>

namespace {
struct ControlName {
    std::string_view window;
    std::string_view control;
    std::string_view name;
};

// Controls that show a picture or a value instead of a caption.
constexpr std::array<ControlName, 22> controlNames = {{
    {"Form1", "pa_g", "GRAFCET"},
    {"Form1", "Image1", "Schéma de la chaîne d'informations"},
    {"Form1", "Image2", "Flèche de la liaison de retour"},
    {"Form1", "Image3", "Cadre du GRAFCET n°1"},
    {"Form1", "Image4", "Cadre du GRAFCET n°2"},
    {"Form1", "Gauge1", "Bonnes réponses"},
    {"Form1", "Gauge2", "Mauvaises réponses"},
    {"Form1", "Memo1", "Consignes"},
    {"Form1", "Memo2", "Consignes du GRAFCET n°1"},
    {"Form1", "Memo3", "Cahier des charges du GRAFCET n°2"},
    {"Form1", "Memocdc1", "Cahier des charges du GRAFCET n°1"},
    {"fmaquette", "Panel1", "Maquette du portail"},
    {"fmaquette", "Panel2", "Commandes de la maquette"},
    {"fmaquette", "temoin", "Témoin de fonctionnement de la maquette"},
    {"fmaquette", "SpeedButton1", "Véhicule sortant, marche avant"},
    {"fmaquette", "SpeedButton2", "Véhicule sortant, marche arrière"},
    {"fmaquette", "SpeedButton4", "Véhicule entrant, marche avant"},
    {"fmaquette", "SpeedButton3", "Véhicule entrant, marche arrière"},
    {"fmaquette", "SpeedButton5", "Télécommande"},
    {"fmaquette", "Memo1", "Explications"},
    {"fmaquette", "Panel4", "Télécommande et digicode"},
    {"Finfo", "sg1", "Variables système"},
}};

// The keyboard's way through each window, in reading order; a radio group stands for its items.
// The pages, then the board's memo at the foot of the left panel.
constexpr std::array<std::string_view, 12> mainWindowOrder = {
    "PageControl1", "SpeedButton1", "Memo1",        "Memo2", "sb2", "sb3",
    "Memo3",        "SpeedButton2", "SpeedButton3", "tb1",   "cb1", "Memocdc1",
};
constexpr std::array<std::string_view, 24> mockupOrder = {
    "sb1",     "rgs",          "SpeedButton1", "SpeedButton2", "Button1",  "rgb",
    "rge",     "SpeedButton4", "SpeedButton3", "Button2",      "Memo1",    "SpeedButton5",
    "Button3", "Button4",      "Button5",      "Button6",      "Button7",  "Button8",
    "Button9", "Button10",     "Button11",     "Button12",     "Button13", "Button14",
};

// Shapes of the board by the tag of the element they draw; the markers by their step.
struct ShapeKind {
    int tag;
    std::string_view name;
};
constexpr std::array<ShapeKind, 5> shapeKinds = {{
    {10, "Étape initiale"},
    {11, "Étape"},
    {12, "Transition"},
    {13, "Liaison"},
    {14, "Action"},
}};
constexpr int stepCount = Board::stepCount;
struct ShapeName {
    std::string_view shape;
    std::string_view name;
};
constexpr std::array<ShapeName, 4> untaggedShapes = {{
    {"Shape2", "Fond de la liaison"},
    {"Shape3", "Cadre de l'étape initiale"},
    {"Shape15", "Liaison de l'action"},
    {"Shape16", "Liaison de l'action"},
}};

QWidget *window(std::string_view name)
{
    for (QWidget *w :
         {static_cast<QWidget *>(Form1), static_cast<QWidget *>(fmaquette), static_cast<QWidget *>(Finfo)})
        if (w && w->objectName() == toQString(name))
            return w;
    return nullptr;
}

QWidget *control(QWidget *window, std::string_view name)
{
    return window->findChild<QWidget *>(toQString(name));
}

// The board labels tell what their colours mean on the page shown: the quiz's selection and
// sorted elements, the truth of a receptivity on the GRAFCET pages.
class BoardLabelAccessible : public TagLabelAccessible {
public:
    explicit BoardLabelAccessible(TagLabel *label) : TagLabelAccessible(label) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Description)
            return TagLabelAccessible::text(t);
        if (isSelected())
            return QStringLiteral("sélectionné");
        if (onQuiz() && label()->fontColor() == Colors::teal)
            return QStringLiteral("classé");
        const int slot = slotOf();
        if (slot >= 0 && boardSlots[slot].role == SlotRole::Receptivity && onGrafcet())
            return Form1->board()->isReceptive(slot) ? QStringLiteral("vraie") : QStringLiteral("fausse");
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = TagLabelAccessible::state();
        // An empty label shows nothing: a reader passes over it.
        if (label()->text().isEmpty())
            st.invisible = true;
        if (onQuiz()) {
            st.selectable = true;
            st.selected = isSelected();
        }
        return st;
    }

private:
    int slotOf() const
    {
        const auto &labels = Form1->board()->labels();
        const auto it = std::find(labels.begin(), labels.end(), label());
        return it == labels.end() ? -1 : int(it - labels.begin());
    }
    bool onQuiz() const { return Form1->quizBoardShown(); }
    bool onGrafcet() const { return Form1->grafcetBoardShown(); }
    bool isSelected() const { return onQuiz() && label()->color() == Colors::yellow; }
};

// The board's shapes are named by the element they draw, the markers by their step.
class BoardShapeAccessible : public GraphicAccessible {
public:
    explicit BoardShapeAccessible(Shape *shape) : GraphicAccessible(shape) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return GraphicAccessible::text(t);
        const auto *shape = static_cast<const Shape *>(widget());
        const auto &markers = Form1->board()->markers();
        const auto marker = std::find(markers.begin(), markers.begin() + stepCount, shape);
        if (marker != markers.begin() + stepCount)
            return QStringLiteral("Étape %1 active").arg(marker - markers.begin());
        for (const ShapeKind &kind : shapeKinds)
            if (kind.tag == shape->tag())
                return toQString(kind.name);
        for (const ShapeName &entry : untaggedShapes)
            if (toQString(entry.shape) == shape->objectName())
                return toQString(entry.name);
        return GraphicAccessible::text(t);
    }
};

bool onBoard(const QWidget *widget)
{
    return Form1 && widget->parentWidget() == Form1->board()->panel();
}

// The program's own choices first; the widget layer's interfaces for the rest.
QAccessibleInterface *programAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Sprite"))
        return new SpriteAccessible(static_cast<Sprite *>(object));
    if (className == QLatin1String("Scene"))
        return new SceneAccessible(static_cast<Scene *>(object));
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // The program's windows are frames a reader announces by their titles.
    if ((className == QLatin1String("TForm1") || className == QLatin1String("ToolWindow") ||
         className == QLatin1String("TFchrono") || className == QLatin1String("TFjournal")) &&
        widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TagLabel")) {
        auto *label = static_cast<TagLabel *>(widget);
        if (onBoard(label))
            return new BoardLabelAccessible(label);
        // The mock-up's and the quiz page's status lines both bear this name; the quiz page's is
        // made before its page joins the main window.
        if (label->objectName() == QLatin1String("mess"))
            return new TagLabelAccessible(label, QAccessible::StatusBar);
    }
    if (className == QLatin1String("Shape") && onBoard(widget))
        return new BoardShapeAccessible(static_cast<Shape *>(widget));
    return nullptr;
}

template <std::size_t N>
QList<QWidget *> widgetsInOrder(QWidget *window, const std::array<std::string_view, N> &names)
{
    QList<QWidget *> order;
    for (std::string_view name : names) {
        QWidget *found = control(window, name);
        if (!found)
            continue;
        if (auto *group = qobject_cast<QGroupBox *>(found); group && found->inherits("RadioGroup")) {
            for (QRadioButton *item : group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
                order.append(item);
            continue;
        }
        order.append(found);
    }
    return order;
}

void chain(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
} // namespace

void setUpAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(widgetsAccessible);
    QAccessible::installFactory(programAccessible);
}

void prepareWindowsForScreenReaders()
{
    // A group inside another group box would otherwise take that box's title as its name.
    for (QWidget *w : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(fmaquette)})
        if (w)
            for (QGroupBox *box : w->findChildren<QGroupBox *>())
                box->setAccessibleName(box->title());
    for (const ControlName &entry : controlNames)
        if (QWidget *w = window(entry.window))
            if (QWidget *c = control(w, entry.control))
                c->setAccessibleName(toQString(entry.name));

    if (Form1)
        chain(widgetsInOrder(Form1, mainWindowOrder));
    if (fmaquette)
        chain(widgetsInOrder(fmaquette, mockupOrder));
}
