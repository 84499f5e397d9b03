// The mock-up window: the animated scene of the gate installation and its controls. Other
// windows drive it through its verbs and hear from it through its signals; its state fields
// and sprites are written by its own code only.
#pragma once

#include "model/elements.h"
#include "model/input_source.h"
#include "model/installation.h"
#include "widgets/resting_timer.h"
#include "widgets/tool_window.h"

#include <QList>
#include <QPoint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

class Panel;
class QAbstractButton;
class QAction;
class QGroupBox;
class QPushButton;
class QTimer;
class QToolButton;
class RadioGroup;
class Scene;
class Shape;
class Sprite;
class TagLabel;
class TextMemo;
class TFinfo;
class Tfmaquette;

extern Tfmaquette *fmaquette;

// The mock-up's pieces and controls, by the names the program knows them by. The window holds
// them as a private base: its own code and its tables of members reach them, nothing else.
struct MaquetteWidgets {
    // The scene panel and its pieces, bottom of the stacking order first at start.
    Scene *Panel1 = nullptr;
    Sprite *Image15 = nullptr;  // bare click area under the collision banner
    Sprite *Image13 = nullptr;  // ground loop, detecting
    Sprite *Image1 = nullptr;   // incoming vehicle
    Sprite *Image8 = nullptr;   // warning light, lit
    Sprite *Image2 = nullptr;   // left wall with guide post
    Sprite *Image4 = nullptr;   // gate grid
    Sprite *Image3 = nullptr;   // pedestrian gate and curved right wall
    Sprite *Image5 = nullptr;   // front post
    Sprite *Imgyro = nullptr;   // warning light, at rest
    Sprite *Image7 = nullptr;   // optical-sensor indicator, lit
    Sprite *Image9 = nullptr;   // optical-sensor indicator, off
    Sprite *Image10 = nullptr;  // collision banner
    Sprite *Image11 = nullptr;  // push button, pressed
    Sprite *Image12 = nullptr;  // push button, released
    Sprite *Image14 = nullptr;  // ground loop, idle
    QToolButton *sb1 = nullptr; // "Etat des variables", a real button over the scene
    Sprite *Image6 = nullptr;   // outgoing vehicle

    // The control panel.
    Panel *Panel2 = nullptr;
    Panel *Panel3 = nullptr;
    TagLabel *mess = nullptr;
    Shape *temoin = nullptr;
    RadioGroup *rgs = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QPushButton *Button1 = nullptr;
    QGroupBox *gb1 = nullptr;
    RadioGroup *rgb = nullptr;
    RadioGroup *rge = nullptr;
    QToolButton *SpeedButton4 = nullptr, *SpeedButton3 = nullptr;
    QPushButton *Button2 = nullptr;

    TextMemo *Memo1 = nullptr;

    // Remote control and digicode, over Memo1 while shown.
    Panel *Panel4 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr, *Button6 = nullptr;
    QPushButton *Button7 = nullptr, *Button8 = nullptr, *Button9 = nullptr, *Button10 = nullptr;
    QPushButton *Button11 = nullptr, *Button12 = nullptr, *Button13 = nullptr, *Button14 = nullptr;

    // Motion tick and indicator tick. While the scene is at rest the motion timer fires only for
    // the heartbeat; whatever sets something moving wakes it (mockup/motion.cpp). While nothing
    // flashes the indicator timer rests; closing by hand or a collision wakes it
    // (mockup/controls.cpp).
    RestingTimer *Timer1 = nullptr;
    RestingTimer *Timer2 = nullptr;
};

class Tfmaquette : public ToolWindow, private MaquetteWidgets {
    Q_OBJECT
public:
    // The items of the radio groups: rgs and rge "Marche avant", "Arrêt", "Marche arrière";
    // rgb "OUVRIR", "Arrêt", "FERMER".
    enum Item { Forward = 0, Stop = 1, Backward = 2, Open = 0, Close = 2 };

    // Placed by mainWindow; the motion ticks every motionInterval milliseconds from the start.
    Tfmaquette(QWidget *mainWindow, int motionInterval);
    ~Tfmaquette() override;

    void FormActivate() override;

    // The variables window the mock-up reads and writes its outputs in; set once, before the
    // motion's first tick.
    void useStore(TFinfo *variables) { m_variables = variables; }

