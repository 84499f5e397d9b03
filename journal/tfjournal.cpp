// The "Journal d'évolution" window: what it records, its table, its list, its buttons, actions
// and placement, and the saving of the journal.
#include "journal/tfjournal.h"

#include "journal/transition_marks.h"
#include "journal/transitions.h"
#include "model/evolution_rules.h"
#include "variables/tfinfo.h"
#include "widgets/flash.h"
#include "widgets/message_box.h"
#include "widgets/names.h"
#include "widgets/save_file.h"
#include "widgets/window_actions.h"

#include <QAbstractListModel>
#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

TFjournal *Fjournal = nullptr;

namespace {
constexpr int columnCount = 3;
constexpr int stateColumn = 2;
// Rows that can fire: a mark before the words, bold, on light green; validated rows on light amber.
constexpr QRgb firableBackground = qRgb(214, 255, 214);
constexpr QRgb validatedBackground = qRgb(255, 236, 200);
constexpr std::string_view firableMark = "► ";
// The pause button says what it freezes: the timing chart has a button that freezes its plot.
constexpr std::string_view pauseCaption = "Pause de la simulation";
constexpr std::string_view resumeCaption = "Reprendre la simulation";
constexpr std::string_view widestPassLine =
    "000,00 s  Évolution : 0 → 1 (bp), puis 1 → 2 (copt + cpo), puis 2 → 3 (cpo), puis 3 → 0 (cpf) ; "
    "étapes 1, 2 et 3 fugaces ; étapes actives : 0";

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *result = named(new QPushButton(text, parent), name);
    result->setAutoDefault(false);
    return result;
}
} // namespace

// The journal's lines for the list view: read from the journal's ring when shown, following
// its appends only while the window shows (a hidden window costs the journal nothing more).
class TFjournal::Lines : public QAbstractListModel {
public:
    Lines(Journal *journal, QObject *parent) : QAbstractListModel(parent), m_journal(journal)
    {
        connect(journal, &Journal::cleared, this, &Lines::reload);
        connect(journal, &Journal::trimmed, this, &Lines::reload);
        connect(journal, &Journal::truncated, this, &Lines::reload);
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_rows; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows)
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_journal->line(index.row());
        return {};
    }

    void setLive(bool live)
    {
        // Hidden, the list hears nothing of the journal's appends.
        if (live) {
            m_appends = connect(m_journal, &Journal::appended, this, &Lines::appended);
            m_repeats = connect(m_journal, &Journal::lastRepeated, this, &Lines::lastRepeated);
            reload();
        } else {
            disconnect(m_appends);
            disconnect(m_repeats);
        }
    }

private:
    void reload()
    {
        beginResetModel();
        m_rows = int(m_journal->size());
        endResetModel();
    }

    void appended(bool droppedOldest)
    {
        if (droppedOldest) {
            beginRemoveRows({}, 0, 0);
            --m_rows;
            endRemoveRows();
        }
        beginInsertRows({}, m_rows, m_rows);
        ++m_rows;
        endInsertRows();
    }

    void lastRepeated()
    {
        const QModelIndex last = index(m_rows - 1);
        emit dataChanged(last, last, {Qt::DisplayRole, Qt::AccessibleTextRole});
    }

    Journal *m_journal;
    int m_rows = 0;
    QMetaObject::Connection m_appends;
    QMetaObject::Connection m_repeats;
};

TFjournal::TFjournal(Journal *journal, Board &board, TFinfo &variables, QWidget *mainWindow,
                     std::initializer_list<QWidget *> windows, SimulationControl control)
    : ToolWindow(mainWindow, Kind::Tool), journal(journal), m_board(board), m_control(std::move(control))
{
    Fjournal = this;
    setObjectName(QStringLiteral("Fjournal"));
    setWindowTitle(QStringLiteral("Journal d'évolution"));
    m_saveDir = defaultSaveFolder();
    reperes = new TransitionMarks(board);
    createActions(windows, variables);
}

TFjournal::~TFjournal()
{
    if (Fjournal == this)
        Fjournal = nullptr;
}

