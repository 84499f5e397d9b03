// The radio group lays its items out evenly below its title.
#include "widgets/radio_group.h"

#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 4, 4);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        button->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(button);
        m_buttons.append(button);
        connect(button, &QRadioButton::clicked, this, [this, i] {
            const bool changed = setItemIndex(i);
            emit itemClicked(i);
            if (changed)
                emit choiceChanged(i);
        });
    }
}

bool RadioGroup::setItemIndex(int index)
{
    if (index < -1 || index >= m_buttons.size())
        return false;
    if (index >= 0) {
        // The items are exclusive: checking one unchecks the others.
        m_buttons[index]->setChecked(true);
    } else if (m_index >= 0) {
        // An exclusive item cannot be unchecked while it is the checked one.
        QRadioButton *checked = m_buttons[m_index];
        checked->setAutoExclusive(false);
        checked->setChecked(false);
        checked->setAutoExclusive(true);
    }
    if (index == m_index)
        return false;
    m_index = index;
    return true;
}

QString RadioGroup::itemText(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index]->text() : QString();
}