    // Verbs. The gate's motor, as the chart's outputs command it: direction -1 opens, 1 closes.
    // Every command from outside the mock-up reaches its actuators through these two.
    void driveMotor(int direction);
    void stopMotor();
    // The motor loses its power: it stops and keeps its direction (the manual control's "Arrêt").
    void cutPower();
    // The warning light as commanded on each indicator tick: flashing (its lit phase toggles) or
    // at rest. Every command reaches the light through this verb.
    void flashWarningLight(bool on);
    // The chart commands the warning light (step 3, as the gate closes): it flashes as it does
    // while the gate is closed by hand.
    void setChartWarning(bool on);
    // A controller's command of the warning light, in place of the manual gate control's:
    // flashing or not; none gives the light back to the manual control.
    void holdWarningLight(std::optional<bool> flashing);
    // How far the gate stands open, in thousandths of its course: 0 closed, 1000 open.
    int gateOpening() const { return Installation::gateOpening(m_installation); }
    // The installation the scene shows: the gate, the vehicles, the indicators, the collision.
    const InstallationState &installation() const { return m_installation; }
    // The scene as a whole, and the memo of its explanations: the pages load it, printing reads it.
    QWidget *sceneView() const;
    TextMemo *explanations() const { return Memo1; }
    // The incoming vehicle's picture, which the about page shows too.
    const Sprite &incomingVehicle() const { return *Image1; }
    // Places every piece as the state says; the motion and the indicators wake for what moves or
    // flashes in it.
    void place(const InstallationState &state);
    // What the scene shows, kept to show another instant and come back to it exactly: the
    // pieces, their stacking, the flashing pictures' phases, the status line, the indicator tick.
    struct SceneView {
        InstallationState installation;
        QList<Sprite *> order;
        bool warningLit = false;
        bool bannerShown = false;
        QString status;
        bool indicatorsRan = false;
    };
    // The indicator tick stops, so that nothing flashes; what the scene shows now. The motion is
    // the simulation's, stopped and started with it (stopMotion, resumeMotion).
    SceneView holdStill();
    // An instant of the session, the scene held still: the pieces where the state puts them, the
    // vehicles in front of or behind the gate as their places say, the warning light lit or at
    // rest, the collision picture shown while a collision stands, the status line saying status.
    void showInstant(const InstallationState &state, bool warningLit, const QString &status);
    // The status line flashed for a moment, to draw the eye to what it says.
    void flashStatus();
    // Back to the view, its indicator tick running as it ran.
    void showView(const SceneView &view);
    // The simulation goes on from the state: the pieces placed, the vehicles' and the gate's
    // controls showing what moves, the indicator tick running.
    void takeOver(const InstallationState &state);
    // How the collision test reads the optical sensor; by default the variable "copt", whoever
    // wrote it last.
    void useBeamReading(std::function<bool()> reading) { m_beamReading = std::move(reading); }
    // A notice the status line shows whenever it has nothing else to say; empty for none.
    void setStatusNotice(const QString &notice);
    // An entry of the window's context menu, its shortcut working in the window. The scene keeps
    // the right mouse button for its own pieces: the menu opens on the rest of the window.
    void addMenuAction(QAction *action);
    // The scene back to its start for a run mode: window hidden, motor stopped, gate control
    // free, both vehicles hidden at their start places, no collision.
    void resetScene();
    // Piloting starts: the gate closed, the window shown, the motion running, the gate control
    // held by the chart.
    void startPiloting();
    // The motion stands still (the board is played by hand), or runs again unless it runs.
    void stopMotion();
    void resumeMotion();
    bool motionRunning() const;
    // The motion's interval; an unchanged one leaves the running timer alone.
    void setMotionInterval(int milliseconds);
    // The remote control and digicode panel shown over the explanations, or hidden.
    void showRemote(bool shown);
    // The ground loop back at rest, as a chart page opens.
    void showLoopIdle();

    // Hover explanations in the status line; points are in the receiver's own coordinates.
    void Panel1MouseMove(QPoint at);
    void Image1MouseMove(QPoint at);
    void Image6MouseMove(QPoint at);
    void Image4MouseMove(QPoint at);
    void Image9MouseMove(QPoint at);
    void ImgyroMouseMove(QPoint at);
    void Image14MouseMove(QPoint at);

    // The motion tick: heartbeat, vehicles, gate, sensors and collisions (mockup/motion.cpp).
    void Timer1Timer();

    // The heartbeat `temoin` toggles on the first tick at least this long after its last toggle
    // (creation counts as one): a 2 Hz blink whatever the tick's interval.
    static constexpr qint64 heartbeatPeriod = 250;
    // Milliseconds on a monotonic clock; setting a clock makes its present the last toggle. An
    // empty clock stands for the real one.
    using Clock = std::function<qint64()>;
    void setHeartbeatClock(Clock clock);

