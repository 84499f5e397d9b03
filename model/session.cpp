// The session's clock and record.
#include "model/session.h"

#include <QElapsedTimer>
#include <algorithm>

SessionClock::SessionClock()
{
    auto uptime = std::make_shared<QElapsedTimer>();
    uptime->start();
    m_source = [uptime] { return uptime->elapsed(); };
}

SessionClock::SessionClock(Source source) : m_source(std::move(source)), m_start(m_source()) {}

SessionRecord::SessionRecord(std::size_t capacity)
    : m_capacity(std::max(capacity / blockSize, std::size_t(2)) * blockSize)
{
}

void SessionRecord::append(const Change &change)
{
    const std::size_t place = m_first + m_size;
    if (place == m_blocks.size() * blockSize) {
        if (m_size + blockSize > m_capacity) {
            // The oldest block is reused for the newest changes: no allocation, no pause.
            std::unique_ptr<Block> oldest = std::move(m_blocks.front());
            m_blocks.pop_front();
            const std::size_t gone = blockSize - m_first;
            m_dropped += gone;
            m_size -= gone;
            m_first = 0;
            m_blocks.push_back(std::move(oldest));
        } else {
            m_blocks.push_back(std::make_unique<Block>());
        }
    }
    const std::size_t at = m_first + m_size;
    (*m_blocks[at / blockSize])[at % blockSize] = change;
    ++m_size;
}

const Change &SessionRecord::at(std::size_t index) const
{
    const std::size_t place = m_first + index;
    return (*m_blocks[place / blockSize])[place % blockSize];
}

std::size_t SessionRecord::firstAtOrAfter(std::uint32_t time) const
{
    std::size_t low = 0;
    std::size_t high = m_size;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (at(middle).time < time)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void SessionRecord::dropAfter(std::uint32_t time)
{
    m_size = firstAtOrAfter(time + 1);
    // Blocks beyond the last change kept are given back.
    const std::size_t used = (m_first + m_size + blockSize - 1) / blockSize;
    while (m_blocks.size() > std::max(used, std::size_t(1)))
        m_blocks.pop_back();
}