void TFjournal::followBoard(bool follow)
{
    // Only a shown table follows the board: hidden, the journal's cost stays its recording.
    if (!follow) {
        for (const QMetaObject::Connection &connection : m_followingBoard)
            disconnect(connection);
        m_followingBoard.clear();
        return;
    }
    if (!m_followingBoard.empty())
        return;
    for (auto change : {&Board::stepChanged, &Board::receptivityChanged})
        m_followingBoard.push_back(connect(&m_board, change, this, &TFjournal::scheduleRefresh));
    m_followingBoard.push_back(connect(&m_board, &Board::chartChanged, this, &TFjournal::scheduleRefresh));
}

void TFjournal::makeControls()
{
    if (tab)
        return;
    createControls();
    showPaused();
    emit controlsMade();
}

void TFjournal::setVisible(bool visible)
{
    // Made before the first show, so that the window is placed at its own size.
    if (visible)
        makeControls();
    ToolWindow::setVisible(visible);
}

void TFjournal::createControls()
{
    bpause = button(this, "bpause", toQString(pauseCaption));
    bpause->setToolTip(QStringLiteral("F9"));
    bsuivante = button(this, "bsuivante", QStringLiteral("Évolution suivante"));
    bsuivante->setToolTip(QStringLiteral("F10"));
    bsuivante->setEnabled(false);
    beffacer = button(this, "beffacer", QStringLiteral("Effacer"));
    benregistrer = button(this, "benregistrer", QStringLiteral("Enregistrer…"));
    connect(bpause, &QPushButton::clicked, this, &TFjournal::bpauseClick);
    connect(bsuivante, &QPushButton::clicked, this, &TFjournal::bsuivanteClick);
    connect(beffacer, &QPushButton::clicked, this, &TFjournal::beffacerClick);
    connect(benregistrer, &QPushButton::clicked, this, &TFjournal::benregistrerClick);

    etat = named(new QLabel(this), "etat");

    auto *top = new QHBoxLayout;
    top->addWidget(bpause);
    top->addWidget(bsuivante);
    top->addWidget(etat, 1);
    top->addWidget(beffacer);
    top->addWidget(benregistrer);

    tab = named(new QTableWidget(0, columnCount, this), "tab");
    tab->setAccessibleName(QStringLiteral("Transitions du GRAFCET"));
    tab->setHorizontalHeaderLabels(
        {QStringLiteral("Transition"), QStringLiteral("Réceptivité"), QStringLiteral("État")});
    tab->verticalHeader()->hide();
    tab->verticalHeader()->setDefaultSectionSize(tab->fontMetrics().height() + 6);
    tab->horizontalHeader()->setStretchLastSection(true);
    tab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tab->setSelectionMode(QAbstractItemView::NoSelection);
    tab->setFocusPolicy(Qt::TabFocus);
    // Tab leaves the table for the next control, as everywhere else; the arrows move in it.
    tab->setTabKeyNavigation(false);
    tab->setColumnWidth(0, 80);
    tab->setColumnWidth(1, 190);

    liste = named(new QListView(this), "liste");
    liste->setAccessibleName(QStringLiteral("Journal"));
    // Lines of one height: a list of lines that wrap would lay all ten thousand out again for
    // each new one. The window is wide enough for the passes instead.
    liste->setUniformItemSizes(true);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lines = new Lines(journal, this);
    liste->setModel(m_lines);
    // Following the newest line unless the pupil scrolled up to read older ones.
    connect(m_lines, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        const QScrollBar *bar = liste->verticalScrollBar();
        m_following = bar->value() == bar->maximum();
    });
    connect(m_lines, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_following)
            liste->scrollToBottom();
    });

    // A line's instant is seen on a double-click or Enter; while an instant is shown, on moving.
    const auto wantLine = [this](const QModelIndex &index) {
        if (!index.isValid() || m_selectingInstant)
            return;
        m_chosenLine = index.row();
        emit replayWanted(journal->at(index.row()).time);
        m_chosenLine = -1;
    };
    connect(liste, &QAbstractItemView::activated, this, wantLine);
    connect(liste->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, wantLine](const QModelIndex &index) {
                if (m_replayTime)
                    wantLine(index);
            });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tab);
    layout->addWidget(liste, 1);
    refreshTable();
    tab->setFixedHeight(tab->horizontalHeader()->height() + 8 * tab->verticalHeader()->defaultSectionSize() +
                        2 * tab->frameWidth());
    // Wide enough for a pass round the whole chart with its fleeting steps, time included.
    const int widestPass = liste->fontMetrics().horizontalAdvance(toQString(widestPassLine));
    resize(std::max(560, widestPass + liste->verticalScrollBar()->sizeHint().width() +
                             4 * liste->frameWidth() + 2 * layout->contentsMargins().left() + 8),
           520);
    // The placement may give a helping window less room than it asks for, never less than this.
    setMinimumWidth(width());
}

