// The two windows of the simulated faults: "Pannes" (switch faults on and off, or the notice of
// an exercise) and "Diagnostic" (the pupil names the faulty device), with their actions.
#pragma once

#include "app/faults.h"

#include <QDialog>
#include <array>
#include <initializer_list>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFdiagnostic;
class TFpannes;

extern TFpannes *Fpannes;

class TFdiagnostic : public QDialog {
    Q_OBJECT
public:
    TFdiagnostic(Faults &faults, QWidget *parent);

    // Makes the choices and the buttons, once: the first show does it, so that a session that
    // never diagnoses keeps none of them.
    void makeControls();
    void setVisible(bool visible) override;

    // Checks the chosen answer and tells the pupil in a message box.
    void bverifierClick();

    // The controls: null until made.
    QGroupBox *gbelement = nullptr;
    std::array<QRadioButton *, devices.size()> device{};
    QGroupBox *gbetat = nullptr;
    QRadioButton *bloque0 = nullptr;
    QRadioButton *bloque1 = nullptr;
    QPushButton *bverifier = nullptr;
    QPushButton *bfermer = nullptr;

private:
    void choiceChanged();
    std::optional<Device> chosenElement() const;

    Faults &m_faults;
    QButtonGroup *m_elements = nullptr;
    QButtonGroup *m_states = nullptr;
};

class TFpannes : public QDialog {
    Q_OBJECT
public:
    // Hidden faults (an exercise) show a notice instead of the check boxes. The actions go to
    // the mock-up's context menu and to the windows given.
    TFpannes(Faults &faults, QWidget *mainWindow, std::initializer_list<QWidget *> windows);

    // An exercise started: the check boxes give way to the notice, for the rest of the session.
    void hideFaults();

    void aPannesTrigger();
    void aDiagnosticTrigger();
    Faults &faults() const { return m_faults; }

    // One check box per fault, in the fault table's order; none in an exercise.
    std::array<QCheckBox *, faultTable.size()> panne{};
    QLabel *cachees = nullptr;
    QPushButton *bfermer = nullptr;
    QAction *aPannes = nullptr;
    QAction *aDiagnostic = nullptr;
    TFdiagnostic *diagnostic = nullptr;

private:
    void createControls();
    void createActions(std::initializer_list<QWidget *> windows);
    void faultChanged(Fault fault, bool on);

    Faults &m_faults;
};
