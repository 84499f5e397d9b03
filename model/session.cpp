// The session's clock and record, and the reading of a change's states.
#include "model/session.h"

#include <QElapsedTimer>
#include <algorithm>
#include <type_traits>

// The function holds the timer by shared pointer, so copies of the clock read the same timer and
// keep it alive. m_start stays 0, as the timer itself starts from zero.
SessionClock::SessionClock()
{
    auto uptime = std::make_shared<QElapsedTimer>();
    uptime->start();
    m_source = [uptime] { return uptime->elapsed(); };
}

// m_start is read through m_source, the parameter being moved from by then. This relies on
// m_source being declared before m_start in the class.
SessionClock::SessionClock(Source source) : m_source(std::move(source)), m_start(m_source()) {}

// Built from the default clock to keep m_start at 0: a source that reads 5000 gives 5000, where
// the constructor taking a source would give 0.
SessionClock SessionClock::reading(Source source)
{
    SessionClock clock;
    clock.m_source = std::move(source);
    return clock;
}

// Rounded down to whole blocks, with at least two, so that letting the oldest go never empties the
// record: 20000 becomes 16384.
SessionRecord::SessionRecord(std::size_t capacity)
    : m_capacity(std::max(capacity / blockSize, std::size_t(2)) * blockSize)
{
}

// Not zero only when the blocks are full and one more would pass the capacity. With a capacity of
// 16384, a full first block gives 0 and a full second one gives 8192.
std::size_t SessionRecord::goingOnAppend() const
{
    const bool blocksFull = m_first + m_size == m_blocks.size() * blockSize;
    return blocksFull && m_size + blockSize > m_capacity ? blockSize - m_first : 0;
}

