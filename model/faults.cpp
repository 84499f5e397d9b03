// The simulated faults: the active set with its exclusive pairs, the readings of faulty
// sensors, the diagnosis check.
#include "model/faults.h"

std::optional<Fault> partnerOf(Fault fault)
{
    const FaultInfo &info = infoOf(fault);
    // Only two stuck-at faults of one device exclude each other; a fault with a negative stuckAt
    // has no partner.
    for (const FaultInfo &other : faultTable)
        if (other.fault != fault && other.device == info.device && other.stuckAt >= 0 && info.stuckAt >= 0)
            return other.fault;
    return std::nullopt;
}

Faults::Faults(QObject *parent) : QObject(parent) {}

bool Faults::anyActive() const
{
    return std::ranges::find(m_active, true) != m_active.end();
}

void Faults::setActive(Fault fault, bool on)
{
    if (isActive(fault) == on)
        return;
    // The partner goes first, so both are never active together. With a true input, going from
    // stuck at 0 to stuck at 1 signals the reading once, as the first fault lifts.
    if (on)
        if (const std::optional<Fault> partner = partnerOf(fault))
            flip(*partner, false);
    flip(fault, on);
}

void Faults::flip(Fault fault, bool on)
{
    if (isActive(fault) == on)
        return;
    const FaultInfo &info = infoOf(fault);
    // Readings and working states derive from m_active, so they are taken before the change and
    // compared after it: a sensor stuck at the value it already gives signals no new reading.
    const std::optional<VariableName> input = infoOf(info.device).input();
    const bool readBefore = input ? reading(*input) : false;
    const bool motorBefore = motorWorks();
    const bool lightBefore = warningLightWorks();

    m_active[std::size_t(fault)] = on;
    // A found mark does not outlive its fault: set again, the fault has to be found again.
    if (!on)
        m_found[std::size_t(fault)] = false;
    emit changed(fault, on);

    if (input && reading(*input) != readBefore)
        emit readingChanged(*input, reading(*input));
    if (motorWorks() != motorBefore)
        emit motorWorksChanged(motorWorks());
    if (warningLightWorks() != lightBefore)
        emit warningLightWorksChanged(warningLightWorks());
}

bool Faults::stuck(VariableName input) const
{
    for (const FaultInfo &info : faultTable)
        if (isActive(info.fault) && info.stuckAt >= 0 && infoOf(info.device).input() == input)
            return true;
    return false;
}

bool Faults::reading(VariableName input) const
{
    // The first match settles the reading, since setActive() keeps a device's two stuck-at faults
    // apart.
    for (const FaultInfo &info : faultTable)
        if (isActive(info.fault) && info.stuckAt >= 0 && infoOf(info.device).input() == input)
            return info.stuckAt == 1;
    return truth(input);
}

QString Faults::notice() const
{
    return anyActive() ? QStringLiteral("Panne simulée active") : QString();
}

bool Faults::sensed(VariableName input, bool on)
{
    // The truth is recorded even while a fault masks it, so lifting the fault brings back the
    // current value.
    setTruth(input, on);
    return reading(input);
}

void Faults::beginExercise(const QList<Fault> &faults)
{
    for (const FaultInfo &info : faultTable)
        if (!faults.contains(info.fault))
            setActive(info.fault, false);
    m_hidden = true;
    // Faults kept from before stay active without passing through flip(), so their marks are
    // cleared here.
    m_found = {};
    m_tries = 0;
    for (Fault fault : faults)
        setActive(fault, true);
}

Faults::Answer Faults::diagnose(Device device, int stuckAt)
{
    Answer answer;
    answer.tries = ++m_tries;
    const bool sensor = infoOf(device).input().has_value();
    for (const FaultInfo &info : faultTable) {
        // A sensor's answer must also name the stuck value; for a device without an input, stuckAt
        // is ignored.
        if (!isActive(info.fault) || info.device != device || (sensor && info.stuckAt != stuckAt))
            continue;
        answer.right = true;
        answer.fault = info.fault;
        m_found[std::size_t(info.fault)] = true;
    }
    // Judged after the marks above, so this answer counts; with no fault active it stays true.
    answer.allFound = true;
    for (const FaultInfo &info : faultTable)
        if (isActive(info.fault) && !found(info.fault))
            answer.allFound = false;
    emit diagnosed(answer);
    return answer;
}
