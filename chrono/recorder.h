// The timing chart's recording: the last changes of up to 32 two-state signals, in a ring.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class Recorder : public QObject {
    Q_OBJECT
public:
    enum class Kind : quint8 { Step, Input, Output };

    // One change: when, which signal, and every signal's value just after it (bit i is signal i),
    // so that the state at any time is one binary search away.
    struct Change {
        qint64 time;
        quint32 state;
        quint8 signal;
        bool value() const { return isHigh(state, signal); }
    };

    // A signal's value in a state of all signals.
    static constexpr bool isHigh(quint32 state, int signal) { return state & (quint32(1) << signal); }

    static constexpr int maxSignals = 32;
    static constexpr qsizetype defaultCapacity = 200'000;
    // Milliseconds on a monotonic clock; zero is the moment the recording starts.
    using Clock = std::function<qint64()>;

    explicit Recorder(QObject *parent = nullptr, qsizetype capacity = defaultCapacity);

    // Signals are added before the first change; their order is the chart's row order.
    int addSignal(const QString &name, Kind kind, bool initial);
    int signalCount() const { return int(m_names.size()); }
    const QString &signalName(int signal) const { return m_names[std::size_t(signal)]; }
    Kind signalKind(int signal) const { return m_kinds[std::size_t(signal)]; }

    // Appends a change when the value differs from the signal's present one; the chart's window
    // calls it from the board's and the variables window's change signals.
    void record(int signal, bool value);

    void setClock(Clock clock);
    qint64 now() const;

    qsizetype capacity() const { return m_capacity; }
    qsizetype size() const { return qsizetype(m_ring.size()); }
    // The changes dropped from the ring's start since recording began.
    qint64 dropped() const { return m_dropped; }
    const Change &at(qsizetype index) const;

    // What is known starts here: the recording's start, or the last change dropped.
    qint64 originTime() const { return m_originTime; }
    quint32 originState() const { return m_originState; }
    quint32 presentState() const { return m_state; }
    qint64 lastChangeTime() const { return m_ring.empty() ? m_originTime : at(size() - 1).time; }

    // Every signal's value at a time (the origin's state before the origin).
    quint32 stateAt(qint64 time) const;
    // The index of the first change later than the time.
    qsizetype firstAfter(qint64 time) const;

    // Semicolon-separated UTF-8 with a header: each signal's state at the origin, then one line
    // per change; times in milliseconds.
    QByteArray toCsv() const;

signals:
    void changed();

private:
    qsizetype m_capacity;
    std::vector<Change> m_ring;
    // The oldest change's place once the ring is full.
    std::size_t m_head = 0;
    qint64 m_dropped = 0;
    qint64 m_originTime = 0;
    quint32 m_originState = 0;
    quint32 m_state = 0;

    std::vector<QString> m_names;
    std::vector<Kind> m_kinds;

    Clock m_clock;
};
