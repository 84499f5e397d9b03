// A titled group of radio items whose choice can be set from code without running the
// handler; itemClicked() and choiceChanged() report only the user's clicks.
#pragma once

#include <QGroupBox>
#include <QList>

class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString &title, const QStringList &items, QWidget *parent = nullptr);

    int itemIndex() const { return m_index; }
    // Selects an item silently; returns whether the choice changed.
    bool setItemIndex(int index);
    QString itemText(int index) const;
    int count() const { return int(m_buttons.size()); }
    QRadioButton *item(int index) const { return m_buttons.value(index); }

signals:
    // The user picked an item (the choice has already changed to it).
    void itemClicked(int index);
    // The user picked an item other than the chosen one.
    void choiceChanged(int index);

private:
    QList<QRadioButton *> m_buttons;
    int m_index = -1;
};