void TFjournal::createActions(std::initializer_list<QWidget *> windows, TFinfo &variables)
{
    aJournal = windowAction(this, "aJournal", QStringLiteral("Journal d'évolution…"),
                            QKeySequence(Qt::CTRL | Qt::Key_J));
    connect(aJournal, &QAction::triggered, this, &TFjournal::aJournalTrigger);

    aSuivante =
        windowAction(this, "aSuivante", QStringLiteral("Évolution suivante"), QKeySequence(Qt::Key_F10));
    aSuivante->setEnabled(false);
    // One pass a press: a held key must not run the chart.
    aSuivante->setAutoRepeat(false);
    connect(aSuivante, &QAction::triggered, this, &TFjournal::bsuivanteClick);

    aPause = windowAction(this, "aPause", toQString(pauseCaption), QKeySequence(Qt::Key_F9));
    aPause->setAutoRepeat(false);
    connect(aPause, &QAction::triggered, this, &TFjournal::bpauseClick);

    addActions({aJournal, aSuivante, aPause});
    for (QWidget *window : windows)
        window->addActions({aJournal, aSuivante, aPause});
    // Beside "Chronogramme…" in the variables window's context menu.
    for (QWidget *target : std::initializer_list<QWidget *>{&variables, variables.grid()}) {
        target->addAction(aJournal);
        target->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

void TFjournal::aJournalTrigger()
{
    bringForward(this);
}

void TFjournal::bpauseClick()
{
    setPaused(!m_paused);
}

void TFjournal::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused) {
        m_evolutionWasRunning = m_control.evolutionRunning();
        m_motionWasRunning = m_control.motionRunning();
        m_control.pauseEvolution();
        m_control.stopMotion();
    } else {
        if (m_evolutionWasRunning)
            m_control.resumeEvolution();
        if (m_motionWasRunning)
            m_control.resumeMotion();
    }
    showPaused();
    emit pausedChanged(paused);
}

void TFjournal::showPaused()
{
    aPause->setText(toQString(m_paused ? resumeCaption : pauseCaption));
    aSuivante->setEnabled(m_paused);
    if (!bpause)
        return;
    bpause->setText(aPause->text());
    bsuivante->setEnabled(m_paused);
    etat->setText(m_paused ? toQString(pauseNotice) : QString());
}

void TFjournal::bsuivanteClick()
{
    if (m_paused)
        m_control.evolveOnce();
}

void TFjournal::beffacerClick()
{
    journal->clear();
}

void TFjournal::benregistrerClick()
{
    const QString path =
        chooseSaveFile(this, m_saveDir, QStringLiteral("Enregistrer le journal d'évolution"),
                       QStringLiteral("Texte (*.txt)"), QStringLiteral("txt"), QStringLiteral("journal.txt"));
    if (!path.isEmpty())
        saveJournal(path);
}

bool TFjournal::saveJournal(const QString &path)
{
    const QString failure = saveWhole(path, journal->text().toUtf8());
    if (failure.isEmpty())
        return true;
    MessageBox::error(QStringLiteral("Le fichier « %1 » n'a pas pu être enregistré : %2.\n"
                                     "Le journal continue.")
                          .arg(QDir::toNativeSeparators(path), failure));
    return false;
}

void TFjournal::runModeChanged()
{
    // A mode switched on or off sets the timers itself: the pause ends without restarting any.
    if (m_paused) {
        m_evolutionWasRunning = false;
        m_motionWasRunning = false;
        setPaused(false);
    }
}

void TFjournal::collided()
{
    // The collision stopped the chart: a resumption must not start it again.
    m_evolutionWasRunning = false;
}

void TFjournal::collisionAcknowledged()
{
    if (m_paused)
        m_evolutionWasRunning = true;
    else
        m_control.resumeEvolution();
}

