// What a screen reader learns of this layer's painted controls and of toggle buttons: a role,
// a name and a state for each, through Qt's accessibility interfaces.
#pragma once

#include <QAccessibleWidget>

class Gauge;
class QAbstractButton;
class TagLabel;

// A tagged label reads as text: its name is its text unless an accessible name is set. One that
// takes the keyboard focus can also be pressed, as a click.
class TagLabelAccessible : public QAccessibleWidget {
public:
    explicit TagLabelAccessible(TagLabel *label, QAccessible::Role role = QAccessible::StaticText);
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

protected:
    TagLabel *label() const;
};

// Shapes and pictures are graphics named by their accessible name, else by their tooltip.
class GraphicAccessible : public QAccessibleWidget {
public:
    explicit GraphicAccessible(QWidget *widget);
    QString text(QAccessible::Text t) const override;
};

// A gauge reads as a progress bar with its value and range.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(Gauge *gauge);
    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    Gauge *gauge() const;
};

// A push or tool button; a checkable one reads as a toggle button, pressed while down. Whether
// it is checkable is read at each question, as a button may become checkable after creation.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton *button);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QAbstractButton *button() const;
};

// The interfaces above for the objects they fit; nullptr for any other object. Install it with
// QAccessible::installFactory.
QAccessibleInterface *widgetsAccessible(const QString &className, QObject *object);

// Tells screen readers that a control's name, description or state has changed; Qt drops the
// news at once while no screen reader listens.
void notifyAccessible(QObject *object, QAccessible::Event change);
