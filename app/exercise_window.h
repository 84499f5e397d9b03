// The "Exercice — <titre>" window: the teacher's instructions and each task of the running
// exercise with its state, beside the main window while the pupil works.
#pragma once

#include "exercise/exercise_file.h"
#include "widgets/tool_window.h"

class QLabel;
class QPlainTextEdit;
class QTableWidget;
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

    // Right of the main window, at its top, where the screen leaves room; otherwise in the
    // screen's lower left corner, away from the mock-up's controls.
    void FormActivate() override;

    QLabel *lconsigne = nullptr;
    QPlainTextEdit *consigne = nullptr;
    QLabel *ltaches = nullptr;
    QTableWidget *taches = nullptr;

private:
    QList<ExerciseTask> m_tasks;
};

// What the window calls a task.
QString taskCaption(ExerciseTask task);
