// The chart's evolution: the eight rules read in one pass, and the commands of the active steps.
#include "board/board.h"

#include "board/evolution_rules.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

int Board::receptiveTerms(std::size_t rule) const
{
    const EvolutionRule &entry = evolutionRules[rule];
    int terms = 0;
    for (std::size_t i = 0; i < entry.labels.size() && entry.labels[i] >= 0; ++i) {
        // A receptivity is true exactly while its label is lime; any other colour is false.
        const TagLabel *label = lab[std::size_t(entry.labels[i])];
        if (label->color() == Colors::lime && (!entry.labelMustShow || !label->isHidden()))
            terms |= 1 << i;
    }
    return terms;
}

void Board::evolve()
{
    for (std::size_t rule = 0; rule < evolutionRules.size(); ++rule) {
        const EvolutionRule &entry = evolutionRules[rule];
        if (!isActive(entry.source) || receptiveTerms(rule) == 0)
            continue;
        setActive(entry.source, false);
        setActive(entry.target, true);
        emit transitionFired(entry.source, entry.target);
    }
    emit passEnded();
}

void Board::commandOutputs()
{
    // Later steps overwrite what earlier ones commanded when several steps are active.
    if (isActive(0)) {
        emit motorCommanded(0);
        m_variables->setVariable("Ouvrir", false);
        m_variables->setVariable("Fermer", false);
    }
    if (isActive(1) || isActive(4)) {
        emit motorCommanded(-1);
        m_variables->setVariable("Ouvrir", true);
    }
    if (isActive(2)) {
        emit motorCommanded(0);
        m_variables->setVariable("Ouvrir", false);
    }
    if (isActive(3)) {
        emit motorCommanded(1);
        m_variables->setVariable("Fermer", true);
    }
}