void SessionRecord::append(const Change &change)
{
    if (m_first + m_size == m_blocks.size() * blockSize) {
        if (const std::size_t gone = goingOnAppend()) {
            // The oldest block is reused for the newest changes: no allocation, no pause.
            std::unique_ptr<Block> oldest = std::move(m_blocks.front());
            m_blocks.pop_front();
            // What leaves m_size enters m_dropped, so end() and the positions readers keep do not
            // move: 0 + 16384 becomes 8192 + 8192.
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

// The index is not checked and must be below size(). The reference lasts only until its block is
// reused or given back.
const Change &SessionRecord::at(std::size_t index) const
{
    const std::size_t place = m_first + index;
    return (*m_blocks[place / blockSize])[place % blockSize];
}

// A binary search, which needs times that never decrease. Among equal times it finds the first:
// for 5, 5, 9, time 5 gives 0, time 6 gives 2 and time 10 gives 3.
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
    // One block stays even when no change is left, ready for the next append.
    while (m_blocks.size() > std::max(used, std::size_t(1)))
        m_blocks.pop_back();
}

Session::Session(QObject *parent, std::size_t capacity)
    : QObject(parent), m_record(capacity), m_capacity(capacity)
{
}

void Session::setClock(SessionClock::Source source)
{
    m_clock = SessionClock::reading(std::move(source));
    // Cleared before the restart, or stamp() would hold the new clock's times up to the old
    // clock's last one.
    m_lastTime = 0;
    restart();
}

void Session::start(std::uint32_t steps, std::uint32_t variables)
{
    m_record = SessionRecord(m_capacity);
    m_present.steps = std::uint8_t(steps);
    m_present.variables = std::uint16_t(variables);
    // Stamped before the copies below, so the present, the start and the origin share one time.
    // The run modes and the installation are carried over untouched.
    m_present.time = stamp();
    m_start = m_origin = m_present;
    m_fired = 0;
    emit restarted();
}

bool SessionMoment::value(Change::Kind kind, int subject) const
{
    // Shifting by a negative count or by 32 and more is undefined. Within the range, a subject
    // beyond the stored bits, such as step 12, reads false.
    if (subject < 0 || subject >= 32)
        return false;
    switch (kind) {
    case Change::Kind::Step: return std::uint32_t(steps) >> subject & 1;
    case Change::Kind::Variable: return std::uint32_t(variables) >> subject & 1;
    default: return false;
    }
}

bool Session::startValue(Change::Kind kind, int subject) const
{
    return m_start.value(kind, subject);
}

// Readings are held within 32 bits rather than wrapped. After a stamp of 500, a reading of 480
// gives 500 again.
std::uint32_t Session::stamp()
{
    // An injected clock that steps back must not break the order the readers' searches rely on.
    m_lastTime = std::max(m_lastTime, std::uint32_t(std::clamp<qint64>(now(), 0, UINT32_MAX)));
    return m_lastTime;
}

void Session::append(Change::Kind kind, int subject, int value)
{
    if (!m_recording)
        return;
    const Change change{stamp(), kind, std::uint8_t(subject), std::int16_t(value)};
    // The origin follows the changes the record lets go, so that a reader started late, and the
    // present recomputed after a cut, start from a known state.
    for (std::size_t going = m_record.goingOnAppend(), i = 0; i < going; ++i) {
        // Read before the append below, which reuses the block these changes lie in.
        const Change &old = m_record.at(i);
        apply(m_origin, old);
        m_origin.time = old.time;
    }
    m_record.append(change);
    apply(m_present, change);
    m_present.time = change.time;
    // Told last, so that a reader called from here finds both the record and the present up to
    // date.
    emit appended();
}

void Session::dropAfter(std::uint32_t time)
{
    if (qint64(time) >= std::max(now(), qint64(m_lastTime)))
        return;
    // The states before the origin went with the changes dropped, so no earlier instant can be
    // rebuilt.
    time = std::max(time, m_origin.time);
    m_record.dropAfter(time);
    // A change holds its new value and not the one it replaced, so the present cannot be undone
    // backwards; it is replayed from the origin.
    SessionMoment present = m_origin;
    for (std::size_t i = 0; i < m_record.size(); ++i)
        apply(present, m_record.at(i));
    present.time = time;
    m_present = present;
    m_fired = 0;
    m_clock.setNow(time);
    // Needed as well as setting the clock: after a cut from 5000 to 2000, stamp() would otherwise
    // give 5000 until the clock caught up.
    m_lastTime = time;
    emit truncated();
}

namespace {
// A vehicle's top off its track's line, in the three bits its change keeps.
constexpr int vehicleOffsetLow = -4;
constexpr int vehicleOffsetHigh = 3;
constexpr int vehicleOffsetShift = 5;
} // namespace

void apply(SessionMoment &moment, const Change &change)
{
    using Kind = Change::Kind;
    // A bit beyond the field's width is ignored: 8 bits for the steps, 16 for the variables.
    const auto set = [](auto &bits, int bit, bool on) {
        using Bits = std::remove_reference_t<decltype(bits)>;
        if (bit >= 0 && bit < int(sizeof(Bits) * 8))
            bits = on ? Bits(bits | 1U << bit) : Bits(bits & ~(1U << bit));
    };
    const int subject = change.subject;
    InstallationState &installation = moment.installation;
    switch (change.kind) {
    // Only bit 0 is the state. A controller switching a variable off records 2, which would read
    // as on without the mask.
    case Kind::Variable: set(moment.variables, subject, change.value & 1); break;
    case Kind::Step: set(moment.steps, subject, change.value & 1); break;
    case Kind::RunMode:
        (Change::Mode(subject) == Change::Mode::Manual ? moment.manual : moment.piloting) = change.value != 0;
        break;
    case Kind::Gate:
        installation.motorOn = subject & 1;
        installation.motorDirection = subject & 2 ? 1 : subject & 4 ? -1 : 0;
        // The closed gate (190, 89) is kept as 190 + 256 * 89 = 22974, which splits back into the
        // same pair. This needs a left from 0 to 255.
        installation.gate = {change.value & 0xff, change.value >> 8};
        break;
    case Kind::Vehicle: {
        const Installation::Track &track = Installation::tracks[std::size_t(subject & 1)];
        VehicleState &vehicle = installation.vehicle(track.vehicle);
        vehicle.shown = subject & 2;
        vehicle.moving = subject & 4;
        vehicle.direction = subject & 8 ? 1 : subject & 16 ? -1 : 0;
        // The three bits are a signed number: an offset of -1 is kept as 7, and as the top bit is
        // set, 7 - 8 gives -1 back.
        const int offset = (subject >> vehicleOffsetShift) - (subject & 0x80 ? 8 : 0);
        vehicle.place = {change.value, Installation::vehicleTop(track, change.value) + offset};
        break;
    }
    case Kind::Collision:
        installation.beamLit = subject & 1;
        installation.loopLit = subject & 2;
        installation.collision = change.value != 0;
        break;
    // These tell what happened and leave the moment as it is; the active steps come from the Step
    // changes alone.
    case Kind::Fired:
    case Kind::Action:
    case Kind::PassEnded: break;
    }
}

void Session::installationChanged(const InstallationState &, const InstallationState &now)
{
    using Kind = Change::Kind;
    if (!m_recording)
        return;
    // Each change appended below moves its own part of the present only.
    const InstallationState &present = m_present.installation;
    if (now.gate != present.gate || now.motorOn != present.motorOn ||
        now.motorDirection != present.motorDirection)
        append(Kind::Gate,
               int(now.motorOn) | int(now.motorDirection > 0) << 1 | int(now.motorDirection < 0) << 2,
               now.gate.x() + 256 * now.gate.y());
    for (const Installation::Track &track : Installation::tracks) {
        const VehicleState &vehicle = now.vehicle(track.vehicle);
        if (vehicle == present.vehicle(track.vehicle))
            continue;
        const int left = vehicle.place.x();
        const int offset = std::clamp(vehicle.place.y() - Installation::vehicleTop(track, left),
                                      vehicleOffsetLow, vehicleOffsetHigh);
        // An outgoing vehicle shown, moving right and on its line gives 1 + 2 + 4 + 8 = 15.
        append(Kind::Vehicle,
               int(track.vehicle) | int(vehicle.shown) << 1 | int(vehicle.moving) << 2 |
                   int(vehicle.direction > 0) << 3 | int(vehicle.direction < 0) << 4 |
                   (offset & 7) << vehicleOffsetShift,
               left);
    }
    if (now.collision != present.collision || now.beamLit != present.beamLit ||
        now.loopLit != present.loopLit)
        append(Kind::Collision, int(now.beamLit) | int(now.loopLit) << 1, int(now.collision));
}

void Session::variableChanged(int row, bool on)
{
    // Switched on, the value is 1, or 3 when the row is among the controller's.
    append(Change::Kind::Variable, row, int(on) | (m_controllerRows >> row & 1) << 1);
}

void Session::stepChanged(int step, bool active)
{
    append(Change::Kind::Step, step, active);
}

void Session::ruleFired(int rule, int terms)
{
    if (!m_recording)
        return;
    // Gathered until passEnded() takes it: rules 0 and 2 give 5. Eight bits hold rules 0 to 7.
    m_fired |= std::uint8_t(1 << rule);
    append(Change::Kind::Fired, rule, terms & 0xf);
}

void Session::passEnded(int activeSteps)
{
    if (m_fired == 0 || !m_recording)
        return;
    const int fired = m_fired;
    // Cleared before the append, whose signal may lead a reader to ask passPending().
    m_fired = 0;
    append(Change::Kind::PassEnded, fired, activeSteps & 0xff);
}

void Session::runModesChanged(bool manual, bool piloting)
{
    if (!m_recording)
        return;
    const auto tell = [this](Change::Mode mode, bool on) { append(Change::Kind::RunMode, int(mode), on); };
    // A copy, because each append below changes m_present. Going from manual to piloting records
    // manual off, then piloting on, so a replay does not show both on in between.
    const SessionMoment before = m_present;
    if (before.manual && !manual)
        tell(Change::Mode::Manual, false);
    if (before.piloting && !piloting)
        tell(Change::Mode::Piloting, false);
    if (!before.manual && manual)
        tell(Change::Mode::Manual, true);
    if (!before.piloting && piloting)
        tell(Change::Mode::Piloting, true);
}

void Session::action(Change::Action action, bool on)
{
    append(Change::Kind::Action, int(action), on);
}
