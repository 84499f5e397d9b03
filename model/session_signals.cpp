// The session's record as two-state signals: the marks per block, the reading cursor, the look-ups.
#include "model/session_signals.h"

#include <algorithm>

namespace {
// Position p lies in block p / blockSize, and its mark is at that number less m_firstBlock in
// m_marks.
constexpr std::uint64_t blockSize = SessionRecord::blockSize;
} // namespace

SessionSignals::SessionSignals(const Session &session, std::size_t capacity)
    : m_session(session), m_capacity(std::max<std::size_t>(capacity, 1))
{
    // The table must be filled before restart(), which looks up each change's signal in it.
    for (auto &subjects : m_signalOf)
        subjects.fill(none);
    restart();
}

// Marks, ordinals and states depend on the set of signals, so adding one reads the whole record
// again. A source added twice sends its changes to the later signal.
int SessionSignals::addSignal(Change::Kind kind, int subject)
{
    Q_ASSERT(signalCount() < maxSignals && subject >= 0 && subject < maxSignals);
    const int signal = signalCount();
    m_sources.emplace_back(kind, subject);
    m_signalOf[std::size_t(kind)][std::size_t(subject)] = std::uint8_t(signal);
    restart();
    return signal;
}

void SessionSignals::restart()
{
    // From the record's first change kept: a view made late starts where the record does.
    const SessionRecord &record = m_session.record();
    const SessionMoment origin = m_session.originMoment();
    quint32 state = 0;
    for (int signal = 0; signal < signalCount(); ++signal) {
        const auto [kind, subject] = source(signal);
        if (origin.value(kind, subject))
            state |= quint32(1) << signal;
    }
    m_state = state;
    m_total = 0;
    m_lastTime = origin.time;
    m_firstBlock = record.dropped() / blockSize;
    m_read = record.dropped();
    m_marks.assign(1, {0, state, m_lastTime});
    // Ordinals count from 0 again, so a cursor from the earlier reading would name another change.
    m_cursorSet = false;
    catchUp();
}

bool SessionSignals::catchUp()
{
    const SessionRecord &record = m_session.record();
    Q_ASSERT(m_read >= record.dropped());
    bool changed = false;
    for (; m_read < record.end(); ++m_read) {
        // The mark is taken before the block's first change is applied, so it holds what came
        // before the block. With m_firstBlock 2 and one mark, the first position of block 3 adds
        // the second.
        if (m_read / blockSize == m_firstBlock + m_marks.size())
            m_marks.push_back({m_total, m_state, m_lastTime});
        const Change &change = record.atPosition(m_read);
        const std::uint8_t signal = signalOf(change);
        if (signal == none)
            continue;
        const quint32 bit = quint32(1) << signal;
        // A change that leaves the value as it was gets no ordinal. find() and before() make the
        // same test, or their counts would part from m_total.
        if (bool(m_state & bit) == bool(change.value & 1))
            continue;
        m_state ^= bit;
        ++m_total;
        m_lastTime = change.time;
        changed = true;
    }
    // The blocks the record let go.
    while (m_firstBlock < record.dropped() / blockSize && m_marks.size() > 1) {
        m_marks.pop_front();
        ++m_firstBlock;
    }
    if (m_cursorSet && m_cursor.position < record.dropped())
        m_cursorSet = false;
    return changed;
}

void SessionSignals::truncated()
{
    const std::uint64_t end = m_session.record().end();
    // The marks of the blocks still used stand (the first, at the place read from, always); the
    // last one is read on to the record's end.
    std::size_t kept = 1;
    // With m_firstBlock 0, three marks and an end inside block 1, two marks are kept and reading
    // resumes at the start of block 1. A mark exactly at the end goes too; catchUp() makes it
    // again when a change comes there.
    while (kept < m_marks.size() && (m_firstBlock + kept) * blockSize < end)
        ++kept;
    m_marks.resize(kept);
    const Mark &last = m_marks.back();
    m_total = last.ordinal;
    m_state = last.state;
    m_lastTime = last.lastTime;
    m_read = std::max((m_firstBlock + kept - 1) * blockSize, m_session.record().dropped());
    m_cursorSet = false;
    catchUp();
}

std::uint64_t SessionSignals::firstOrdinal() const
{
    // The stricter of two limits holds: with a total of 120, a capacity of 50 and a first mark at
    // 80, the capacity gives 70 and the result is 80. Comparing before subtracting keeps the
    // unsigned difference from wrapping.
    return std::max(m_total > m_capacity ? m_total - m_capacity : 0, m_marks.front().ordinal);
}

