// The session's record seen as the evolution journal's lines: the events a pupil reads (the
// variables' changes, the passes, the run modes, the actions), an event repeated back to back
// kept once with how many times it came, at most a capacity of lines, the oldest going first.
// A line is its place in the record and its count: the words are read from the record when shown.
#pragma once

#include "model/session.h"

#include <cstdint>
#include <deque>

class SessionLines {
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
    // terms = the receptivity's true terms of each fired rule (four bits per rule).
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

    // What reading the record did to the lines: the oldest went with the blocks the record let
    // go, a line was appended (the oldest going first when full), the last one came again.
    enum class Update { None, Trimmed, Appended, AppendedDroppingOldest, Repeated };

    SessionLines(const Session &session, std::size_t capacity);

    // Lines from the record's start again, as after the session restarted.
    void restart();
    // Reads the changes appended since the last call, telling each update.
    template <typename Tell> void catchUp(Tell tell);
    // After the session dropped the changes after an instant: their lines go, and the last line
    // counts the times its event came before that instant.
    void truncated();
    // No line until the next event.
    void clear() { m_lines.clear(); }

    std::size_t capacity() const { return m_capacity; }
    std::size_t size() const { return m_lines.size(); }
    Entry at(std::size_t index) const;

    // Whether a change of the record is an event of the journal; the event it tells.
    static bool isEvent(const Change &change);
    Entry eventAt(std::uint64_t position) const;

private:
    struct Line {
        std::uint64_t position;
        quint32 count;
    };
    Update read(std::uint64_t position);
    bool trim();

    const Session &m_session;
    std::size_t m_capacity;
    std::deque<Line> m_lines;
    std::uint64_t m_read = 0;
};

template <typename Tell> void SessionLines::catchUp(Tell tell)
{
    if (trim())
        tell(Update::Trimmed);
    const std::uint64_t end = m_session.record().end();
    for (; m_read < end; ++m_read)
        if (const Update update = read(m_read); update != Update::None)
            tell(update);
}
