// The timing chart's recording: the ring of changes and the CSV text.
#include "chrono/recorder.h"

#include <QElapsedTimer>
#include <algorithm>
#include <memory>

namespace {
constexpr char csvHeader[] = "temps_ms;signal;valeur\r\n";

void appendCsvLine(QByteArray &out, qint64 time, const QByteArray &name, bool value)
{
    out += QByteArray::number(time);
    out += ';';
    out += name;
    out += value ? ";1\r\n" : ";0\r\n";
}
} // namespace

Recorder::Recorder(QObject *parent, qsizetype capacity)
    : QObject(parent), m_capacity(std::max<qsizetype>(capacity, 1))
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    m_clock = [timer] { return timer->elapsed(); };
}

int Recorder::addSignal(const QString &name, Kind kind, bool initial)
{
    Q_ASSERT(signalCount() < maxSignals && m_ring.empty());
    const int signal = signalCount();
    m_names.push_back(name);
    m_kinds.push_back(kind);
    if (initial) {
        m_state |= quint32(1) << signal;
        m_originState = m_state;
    }
    return signal;
}

void Recorder::record(int signal, bool value)
{
    if (isHigh(m_state, signal) == value)
        return;
    m_state ^= quint32(1) << signal;
    // An injected clock that steps back must not break the ordering the searches rely on.
    const Change change{std::max(now(), lastChangeTime()), m_state, quint8(signal)};
    if (size() < m_capacity) {
        m_ring.push_back(change);
    } else {
        Change &oldest = m_ring[m_head];
        m_originTime = oldest.time;
        m_originState = oldest.state;
        oldest = change;
        m_head = (m_head + 1) % std::size_t(m_capacity);
        ++m_dropped;
    }
    emit changed();
}

void Recorder::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

qint64 Recorder::now() const
{
    return m_clock();
}

const Recorder::Change &Recorder::at(qsizetype index) const
{
    std::size_t place = m_head + std::size_t(index);
    if (place >= m_ring.size())
        place -= m_ring.size();
    return m_ring[place];
}

quint32 Recorder::stateAt(qint64 time) const
{
    const qsizetype next = firstAfter(time);
    return next == 0 ? m_originState : at(next - 1).state;
}

qsizetype Recorder::firstAfter(qint64 time) const
{
    qsizetype low = 0;
    qsizetype high = size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (at(middle).time <= time)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

QByteArray Recorder::toCsv() const
{
    std::vector<QByteArray> names;
    names.reserve(m_names.size());
    for (const QString &name : m_names)
        names.push_back(name.toUtf8());

    QByteArray out;
    out.reserve(qsizetype(sizeof csvHeader) + (signalCount() + size()) * 16);
    out += csvHeader;
    for (int signal = 0; signal < signalCount(); ++signal)
        appendCsvLine(out, m_originTime, names[std::size_t(signal)], isHigh(m_originState, signal));
    for (qsizetype i = 0; i < size(); ++i) {
        const Change &change = at(i);
        appendCsvLine(out, change.time, names[change.signal], change.value());
    }
    return out;
}
