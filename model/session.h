// The session's one clock and its record of every change, bounded: beyond its capacity the
// oldest changes go, a block at a time, without a pause.
#pragma once

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

// Milliseconds since the session started, on a monotonic clock; tests give their own.
class SessionClock {
public:
    using Source = std::function<qint64()>;
    SessionClock();
    explicit SessionClock(Source source);
    qint64 now() const { return m_source() - m_start; }

private:
    Source m_source;
    qint64 m_start = 0;
};

// One change, eight bytes: when, what kind, which element, its new value.
struct Change {
    enum class Kind : std::uint8_t {
        Variable, // subject: the variable's row order; value: 0 or 1
        Step,     // subject: the step; value: active or not
        Fired,    // subject: the rule's index; value: the true terms of its receptivity
        RunMode,  // value: bit 0 manual mode, bit 1 piloting
        Action,   // subject: the pupil's action; value: its argument
        Gate,     // value: the gate's place along its travel
        Vehicle,  // subject: the vehicle; value: its place along its course
        Collision // value: on or off
    };
    std::uint32_t time; // milliseconds since the session's start
    Kind kind;
    std::uint8_t subject;
    std::int16_t value;
    constexpr bool operator==(const Change &) const = default;
};
static_assert(sizeof(Change) == 8);

class SessionRecord {
public:
    static constexpr std::size_t blockSize = 8192; // 64 KB of changes
    // Sixteen megabytes of changes by default: a busy hour of piloting.
    static constexpr std::size_t defaultCapacity = 256 * blockSize;

    explicit SessionRecord(std::size_t capacity = defaultCapacity);

    // Appends a change; once the record holds its capacity, the oldest block goes first.
    void append(const Change &change);
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    // The changes dropped from the start since the session began.
    std::uint64_t dropped() const { return m_dropped; }
    const Change &at(std::size_t index) const;
    // The first change at or after the time; size() when none is.
    std::size_t firstAtOrAfter(std::uint32_t time) const;
    // The changes after the time are dropped: the session goes on from that moment.
    void dropAfter(std::uint32_t time);
    // What the record's blocks take in memory.
    std::size_t memoryBytes() const { return m_blocks.size() * sizeof(Block); }

private:
    using Block = std::array<Change, blockSize>;
    std::deque<std::unique_ptr<Block>> m_blocks;
    std::size_t m_first = 0; // the oldest change's place in the first block
    std::size_t m_size = 0;
    std::size_t m_capacity;
    std::uint64_t m_dropped = 0;
};
