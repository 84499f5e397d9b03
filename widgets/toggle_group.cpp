// The toggle group releases the other buttons when one goes down by a user click.
#include "widgets/toggle_group.h"

#include "widgets/names.h"

#include <QAbstractButton>
#include <QToolButton>

// Exclusion hangs on clicked(), which setChecked() does not emit, so releasing the other buttons
// does not re-enter the handler.
ToggleGroup::ToggleGroup(QObject *parent) : QObject(parent) {}

void ToggleGroup::addButton(QAbstractButton *button)
{
    button->setCheckable(true);
    // The group does not own its buttons; each must outlive later clicks in the group.
    m_buttons.append(button);
    connect(button, &QAbstractButton::clicked, this, [this, button](bool down) {
        // A click on the button that is down raises it, leaving none down.
        if (!down)
            return;
        for (QAbstractButton *other : std::as_const(m_buttons))
            if (other != button)
                other->setChecked(false);
    });
}

QToolButton *makeToggle(QWidget *parent, const char *name, QRect place, const QString &caption)
{
    auto *button = named(new QToolButton(parent), name);
    button->setGeometry(place);
    button->setText(caption);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}
