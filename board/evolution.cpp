// The chart's evolution: the eight rules read in one pass, and the commands of the active steps.
#include "board/board.h"

#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

namespace {
// One transition: its source step, the labels whose OR is its receptivity, its target step.
struct EvolutionRule {
    int source;
    std::array<int, 4> labels; // -1 fills the unused places
    int target;
    bool labelMustShow; // the receptivity counts only while its label is shown (GRAFCET n°2's 3→4)
};

// Applied once each, in this order, in one pass: a marker can cross several transitions of
// one pass as long as each further rule comes later in the table.
constexpr std::array<EvolutionRule, 8> evolutionRules = {{
    {0, {11, 12, 13, 14}, 1, false}, // bp + digic + telec + boucle
    {1, {15, 16, -1, -1}, 2, false}, // copt + cpo
    {2, {17, 18, -1, -1}, 3, false}, // /copt + cpo
    {3, {19, -1, -1, -1}, 0, false}, // cpf
    {3, {20, -1, -1, -1}, 4, true},  // copt, GRAFCET n°2 only
    {4, {21, -1, -1, -1}, 5, false}, // cpo
    {4, {23, -1, -1, -1}, 3, false}, // /copt
    {5, {22, -1, -1, -1}, 3, false}, // /copt
}};
} // namespace

void Board::evolve()
{
    for (const EvolutionRule &rule : evolutionRules) {
        if (!isActive(rule.source))
            continue;
        bool receptive = false;
        for (int slot : rule.labels) {
            if (slot < 0)
                break;
            // A receptivity is true exactly while its label is lime; any other colour is false.
            const TagLabel *label = lab[std::size_t(slot)];
            if (label->color() == Colors::lime && (!rule.labelMustShow || !label->isHidden()))
                receptive = true;
        }
        if (!receptive)
            continue;
        setActive(rule.source, false);
        setActive(rule.target, true);
        emit transitionFired(rule.source, rule.target);
    }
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
