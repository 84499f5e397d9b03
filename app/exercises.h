// Exercises in the running program: "Ouvrir un exercice…" with its file dialog, the exercise put
// in place (page, speed, hidden faults) with its window, and the teacher's maker.
#pragma once

#include "exercise/exercise_file.h"

#include <QObject>
#include <QString>
#include <initializer_list>
#include <optional>

class Faults;
class QAction;
class QWidget;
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

    // Ctrl+O, Ctrl+Shift+E and Ctrl+E on a window of the program.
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

    // "Ouvrir un exercice…": the file dialog, then open().
    void aOuvrirTrigger();
    // "Préparer un exercice…": the maker.
    void aPreparerTrigger();
    // Ctrl+E: the exercise window again, while an exercise runs.
    void aExerciceTrigger();

    QAction *aOuvrir = nullptr;
    QAction *aPreparer = nullptr;
    QAction *aExercice = nullptr;
    TFexercice *window = nullptr;
    TFpreparation *maker = nullptr;

    // Where the file dialogs open, kept for the session.
    QString folder;

signals:
    // An exercise is in place: the session's record starts from here.
    void started();

private:
    void diagnosed(bool allFound, int tries);

    TForm1 &m_main;
    Faults &m_faults;
    TFpannes &m_faultWindows;
    std::optional<Exercise> m_running;
    bool m_diagnosisDone = false;
};