SessionSignals::Found SessionSignals::find(std::uint64_t ordinal) const
{
    if (m_cursorSet && m_cursor.ordinal == ordinal)
        return m_cursor;
    // From the last mark at or before the ordinal, or from the cursor when it is nearer.
    const auto mark =
        std::prev(std::upper_bound(m_marks.begin(), m_marks.end(), ordinal,
                                   [](std::uint64_t o, const Mark &m) { return o < m.ordinal; }));
    std::uint64_t position = (m_firstBlock + std::uint64_t(mark - m_marks.begin())) * blockSize;
    std::uint64_t count = mark->ordinal;
    quint32 state = mark->state;
    // The cursor's state already includes its own change, so the scan goes on one position and one
    // ordinal further.
    if (m_cursorSet && m_cursor.ordinal < ordinal && m_cursor.position >= position) {
        position = m_cursor.position + 1;
        count = m_cursor.ordinal + 1;
        state = m_cursor.state;
    }
    const SessionRecord &record = m_session.record();
    for (; position < m_read; ++position) {
        const std::uint8_t signal = signalOf(record.atPosition(position));
        if (signal == none)
            continue;
        const quint32 bit = quint32(1) << signal;
        if (bool(state & bit) == bool(record.atPosition(position).value & 1))
            continue;
        state ^= bit;
        // Ordinals start at 0, so the change sought is the one met when exactly that many came
        // before it; the count is raised only afterwards.
        if (count == ordinal) {
            m_cursor = {ordinal, position, state, signal};
            m_cursorSet = true;
            return m_cursor;
        }
        ++count;
    }
    Q_ASSERT_X(false, "SessionSignals::find", "an ordinal beyond the changes read");
    return {ordinal, position, state, 0};
}

// Replays from the block's mark up to the position, whose own change is left out. The position
// must not lie before the first marked block.
std::pair<std::uint64_t, quint32> SessionSignals::before(std::uint64_t position) const
{
    if (position >= m_read)
        return {m_total, m_state};
    const Mark &mark = m_marks[std::size_t(position / blockSize - m_firstBlock)];
    std::uint64_t count = mark.ordinal;
    quint32 state = mark.state;
    const SessionRecord &record = m_session.record();
    for (std::uint64_t at = position / blockSize * blockSize; at < position; ++at) {
        const Change &change = record.atPosition(at);
        const std::uint8_t signal = signalOf(change);
        if (signal == none)
            continue;
        const quint32 bit = quint32(1) << signal;
        if (bool(state & bit) != bool(change.value & 1)) {
            state ^= bit;
            ++count;
        }
    }
    return {count, state};
}

SessionSignals::SignalChange SessionSignals::at(std::size_t index) const
{
    const Found found = find(firstOrdinal() + index);
    return {qint64(m_session.record().atPosition(found.position).time), found.state, found.signal};
}

// When the first mark sets the limit, it holds the time itself. Otherwise the capacity does, and
// the time is that of the last change left out: with a total of 120 and a capacity of 50, ordinal
// 69.
qint64 SessionSignals::originTime() const
{
    const std::uint64_t first = firstOrdinal();
    if (first == m_marks.front().ordinal)
        return m_marks.front().lastTime;
    return m_session.record().atPosition(find(first - 1).position).time;
}

quint32 SessionSignals::originState() const
{
    const std::uint64_t first = firstOrdinal();
    if (first == m_marks.front().ordinal)
        return m_marks.front().state;
    return find(first - 1).state;
}

std::uint64_t SessionSignals::positionAfter(qint64 time) const
{
    const SessionRecord &record = m_session.record();
    // A negative time would become a huge one in the unsigned cast below, and at UINT32_MAX adding
    // 1 would wrap to 0, so both ends are answered apart.
    if (time < 0)
        return record.dropped();
    if (time >= qint64(UINT32_MAX))
        return m_read;
    // Changes the record has but catchUp() has not read yet are left out, to agree with m_total.
    return std::min(m_read, record.dropped() + record.firstAtOrAfter(std::uint32_t(time) + 1));
}

std::size_t SessionSignals::firstAfter(qint64 time) const
{
    const std::uint64_t count = before(positionAfter(time)).first;
    const std::uint64_t first = firstOrdinal();
    // With 73 changes up to the time and 70 no longer kept, the index is 3. A time after the last
    // change read gives size().
    return count > first ? std::size_t(count - first) : 0;
}

quint32 SessionSignals::stateAt(qint64 time) const
{
    const auto [count, state] = before(positionAfter(time));
    // Before the first change kept, the replayed state may be older than the origin's, so the
    // origin's is given.
    return count > firstOrdinal() ? state : originState();
}
