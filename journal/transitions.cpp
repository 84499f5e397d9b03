// The transitions' rows and the words of their states.
#include "journal/transitions.h"

#include "board/slot_table.h"
#include "model/evolution_rules.h"
#include "widgets/names.h"

#include <QStringList>
#include <algorithm>

namespace {
// Selects terms 0 to 3 of a rule. Bits past a rule's last label select nothing, but a fifth label
// would be left out.
constexpr int allTerms = 0xf;

// The second chart's board shows every slot; on a board of any other kind, only slots marked for
// all boards count.
bool shownOn(Board::Kind kind, int slot)
{
    return kind == Board::Kind::Second || boardSlots[std::size_t(slot)].boards == SlotBoards::All;
}

// A negative leftOnSecond means the slot keeps its ordinary position on the second board.
int leftOn(Board::Kind kind, int slot)
{
    const BoardSlot &entry = boardSlots[std::size_t(slot)];
    return kind == Board::Kind::Second && entry.leftOnSecond >= 0 ? entry.leftOnSecond : entry.left;
}

std::vector<TransitionRow> rowsFor(Board::Kind kind)
{
    std::vector<TransitionRow> rows;
    // Walking the rules in order keeps the rows in that order, and each row carries its rule's
    // index because skipped rules make row and rule numbers differ.
    for (std::size_t rule = 0; rule < evolutionRules.size(); ++rule) {
        const EvolutionRule &entry = evolutionRules[rule];
        // The step numbers' slots are the steps: a transition shows where both its steps and
        // its receptivity do.
        if (!shownOn(kind, entry.source) || !shownOn(kind, entry.target) ||
            !std::ranges::all_of(entry.labels, [kind](int slot) { return slot < 0 || shownOn(kind, slot); }))
            continue;
        rows.push_back({int(rule), QStringLiteral("%1 → %2").arg(entry.source).arg(entry.target),
                        receptivityTerms(int(rule), allTerms, kind).join(QStringLiteral(" + "))});
    }
    return rows;
}
} // namespace

QStringList receptivityTerms(int rule, int terms, Board::Kind kind)
{
    // Labels fill the array from the front, so the first negative one ends the list. With terms 5
    // (bits 0 and 2), the first and third labels are kept, then sorted by position, so the texts
    // may not come out in bit order.
    const EvolutionRule &entry = evolutionRules[std::size_t(rule)];
    std::vector<int> labels;
    for (std::size_t i = 0; i < entry.labels.size() && entry.labels[i] >= 0; ++i)
        if (terms & (1 << i))
            labels.push_back(entry.labels[i]);
    std::ranges::sort(labels, {}, [kind](int slot) { return leftOn(kind, slot); });
    QStringList texts;
    for (int slot : labels)
        texts << toQString(boardSlots[std::size_t(slot)].text);
    return texts;
}

const std::vector<TransitionRow> &transitionRows(Board::Kind kind)
{
    // Both lists are built on the first call and kept, so the returned reference stays valid while
    // the program runs.
    static const std::vector<TransitionRow> first = rowsFor(Board::Kind::First);
    static const std::vector<TransitionRow> second = rowsFor(Board::Kind::Second);
    return kind == Board::Kind::Second ? second : first;
}

QString transitionWords(int rule, bool validated, int terms)
{
    switch (transitionState(validated, terms)) {
    case TransitionState::Firable: return QStringLiteral("franchissable");
    case TransitionState::Validated:
    case TransitionState::Waiting: break;
    }
    const EvolutionRule &entry = evolutionRules[std::size_t(rule)];
    // Any one term makes the receptivity true: the pupil needs one of them.
    const QStringList needed = receptivityTerms(rule, allTerms);
    // Three terms read "a, b ou c" and two "a ou b". A single term stands alone, and the size test
    // also keeps last() from being called on an empty list.
    const QString receptivity = needed.size() < 2
                                    ? needed.join(QString())
                                    : needed.first(needed.size() - 1).join(QStringLiteral(", ")) +
                                          QStringLiteral(" ou ") + needed.last();
    if (validated)
        return QStringLiteral("validée, attend : ") + receptivity;
    const QString step = QStringLiteral("attend : l'étape %1").arg(entry.source);
    // With a term already true, only the step is missing, so the receptivity is not mentioned.
    return terms ? step : step + QStringLiteral(" et ") + receptivity;
}
