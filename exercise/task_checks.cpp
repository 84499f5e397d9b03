// The tasks' checks: each event moves a task's try on, and a task once done stays done.
#include "exercise/task_checks.h"

QString taskStateText(const TaskResult &result)
{
    if (!result.done)
        return QStringLiteral("à faire");
    if (result.tries <= 1)
        return QStringLiteral("réussie");
    return QStringLiteral("réussie après %1 essais").arg(result.tries);
}

TaskResult TaskChecks::result(ExerciseTask task) const
{
    switch (task) {
    case ExerciseTask::Cycle: return m_cycle;
    case ExerciseTask::Diagnostic: return m_diagnosis;
    case ExerciseTask::Quiz: return m_quiz;
    }
    return {};
}

void TaskChecks::setPiloting(bool pilotingTheExercisesChart)
{
    if (m_piloting == pilotingTheExercisesChart)
        return;
    m_piloting = pilotingTheExercisesChart;
    if (!m_piloting && m_cycleRunning)
        endCycleTry(false);
}

void TaskChecks::stepChanged(int step, bool active)
{
    if (!has(ExerciseTask::Cycle) || m_cycle.done || !m_piloting || !active)
        return;
    if (!m_cycleRunning) {
        // Piloting's own reset shows step 0 again without any opening: only the opening step
        // starts a try.
        if (step != openingStep)
            return;
        m_cycleRunning = true;
        m_opened = true;
        m_closed = false;
        ++m_cycle.tries;
        return;
    }
    if (step == openingStep || step == reopeningStep)
        m_opened = true;
    else if (step == closingStep)
        m_closed = true;
    else if (step == restStep)
        endCycleTry(m_opened && m_closed);
}

void TaskChecks::collided()
{
    if (m_cycleRunning)
        endCycleTry(false);
}

void TaskChecks::endCycleTry(bool success)
{
    m_cycleRunning = false;
    m_opened = false;
    m_closed = false;
    if (success)
        m_cycle.done = true;
}

void TaskChecks::quizAnswered()
{
    if (!has(ExerciseTask::Quiz) || m_quiz.done || m_quizRunning)
        return;
    m_quizRunning = true;
    ++m_quiz.tries;
}

void TaskChecks::quizRestarted()
{
    m_quizRunning = false;
}

void TaskChecks::quizSorted()
{
    if (!has(ExerciseTask::Quiz) || m_quiz.done)
        return;
    // The answer that sorted the last element was told first; a quiz sorted without one still
    // took a try.
    if (!m_quizRunning)
        ++m_quiz.tries;
    m_quizRunning = false;
    m_quiz.done = true;
}

void TaskChecks::diagnosed(bool allFound, int tries)
{
    if (!has(ExerciseTask::Diagnostic) || m_diagnosis.done)
        return;
    m_diagnosis.tries = tries;
    m_diagnosis.done = allFound;
}
