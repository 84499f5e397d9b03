// The teacher's maker, "Préparer un exercice": the exercise file's fields as controls, opening an
// existing file to change it, saving it whole, and trying it as a pupil would.
#pragma once

#include "app/faults.h"
#include "exercise/exercise_file.h"

#include <QDialog>
#include <array>

class Exercises;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFpreparation : public QDialog {
    Q_OBJECT
public:
    TFpreparation(Exercises &exercises, QWidget *mainWindow);

    // The exercise the fields describe, and the fields set from one.
    Exercise exercise() const;
    void setExercise(const Exercise &exercise);

    // "Ouvrir…": the file dialog, then openFile().
    void bouvrirClick();
    // Reads the file into the fields; a broken one is told and the fields stay.
    bool openFile(const QString &path);
    // "Enregistrer…": checks the fields, then the save dialog and saveTo().
    void benregistrerClick();
    // Writes the file whole or not at all; a failure is told. False when nothing was written.
    bool saveTo(const QString &path);
    // "Essayer": the exercise opened as a pupil opens its file.
    void bessayerClick();

    QLineEdit *titre = nullptr;
    QPlainTextEdit *consigne = nullptr;
    QComboBox *page = nullptr;
    QComboBox *vitesse = nullptr;
    QGroupBox *gbpannes = nullptr;
    std::array<QCheckBox *, faultTable.size()> panne{};
    QGroupBox *gbtaches = nullptr;
    std::array<QCheckBox *, exerciseTaskNames.size()> tache{};
    QPushButton *bouvrir = nullptr;
    QPushButton *benregistrer = nullptr;
    QPushButton *bessayer = nullptr;
    QPushButton *bfermer = nullptr;

private:
    void createFields();
    void createChoices();
    void createButtons();
    // The fields' exercise, or false after telling what is wrong, with the action refused.
    std::optional<Exercise> checkedExercise(const QString &refusal);

    Exercises &m_exercises;
    QString m_lastFile;
};
