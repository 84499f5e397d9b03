// The variables window and the set/read operations by name.
#include "variables/tfinfo.h"

#include "widgets/colors.h"
#include "widgets/names.h"

#include <QHeaderView>
#include <QTableWidget>

TFinfo *Finfo = nullptr;

namespace {
constexpr int gridWidth = 177;
constexpr int gridHeight = 190;
constexpr int rowHeight = 16;
constexpr int nameColumnWidth = 120;
constexpr int stateColumnWidth = 50;
constexpr int activationOffsetY = 560;

constexpr std::array<std::string_view, 2> headerRow = {"Variables", "Etat"};
// The state a variable's cell reads at creation: its start value in the element table.
constexpr std::string_view startState(std::size_t row)
{
    return elementTable[row].startsOn ? "1" : "0";
}
} // namespace

TFinfo::TFinfo(QWidget *mainWindow) : ToolWindow(mainWindow)
{
    Finfo = this;
    named(this, "Finfo");
    setWindowTitle(QStringLiteral("Variables système"));
    setFixedSize(gridWidth, gridHeight);
    move(43, 505);

    sg1 = named(new QTableWidget(int(variableNames.size()) + 1, 2, this), "sg1");
    sg1->setGeometry(0, 0, gridWidth, gridHeight);
    sg1->horizontalHeader()->hide();
    sg1->verticalHeader()->hide();
    sg1->verticalHeader()->setMinimumSectionSize(1);
    sg1->verticalHeader()->setDefaultSectionSize(rowHeight);
    sg1->horizontalHeader()->setDefaultSectionSize(stateColumnWidth);
    sg1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sg1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sg1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg1->setSelectionMode(QAbstractItemView::NoSelection);
    sg1->setFocusPolicy(Qt::NoFocus);
    sg1->setFrameShape(QFrame::NoFrame);
    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setPixelSize(11);
    sg1->setFont(gridFont);
    QPalette gridPalette = sg1->palette();
    gridPalette.setColor(QPalette::Base, QColor(Colors::navy));
    gridPalette.setColor(QPalette::Text, QColor(Colors::white));
    gridPalette.setColor(QPalette::Window, QColor(Colors::navy));
    sg1->setPalette(gridPalette);
    for (int row = 0; row < sg1->rowCount(); ++row)
        sg1->setRowHeight(row, rowHeight);

    FormCreate();
}

void TFinfo::FormCreate()
{
    sg1->setColumnWidth(0, nameColumnWidth);
    sg1->setColumnWidth(1, stateColumnWidth);
    for (int row = 0; row < sg1->rowCount(); ++row) {
        const std::array<std::string_view, 2> texts =
            row == 0 ? headerRow : std::array{variableNames[row - 1], startState(row - 1)};
        for (int column = 0; column < 2; ++column) {
            auto *cell = new QTableWidgetItem(toQString(texts[column]));
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setForeground(QColor(Colors::white));
            if (row == 0)
                cell->setBackground(QColor(Colors::black));
            sg1->setItem(row, column, cell);
        }
    }
}

namespace {
int rowOf(VariableName name)
{
    return int(name.index()) + 1;
}
} // namespace

void TFinfo::setVariable(VariableName name, const QString &state)
{
    QTableWidgetItem *cell = sg1->item(rowOf(name), 1);
    if (cell->text() == state)
        return;
    const bool wasOn = cell->text() == QLatin1Char('1');
    cell->setText(state);
    const bool on = state == QLatin1Char('1');
    if (on != wasOn)
        emit variableChanged(name, on);
}

void TFinfo::setVariable(VariableName name, bool on)
{
    static const QString one = QStringLiteral("1");
    static const QString zero = QStringLiteral("0");
    setVariable(name, on ? one : zero);
}

QString TFinfo::variable(VariableName name) const
{
    return sg1->item(rowOf(name), 1)->text();
}

void TFinfo::FormActivate()
{
    moveOuter({mainWindow()->x(), mainWindow()->y() + activationOffsetY});
}
