// The timing chart's recording: the session's signals followed, and the CSV text.
#include "chrono/recorder.h"

#include <algorithm>

namespace {
// Follows the session on the chart's behalf and turns what was recorded into CSV text. Each
// session notification updates m_signals first and emits changed() after, so listeners read the
// new state. Names and kinds sit in vectors indexed by signal number, which toCsv uses to label
// each change.
constexpr char csvHeader[] = "temps_ms;signal;valeur\r\n";

void appendCsvLine(QByteArray &out, qint64 time, const QByteArray &name, bool value)
{
    out += QByteArray::number(time);
    out += ';';
    out += name;
    out += value ? ";1\r\n" : ";0\r\n";
}
} // namespace

// Capacity is raised to at least 1 before the unsigned conversion, where a negative value would
// wrap to a huge one.
Recorder::Recorder(const Session &session, QObject *parent, qsizetype capacity)
    : QObject(parent), m_session(session), m_signals(session, std::size_t(std::max<qsizetype>(capacity, 1)))
{
    connect(&session, &Session::appended, this, [this] {
        if (m_signals.catchUp())
            emit changed();
    });
    connect(&session, &Session::restarted, this, [this] {
        m_signals.restart();
        emit changed();
    });
    connect(&session, &Session::truncated, this, [this] {
        m_signals.truncated();
        emit changed();
    });
}

int Recorder::addSignal(const QString &name, Kind kind, ::Change::Kind source, int subject)
{
    Q_ASSERT(signalCount() < maxSignals && size() == 0);
    m_names.push_back(name);
    m_kinds.push_back(kind);
    return m_signals.addSignal(source, subject);
}

qint64 Recorder::now() const
{
    return m_session.now();
}

QByteArray Recorder::toCsv() const
{
    // Encoded once per signal, as the same name may recur on many lines.
    std::vector<QByteArray> names;
    names.reserve(m_names.size());
    for (const QString &name : m_names)
        names.push_back(name.toUtf8());

    QByteArray out;
    // An estimate of 16 bytes a line: 3 signals and 5 changes reserve 25 + 8 * 16 = 153 bytes.
    out.reserve(qsizetype(sizeof csvHeader) + (signalCount() + size()) * 16);
    out += csvHeader;
    const qint64 origin = originTime();
    const quint32 originValues = originState();
    for (int signal = 0; signal < signalCount(); ++signal)
        appendCsvLine(out, origin, names[std::size_t(signal)], isHigh(originValues, signal));
    for (qsizetype i = 0; i < size(); ++i) {
        const Change change = at(i);
        appendCsvLine(out, change.time, names[change.signal], change.value());
    }
    return out;
}
