// The session's record read as the whole state of every instant, as the windows show it: the
// steps, the variables, the run modes and the installation. Nothing of the record is copied: a
// mark per record block (the whole state at its start) makes every look-up a replay of one block
// at most; the marks of the blocks the record let go go with them.
#pragma once

#include "model/session.h"

#include <cstdint>
#include <vector>

class SessionStates {
public:
    explicit SessionStates(const Session &session);

    // Reads from the record's first change kept again, as after the session restarted.
    void restart();
    // Reads the changes appended since the last call; look-ups read what was read.
    void catchUp();
    // After the session dropped the changes after an instant: what lay beyond is forgotten.
    void truncated();

    // The state just after every change at or before the time: the origin's before the origin, the
    // present's after the last change. Its time is the time asked.
    SessionMoment stateAt(std::uint32_t time) const;
    // What is known starts here: the record's start, or the last change of the blocks let go.
    std::uint32_t originTime() const { return m_marks.front().time; }
    // What the reader keeps beyond the record.
    std::size_t memoryBytes() const { return sizeof(*this) + m_marks.capacity() * sizeof(SessionMoment); }

private:
    // The record's place of the mark's state.
    std::uint64_t markPosition(std::size_t mark) const;

    const Session &m_session;
    // One mark per record block, the first for the block m_firstBlock at m_firstPosition (the
    // record's first change kept when it is read from there), the others at their block's start.
    std::vector<SessionMoment> m_marks;
    std::uint64_t m_firstBlock = 0;
    std::uint64_t m_firstPosition = 0;
    std::uint64_t m_read = 0; // the record's next place to read
    SessionMoment m_present;
};
