// Going back in time: the instant shown in every window, the pupil's controls held, the way back
// live and the way on from the instant.
#include "app/replay.h"

#include "app/tform1.h"
#include "board/run_modes.h"
#include "chrono/tfchrono.h"
#include "model/session.h"
#include "variables/tfinfo.h"
#include "widgets/message_box.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {
// Keys that move the focus or only modify: harmless anywhere.
bool isHarmlessKey(int key)
{
    // A key missing from this list is swallowed over a window held still, and the notices flash.
    // With Tab left out, for instance, the focus could not move there any more.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr: return true;
    default: return false;
    }
}

// Qt gives the main key as Key_Return and the keypad's as Key_Enter; both must count, or one of
// them would not go on from the instant.
bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

// Requests from the chart and the journal both end in show(), so the refusal and the clamp apply
// to either. Passing this as the context ends the connections with the object.
Replay::Replay(Session &session, Windows windows, SimulationControl control, QObject *parent)
    : QObject(parent), m_session(session), m_windows(windows), m_control(std::move(control)),
      m_states(session)
{
    connect(&session, &Session::appended, this, [this] { m_states.catchUp(); });
    connect(&session, &Session::restarted, this, [this] {
        // A new record has no past to show.
        if (active())
            backToLive();
        // The way back comes before this, so that no window still shows an instant of the record
        // just replaced.
        m_states.restart();
    });
    connect(&session, &Session::truncated, this, [this] { m_states.truncated(); });
    connect(&windows.chrono, &TFchrono::replayWanted, this, &Replay::show);
    connect(&windows.chrono, &TFchrono::liveWanted, this, &Replay::backToLive);
    connect(&windows.chrono, &TFchrono::takeOverWanted, this, &Replay::takeOver);
    connect(&windows.journal, &TFjournal::replayWanted, this, &Replay::show);
}

// Takes the filter off the application but touches no window: the live state is not given back
// here.
Replay::~Replay()
{
    if (active())
        qApp->removeEventFilter(this);
}

QString Replay::noticeAt(std::uint32_t time)
{
    // A fixed locale gives the decimal comma whatever the system's language: 12345 ms reads "12,3
    // s".
    static const QLocale french(QLocale::French, QLocale::France);
    return QStringLiteral("Relecture à %1 s — Échap : retour au direct — Entrée : reprendre d'ici")
        .arg(french.toString(double(time) / 1000.0, 'f', 1));
}

QString Replay::notice() const
{
    return m_time ? noticeAt(*m_time) : QString();
}

// Serves both the first step into the past and each move to another instant. The refusal is asked
// and the live state saved while live only; saving again on a move would take the past for the
// live state.
void Replay::show(qint64 time)
{
    if (!active()) {
        if (const QString why = m_refusal ? m_refusal() : QString(); !why.isEmpty()) {
            MessageBox::information(why);
            return;
        }
        enter();
    }
    // The clamp works on the signed 64-bit value before narrowing, so a negative request cannot
    // wrap round. With an origin of 2000 and a present of 9000, -50 gives 2000 and 12000 gives
    // 9000.
    const auto at = std::uint32_t(std::clamp<qint64>(time, m_states.originTime(), m_session.now()));
    // Set before showMoment(), whose notice text is made from it.
    m_time = at;
    showMoment(m_states.stateAt(at));
    emit changed();
}

void Replay::enter()
{
    // Both flags are read before the simulation is stopped; read afterwards, they would say it was
    // not running and leave() would not resume it.
    m_live.evolutionRan = m_control.evolutionRunning();
    m_live.motionRan = m_control.motionRunning();
    m_control.pauseEvolution();
    m_control.stopMotion();
    Board &board = *m_windows.main.board();
    m_live.boardShown = board.grafcetShown() && board.chartFrameShown();
    m_live.board = board.view();
    for (std::size_t row = 0; row < variableNames.size(); ++row)
        m_live.variables[row] = m_windows.variables.variable(VariableName::at(row));
    // Stops the mock-up's scene and keeps what backToLive() hands back to it.
    m_live.scene = m_windows.mockup.holdStill();
    m_live.variablesTitle = m_windows.variables.windowTitle();
    // The windows mirror the past: nothing of it is recorded again.
    m_session.setRecording(false);
    // On the application object, the filter sees the events of all the windows before their
    // receivers do.
    qApp->installEventFilter(this);
}

void Replay::showMoment(const SessionMoment &moment)
{
    // Kept for takeOver(), which compares its run mode with the present one and gives its
    // installation to the mock-up.
    m_shown = moment;
    const QString text = notice();
    // The quiz's board holds the pupil's answers, which no instant changes.
    if (m_live.boardShown)
        m_windows.main.board()->showInstant(moment.steps, [&moment](VariableName input) {
            return moment.value(Change::Kind::Variable, int(input.index()));
        });
    // A variable's row is also its number in the record: row 3 takes the value recorded for
    // variable 3.
    for (std::size_t row = 0; row < variableNames.size(); ++row)
        m_windows.variables.setVariable(VariableName::at(row),
                                        moment.value(Change::Kind::Variable, int(row)));
    m_windows.mockup.showInstant(moment.installation,
                                 moment.value(Change::Kind::Variable, int(VariableName("Avertir").index())),
                                 text);
    m_windows.variables.setWindowTitle(text);
    m_windows.chrono.showReplay(m_time, text);
    m_windows.journal.showReplay(m_time, text);
}