void TFjournal::scheduleRefresh()
{
    // Many changes come at once (a pass, a page change): one refresh after them.
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, &TFjournal::refreshTable, Qt::QueuedConnection);
}

void TFjournal::refreshTable()
{
    m_refreshQueued = false;
    // Unmade, there is no table: the first show fills it.
    if (!tab)
        return;
    const Board::Kind kind = m_board.kind() == Board::Kind::Second ? Board::Kind::Second : Board::Kind::First;
    const std::vector<TransitionRow> &rows = transitionRows(kind);
    if (m_tableRows != int(kind)) {
        m_tableRows = int(kind);
        tab->setRowCount(int(rows.size()));
        for (int row = 0; row < int(rows.size()); ++row) {
            const TransitionRow &entry = rows[std::size_t(row)];
            for (int column = 0; column < columnCount; ++column)
                if (!tab->item(row, column))
                    tab->setItem(row, column, new QTableWidgetItem);
            tab->item(row, 0)->setText(entry.name);
            tab->item(row, 1)->setText(entry.receptivity);
        }
    }
    const bool running = m_board.chartFrameShown() && !m_board.quizShown();
    for (int row = 0; row < int(rows.size()); ++row) {
        const int rule = rows[std::size_t(row)].rule;
        const bool validated = running && m_board.isActive(evolutionRules[std::size_t(rule)].source);
        const int terms = running ? m_board.receptiveTerms(std::size_t(rule)) : 0;
        const TransitionState state = transitionState(validated, terms);
        const QString words = transitionWords(rule, validated, terms);
        const bool firable = state == TransitionState::Firable;
        QTableWidgetItem *cell = tab->item(row, stateColumn);
        const QString shown = firable ? toQString(firableMark) + words : words;
        if (cell->text() == shown)
            continue;
        cell->setText(shown);
        cell->setData(Qt::AccessibleTextRole, words);
        const QBrush background = state == TransitionState::Firable     ? QBrush(QColor(firableBackground))
                                  : state == TransitionState::Validated ? QBrush(QColor(validatedBackground))
                                                                        : QBrush();
        for (int column = 0; column < columnCount; ++column) {
            QTableWidgetItem *item = tab->item(row, column);
            QFont font = item->font();
            font.setBold(firable);
            item->setFont(font);
            item->setBackground(background);
        }
    }
    reperes->refresh();
}

void TFjournal::showEvent(QShowEvent *event)
{
    ToolWindow::showEvent(event);
    followBoard(true);
    m_lines->setLive(true);
    liste->scrollToBottom();
    reperes->show();
    refreshTable();
}

void TFjournal::hideEvent(QHideEvent *event)
{
    ToolWindow::hideEvent(event);
    followBoard(false);
    if (m_lines)
        m_lines->setLive(false);
    reperes->hide();
}

void TFjournal::showReplay(std::optional<qint64> time, const QString &notice)
{
    m_replayTime = time;
    if (!liste)
        return;
    // Selecting the instant's line must not ask for the line's own instant.
    m_selectingInstant = true;
    if (time) {
        if (!m_live)
            m_live = LiveList{liste->currentIndex().row(), liste->verticalScrollBar()->value(), etat->text()};
        // The line chosen, else the last line at or before the instant.
        int row = m_chosenLine >= 0 && journal->at(m_chosenLine).time == *time ? m_chosenLine : -1;
        for (int i = int(journal->size()) - 1; i >= 0 && row < 0; --i)
            if (journal->at(i).time <= *time)
                row = i;
        if (row >= 0) {
            liste->setCurrentIndex(m_lines->index(row));
            liste->scrollTo(m_lines->index(row));
        } else {
            liste->clearSelection();
        }
        etat->setText(notice);
    } else if (m_live) {
        const LiveList live = *std::exchange(m_live, std::nullopt);
        if (live.current >= 0 && live.current < m_lines->rowCount({}))
            liste->setCurrentIndex(m_lines->index(live.current));
        else {
            liste->selectionModel()->clearCurrentIndex();
            liste->clearSelection();
        }
        liste->verticalScrollBar()->setValue(live.scrolled);
        etat->setText(live.status);
    }
    m_selectingInstant = false;
    liste->viewport()->update();
}

void TFjournal::flashNotice()
{
    flashHighlight(etat);
}
