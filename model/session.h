// The session's one clock and its record of every change, bounded: beyond its capacity the
// oldest changes go, a block at a time, without a pause. The session appends what happens; the
// timing chart and the journal read the record.
#pragma once

#include "model/installation.h"

#include <QObject>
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
    // A clock whose readings are the session's times as they are.
    static SessionClock reading(Source source);
    qint64 now() const { return m_source() - m_start; }
    // From this reading on, the time goes on from this one.
    void setNow(qint64 time) { m_start = m_source() - time; }

private:
    Source m_source;
    qint64 m_start = 0;
};

// One change, eight bytes: when, what kind, which element, its new value.
struct Change {
    enum class Kind : std::uint8_t {
        Variable, // subject: the variable's row order; value: bit 0 its state, bit 1 a controller wrote it
        Step,     // subject: the step; value: active or not
        Fired,    // subject: the rule's index; value: the true terms of its receptivity
        RunMode,  // subject: the Mode; value: on or off
        Action,   // subject: the Action; value: its argument
        // subject: bit 0 its motor on, bit 1 the motor closes, bit 2 it opens (neither: no direction
        // yet); value: its left + 256 × its top
        Gate,
        // subject: bit 0 the vehicle, bit 1 shown, bit 2 moving, bit 3 goes right, bit 4 goes left,
        // bits 5 to 7 its top's offset from its track's line at its left (-4 to 3: the vehicle
        // buttons put a vehicle off the line its track starts on); value: its left
        Vehicle,
        Collision, // value: on or off; subject: bit 0 the beam's indicator lit, bit 1 the loop's
        PassEnded, // an evolution pass that fired rules: subject: the rules fired (bit r for rule r),
                   // value: the active steps after it (bit k for step k); its Fired changes came before
    };
    static constexpr std::size_t kindCount = std::size_t(Kind::PassEnded) + 1;
    enum class Mode : std::uint8_t { Manual, Piloting };
    // What the pupil or a controller did to the simulation.
    enum class Action : std::uint8_t {
        Paused,
        Resumed,
        Collision,             // a vehicle ran into the gate
        CollisionAcknowledged, // the pupil acknowledged it
        ExternalControl,       // value: a controller commands the installation, or no longer
        Contradiction,         // the controller commands opening and closing at once
        LinkLost,              // the controller's link fell back to every output off
    };
    std::uint32_t time; // milliseconds since the session's start
    Kind kind;
    std::uint8_t subject;
    std::int16_t value;
    constexpr bool operator==(const Change &) const = default;
};
static_assert(sizeof(Change) == 8);

// Everything the windows show of one instant.
struct SessionMoment {
    std::uint32_t time = 0;      // the session's time of the instant
    std::uint8_t steps = 0;      // bit k: step k active
    std::uint16_t variables = 0; // bit r: the variable of row r on
    bool manual = false;
    bool piloting = false;
    InstallationState installation = Installation::startState();
    // A step's state or a variable's, for a Step or Variable subject; false for any other.
    bool value(Change::Kind kind, int subject) const;
    // The same states, whatever the time: two instants the windows show alike.
    constexpr bool operator==(const SessionMoment &other) const
    {
        return steps == other.steps && variables == other.variables && manual == other.manual &&
               piloting == other.piloting && installation == other.installation;
    }
};

// The state just after a change, from the state just before it: the one reading of a change's
// states, for the session's present and for every reader of the past. The time is left alone.
void apply(SessionMoment &moment, const Change &change);

class SessionRecord {
public:
    static constexpr std::size_t blockSize = 8192; // 64 KB of changes
    // Sixteen megabytes of changes by default: a busy hour of piloting.
    static constexpr std::size_t defaultCapacity = 256 * blockSize;

    explicit SessionRecord(std::size_t capacity = defaultCapacity);

