// The session's record as the journal's lines: which changes are events, a pass put together
// from its changes, the folding of repeats and the bound.
#include "model/session_lines.h"

#include "model/evolution_rules.h"

#include <algorithm>
#include <limits>

// The capacity is raised to at least 1: with 0, read() would take the empty deque for full and pop
// from it.
SessionLines::SessionLines(const Session &session, std::size_t capacity)
    : m_session(session), m_capacity(std::max<std::size_t>(capacity, 1))
{
    restart();
}

// The updates of this reading go to an empty callback, so a caller has to take all the lines
// afresh afterwards.
void SessionLines::restart()
{
    m_lines.clear();
    m_read = m_session.record().dropped();
    catchUp([](Update) {});
}

// Fired changes make no line of their own: eventAt() gathers them into the pass whose end follows
// them.
bool SessionLines::isEvent(const Change &change)
{
    switch (change.kind) {
    case Change::Kind::Variable:
    case Change::Kind::PassEnded:
    case Change::Kind::RunMode:
    case Change::Kind::Action: return true;
    default: return false;
    }
}

SessionLines::Entry SessionLines::eventAt(std::uint64_t position) const
{
    const SessionRecord &record = m_session.record();
    const Change &change = record.atPosition(position);
    Entry entry{change.time, 0, Kind::Variable, 0, 0, 0};
    switch (change.kind) {
    case Change::Kind::Variable:
        entry.a = change.subject;
        // Bit 0 is the state and bit 1 the controller's mark: a value of 3 gives b = 1 and c = 1.
        entry.b = change.value & 1;
        entry.c = change.value >> 1 & 1;
        break;
    case Change::Kind::PassEnded: {
        entry.kind = Kind::Pass;
        const int fired = change.subject;
        entry.a = quint8(fired);
        entry.b = quint8(change.value);
        // The terms of each rule fired are in the pass's own Fired changes, just before its end.
        int found = 0;
        // Walks back until each fired rule is found, the previous pass's end is met or the first
        // change kept is reached. Terms that are not found stay zero.
        for (std::uint64_t at = position; at > record.dropped() && found != fired;) {
            const Change &earlier = record.atPosition(--at);
            if (earlier.kind == Change::Kind::PassEnded)
                break;
            const int bit = 1 << earlier.subject;
            // When a rule has several Fired changes in the pass, the one nearest its end counts.
            if (earlier.kind != Change::Kind::Fired || !(fired & bit) || (found & bit))
                continue;
            found |= bit;
            // Rule 2 with the value 5 adds 5 << 8, which is 0x500.
            entry.terms |= quint32(earlier.value & 0xf) << (4 * earlier.subject);
        }
        // A step entered by a fired rule and left by a later one, and not active at the end, was
        // crossed without stopping.
        int fleeting = 0;
        for (std::size_t entered = 0; entered < evolutionRules.size(); ++entered) {
            if (!(fired & (1 << entered)))
                continue;
            const int step = evolutionRules[entered].target;
            for (std::size_t left = entered + 1; left < evolutionRules.size(); ++left)
                if ((fired & (1 << left)) && evolutionRules[left].source == step)
                    fleeting |= 1 << step;
        }
        // If rule 0 enters step 1, rule 1 leaves it and only step 2 is active at the end, this is
        // 0b010 & ~0b100, so step 1 is told as crossed.
        entry.c = quint8(fleeting & ~change.value);
        break;
    }
    case Change::Kind::RunMode:
        entry.kind = Change::Mode(change.subject) == Change::Mode::Manual ? Kind::ManualMode : Kind::Piloting;
        entry.b = change.value != 0;
        break;
    case Change::Kind::Action: {
        using enum Change::Action;
        switch (Change::Action(change.subject)) {
        case Paused: entry.kind = Kind::Paused; break;
        case Resumed: entry.kind = Kind::Resumed; break;
        case Collision: entry.kind = Kind::Collision; break;
        case CollisionAcknowledged: entry.kind = Kind::CollisionAcknowledged; break;
        case ExternalControl: entry.kind = Kind::ExternalControl; break;
        case Contradiction: entry.kind = Kind::Contradiction; break;
        case LinkLost: entry.kind = Kind::LinkLost; break;
        }
        entry.b = change.value != 0;
        break;
    }
    default: break;
    }
    return entry;
}

SessionLines::Update SessionLines::read(std::uint64_t position)
{
    // Returning here, before the comparison below, lets changes that are no events lie between two
    // repeats without parting them.
    if (!isEvent(m_session.record().atPosition(position)))
        return Update::None;
    // A standing state that repeats its event would otherwise fill the journal with one line.
    if (!m_lines.empty()) {
        // The line keeps the position of its first occurrence, which must still be in the record
        // to be compared; catchUp() trims before it reads for that reason. A count at its maximum
        // starts a new line instead of wrapping to 0.
        Line &last = m_lines.back();
        if (last.count < std::numeric_limits<quint32>::max() &&
            eventAt(last.position).sameEvent(eventAt(position))) {
            ++last.count;
            return Update::Repeated;
        }
    }
    const bool full = m_lines.size() >= m_capacity;
    if (full)
        m_lines.pop_front();
    m_lines.push_back({position, 1});
    return full ? Update::AppendedDroppingOldest : Update::Appended;
}

// A line goes when its first occurrence was dropped. The last one left may have lost only some
// repeats, and as their places are not stored they are counted again: an event at 10, 12 and 15
// with the record now ending at 14 goes from 3 to 2.
void SessionLines::truncated()
{
    const SessionRecord &record = m_session.record();
    const std::uint64_t end = record.end();
    while (!m_lines.empty() && m_lines.back().position >= end)
        m_lines.pop_back();
    m_read = std::min(m_read, end);
    if (m_lines.empty())
        return;
    Line &last = m_lines.back();
    const Entry event = eventAt(last.position);
    quint32 count = 1;
    for (std::uint64_t at = last.position + 1; at < m_read && count < std::numeric_limits<quint32>::max();
         ++at)
        if (isEvent(record.atPosition(at)) && eventAt(at).sameEvent(event))
            ++count;
    last.count = count;
}

// A line goes with its first occurrence, even when later repeats are still in the record, because
// its words are read from that position.
bool SessionLines::trim()
{
    const std::uint64_t first = m_session.record().dropped();
    const bool trimmed = !m_lines.empty() && m_lines.front().position < first;
    while (!m_lines.empty() && m_lines.front().position < first)
        m_lines.pop_front();
    // Changes let go before they were read are skipped, as the record no longer holds them.
    m_read = std::max(m_read, first);
    return trimmed;
}

// Index 0 is the oldest line and the index must be below size(). The time is that of the first
// occurrence; eventAt() leaves the count at 1, so the line's own replaces it.
SessionLines::Entry SessionLines::at(std::size_t index) const
{
    const Line &line = m_lines[index];
    Entry entry = eventAt(line.position);
    entry.count = line.count;
    return entry;
}
