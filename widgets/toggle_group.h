// Toggle buttons grouped so that at most one is down and all may be up. A user click on an
// up button puts it down and the others up; setting a state from code runs no click handler.
// Connect a button's handler to its clicked() signal after adding it here, so that the group
// has settled the states before the handler runs.
#pragma once

#include <QList>
#include <QObject>

#include <QRect>
#include <QString>

class QAbstractButton;
class QToolButton;
class QWidget;

// A named checkable tool button at a place, showing its caption as text.
QToolButton *makeToggle(QWidget *parent, const char *name, QRect place, const QString &caption);

class ToggleGroup : public QObject {
    Q_OBJECT
public:
    explicit ToggleGroup(QObject *parent = nullptr);
    void addButton(QAbstractButton *button);
    const QList<QAbstractButton *> &buttons() const { return m_buttons; }

private:
    QList<QAbstractButton *> m_buttons;
};
