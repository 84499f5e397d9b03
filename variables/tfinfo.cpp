// The variables window and the set/read operations by name.
#include "variables/tfinfo.h"

#include "model/variable_store.h"
#include "widgets/colors.h"
#include "widgets/names.h"

#include <QHeaderView>
#include <QTableWidget>

// Shows the store's variables in a fixed grid, one row each under a heading row, and passes reads
// and writes by name to that store. A write goes to the VariableStore first; its valueChanged
// signal then rewrites the state cell, and its switched signal is sent on as variableChanged. The
// cells are a display only and are not read back.
TFinfo *Finfo = nullptr;

namespace {
constexpr int gridWidth = 177;
// With both scroll bars off, all must fit: 11 rows of 16 pixels take 176 of the 190, and columns
// of 120 and 50 take 170 of the 177.
constexpr int gridHeight = 190;
constexpr int rowHeight = 16;
constexpr int nameColumnWidth = 120;
constexpr int stateColumnWidth = 50;
constexpr int activationOffsetY = 560;

constexpr std::array<std::string_view, 2> headerRow = {"Variables", "Etat"};

// Row 0 holds the headings, so "bp", index 0, is in row 1 and "telec", index 9, in row 10.
int rowOf(VariableName name)
{
    return int(name.index()) + 1;
}
} // namespace

TFinfo::TFinfo(QWidget *mainWindow) : ToolWindow(mainWindow), m_store(new VariableStore(this))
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
    // The header's default minimum depends on style and font and could keep rows taller than
    // rowHeight.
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

    // Must come before the connections: the valueChanged handler uses item() unchecked, so each
    // cell has to exist by then.
    FormCreate();
    // The grid shows the store; its changes leave the window as the store tells them.
    connect(m_store, &VariableStore::valueChanged, this,
            [this](VariableName name, const QString &state) { sg1->item(rowOf(name), 1)->setText(state); });
    connect(m_store, &VariableStore::switched, this, &TFinfo::variableChanged);
}

void TFinfo::FormCreate()
{
    sg1->setColumnWidth(0, nameColumnWidth);
    sg1->setColumnWidth(1, stateColumnWidth);
    for (int row = 0; row < sg1->rowCount(); ++row) {
        // Starts from the store's present values, since no signal reports what was set before the
        // connections.
        const std::array<QString, 2> texts =
            row == 0 ? std::array{toQString(headerRow[0]), toQString(headerRow[1])}
                     : std::array{toQString(variableNames[std::size_t(row - 1)]),
                                  m_store->value(VariableName::at(std::size_t(row - 1)))};
        for (int column = 0; column < 2; ++column) {
            auto *cell = new QTableWidgetItem(texts[std::size_t(column)]);
            // Replaces the default flags, so the cell can be neither edited nor selected.
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setForeground(QColor(Colors::white));
            if (row == 0)
                cell->setBackground(QColor(Colors::black));
            // The table takes ownership of the cell.
            sg1->setItem(row, column, cell);
        }
    }
}

void TFinfo::setVariable(VariableName name, const QString &state)
{
    m_store->set(name, state);
}

void TFinfo::setVariable(VariableName name, bool on)
{
    m_store->set(name, on);
}

QString TFinfo::variable(VariableName name) const
{
    return m_store->value(name);
}

void TFinfo::FormActivate()
{
    // Keeps the main window's x and goes 560 below its y: a main window at (100, 50) gives (100,
    // 610).
    moveOuter({mainWindow()->x(), mainWindow()->y() + activationOffsetY});
}
