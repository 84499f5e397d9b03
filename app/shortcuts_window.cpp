// The shortcuts window: the table of keys, filled from the one list of the program's keys.
#include "app/shortcuts_window.h"

#include "app/keyboard.h"
#include "app/modbus_window.h"
#include "app/shortcuts.h"
#include "app/tform1.h"
#include "widgets/names.h"
#include "widgets/window_actions.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TFraccourcis *Fraccourcis = nullptr;

namespace {
constexpr int columnCount = 3;
constexpr QSize startSize{820, 600};
} // namespace

TFraccourcis::TFraccourcis(QWidget *parent) : ToolWindow(parent, Kind::Help, parent)
{
    Fraccourcis = this;
    named(this, "Fraccourcis");
    setWindowTitle(toQString(shortcutsWindow));

    table = named(new QTableWidget(int(shortcutRows.size()), columnCount, this), "table");
    table->setAccessibleName(toQString(shortcutsWindow));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Fenêtre"), QStringLiteral("Touches"), QStringLiteral("Action")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line a key: the window is wide enough for the longest action.
    table->setWordWrap(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // The keyboard moves through the table; Tab leaves it, as everywhere else.
    table->setTabKeyNavigation(false);
    for (int row = 0; row < int(shortcutRows.size()); ++row) {
        const ShortcutRow &entry = shortcutRows[std::size_t(row)];
        int column = 0;
        for (std::string_view text : {entry.window, entry.keys, entry.action})
            table->setItem(row, column++, new QTableWidgetItem(toQString(text)));
    }
    table->resizeColumnToContents(0);
    table->resizeColumnToContents(1);
    table->horizontalHeader()->setStretchLastSection(true);
    // The actions wrap to the width the window gives their column.
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, table,
            &QTableWidget::resizeRowsToContents);
    table->setCurrentCell(0, 0);

    // What a controller's program needs beside the keys: the link's map and the example to run.
    modbus = named(
        new QLabel(QStringLiteral("Commande externe (Modbus TCP), unité : toutes\n%1\nExemple d'automate : "
                                  "tools/modbus_grafcet2.py 127.0.0.1 1502 (GRAFCET n°2, après "
                                  "« portail --modbus »)")
                       .arg(registerMapText()),
                   this),
        "modbus");
    modbus->setAccessibleName(QStringLiteral("Commande externe (Modbus TCP)"));
    modbus->setAccessibleDescription(modbus->text());
    modbus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(modbus);
    resize(startSize);
    addWindowKeys(this);
}

TFraccourcis::~TFraccourcis()
{
    if (Fraccourcis == this)
        Fraccourcis = nullptr;
}

void TFraccourcis::showShortcuts()
{
    if (!Fraccourcis)
        new TFraccourcis(Form1);
    bringForward(Fraccourcis);
    Fraccourcis->table->setFocus(Qt::ActiveWindowFocusReason);
}

void TFraccourcis::FormActivate()
{
    const QRect main = Form1->frameGeometry();
    const QSize outer = outerSize();
    moveOuter({main.left() + (main.width() - outer.width()) / 2,
               main.top() + (main.height() - outer.height()) / 2});
}

void TFraccourcis::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        ToolWindow::keyPressEvent(event);
}
