// How the program checks an exercise's tasks, from the events of the session alone: a cycle piloted
// without a collision, every quiz element sorted, every hidden fault named. Qt Core only.
#pragma once

#include "exercise/exercise_file.h"

#include <QList>
#include <QString>

// A task's result: whether it is done and how many tries it took (or has taken so far).
struct TaskResult {
    bool done = false;
    int tries = 0;

    bool operator==(const TaskResult &) const = default;
};

// What the exercise window says of a task: "à faire", "réussie", "réussie après N essais".
QString taskStateText(const TaskResult &result);

class TaskChecks {
public:
    // The chart's steps as the rules number them: the cycle starts and ends at step 0, opens at
    // step 1 (or 4, when the gate opens again) and closes at step 3.
    static constexpr int restStep = 0;
    static constexpr int openingStep = 1;
    static constexpr int reopeningStep = 4;
    static constexpr int closingStep = 3;

    explicit TaskChecks(QList<ExerciseTask> tasks = {}) : m_tasks(std::move(tasks)) {}

    const QList<ExerciseTask> &tasks() const { return m_tasks; }
    TaskResult result(ExerciseTask task) const;

    // The cycle. A try starts when the chart leaves step 0 for the opening step while the
    // exercise's chart is piloted; it succeeds when the chart is back at step 0 after the opening
    // and the closing. A collision ends it as failed, and so does piloting switched off (or the
    // chart left) before the chart is back: the next opening starts the next try.
    void setPiloting(bool pilotingTheExercisesChart);
    void stepChanged(int step, bool active);
    void collided();
    bool cycleRunning() const { return m_cycleRunning; }

    // The quiz. A try is one pass of the activity: it starts with the first answer, and the reset
    // that an eleventh wrong answer brings ends it; it succeeds when every element is sorted.
    void quizAnswered();
    void quizRestarted();
    void quizSorted();

    // The diagnosis: the tries are the faults' own count since the exercise started.
    void diagnosed(bool allFound, int tries);

private:
    bool has(ExerciseTask task) const { return m_tasks.contains(task); }
    void endCycleTry(bool success);

    QList<ExerciseTask> m_tasks;
    TaskResult m_cycle;
    TaskResult m_quiz;
    TaskResult m_diagnosis;
    bool m_piloting = false;
    bool m_cycleRunning = false;
    bool m_opened = false;
    bool m_closed = false;
    bool m_quizRunning = false;
};