    // Appends a change; once the record holds its capacity, the oldest block goes first.
    void append(const Change &change);
    // How many of the oldest changes the next append lets go.
    std::size_t goingOnAppend() const;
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
    // A change's place counted from the session's start: dropped() + its index. Blocks start at
    // the multiples of blockSize, so a reader can keep a mark per block.
    std::uint64_t end() const { return m_dropped + m_size; }
    const Change &atPosition(std::uint64_t position) const { return at(std::size_t(position - m_dropped)); }

private:
    using Block = std::array<Change, blockSize>;
    std::deque<std::unique_ptr<Block>> m_blocks;
    std::size_t m_first = 0; // the oldest change's place in the first block
    std::size_t m_size = 0;
    std::size_t m_capacity;
    std::uint64_t m_dropped = 0;
};

// The one session: its clock, its record, and what it knows of the present (the active steps, the
// variables, the run modes, the installation) and of the record's first instant kept, to tell a
// reader where the record starts from.
class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(QObject *parent = nullptr, std::size_t capacity = SessionRecord::defaultCapacity);

    const SessionRecord &record() const { return m_record; }
    qint64 now() const { return m_clock.now(); }
    // A clock of the tests' own, read as the session's time: the session starts afresh at its reading.
    void setClock(SessionClock::Source source);

    // A new record from this state (bit k for step k, bit r for the variable of row r) with the
    // present run modes and installation, the clock going on: the program's start, an exercise's
    // start. Readers show from that moment.
    void start(std::uint32_t steps, std::uint32_t variables);
    void restart() { start(m_present.steps, m_present.variables); }
    std::uint32_t startTime() const { return m_start.time; }
    // The state the record starts from, for a Step or Variable subject.
    bool startValue(Change::Kind kind, int subject) const;
    // The whole state the record started from, at its start time.
    SessionMoment startMoment() const { return m_start; }
    // The state just after every change the record let go, at the last one's time: the start's
    // while the record keeps every change. The kept changes go on from it.
    SessionMoment originMoment() const { return m_origin; }
    // The state now: after every change recorded, at the last one's time (or the instant the
    // session went on from).
    SessionMoment presentMoment() const { return m_present; }

    // While off, every appender does nothing at all: no change, no signal, the present kept. The
    // windows mirror past instants meanwhile, and what they tell of them is not the session's.
    void setRecording(bool on) { m_recording = on; }
    bool recording() const { return m_recording; }
    // The session goes on from this instant, recording or not: the changes after it go, the
    // present is what it was then (no pass pending), the clock reads that time from now on, and
    // truncated() tells the readers. Nothing happens for a time at or after the present's; a time
    // before the origin is taken as the origin's.
    void dropAfter(std::uint32_t time);

    // What happens, stamped with the clock.
    void variableChanged(int row, bool on);
    // While a controller commands the installation, the variables of these rows (bit r for row r)
    // are its outputs: their changes are recorded as its writes.
    void setControllerRows(std::uint16_t rows) { m_controllerRows = rows; }
    void stepChanged(int step, bool active);
    // A pass is told rule by rule as it fires, then ended; a pass that fired no rule records no end.
    void ruleFired(int rule, int terms);
    bool passPending() const { return m_fired != 0; }
    void passEnded(int activeSteps);
    // The run modes as they now stand: the mode left is recorded first, then the mode entered.
    void runModesChanged(bool manual, bool piloting);
    void action(Change::Action action, bool on = false);
    // The installation's state, as far as it changed from the session's present (see
    // Change::Kind): the sender's state before is not read, so that what the windows showed while
    // nothing was recorded makes no change of the record's.
    void installationChanged(const InstallationState &before, const InstallationState &now);
    // Any other change.
    void append(Change::Kind kind, int subject, int value);

signals:
    // A change was appended: readers read what they have not read yet.
    void appended();
    // The record started afresh: readers start again from it.
    void restarted();
    // The changes after an instant went and the session goes on from it: readers forget them.
    void truncated();

private:
    std::uint32_t stamp();

    SessionClock m_clock;
    SessionRecord m_record;
    std::size_t m_capacity;
    std::uint32_t m_lastTime = 0;
    SessionMoment m_start;
    SessionMoment m_origin;
    SessionMoment m_present;
    std::uint16_t m_controllerRows = 0;
    std::uint8_t m_fired = 0;
    bool m_recording = true;
};
