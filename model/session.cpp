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

SessionClock SessionClock::reading(Source source)
{
    SessionClock clock;
    clock.m_source = std::move(source);
    return clock;
}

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

Session::Session(QObject *parent, std::size_t capacity)
    : QObject(parent), m_record(capacity), m_capacity(capacity)
{
}

void Session::setClock(SessionClock::Source source)
{
    m_clock = SessionClock::reading(std::move(source));
    m_lastTime = 0;
    restart();
}

void Session::start(std::uint32_t steps, std::uint32_t variables)
{
    m_record = SessionRecord(m_capacity);
    m_startTime = stamp();
    m_startSteps = m_steps = steps;
    m_startVariables = m_variables = variables;
    m_fired = 0;
    emit restarted();
}

bool Session::startValue(Change::Kind kind, int subject) const
{
    if (subject < 0 || subject >= 32)
        return false;
    switch (kind) {
    case Change::Kind::Step: return m_startSteps >> subject & 1;
    case Change::Kind::Variable: return m_startVariables >> subject & 1;
    default: return false;
    }
}

std::uint32_t Session::stamp()
{
    // An injected clock that steps back must not break the order the readers' searches rely on.
    m_lastTime = std::max(m_lastTime, std::uint32_t(std::clamp<qint64>(now(), 0, UINT32_MAX)));
    return m_lastTime;
}

void Session::append(Change::Kind kind, int subject, int value)
{
    // The present state a new record starts from.
    if ((kind == Change::Kind::Variable || kind == Change::Kind::Step) && subject >= 0 && subject < 32) {
        std::uint32_t &state = kind == Change::Kind::Variable ? m_variables : m_steps;
        const std::uint32_t bit = std::uint32_t(1) << subject;
        state = value & 1 ? state | bit : state & ~bit;
    }
    m_record.append({stamp(), kind, std::uint8_t(subject), std::int16_t(value)});
    emit appended();
}

void Session::installationChanged(const InstallationState &before, const InstallationState &now)
{
    using Kind = Change::Kind;
    if (now.gate != before.gate || now.motorOn != before.motorOn ||
        now.motorDirection != before.motorDirection)
        append(Kind::Gate, int(now.motorOn) | int(now.motorDirection > 0) << 1,
               now.gate.x() + 256 * now.gate.y());
    for (std::size_t v = 0; v < now.vehicles.size(); ++v) {
        const VehicleState &vehicle = now.vehicles[v];
        if (vehicle != before.vehicles[v])
            append(Kind::Vehicle,
                   int(v) | int(vehicle.shown) << 1 | int(vehicle.moving) << 2 |
                       int(vehicle.direction > 0) << 3,
                   vehicle.place.x());
    }
    if (now.collision != before.collision || now.beamLit != before.beamLit || now.loopLit != before.loopLit)
        append(Kind::Collision, int(now.beamLit) | int(now.loopLit) << 1, int(now.collision));
}

void Session::variableChanged(int row, bool on)
{
    append(Change::Kind::Variable, row, int(on) | (m_controllerRows >> row & 1) << 1);
}

void Session::stepChanged(int step, bool active)
{
    append(Change::Kind::Step, step, active);
}

void Session::ruleFired(int rule, int terms)
{
    m_fired |= std::uint8_t(1 << rule);
    append(Change::Kind::Fired, rule, terms & 0xf);
}

void Session::passEnded(int activeSteps)
{
    if (m_fired == 0)
        return;
    const int fired = m_fired;
    m_fired = 0;
    append(Change::Kind::PassEnded, fired, activeSteps & 0xff);
}

void Session::runModesChanged(bool manual, bool piloting)
{
    const auto tell = [this](Change::Mode mode, bool on) { append(Change::Kind::RunMode, int(mode), on); };
    if (m_manual && !manual)
        tell(Change::Mode::Manual, false);
    if (m_piloting && !piloting)
        tell(Change::Mode::Piloting, false);
    if (!m_manual && manual)
        tell(Change::Mode::Manual, true);
    if (!m_piloting && piloting)
        tell(Change::Mode::Piloting, true);
    m_manual = manual;
    m_piloting = piloting;
}

void Session::action(Change::Action action, bool on)
{
    append(Change::Kind::Action, int(action), on);
}
