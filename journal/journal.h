// The evolution journal's record, with no window: the last events of the simulation in a ring,
// each kept as a few bytes and put into words only when read.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class Journal : public QObject {
    Q_OBJECT
public:
    enum class Kind : quint8 {
        Variable,              // a variable changed: a = its row, b = its state, c = 1 by a controller
        Pass,                  // an evolution pass that moved a marker (see below)
        Collision,             // a vehicle ran into the gate
        CollisionAcknowledged, // the pupil acknowledged it
        ManualMode,            // b = on
        Piloting,              // b = on
        Paused,                // the pupil paused the simulation
        Resumed,               // and let it go on
        ExternalControl,       // a controller commands the installation: b = on
        Contradiction,         // the controller commands opening and closing at once
        LinkLost,              // the controller's link fell back to every output off
    };

    // One event. For a pass: a = the rules fired (bit r for rule r of evolutionRules),
    // b = the active steps after it (bit k for step k), c = the steps crossed without stopping,
    // terms = the receptivity's true terms of each fired rule (four bits per rule). An event
    // repeated back to back is kept once, at its first time, with how many times it came.
    struct Entry {
        qint64 time;
        quint32 terms;
        Kind kind;
        quint8 a;
        quint8 b;
        quint8 c;
        quint32 count = 1;

        bool sameEvent(const Entry &other) const
        {
            return kind == other.kind && a == other.a && b == other.b && c == other.c && terms == other.terms;
        }
    };

    static constexpr qsizetype defaultCapacity = 10'000;
    // Milliseconds on a monotonic clock; zero is the program's start.
    using Clock = std::function<qint64()>;

    explicit Journal(QObject *parent = nullptr, qsizetype capacity = defaultCapacity);

    // The events. A pass is told rule by rule as it fires, then ended; a pass that fired no
    // rule writes nothing.
    void variableChanged(int row, bool on);
    void ruleFired(int rule, int terms);
    void passEnded(int activeSteps);
    // Whether the pass being told has fired a rule.
    bool passPending() const { return m_fired != 0; }
    void add(Kind kind, bool on = false);
    // While a controller commands the installation, the variables of these rows (bit r for row r)
    // are its outputs: their changes are told as its commands.
    void setExternalRows(quint16 rows) { m_externalRows = rows; }

    void clear();

    qsizetype capacity() const { return m_capacity; }
    qsizetype size() const { return qsizetype(m_ring.size()); }
    const Entry &at(qsizetype index) const;
    // The event in words, and its line: time since start in seconds to the hundredth, then the
    // event, then "×n" for an event that came n times back to back.
    static QString describe(const Entry &entry);
    QString line(qsizetype index) const;
    // Every line, each ended by a line feed.
    QString text() const;

    void setClock(Clock clock);
    qint64 now() const;

signals:
    // An event was added; the oldest one went first when the journal was full.
    void appended(bool droppedOldest);
    // The newest event came again: its line now counts one more.
    void lastRepeated();
    void cleared();

private:
    void append(const Entry &entry);

    qsizetype m_capacity;
    std::vector<Entry> m_ring;
    std::size_t m_head = 0;
    // The pass being told.
    quint8 m_fired = 0;
    quint32 m_terms = 0;
    quint16 m_externalRows = 0;
    Clock m_clock;
};