void Replay::backToLive()
{
    // While live, m_live holds nothing current, and restoring it would overwrite the windows with
    // old values.
    if (!active())
        return;
    if (m_live.boardShown)
        m_windows.main.board()->showView(m_live.board);
    for (std::size_t row = 0; row < variableNames.size(); ++row)
        m_windows.variables.setVariable(VariableName::at(row), m_live.variables[row]);
    m_windows.mockup.showView(m_live.scene);
    // Comes after the windows are restored: leave() turns recording on again, and the restored
    // values must not enter the record as new changes.
    leave();
}

// Nothing is changed until both checks have passed, so a false answer leaves the instant on show
// and the way back still open.
bool Replay::takeOver()
{
    if (!active())
        return false;
    const RunModes &modes = *m_windows.main.runModes();
    if (modes.manualMode() != m_shown.manual || modes.piloting() != m_shown.piloting) {
        MessageBox::information(
            QStringLiteral("Impossible de reprendre d'ici : le mode de marche n'était pas "
                           "le même à cet instant.\nÉchap : retour au direct."));
        return false;
    }
    // With the present at 45000 and the instant at 32000, 13000 ms would go and the question says
    // 13 s. Exactly 10000 ms goes without a question.
    const qint64 dropped = m_session.now() - qint64(*m_time);
    if (dropped > askAbove &&
        !MessageBox::ask(
            QStringLiteral("Effacer les %1 s qui suivent ?").arg(qRound(double(dropped) / 1000.0))))
        return false;
    // The later record is dropped while recording is still off, and the mock-up gets its
    // installation before leave() lets the simulation run. The board and the variables are not
    // restored: they already show the instant to go on from.
    m_session.dropAfter(*m_time);
    m_windows.mockup.takeOver(m_shown.installation);
    leave();
    return true;
}

// The end common to both ways out. Recording is on before anything resumes, so that the first new
// changes are recorded, and changed() comes last, when active() is already false. What was paused
// before going back stays paused.
void Replay::leave()
{
    qApp->removeEventFilter(this);
    m_time.reset();
    m_windows.variables.setWindowTitle(m_live.variablesTitle);
    m_windows.chrono.showReplay(std::nullopt, QString());
    m_windows.journal.showReplay(std::nullopt, QString());
    m_session.setRecording(true);
    if (m_live.evolutionRan)
        m_control.resumeEvolution();
    if (m_live.motionRan)
        m_control.resumeMotion();
    emit changed();
}

bool Replay::answersAsAlways(const QWidget *window)
{
    // The boxes and menus the program opens meanwhile, and the list of keys.
    return qobject_cast<const QDialog *>(window) || qobject_cast<const QMenu *>(window) ||
           window->objectName() == QLatin1String("Fraccourcis");
}

bool Replay::isInert(QObject *receiver) const
{
    // Qt also sends input to window objects that are not widgets, before the widget concerned;
    // letting those through leaves the decision to the widget's turn.
    auto *widget = qobject_cast<QWidget *>(receiver);
    if (!widget)
        return false;
    const QWidget *window = widget->window();
    if (answersAsAlways(window) || window == &m_windows.chrono)
        return false;
    if (window == &m_windows.journal) {
        const QWidget *list = m_windows.journal.liste;
        // Clicks reach a list view through its viewport, a child widget, hence the ancestor test.
        // Without a list, the whole journal is inert.
        return !(list && (widget == list || list->isAncestorOf(widget)));
    }
    return true;
}

// The constant true lets eventFilter() chain it after a test: the notices flash and the event is
// swallowed in one expression.
bool Replay::refuse()
{
    flashNotices();
    return true;
}

void Replay::flashNotices()
{
    m_windows.main.flashStatus();
    m_windows.mockup.flashStatus();
    m_windows.chrono.flashNotice();
    m_windows.journal.flashNotice();
}

// True swallows the event, false lets it through. No test of active() is needed, as the filter is
// installed by enter() and removed by leave().
bool Replay::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Escape and Enter are the way back and the way on, whatever else they do elsewhere.
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *widget = qobject_cast<QWidget *>(watched);
        if ((key == Qt::Key_Escape || isEnterKey(key)) && widget && !answersAsAlways(widget->window())) {
            // Accepting the override makes Qt deliver the key as a KeyPress, handled below,
            // instead of triggering a shortcut bound to it.
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || answersAsAlways(widget->window()))
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            backToLive();
            return true;
        }
        if (isEnterKey(key)) {
            // The key is swallowed even when takeOver() answers false, so it cannot also press the
            // focused control.
            takeOver();
            return true;
        }
        return isInert(watched) && !isHarmlessKey(key) && refuse();
    }
    case QEvent::Shortcut: {
        // Opening the timing chart, the journal and the list of keys, going round the windows and
        // the timing chart's own keys still work; every other command waits.
        static constexpr std::array<std::string_view, 4> opening = {"aChrono", "aJournal", "aRaccourcis",
                                                                    "aFenetreSuivante"};
        // Held in a local variable because the view compared below points into its bytes.
        const QByteArray name = watched->objectName().toLatin1();
        if (std::ranges::find(opening, std::string_view(name.constData(), std::size_t(name.size()))) !=
                opening.end() ||
            watched->parent() == &m_windows.chrono)
            return false;
        // Refused without isInert(), since the receiver may be an action, which is no widget.
        return refuse();
    }
    // The press flashes the notices; the moves and the release that follow are swallowed silently,
    // so one click flashes once.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return isInert(watched) && refuse();
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::ContextMenu: return isInert(watched);
    // Painting, timers and the like must go through, or the windows could not show the instant.
    default: return false;
    }
}
