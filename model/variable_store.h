// The ten variables' values, the one store of them: each as the text last written ("0" or "1"
// as the program writes them), and the signals that tell every change.
#pragma once

#include "model/elements.h"

#include <QObject>
#include <QString>
#include <array>

class VariableStore : public QObject {
    Q_OBJECT
public:
    // Each variable starts at its value in the element table.
    explicit VariableStore(QObject *parent = nullptr);

    // An unchanged text changes and signals nothing.
    void set(VariableName name, const QString &state);
    void set(VariableName name, bool on);
    const QString &value(VariableName name) const { return m_values[name.index()]; }
    // A variable is on while its text reads "1".
    bool isOn(VariableName name) const { return value(name) == QLatin1Char('1'); }

signals:
    // The text changed: for whoever shows it.
    void valueChanged(VariableName name, const QString &state);
    // The variable turned on or off; after valueChanged, once per write that changes it, so
    // receivers see the changes in the order written.
    void switched(VariableName name, bool on);

private:
    std::array<QString, variableNames.size()> m_values;
};
