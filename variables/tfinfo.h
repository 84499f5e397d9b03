// The variables window: a two-column grid that is the one store of the ten variables.
#pragma once

#include "app/tool_window.h"
#include "variables/variable_name.h"

#include <QString>

class QTableWidget;
class TFinfo;

extern TFinfo *Finfo;

class TFinfo : public ToolWindow {
    Q_OBJECT
public:
    explicit TFinfo(QWidget *parent = nullptr);

    // Writes "0" or "1" into the variable's state cell; an unchanged value repaints nothing.
    void setVariable(VariableName name, const QString &state);
    void setVariable(VariableName name, bool on);
    // The state cell's text, exactly as last written.
    QString variable(VariableName name) const;

    void FormActivate() override;

    QTableWidget *sg1 = nullptr;

private:
    void FormCreate();
};
