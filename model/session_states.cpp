// The session's record as the state of every instant: the marks per block, the reading, the look-up.
#include "model/session_states.h"

#include <algorithm>

namespace {
constexpr std::uint64_t blockSize = SessionRecord::blockSize;
} // namespace

SessionStates::SessionStates(const Session &session) : m_session(session)
{
    restart();
}

void SessionStates::restart()
{
    const SessionRecord &record = m_session.record();
    m_present = m_session.originMoment();
    m_firstPosition = m_read = record.dropped();
    m_firstBlock = m_firstPosition / blockSize;
    m_marks.assign(1, m_present);
    catchUp();
}

std::uint64_t SessionStates::markPosition(std::size_t mark) const
{
    return mark == 0 ? m_firstPosition : (m_firstBlock + mark) * blockSize;
}

void SessionStates::catchUp()
{
    const SessionRecord &record = m_session.record();
    if (m_read < record.dropped()) {
        // Left behind by more than the record keeps: the session's origin is known.
        restart();
        return;
    }
    for (; m_read < record.end(); ++m_read) {
        if (m_read / blockSize == m_firstBlock + m_marks.size())
            m_marks.push_back(m_present);
        const Change &change = record.atPosition(m_read);
        apply(m_present, change);
        m_present.time = change.time;
    }
    // The record lets go whole blocks: their marks go with them.
    const std::uint64_t firstKept = record.dropped() / blockSize;
    if (firstKept > m_firstBlock && m_marks.size() > 1) {
        const std::size_t gone =
            std::size_t(std::min<std::uint64_t>(firstKept - m_firstBlock, m_marks.size() - 1));
        m_marks.erase(m_marks.begin(), m_marks.begin() + std::ptrdiff_t(gone));
        m_firstBlock += gone;
        m_firstPosition = m_firstBlock * blockSize;
    }
}

void SessionStates::truncated()
{
    const SessionRecord &record = m_session.record();
    const std::uint64_t end = record.end();
    if (end < m_firstPosition || m_read < record.dropped()) {
        restart();
        return;
    }
    // The marks of the blocks still used stand; the last one is read on to the record's end.
    std::size_t kept = 1;
    while (kept < m_marks.size() && markPosition(kept) < end)
        ++kept;
    m_marks.resize(kept);
    m_present = m_marks.back();
    m_read = markPosition(kept - 1);
    catchUp();
}

SessionMoment SessionStates::stateAt(std::uint32_t time) const
{
    const SessionRecord &record = m_session.record();
    Q_ASSERT_X(m_read >= record.dropped(), "SessionStates::stateAt", "read the record first");
    // The record's place of the first change later than the time.
    const std::uint64_t after =
        time == UINT32_MAX ? record.end() : record.dropped() + record.firstAtOrAfter(time + 1);
    SessionMoment moment;
    if (after >= m_read) {
        moment = m_present;
    } else {
        const std::size_t mark = after < m_firstPosition ? 0 : std::size_t(after / blockSize - m_firstBlock);
        moment = m_marks[mark];
        for (std::uint64_t at = markPosition(mark); at < after; ++at)
            apply(moment, record.atPosition(at));
    }
    moment.time = time;
    return moment;
}
