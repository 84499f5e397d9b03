// The session's record seen as up to 32 two-state signals, the timing chart's rows: the last
// changes of their values, numbered from the oldest kept, with the state of every signal at any
// time. Nothing of the record is copied: a mark per record block (the signals' state at its
// start, how many signal changes came before it) makes every look-up a scan of one block at most,
// and a reading cursor makes reading the changes in order cost a step each.
#pragma once

#include "model/session.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

class SessionSignals {
public:
    // One change of a signal, with every signal's value just after it (bit i is signal i).
    struct SignalChange {
        qint64 time;
        quint32 state;
        quint8 signal;
        bool value() const { return state >> signal & 1; }
    };

    static constexpr int maxSignals = 32;

    // At most capacity changes are kept, the oldest going first; fewer when the record dropped them.
    SessionSignals(const Session &session, std::size_t capacity);

    // Signals are added before the first change; a change of the source kind and subject with a
    // value other than the signal's present one changes it. Bit 0 of the change's value is the
    // signal's value.
    int addSignal(Change::Kind kind, int subject);
    int signalCount() const { return int(m_sources.size()); }
    std::pair<Change::Kind, int> source(int signal) const { return m_sources[std::size_t(signal)]; }

    // Reads from the record's first change kept again, as after the session restarted.
    void restart();
    // Reads the changes appended since the last call; true when a signal changed.
    bool catchUp();
    // After the session dropped the changes after an instant: what lay beyond is forgotten.
    void truncated();

    std::size_t capacity() const { return m_capacity; }
    std::size_t size() const { return std::size_t(m_total - firstOrdinal()); }
    // The signal changes no longer kept since the record started.
    std::uint64_t dropped() const { return firstOrdinal(); }
    SignalChange at(std::size_t index) const;

    // What is known starts here: the record's start, or the last change no longer kept.
    qint64 originTime() const;
    quint32 originState() const;
    quint32 presentState() const { return m_state; }
    qint64 lastChangeTime() const { return size() == 0 ? originTime() : m_lastTime; }

    // Every signal's value at a time (the origin's before the origin).
    quint32 stateAt(qint64 time) const;
    // The index of the first change later than the time.
    std::size_t firstAfter(qint64 time) const;

private:
    // The state at a record block's start, and what came before it.
    struct Mark {
        std::uint64_t ordinal; // the signal changes before the block
        quint32 state;
        std::uint32_t lastTime; // the time of the last signal change before it, or the record's start
    };
    // A signal change found in the record: its ordinal, place and state after it.
    struct Found {
        std::uint64_t ordinal;
        std::uint64_t position;
        quint32 state;
        quint8 signal;
    };
    static constexpr std::uint8_t none = 0xff;

    std::uint8_t signalOf(const Change &change) const
    {
        return change.subject < maxSignals ? m_signalOf[std::size_t(change.kind)][change.subject] : none;
    }
    std::uint64_t firstOrdinal() const;
    // The signal change of this ordinal, which must be kept.
    Found find(std::uint64_t ordinal) const;
    // The record's place of the first change later than the time.
    std::uint64_t positionAfter(qint64 time) const;
    // How many signal changes came before the record's place, and the state there.
    std::pair<std::uint64_t, quint32> before(std::uint64_t position) const;

    const Session &m_session;
    std::size_t m_capacity;
    std::array<std::array<std::uint8_t, maxSignals>, Change::kindCount> m_signalOf;
    std::vector<std::pair<Change::Kind, int>> m_sources;

    // One mark per block of the record, the first for the block m_firstBlock.
    std::deque<Mark> m_marks;
    std::uint64_t m_firstBlock = 0;
    std::uint64_t m_read = 0; // the record's next place to read
    std::uint64_t m_total = 0;
    quint32 m_state = 0;
    std::uint32_t m_lastTime = 0;
    mutable Found m_cursor{};
    mutable bool m_cursorSet = false;
};
