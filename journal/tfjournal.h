// The "Journal d'évolution" window: the chart's transitions live in a table, the journal of
// the simulation's events below it, pause and step-by-step evolution, and the marks beside the
// board's transition bars while the window shows. The journal reads the session's record, shown or not;
// the window's controls are made when it is first shown.
#pragma once

#include "board/board.h"
#include "journal/journal.h"
#include "widgets/tool_window.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QListView;
class QPushButton;
class QTableWidget;
class TFinfo;
class TFjournal;
class TransitionMarks;

extern TFjournal *Fjournal;

// The timers of the simulation as the journal pauses and steps them, given by the program.
struct SimulationControl {
    std::function<bool()> evolutionRunning;
    std::function<void()> pauseEvolution;
    std::function<void()> resumeEvolution;
    std::function<bool()> motionRunning;
    std::function<void()> stopMotion;
    std::function<void()> resumeMotion;
    // One tick of the GRAFCET timer: an evolution pass and the outputs of the active steps.
    std::function<void()> evolveOnce;
};

class TFjournal : public ToolWindow {
    Q_OBJECT
public:
    // Created after the other windows: it shows the journal given, places itself by the main
    // window, and gives its actions (Ctrl+J, F10) to the windows listed and to the variables
    // window's context menu.
    TFjournal(Journal *journal, Board &board, TFinfo &variables, QWidget *mainWindow,
              std::initializer_list<QWidget *> windows, SimulationControl control);
    ~TFjournal() override;

    // Ctrl+J and "Journal d'évolution…": shows the window over the others.
    void aJournalTrigger();
    // "Pause de la simulation" / "Reprendre la simulation", F9 from every window.
    void bpauseClick();
    bool paused() const { return m_paused; }
    // What the program's status lines say while the simulation is paused.
    static constexpr std::string_view pauseNotice = "Simulation en pause — F9 : reprendre";
    // "Évolution suivante", F10: one tick of the GRAFCET timer while paused.
    void bsuivanteClick();
    void beffacerClick();
    void benregistrerClick();
    // Writes the journal as UTF-8 text; a file that cannot be written is reported, and false returned.
    bool saveJournal(const QString &path);

    // Events told by the program: the run mode changed, a collision, its acknowledgement. A mode
    // change ends a pause; the acknowledgement lets the chart evolve again, at once or, while
    // paused, at the resumption.
    void runModeChanged();
    void collided();
    void collisionAcknowledged();

    // The table shows the state of the board's chart now.
    void refreshTable();

    // Going back in time: the instant shown (none: live), the line of that instant selected and
    // the status saying notice; back live, the list and the status as they were.
    void showReplay(std::optional<qint64> time, const QString &notice);
    // The status flashed for a moment, to draw the eye to what it says.
    void flashNotice();

    // Makes the buttons, the table and the list, once: the first show does it. A session that
    // never opens the journal keeps none of them, and the journal records from the start all the
    // same, so that the list made late holds every line since then.
    void makeControls();

    Journal *journal = nullptr;
    // The controls: null until made.
    QTableWidget *tab = nullptr;
    QListView *liste = nullptr;
    QPushButton *bpause = nullptr;
    QPushButton *bsuivante = nullptr;
    QPushButton *beffacer = nullptr;
    QPushButton *benregistrer = nullptr;
    QLabel *etat = nullptr;
    TransitionMarks *reperes = nullptr;
    // "Journal d'évolution…", Ctrl+J; "Évolution suivante", F10; the pause, F9.
    QAction *aJournal = nullptr;
    QAction *aSuivante = nullptr;
    QAction *aPause = nullptr;

    void setVisible(bool visible) override;

signals:
    void pausedChanged(bool paused);
    // The controls have just been made.
    void controlsMade();
    // The pupil asks to see the instant of a line: a double-click or Enter on it, or, while an
    // instant is shown, moving to another line.
    void replayWanted(qint64 time);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createControls();
    void createActions(std::initializer_list<QWidget *> windows, TFinfo &variables);
    void scheduleRefresh();
    void followBoard(bool follow);
    void setPaused(bool paused);
    // The buttons and the notice say whether the simulation is paused.
    void showPaused();

    Board &m_board;
    SimulationControl m_control;
    bool m_paused = false;
    // The timers that ran when the pupil paused: exactly these run again.
    bool m_evolutionWasRunning = false;
    bool m_motionWasRunning = false;
    bool m_refreshQueued = false;
    bool m_following = true;
    std::vector<QMetaObject::Connection> m_followingBoard;
    QString m_saveDir;
    class Lines;
    Lines *m_lines = nullptr;
    // Going back in time: the instant shown, and the list and status as they were live.
    std::optional<qint64> m_replayTime;
    struct LiveList {
        int current;
        int scrolled;
        QString status;
    };
    std::optional<LiveList> m_live;
    bool m_selectingInstant = false;
    // The line whose instant the pupil asked for, while it is being shown.
    int m_chosenLine = -1;
    // The chart whose rows the table holds; none before the first refresh.
    int m_tableRows = -1;
};
