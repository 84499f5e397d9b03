// Accessibility interfaces of the widget layer: labels, shapes, pictures, gauges, panels and
// toggle buttons, with the factory that hands them out.
#include "widgets/accessible.h"

#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QAbstractButton>

// Tells assistive technology the name, role, value and actions of the program's widgets.
// widgetsAccessible picks an interface by class name; that interface answers from its widget's own
// state and leaves other questions to QAccessibleWidget. For labels, graphics and buttons, an
// accessibleName set on the widget wins over the name derived here. Requested actions end in the
// widget's own activate() or click(), and notifyAccessible sends changes the other way, from
// widget to client.
TagLabelAccessible::TagLabelAccessible(TagLabel *label, QAccessible::Role role)
    : QAccessibleWidget(label, role)
{
}

TagLabel *TagLabelAccessible::label() const
{
    // The constructor accepts only a TagLabel, so the unchecked cast holds; gauge() and button()
    // rely on the same rule.
    return static_cast<TagLabel *>(widget());
}

QString TagLabelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return label()->text();
    return QAccessibleWidget::text(t);
}

QStringList TagLabelAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // TabFocus is one bit of the policy: StrongFocus contains it, ClickFocus does not. Only a
    // label reachable by keyboard offers a press.
    if (label()->focusPolicy() & Qt::TabFocus)
        names.prepend(pressAction());
    return names;
}

void TagLabelAccessible::doAction(const QString &actionName)
{
    // Tests the focus policy again, because a client may request an action that actionNames() did
    // not list.
    if (actionName == pressAction() && (label()->focusPolicy() & Qt::TabFocus))
        label()->activate();
    else
        QAccessibleWidget::doAction(actionName);
}

GraphicAccessible::GraphicAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

// The tooltip stands in for a missing name. With tooltip "Gate" and no name set, Name gives "Gate"
// and Description is empty; with the name "Door", Description falls through to the base class.
QString GraphicAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return widget()->toolTip();
    // A tooltip that already names the graphic would be read twice.
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty() &&
        widget()->toolTip() == text(QAccessible::Name))
        return {};
    return QAccessibleWidget::text(t);
}

GaugeAccessible::GaugeAccessible(Gauge *gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

Gauge *GaugeAccessible::gauge() const
{
    return static_cast<Gauge *>(widget());
}

void *GaugeAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result is a void pointer, so the cast must select the value interface's part of the
    // object first; a bare "this" could point at another base.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString GaugeAccessible::text(QAccessible::Text t) const
{
    // The same number as currentValue(), as digits, for clients that read text rather than the
    // value interface.
    if (t == QAccessible::Value)
        return QString::number(gauge()->progress());
    return QAccessibleWidget::text(t);
}

QVariant GaugeAccessible::currentValue() const
{
    return gauge()->progress();
}

QVariant GaugeAccessible::maximumValue() const
{
    return gauge()->maximum();
}

QVariant GaugeAccessible::minimumValue() const
{
    return gauge()->minimum();
}

ButtonAccessible::ButtonAccessible(QAbstractButton *button) : QAccessibleWidget(button, QAccessible::Button)
{
}

QAbstractButton *ButtonAccessible::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

QString ButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        const QString caption = button()->text();
        // A button that shows only an icon has no caption, so its tooltip names it.
        return caption.isEmpty() ? widget()->toolTip() : caption;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    st.checkable = button()->isCheckable();
    st.checked = button()->isChecked();
    // A toggle that stays checked counts as pressed even when no mouse button holds it down.
    st.pressed = button()->isChecked() || button()->isDown();
    return st;
}

QStringList ButtonAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // Offers one action of its own, toggle or press by kind; a disabled button offers neither.
    if (widget()->isEnabled())
        names.prepend(button()->isCheckable() ? toggleAction() : pressAction());
    return names;
}

void ButtonAccessible::doAction(const QString &actionName)
{
    // A screen reader's press is the pupil's own click: its handler runs.
    if (actionName == toggleAction() || actionName == pressAction()) {
        // Either action name works for both kinds of button. A disabled one ignores the request,
        // and the return below keeps it from reaching the base class.
        if (widget()->isEnabled())
            button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

// Qt may ask again with a superclass name when a factory returns null, so className need not be
// the object's most derived class. Qt takes ownership of the interface returned.
QAccessibleInterface *widgetsAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TagLabel"))
        return new TagLabelAccessible(static_cast<TagLabel *>(widget));
    if (className == QLatin1String("Shape") || className == QLatin1String("Picture"))
        return new GraphicAccessible(widget);
    if (className == QLatin1String("Gauge"))
        return new GaugeAccessible(static_cast<Gauge *>(widget));
    if (className == QLatin1String("Panel"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String("QToolButton") || className == QLatin1String("QPushButton"))
        return new ButtonAccessible(static_cast<QAbstractButton *>(widget));
    return nullptr;
}

void notifyAccessible(QObject *object, QAccessible::Event change)
{
    // The event lives only for this call. It carries no old or new value, so kinds with an event
    // class of their own, such as ValueChanged or StateChanged, do not belong here.
    QAccessibleEvent event(object, change);
    QAccessible::updateAccessibility(&event);
}
