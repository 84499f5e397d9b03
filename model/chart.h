// The chart on the board as data: which chart's labels are drawn, its active steps and the truth
// of its receptivities; one evolution pass and the commands of the active steps as pure functions
// over it; and the chart model that holds the state and tells every change of it.
#pragma once

#include "model/elements.h"
#include "model/evolution_rules.h"

#include <QObject>
#include <array>
#include <cstdint>

// The chart whose labels the board drew last; GRAFCET n°2's receptivity 3→4 counts only while
// its labels are drawn. The quiz board draws GRAFCET n°1's.
enum class DrawnChart : std::uint8_t { None, First, Second };

struct ChartState {
    static constexpr int stepCount = 6;
    static constexpr int slotCount = 36;

    DrawnChart drawn = DrawnChart::None;
    std::uint8_t steps = 0;      // bit k: step k is active
    std::uint64_t receptive = 0; // bit s: the receptivity carried by board slot s is true

    constexpr bool active(int step) const { return (steps >> step) & 1U; }
    constexpr bool receptiveAt(int slot) const { return (receptive >> slot) & 1U; }
    constexpr void setActive(int step, bool on)
    {
        steps = on ? std::uint8_t(steps | (1U << step)) : std::uint8_t(steps & ~(1U << step));
    }
    constexpr void setReceptive(int slot, bool on)
    {
        receptive = on ? receptive | (std::uint64_t(1) << slot) : receptive & ~(std::uint64_t(1) << slot);
    }
};

// Which terms of a rule's receptivity (bit i for its i-th slot) are true in the state.
constexpr int receptiveTerms(const ChartState &state, std::size_t rule)
{
    const EvolutionRule &entry = evolutionRules[rule];
    if (entry.secondChartOnly && state.drawn != DrawnChart::Second)
        return 0;
    int terms = 0;
    for (std::size_t i = 0; i < entry.labels.size() && entry.labels[i] >= 0; ++i)
        if (state.receptiveAt(entry.labels[i]))
            terms |= 1 << i;
    return terms;
}

// Whether the rule fires in the state as the rules before it in the pass left it.
constexpr bool fires(const ChartState &state, std::size_t rule)
{
    return state.active(evolutionRules[rule].source) && receptiveTerms(state, rule) != 0;
}

// One evolution pass over the eight rules, in their order; bit r of the result for each rule
// fired. A marker crosses several transitions of one pass as long as each further rule comes
// later in the order.
constexpr int evolve(ChartState &state)
{
    int fired = 0;
    for (std::size_t rule = 0; rule < evolutionRules.size(); ++rule) {
        if (!fires(state, rule))
            continue;
        state.setActive(evolutionRules[rule].source, false);
        state.setActive(evolutionRules[rule].target, true);
        fired |= 1 << rule;
    }
    return fired;
}

// One write of the chart's outputs: the gate motor's command (-1 open, 1 close, 0 stop), the
// warning light's, or a variable.
struct OutputWrite {
    enum class Kind : std::uint8_t { Motor, Warning, Variable };
    Kind kind;
    std::int8_t value;     // motor direction, or 0 / 1
    std::uint8_t variable; // row order of the variable written, for Kind::Variable
};

struct OutputWrites {
    std::array<OutputWrite, 24> writes{};
    int count = 0;
    constexpr void add(OutputWrite write) { writes[std::size_t(count++)] = write; }
    constexpr const OutputWrite *begin() const { return writes.data(); }
    constexpr const OutputWrite *end() const { return writes.data() + count; }
};

// The commands of the active steps, in the order the steps are read: when several steps are
// active, a later one overwrites what an earlier one wrote. A step that commands one direction
// writes the other direction's variable 0 first, so the two never read 1 together; step 3 warns
// while the gate closes; step 5 writes nothing, so step 4's commands stay in force there.
constexpr OutputWrites outputWritesOf(std::uint8_t steps)
{
    using Kind = OutputWrite::Kind;
    constexpr auto ouvrir = std::uint8_t(VariableName("Ouvrir").index());
    constexpr auto fermer = std::uint8_t(VariableName("Fermer").index());
    const auto active = [steps](int step) { return (steps >> step) & 1U; };
    OutputWrites out;
    if (active(0)) {
        out.add({Kind::Motor, 0, 0});
        out.add({Kind::Warning, 0, 0});
        out.add({Kind::Variable, 0, ouvrir});
        out.add({Kind::Variable, 0, fermer});
    }
    if (active(1) || active(4)) {
        out.add({Kind::Motor, -1, 0});
        out.add({Kind::Warning, 0, 0});
        out.add({Kind::Variable, 0, fermer});
        out.add({Kind::Variable, 1, ouvrir});
    }
    if (active(2)) {
        out.add({Kind::Motor, 0, 0});
        out.add({Kind::Warning, 0, 0});
        out.add({Kind::Variable, 0, ouvrir});
    }
    if (active(3)) {
        out.add({Kind::Motor, 1, 0});
        out.add({Kind::Warning, 1, 0});
        out.add({Kind::Variable, 0, ouvrir});
        out.add({Kind::Variable, 1, fermer});
    }
    return out;
}

// The chart's state, changed only through these verbs; every change is signalled right after it
// is made, in the order made.
class ChartModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const ChartState &state() const { return m_state; }
    bool isActive(int step) const { return m_state.active(step); }
    bool isReceptive(int slot) const { return m_state.receptiveAt(slot); }

    void setActive(int step, bool active);
    void clearSteps();
    void setReceptive(int slot, bool on);
    void setDrawn(DrawnChart chart);
    // A whole state at once (an exercise's start, a moment taken over): changes signalled step by
    // step, then slot by slot.
    void restore(const ChartState &state);

    // One evolution pass: each rule fired moves its markers, then is signalled.
    void evolve();
    // The commands of the active steps, each signalled in order.
    void commandOutputs();

signals:
    void stepChanged(int step, bool active);
    void receptivityChanged(int slot, bool on);
    void transitionFired(int from, int to);
    void passEnded();
    void motorCommanded(int direction);
    void warningCommanded(bool on);
    void variableCommanded(VariableName variable, bool on);

private:
    ChartState m_state;
};
