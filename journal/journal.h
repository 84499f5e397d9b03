// The evolution journal, with no window: the last events of the session put into words, read
// from the session's record only when shown.
#pragma once

#include "model/session_lines.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

class Journal : public QObject {
    Q_OBJECT
public:
    using Kind = SessionLines::Kind;
    // One event; an event repeated back to back is one entry, at its first time, with its count.
    using Entry = SessionLines::Entry;

    static constexpr qsizetype defaultCapacity = 10'000;

    explicit Journal(const Session &session, QObject *parent = nullptr, qsizetype capacity = defaultCapacity);

    // No line until the next event: the session's record stays whole for the timing chart.
    void clear();

    qsizetype capacity() const { return qsizetype(m_lines.capacity()); }
    qsizetype size() const { return qsizetype(m_lines.size()); }
    Entry at(qsizetype index) const { return m_lines.at(std::size_t(index)); }
    // The event in words, and its line: time since start in seconds to the hundredth, then the
    // event, then "×n" for an event that came n times back to back.
    static QString describe(const Entry &entry);
    QString line(qsizetype index) const;
    // Every line, each ended by a line feed.
    QString text() const;

signals:
    // An event was added; the oldest one went first when the journal was full.
    void appended(bool droppedOldest);
    // The newest event came again: its line now counts one more.
    void lastRepeated();
    // The lines were erased, or the session's record started afresh.
    void cleared();
    // The oldest lines went with the oldest part of the session's record.
    void trimmed();
    // The session went on from an earlier instant: the lines after it went, the last one may
    // count fewer times.
    void truncated();

private:
    void catchUp();

    SessionLines m_lines;
};
