// The timing chart's recording: the last changes of up to 32 two-state signals, read from the
// session's record (the steps, the variables), with the signals' names and kinds.
#pragma once

#include "model/session_signals.h"

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <vector>

class Recorder : public QObject {
    Q_OBJECT
public:
    enum class Kind : quint8 { Step, Input, Output };

    // One change: when, which signal, and every signal's value just after it (bit i is signal i),
    // so that the state at any time is one look-up away.
    using Change = SessionSignals::SignalChange;

    // A signal's value in a state of all signals.
    static constexpr bool isHigh(quint32 state, int signal) { return state & (quint32(1) << signal); }

    static constexpr int maxSignals = SessionSignals::maxSignals;
    static constexpr qsizetype defaultCapacity = 200'000;

    explicit Recorder(const Session &session, QObject *parent = nullptr,
                      qsizetype capacity = defaultCapacity);

    // Signals are added before the first change; their order is the chart's row order. Each
    // follows the session's changes of one kind and subject (a step, a variable's row), from
    // the value the session starts with.
    int addSignal(const QString &name, Kind kind, ::Change::Kind source, int subject);
    int signalCount() const { return int(m_names.size()); }
    const QString &signalName(int signal) const { return m_names[std::size_t(signal)]; }
    Kind signalKind(int signal) const { return m_kinds[std::size_t(signal)]; }
    std::pair<::Change::Kind, int> signalSource(int signal) const { return m_signals.source(signal); }

    // The session's clock.
    qint64 now() const;

    qsizetype capacity() const { return qsizetype(m_signals.capacity()); }
    qsizetype size() const { return qsizetype(m_signals.size()); }
    // The changes dropped from the start since the session's record started.
    qint64 dropped() const { return qint64(m_signals.dropped()); }
    Change at(qsizetype index) const { return m_signals.at(std::size_t(index)); }

    // What is known starts here: the record's start, or the last change dropped.
    qint64 originTime() const { return m_signals.originTime(); }
    quint32 originState() const { return m_signals.originState(); }
    quint32 presentState() const { return m_signals.presentState(); }
    qint64 lastChangeTime() const { return m_signals.lastChangeTime(); }

    // Every signal's value at a time (the origin's state before the origin).
    quint32 stateAt(qint64 time) const { return m_signals.stateAt(time); }
    // The index of the first change later than the time.
    qsizetype firstAfter(qint64 time) const { return qsizetype(m_signals.firstAfter(time)); }

    // Semicolon-separated UTF-8 with a header: each signal's state at the origin, then one line
    // per change; times in milliseconds.
    QByteArray toCsv() const;

signals:
    // A signal changed, the session's record started afresh, or the session went on from an
    // earlier instant.
    void changed();

private:
    const Session &m_session;
    SessionSignals m_signals;
    std::vector<QString> m_names;
    std::vector<Kind> m_kinds;
};
