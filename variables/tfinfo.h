// The variables window: a two-column grid that shows the ten variables as the model's store holds
// them, and the set/read operations by name that go to that store.
#pragma once

#include "model/elements.h"
#include "widgets/tool_window.h"

#include <QString>

class QTableWidget;
class TFinfo;
class VariableStore;

extern TFinfo *Finfo;

class TFinfo : public ToolWindow {
    Q_OBJECT
public:
    // Placed by mainWindow when it becomes the active window.
    explicit TFinfo(QWidget *mainWindow);

    // Writes "0" or "1" into the variable's state cell; an unchanged value repaints nothing and
    // signals nothing.
    void setVariable(VariableName name, const QString &state);
    void setVariable(VariableName name, bool on);
    // The state cell's text, exactly as last written.
    QString variable(VariableName name) const;
    // The store the window shows.
    VariableStore &store() const { return *m_store; }

    void FormActivate() override;

    // The grid of names and states.
    QTableWidget *grid() const { return sg1; }

signals:
    // A variable's state cell now reads "1" (on) or anything else (off); emitted once per write
    // that changes the cell, right after it, so receivers see the changes in the order written.
    void variableChanged(VariableName name, bool on);

private:
    void FormCreate();

    VariableStore *m_store;
    QTableWidget *sg1 = nullptr;
};
