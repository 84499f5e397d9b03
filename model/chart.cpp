// The chart model's verbs: each change made to the state, then signalled.
#include "model/chart.h"

void ChartModel::setActive(int step, bool active)
{
    // A repeated value ends here in silence, so clearSteps() and restore() can go over all the
    // steps and signal only real changes.
    if (m_state.active(step) == active)
        return;
    m_state.setActive(step, active);
    emit stepChanged(step, active);
}

void ChartModel::clearSteps()
{
    for (int step = 0; step < ChartState::stepCount; ++step)
        setActive(step, false);
}

void ChartModel::setReceptive(int slot, bool on)
{
    if (m_state.receptiveAt(slot) == on)
        return;
    m_state.setReceptive(slot, on);
    emit receptivityChanged(slot, on);
}

void ChartModel::setDrawn(DrawnChart chart)
{
    m_state.drawn = chart;
}

void ChartModel::restore(const ChartState &state)
{
    // Set first, so that listeners called by the step and slot signals below already read the new
    // chart.
    m_state.drawn = state.drawn;
    for (int step = 0; step < ChartState::stepCount; ++step)
        setActive(step, state.active(step));
    for (int slot = 0; slot < ChartState::slotCount; ++slot)
        setReceptive(slot, state.receptiveAt(slot));
}

void ChartModel::evolve()
{
    // With step 5 active and slots 19 and 22 true, the last rule moves the marker to step 3, and
    // 3→0, earlier in the table, waits for the next pass.
    for (std::size_t rule = 0; rule < evolutionRules.size(); ++rule) {
        if (!fires(m_state, rule))
            continue;
        const EvolutionRule &entry = evolutionRules[rule];
        setActive(entry.source, false);
        setActive(entry.target, true);
        emit transitionFired(entry.source, entry.target);
    }
    emit passEnded();
}

void ChartModel::commandOutputs()
{
    // The writes are worked out from the steps as they stand on entry, so a listener that changes
    // a step does not alter this batch.
    for (const OutputWrite &write : outputWritesOf(m_state.steps)) {
        switch (write.kind) {
        case OutputWrite::Kind::Motor: emit motorCommanded(write.value); break;
        case OutputWrite::Kind::Warning: emit warningCommanded(write.value != 0); break;
        case OutputWrite::Kind::Variable:
            emit variableCommanded(VariableName::at(write.variable), write.value != 0);
            break;
        }
    }
}
