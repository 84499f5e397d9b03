// Exercises in the running program: "Ouvrir un exercice…" with its file dialog, the exercise put
// in place (page, speed, hidden faults) with its window, and the teacher's maker.
#pragma once

#include "exercise/exercise_file.h"
#include "exercise/report.h"
#include "exercise/task_checks.h"

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class Faults;
class QAction;
class QWidget;
class TFbilan;
class TFexercice;
class TFpannes;
class TFpreparation;
class TForm1;
class Exercises;

extern Exercises *exerciseDesk;

class Exercises : public QObject {
    Q_OBJECT
public:
    // Its actions go to the windows given, to the mock-up's context menu and to the variables
    // window's; the main window owns it.
    Exercises(TForm1 &main, Faults &faults, TFpannes &faultWindows);
    ~Exercises() override;

    // Ctrl+O, Ctrl+Shift+E, Ctrl+E and Ctrl+Shift+B on a window of the program.
    void addKeysTo(QWidget *window) const;

    // Reads and starts the exercise; a broken file is told in the message box and nothing
    // changes. False when it did not start.
    bool open(const QString &path);
    // The same for the bytes of a file, as the maker's "Essayer" gives them.
    bool openBytes(const QByteArray &bytes, const QString &fileName);
    // Shows the exercise's page, lends its speed (the settings file keeps the pupil's own), makes
    // its faults the only ones, hidden, and shows its window.
    void start(const Exercise &exercise);
    const std::optional<Exercise> &running() const { return m_running; }
    // The running exercise's tasks as checked so far.
    const TaskChecks &checks() const { return m_checks; }

    // "Ouvrir un exercice…": the file dialog, then open().
    void aOuvrirTrigger();
    // "Préparer un exercice…": the maker.
    void aPreparerTrigger();
    // Ctrl+E: the exercise window again, while an exercise runs.
    void aExerciceTrigger();
    // "Bilan de la classe…": a folder of handed-in work read into the class table.
    void aBilanTrigger();
    // "Rendre le travail…": the pupil's name and class, a folder, then handIn().
    void brendreClick();

    // What the running exercise's checks hear; with no exercise running there is nothing to check.
    // The run modes or the board's chart changed: whether the exercise's chart is piloted.
    void pilotingMayHaveChanged();
    void stepChanged(int step, bool active);
    void collided();
    void quizAnswered();
    void quizRestarted();
    void quizSorted();
    void diagnosed(bool allFound, int tries);

    // The running exercise's report as it stands now, for the pupil and class given.
    ExerciseReport report(const QString &pupil, const QString &className) const;
    // Writes "<classe>_<nom>_<titre>.pdf" and ".csv" into the folder, each whole or not at all;
    // a wrong field or a folder that cannot take them is told and leaves no new file. False when
    // not handed in.
    bool handIn(const QString &pupil, const QString &className, const QString &folderPath);

    QAction *aOuvrir = nullptr;
    QAction *aPreparer = nullptr;
    QAction *aExercice = nullptr;
    QAction *aBilan = nullptr;
    TFexercice *window = nullptr;
    TFpreparation *maker = nullptr;
    // The class table, made when first asked for.
    TFbilan *classTable = nullptr;

    // Where the file dialogs open, kept for the session.
    QString folder;

signals:
    // The class table's window, made on the first "Bilan de la classe…".
    void classTableCreated(TFbilan *window);
    // An exercise is in place: the session's record starts from here.
    void started();

private:
    void check(const std::function<void()> &event);
    // Whether the board is piloted on the chart the exercise names (any chart when it names none).
    bool pilotingExercisesChart() const;
    // The window shows each task as the checks have it.
    void showChecks();

    TForm1 &m_main;
    Faults &m_faults;
    TFpannes &m_faultWindows;
    std::optional<Exercise> m_running;
    TaskChecks m_checks;
    // When the exercise started: the wall clock, and the session's clock.
    QDateTime m_startedAt;
    qint64 m_sessionFrom = 0;
    // What the pupil typed last, offered again at the next hand-in.
    QString m_pupil;
    QString m_className;
};
