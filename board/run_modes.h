// The two run modes of the GRAFCET pages: playing the inputs on the board ("Mettre en marche le
// système") or piloting the mock-up ("Piloter la maquette"); the GRAFCET timer that evolves the
// chart; the board labels' press and release; and where a sensed input's labels follow it.
#pragma once

#include "model/elements.h"
#include "model/input_source.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <string_view>

class Board;
class QLabel;
class QTimer;
class QToolButton;
class QWidget;
class TagLabel;

class RunModes : public QObject {
    Q_OBJECT
public:
    // The mode buttons go on the two GRAFCET pages; the GRAFCET timer is created stopped.
    RunModes(Board &board, QWidget *firstPage, QWidget *secondPage, QObject *parent);

    // sb2's caption while it is up, as the page shows it first.
    static constexpr std::string_view startCaption = "Mettre en marche le système";

    bool manualMode() const;
    bool piloting() const;

    // The mode buttons' handlers: GRAFCET n°1's pair, and GRAFCET n°2's, which play the same.
    void sb2Click();
    void sb3Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    // Both modes left: the timer stopped and the mock-up's scene reset.
    void raz2();
    // The mode buttons up, without their handlers. Both chart pages' show steps do this.
    void releaseButtons();
    // GRAFCET n°1's manual mode left as its page is left: its button up, then its handler.
    void leaveManualMode();
    // The four mode buttons: GRAFCET n°1's pair, then GRAFCET n°2's.
    std::array<QToolButton *, 4> modeButtons() const { return {sb2, sb3, SpeedButton2, SpeedButton3}; }

    // The board labels' press and release.
    void labelPressed(TagLabel *label);
    void labelReleased(TagLabel *label);

    // The GRAFCET timer's tick: one evolution pass, then the commands of the active steps.
    void tick();
    // The timer stopped; started unless it runs (a running timer keeps its pace); one tick at
    // once while piloting with step 2 active (a vehicle started forward).
    void pauseEvolution();
    void resumeEvolution();
    void evolveNowIfWaiting();
    // Whether the GRAFCET timer runs.
    bool evolutionRunning() const;

    // What a sensor gives for what it physically senses; by default what it senses. A mode's
    // start state goes through it, as every sensed input does.
    using Sensing = std::function<bool(VariableName input, bool physical)>;
    void useSensing(Sensing sensing) { m_sensing = std::move(sensing); }
    // A controller commands the installation while the hint is not empty: both modes are left,
    // their buttons held up and disabled with the hint shown between them, and the chart does
    // not evolve. An empty hint gives the modes back.
    void holdForExternalControl(const QString &hint);
    bool externallyHeld() const { return !m_externalHint.isEmpty(); }

    // An input the mock-up sensed: its labels follow as its source and the mode want (on the
    // quiz board they are the pupil's answers, which no sensor may overwrite), then the board's
    // input routine writes it.
    void senseInput(VariableName input, bool on, InputSource source);

signals:
    // The manual mode started (the mock-up's motion stops, its remote shows) or ended.
    void manualModeChanged(bool on);
    // Piloting started (the mock-up starts piloting, the variables window shows below the main
    // window, the remote shows) or ended (the remote hides).
    void pilotingChanged(bool on);
    // A mode change resets the mock-up's scene.
    void sceneResetWanted();
    // The run mode changed: manual mode on or off, piloting on or off, whoever set the buttons.
    void runModeChanged(bool manual, bool piloting);

private:
    // Step 0 active, and the inputs as the installation senses them as a mode starts: no vehicle
    // in the beam (copt off), the gate closed (cpf on).
    void showStartState();

    Board &m_board;
    Sensing m_sensing;
    QToolButton *sb2 = nullptr;
    QToolButton *sb3 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QTimer *tg71 = nullptr;
    QString m_externalHint;
    std::array<QLabel *, 2> m_externalHints{};
};
