// The variables window and the set/read operations by name.
#include "variables/tfinfo.h"

#include "app/tform1.h"
#include "widgets/colors.h"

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
// The states at creation, row by row beside variableNames: only the closed gate's sensor is on.
constexpr std::array<std::string_view, TFinfo::variableNames.size()> startStates = {"0", "0", "0", "0", "0",
                                                                                     "0", "1", "0", "0", "0"};

QString toString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
} // namespace

TFinfo::TFinfo(QWidget *parent) : ToolWindow(parent)
{
    Finfo = this;
    setObjectName(QStringLiteral("Finfo"));
    setWindowTitle(QStringLiteral("Variables système"));
    setFixedSize(gridWidth, gridHeight);
    move(43, 505);

    sg1 = new QTableWidget(int(variableNames.size()) + 1, 2, this);
    sg1->setObjectName(QStringLiteral("sg1"));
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
            row == 0 ? headerRow : std::array{variableNames[row - 1], startStates[row - 1]};
        for (int column = 0; column < 2; ++column) {
            auto *cell = new QTableWidgetItem(toString(texts[column]));
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setForeground(QColor(Colors::white));
            if (row == 0)
                cell->setBackground(QColor(Colors::black));
            sg1->setItem(row, column, cell);
        }
    }
}

int TFinfo::rowOf(std::string_view name)
{
    for (std::size_t i = 0; i < variableNames.size(); ++i)
        if (variableNames[i] == name)
            return int(i) + 1;
    Q_ASSERT_X(false, "TFinfo", "unknown variable name");
    return -1;
}

void TFinfo::setVariable(std::string_view name, const QString &state)
{
    const int row = rowOf(name);
    if (row < 0)
        return;
    QTableWidgetItem *cell = sg1->item(row, 1);
    if (cell->text() != state)
        cell->setText(state);
}

QString TFinfo::variable(std::string_view name) const
{
    const int row = rowOf(name);
    return row < 0 ? QString() : sg1->item(row, 1)->text();
}

void TFinfo::FormActivate()
{
    moveOuter({Form1->x(), Form1->y() + activationOffsetY});
}
