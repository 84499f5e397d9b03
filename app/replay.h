// Going back in time ("relecture"): every window shows an instant of the session while the
// simulation stands still; Escape gives the live state back exactly as it was, Enter goes on from
// the instant shown and lets go of what came after it.
#pragma once

#include "board/board.h"
#include "journal/tfjournal.h"
#include "mockup/tfmaquette.h"
#include "model/elements.h"
#include "model/session_states.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QEvent;
class Session;
class TFchrono;
class TFinfo;
class TForm1;

class Replay : public QObject {
    Q_OBJECT
public:
    struct Windows {
        TForm1 &main;
        Tfmaquette &mockup;
        TFinfo &variables;
        TFchrono &chrono;
        TFjournal &journal;
    };
    // More than this much of the record dropped by going on from an instant is asked first.
    static constexpr std::uint32_t askAbove = 10'000;

    Replay(Session &session, Windows windows, SimulationControl control, QObject *parent = nullptr);
    ~Replay() override;

    // Why the program cannot go back in time now (a controller commands the installation);
    // empty when it can.
    void useRefusal(std::function<QString()> refusal) { m_refusal = std::move(refusal); }

    bool active() const { return m_time.has_value(); }
    std::optional<std::uint32_t> time() const { return m_time; }
    // What every window's status says while an instant is shown; empty while live.
    QString notice() const;
    static QString noticeAt(std::uint32_t time);

    // Shows the instant, within what is recorded; live, the simulation stops first.
    void show(qint64 time);
    // Escape, "Direct": the live state as it was, the simulation running as it ran.
    void backToLive();
    // Enter, "Reprendre d'ici": the simulation goes on from the instant shown, the record after
    // it dropped (asked first when more than askAbove would go). False when it does not: the
    // pupil said no, or the run mode differs from the instant's.
    bool takeOver();

    // What going back in time keeps beyond the session's record.
    std::size_t memoryBytes() const { return sizeof(*this) + m_states.memoryBytes(); }

signals:
    // An instant is shown, another one, or none: the status lines follow.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the windows showed live, given back exactly on the way back.
    struct Live {
        bool boardShown = false;
        Board::View board;
        std::array<QString, variableNames.size()> variables;
        Tfmaquette::SceneView scene;
        QString variablesTitle;
        bool evolutionRan = false;
        bool motionRan = false;
    };
    void enter();
    void leave();
    void showMoment(const SessionMoment &moment);
    // A pupil's action on a control, which the past ignores: the status lines flash.
    bool refuse();
    void flashNotices();
    // Whether an event's receiver is a window of the program where nothing may change now.
    bool isInert(QObject *receiver) const;
    static bool answersAsAlways(const QWidget *window);

    Session &m_session;
    Windows m_windows;
    SimulationControl m_control;
    SessionStates m_states;
    std::function<QString()> m_refusal;
    std::optional<std::uint32_t> m_time;
    SessionMoment m_shown;
    Live m_live;
};
