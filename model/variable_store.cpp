// The variables' store: start values from the element table, writes compared before they change.
#include "model/variable_store.h"

// Both tables are read by the same index, so their order must match.
VariableStore::VariableStore(QObject *parent) : QObject(parent)
{
    for (std::size_t i = 0; i < variableNames.size(); ++i)
        m_values[i] = elementTable[i].startsOn ? QStringLiteral("1") : QStringLiteral("0");
}

void VariableStore::set(VariableName name, const QString &state)
{
    QString &held = m_values[name.index()];
    if (held == state)
        return;
    const bool wasOn = isOn(name);
    held = state;
    // The value is stored before either signal, so a slot reads the new one. A new text that
    // isOn() reads like the old emits valueChanged() alone.
    emit valueChanged(name, held);
    const bool on = isOn(name);
    if (on != wasOn)
        emit switched(name, on);
}

void VariableStore::set(VariableName name, bool on)
{
    static const QString one = QStringLiteral("1");
    static const QString zero = QStringLiteral("0");
    set(name, on ? one : zero);
}
