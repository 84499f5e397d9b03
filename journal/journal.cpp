// The evolution journal's lines and their wording.
#include "journal/journal.h"

#include "journal/transitions.h"
#include "model/elements.h"
#include "model/evolution_rules.h"
#include "widgets/names.h"

#include <QStringList>
#include <algorithm>

namespace {
// "a", "a et b", "a, b et c".
QString spokenList(const QStringList &items, const QString &last)
{
    // With fewer than two items there is nothing to link: the join gives the single item, or an
    // empty text for an empty list, and last() is never called on an empty list.
    if (items.size() < 2)
        return items.join(QString());
    // The linking word comes from the caller: "1", "2", "3" with "et" give "1, 2 et 3".
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + last +
           QLatin1Char(' ') + items.last();
}

// Bit n of the mask stands for step n, so 0b1010 gives "1" and "3", in ascending order.
QStringList stepsOf(int mask)
{
    QStringList steps;
    for (int step = 0; step < 8; ++step)
        if (mask & (1 << step))
            steps << QString::number(step);
    return steps;
}

// For a pass, the entry's a is the mask of the rules fired, b that of the active steps and c that
// of the fleeting steps.
QString passWords(const Journal::Entry &entry)
{
    QStringList moves;
    for (std::size_t rule = 0; rule < evolutionRules.size(); ++rule) {
        if (!(entry.a & (1 << rule)))
            continue;
        const EvolutionRule &fired = evolutionRules[rule];
        // Each rule owns four bits of terms, rule 0 the lowest; the shift binds before the mask.
        // With terms 0x120, rule 1 reads 0x2 and rule 2 reads 0x1.
        const QStringList terms = receptivityTerms(int(rule), int(entry.terms >> (4 * rule) & 0xf));
        moves << QStringLiteral("%1 → %2 (%3)")
                     .arg(fired.source)
                     .arg(fired.target)
                     .arg(terms.join(QStringLiteral(" + ")));
    }
    // The mask keeps no order of firing: the moves come in the order of evolutionRules.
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

// The capacity is raised to at least 1 before the cast, since a negative value would become a huge
// unsigned one.
Journal::Journal(const Session &session, QObject *parent, qsizetype capacity)
    : QObject(parent), m_lines(session, std::size_t(std::max<qsizetype>(capacity, 1)))
{
    connect(&session, &Session::appended, this, &Journal::catchUp);
    // The lines restart before the signal goes out, because a listener such as the journal
    // window's list reads size() again as soon as it hears it.
    connect(&session, &Session::restarted, this, [this] {
        m_lines.restart();
        emit cleared();
    });
    connect(&session, &Session::truncated, this, [this] {
        m_lines.truncated();
        emit truncated();
    });
}

void Journal::catchUp()
{
    // Each update is passed on as its own signal, so a view can adjust its row count step by step
    // instead of reloading.
    m_lines.catchUp([this](SessionLines::Update update) {
        switch (update) {
        case SessionLines::Update::Trimmed: emit trimmed(); break;
        case SessionLines::Update::Appended: emit appended(false); break;
        case SessionLines::Update::AppendedDroppingOldest: emit appended(true); break;
        case SessionLines::Update::Repeated: emit lastRepeated(); break;
        case SessionLines::Update::None: break;
        }
    });
}

void Journal::clear()
{
    m_lines.clear();
    emit cleared();
}

// What a, b and c hold depends on the kind: for a variable, its index, its new value and whether
// an external command set it.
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
    // A kind without a case above gets an empty text.
    return {};
}

QString Journal::line(qsizetype index) const
{
    const Entry entry = at(index);
    // The division drops the last digit of the milliseconds without rounding: 12059 gives 1205,
    // shown as "12,05 s". The padding to two digits keeps that zero.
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
