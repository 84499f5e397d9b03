// The eight evolution rules of the chart, in the order one pass applies them; the chart's
// evolution and every view of the transitions read this one table.
#pragma once

#include <array>
#include <cstddef>

// One transition: its source step, the board slots whose OR is its receptivity, its target step.
struct EvolutionRule {
    int source;
    std::array<int, 4> labels; // -1 fills the unused places
    int target;
    bool secondChartOnly; // its receptivity is drawn on GRAFCET n°2 only (3→4)
};

// Applied once each, in this order, in one pass: a marker can cross several transitions of
// one pass as long as each further rule comes later in the table. A rule fires at most once
// per pass, so the rules fired in a pass are a set and their firing order is the table's.
inline constexpr std::array<EvolutionRule, 8> evolutionRules = {{
    {0, {11, 12, 13, 14}, 1, false}, // bp + digic + telec + boucle
    {1, {15, 16, -1, -1}, 2, false}, // copt + cpo
    {2, {17, 18, -1, -1}, 3, false}, // /copt + cpo
    {3, {19, -1, -1, -1}, 0, false}, // cpf
    {3, {20, -1, -1, -1}, 4, true},  // copt, GRAFCET n°2 only
    {4, {21, -1, -1, -1}, 5, false}, // cpo
    {4, {23, -1, -1, -1}, 3, false}, // /copt
    {5, {22, -1, -1, -1}, 3, false}, // /copt
}};

// The rule from one step to another, -1 for none; no two rules join the same steps.
constexpr int ruleJoining(int from, int to)
{
    for (std::size_t rule = 0; rule < evolutionRules.size(); ++rule)
        if (evolutionRules[rule].source == from && evolutionRules[rule].target == to)
            return int(rule);
    return -1;
}
