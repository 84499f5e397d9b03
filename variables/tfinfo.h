// The variables window: a two-column grid that is the one store of the ten variables.
#pragma once

#include "app/tool_window.h"

#include <QString>
#include <array>
#include <string_view>

class QTableWidget;
class TFinfo;

extern TFinfo *Finfo;

class TFinfo : public ToolWindow {
    Q_OBJECT
public:
    // The variable rows of the grid, in order from row 1; their names never change.
    static constexpr std::array<std::string_view, 10> variableNames = {
        "bp", "boucle", "Fermer", "Ouvrir", "Avertir", "copt", "cpf", "cpo", "digic", "telec"};

    explicit TFinfo(QWidget *parent = nullptr);

    // Writes "0" or "1" into the variable's state cell; an unchanged value repaints nothing.
    void setVariable(std::string_view name, const QString &state);
    QString variable(std::string_view name) const;

    void FormActivate() override;

    QTableWidget *sg1 = nullptr;

private:
    void FormCreate();
    static int rowOf(std::string_view name);
};