    // The controls and the indicator tick (mockup/controls.cpp).
    void Button1Click();
    void Button2Click();
    void SpeedButton1MouseDown();
    void SpeedButton2MouseDown();
    void SpeedButton1MouseUp();
    void SpeedButton4MouseDown();
    void SpeedButton3MouseDown();
    void SpeedButton4MouseUp();
    void rgsClick();
    void rgeClick();
    void rgbClick();
    void Image12MouseDown(Qt::MouseButton button);
    void Image12MouseUp();
    void Image14MouseDown();
    void Image14MouseUp();
    void SpeedButton5MouseDown();
    void SpeedButton5MouseUp();
    void Button14MouseDown();
    void Button14MouseUp();
    void Image10Click();
    void sb1Click();
    void Timer2Timer();

    // A resting indicator timer still ticks this often; whatever starts a flash wakes it first.
    static constexpr int indicatorRestPeriod = 60'000;

signals:
    // An input the mock-up sensed, and where it comes from. Every input the mock-up changes
    // leaves it here, through sense().
    void inputSensed(VariableName input, bool on, InputSource source);
    // A vehicle started forward: a chart waiting for it may evolve at once.
    void vehicleStartedForward();
    // A vehicle ran into the gate: the chart's evolution stops. Once per collision, as it starts.
    void collided();
    // The pupil acknowledged the collision: the chart's evolution goes on.
    void collisionAcknowledged();
    // The button "Etat des variables" asks for the variables window shown or hidden.
    void variablesWindowWanted(bool shown);
    // The manual gate control commands the motor: -1 open, 1 close, 0 power cut. It reaches the
    // motor through driveMotor() and cutPower(), as the chart's commands do.
    void gateControlCommanded(int direction);
    // The indicator tick commands the warning light: flashing while the gate is closed by hand.
    void warningLightCommanded(bool on);
    // The installation's state changed: a piece moved, a motor or a vehicle started or stopped,
    // a collision began or was acknowledged. At most once per motion tick's part; before is the
    // state as last told.
    void installationChanged(const InstallationState &before, const InstallationState &now);

private:
    // The one way out of the mock-up for an input it senses.
    void sense(VariableName input, bool on, InputSource source);

    void createScene();
    void createControlPanel();
    void createRemotePanel();
    void createTimers(int motionInterval);
    void connectHovers();

    // mockup/motion.cpp
    void beat();
    // The pieces where the installation's state puts them, and its change told. Every change of
    // the state ends here.
    void showInstallation();
    // What a motion step did besides moving pieces, told and shown in its order.
    void perform(const Installation::Events &events);
    // The vehicles that moved brought in front of or behind the gate, as their places say.
    void restackMoved(const InstallationState &before);
    // A vehicle brought in front of or behind the gate, as its place says.
    void restack(Vehicle vehicle);
    // Whether the optical sensor reads a cut beam, as the collision test reads it.
    bool beamReadsCut() const;
    // Back to a tick every interval, as something starts moving.
    void wakeMotion();
    // Neither the warning light nor the collision picture flashes, and the light's variable is
    // down: an indicator tick would write and show nothing.
    bool indicatorsAtRest() const;
    // Whether the warning light is commanded: by a controller, else by the manual "FERMER" or
    // the chart's step 3.
    bool warningWanted() const;
    // Back to an indicator tick every interval, as something starts flashing.
    void wakeIndicators();
    // Brings the pieces to front in this order, unless they already top the scene in it.
    void bringToFrontInOrder(std::span<Sprite * MaquetteWidgets::*const> pieces);
    // rgb on "Arrêt", with its handler when that changes the choice.
    void stopGateControl();

    // mockup/controls.cpp
    void connectControls();
    // A vehicle's arrows: forward or backward in the model's sense of its track, 0 stopped.
    void driveVehicle(Vehicle which, int direction);
    // A control held down: its press and release, by any mouse button or the keyboard.
    void connectHeld(QAbstractButton *button, void (Tfmaquette::*down)(), void (Tfmaquette::*up)());

    // A picture's explanation where its pixel is not white; the line emptied where it is.
    void explainUnlessWhite(const Sprite *picture, QPoint at, std::string_view text);
    // The status line with nothing to say: empty, or the notice.
    void quietStatus();

    TFinfo *m_variables = nullptr;
    InstallationState m_installation = Installation::startState();
    // The state as installationChanged() last told it.
    InstallationState m_toldInstallation = Installation::startState();
    bool m_chartWarning = false;
    std::function<bool()> m_beamReading;
    QList<QAction *> m_menuActions;
    QString m_statusNotice;
    std::optional<bool> m_heldWarningLight;

    Clock m_heartbeatClock;
    qint64 m_lastBeat = 0;
    // A vehicle stood against the gate at the last tick: the collision was told.
    bool m_colliding = false;
};
