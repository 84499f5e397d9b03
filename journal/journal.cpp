// The evolution journal's ring of events and their wording.
#include "journal/journal.h"

#include "journal/transitions.h"
#include "model/elements.h"
#include "model/evolution_rules.h"
#include "widgets/names.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <memory>

namespace {
// "a", "a et b", "a, b et c".
QString spokenList(const QStringList &items, const QString &last)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + last +
           QLatin1Char(' ') + items.last();
}

QStringList stepsOf(int mask)
{
    QStringList steps;
    for (int step = 0; step < 8; ++step)
        if (mask & (1 << step))
            steps << QString::number(step);
    return steps;
}

QString passWords(const Journal::Entry &entry)
{
    QStringList moves;
    for (std::size_t rule = 0; rule < evolutionRules.size(); ++rule) {
        if (!(entry.a & (1 << rule)))
            continue;
        const EvolutionRule &fired = evolutionRules[rule];
        const QStringList terms = receptivityTerms(int(rule), int(entry.terms >> (4 * rule) & 0xf));
        moves << QStringLiteral("%1 → %2 (%3)")
                     .arg(fired.source)
                     .arg(fired.target)
                     .arg(terms.join(QStringLiteral(" + ")));
    }
    QString words = QStringLiteral("Évolution : ") + moves.join(QStringLiteral(", puis "));
    const QStringList fleeting = stepsOf(entry.c);
    if (fleeting.size() == 1)
        words += QStringLiteral(" ; étape %1 fugace").arg(fleeting.first());
    else if (!fleeting.isEmpty())
        words += QStringLiteral(" ; étapes %1 fugaces").arg(spokenList(fleeting, QStringLiteral("et")));
    const QStringList active = stepsOf(entry.b);
    words += QStringLiteral(" ; étapes actives : ") +
             (active.isEmpty() ? QStringLiteral("aucune") : spokenList(active, QStringLiteral("et")));
    return words;
}
} // namespace

Journal::Journal(QObject *parent, qsizetype capacity)
    : QObject(parent), m_capacity(std::max<qsizetype>(capacity, 1))
{
    // Reserved once: appending never reallocates.
    m_ring.reserve(std::size_t(m_capacity));
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    m_clock = [timer] { return timer->elapsed(); };
}

void Journal::variableChanged(int row, bool on)
{
    append({now(), 0, Kind::Variable, quint8(row), quint8(on), quint8(m_externalRows >> row & 1)});
}

void Journal::ruleFired(int rule, int terms)
{
    m_fired |= quint8(1 << rule);
    m_terms |= quint32(terms & 0xf) << (4 * rule);
}

void Journal::passEnded(int activeSteps)
{
    if (m_fired == 0)
        return;
    // A step entered by a fired rule and left by a later one, and not active at the end, was
    // crossed without stopping.
    int fleeting = 0;
    for (std::size_t entered = 0; entered < evolutionRules.size(); ++entered) {
        if (!(m_fired & (1 << entered)))
            continue;
        const int step = evolutionRules[entered].target;
        for (std::size_t left = entered + 1; left < evolutionRules.size(); ++left)
            if ((m_fired & (1 << left)) && evolutionRules[left].source == step)
                fleeting |= 1 << step;
    }
    fleeting &= ~activeSteps;
    const Entry entry{now(), m_terms, Kind::Pass, m_fired, quint8(activeSteps), quint8(fleeting)};
    m_fired = 0;
    m_terms = 0;
    append(entry);
}

void Journal::add(Kind kind, bool on)
{
    append({now(), 0, kind, 0, quint8(on), 0});
}

void Journal::append(const Entry &entry)
{
    // A standing state that repeats its event would otherwise fill the journal with one line.
    if (!m_ring.empty()) {
        Entry &last = m_ring[(m_head + m_ring.size() - 1) % m_ring.size()];
        if (last.sameEvent(entry) && last.count < std::numeric_limits<quint32>::max()) {
            ++last.count;
            emit lastRepeated();
            return;
        }
    }
    if (size() < m_capacity) {
        m_ring.push_back(entry);
        emit appended(false);
        return;
    }
    m_ring[m_head] = entry;
    m_head = (m_head + 1) % std::size_t(m_capacity);
    emit appended(true);
}

void Journal::clear()
{
    m_ring.clear();
    m_head = 0;
    emit cleared();
}

const Journal::Entry &Journal::at(qsizetype index) const
{
    return m_ring[(m_head + std::size_t(index)) % m_ring.size()];
}

QString Journal::describe(const Entry &entry)
{
    switch (entry.kind) {
    case Kind::Variable:
        return QStringLiteral("%1 passe à %2%3")
            .arg(toQString(VariableName::at(entry.a).name()))
            .arg(entry.b ? QLatin1Char('1') : QLatin1Char('0'))
            .arg(entry.c ? QStringLiteral(" (commande externe)") : QString());
    case Kind::Pass: return passWords(entry);
    case Kind::Collision: return QStringLiteral("Collision : un véhicule heurte le portail");
    case Kind::CollisionAcknowledged: return QStringLiteral("Collision acquittée");
    case Kind::ManualMode:
        // Named as the button that starts it, "Mettre en marche le système".
        return entry.b ? QStringLiteral("Marche du système (mode manuel)")
                       : QStringLiteral("Arrêt du système (mode manuel)");
    case Kind::Piloting:
        return entry.b ? QStringLiteral("Pilotage de la maquette en marche")
                       : QStringLiteral("Pilotage de la maquette arrêté");
    case Kind::Paused: return QStringLiteral("Simulation en pause");
    case Kind::Resumed: return QStringLiteral("Simulation reprise");
    case Kind::ExternalControl:
        return entry.b ? QStringLiteral("Commande externe en marche")
                       : QStringLiteral("Commande externe arrêtée");
    case Kind::Contradiction: return QStringLiteral("Commande contradictoire : Ouvrir et Fermer");
    case Kind::LinkLost: return QStringLiteral("Liaison perdue avec l'automate");
    }
    return {};
}

QString Journal::line(qsizetype index) const
{
    const Entry &entry = at(index);
    const qint64 hundredths = entry.time / 10;
    QString words = QStringLiteral("%1,%2 s  %3")
                        .arg(hundredths / 100)
                        .arg(hundredths % 100, 2, 10, QLatin1Char('0'))
                        .arg(describe(entry));
    if (entry.count > 1)
        words += QStringLiteral(" ×%1").arg(entry.count);
    return words;
}

QString Journal::text() const
{
    QString all;
    for (qsizetype i = 0; i < size(); ++i) {
        all += line(i);
        all += QLatin1Char('\n');
    }
    return all;
}

void Journal::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

qint64 Journal::now() const
{
    return m_clock();
}
