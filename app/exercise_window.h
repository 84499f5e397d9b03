// The "Exercice — <titre>" window: the teacher's instructions and each task of the running
// exercise with its state, beside the main window while the pupil works.
#pragma once

#include "exercise/exercise_file.h"
#include "widgets/tool_window.h"

class QGridLayout;
class QLabel;
class QPushButton;
class TFexercice;

extern TFexercice *Fexercice;

class TFexercice : public ToolWindow {
    Q_OBJECT
public:
    explicit TFexercice(QWidget *mainWindow);
    ~TFexercice() override;

    // Shows the exercise's title, instructions and tasks, each "à faire".
    void showExercise(const Exercise &exercise);
    // A task's state as the pupil reads it; a task the exercise does not hold is left alone.
    void setTaskState(ExerciseTask task, const QString &state);
    QString taskState(ExerciseTask task) const;

    QLabel *consigne = nullptr;
    QLabel *ltaches = nullptr;
    // "Rendre le travail…".
    QPushButton *brendre = nullptr;
    // Per task of the exercise, in its order: what to do and its state.
    QList<QLabel *> tache;
    QList<QLabel *> etat;

private:
    QGridLayout *m_tasksGrid = nullptr;
    QList<ExerciseTask> m_tasks;
};

// What the window calls a task.
QString taskCaption(ExerciseTask task);
