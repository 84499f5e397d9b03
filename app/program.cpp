// Program start and end, shared by main() and the test fixture.
#include "app/program.h"

#include "app/accessibility.h"
#include "app/class_table.h"
#include "app/exercises.h"
#include "app/external_control.h"
#include "app/fault_windows.h"
#include "app/faults.h"
#include "app/keyboard.h"
#include "app/printing.h"
#include "app/replay.h"
#include "app/settings.h"
#include "app/tform1.h"
#include "chrono/recorder.h"
#include "chrono/tfchrono.h"
#include "journal/tfjournal.h"
#include "mockup/tfmaquette.h"
#include "model/evolution_rules.h"
#include "model/session.h"
#include "model/variable_store.h"
#include "quiz/quiz.h"
#include "variables/tfinfo.h"
#include "widgets/picture_file.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSlider>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTranslator>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

bool loadQtTranslations(const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

void setUpApplication()
{
    // Both classic faces resolve to a face with Arial's metrics, so label widths and
    // caption fits come out as the layout expects.
    for (const char *family : {"MS Sans Serif", "arial", "Arial"})
        QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    // A display name would be appended to every window title; the program's name titles the
    // message boxes instead.
    QApplication::setApplicationName(QStringLiteral("Portail coulissant"));
    QIcon icon;
    addIconPicture(icon, QStringLiteral(":/icon/portail.png"), qApp->devicePixelRatio());
    QApplication::setWindowIcon(icon);
    setUpAccessibility();
    // Without the translation files Qt's own texts stay in English, and nothing else changes.
    loadQtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

namespace {
int terminationPipe[2] = {-1, -1};

extern "C" void noteTermination(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}
} // namespace

void catchTermination()
{
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = noteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

void closeOnTermination()
{
    if (terminationPipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, Form1);
    QObject::connect(notifier, &QSocketNotifier::activated, Form1, [] {
        char bytes[16];
        while (::read(terminationPipe[0], bytes, sizeof bytes) > 0) {
        }
        // A save that fails has said why in its box; the session is ending all the same.
        Form1->close();
        QCoreApplication::quit();
    });
}

namespace {
// The windows meet here: the mock-up's events pause and resume the chart; the board's outputs
// and what the mock-up senses pass through connectFaults(). Direct connections: each receiver
// runs where its sender emits, as a call would.
void connectWindows(TForm1 *main, Tfmaquette *mockup, TFinfo *variables)
{
    main->board()->useStore(variables);
    mockup->useStore(variables);
    QObject::connect(mockup, &Tfmaquette::vehicleStartedForward, main, &TForm1::evolveNowIfWaiting);
    QObject::connect(mockup, &Tfmaquette::collided, main, &TForm1::pauseEvolution);
    QObject::connect(main->runModes(), &RunModes::sceneResetWanted, mockup, &Tfmaquette::resetScene);
    QObject::connect(main->board(), &Board::warningCommanded, mockup, &Tfmaquette::setChartWarning);
    QObject::connect(main->runModes(), &RunModes::manualModeChanged, mockup, [mockup](bool on) {
        if (on)
            mockup->stopMotion();
        else
            mockup->setChartWarning(false);
        mockup->showRemote(on);
    });
    QObject::connect(
        main->runModes(), &RunModes::pilotingChanged, mockup, [main, mockup, variables](bool on) {
            if (on) {
                mockup->startPiloting();
                // The place holds through the activation that showing a hidden window brings.
                variables->showAt([main](QSize outerSize) {
                    return TForm1::variablesWindowPlace(main->frameGeometry(), QRect(QPoint(), outerSize),
                                                        main->screen()->availableGeometry());
                });
            }
            mockup->showRemote(on);
        });
    QObject::connect(mockup, &Tfmaquette::variablesWindowWanted, variables, [variables](bool shown) {
        if (!shown) {
            variables->hide();
            return;
        }
        variables->show();
        variables->raise();
    });
}

// The session records the chart's steps and passes and the variables from their change
// signals, from the state they are in now. Connected after the windows' own connections: a
// change that sets off others is recorded where the windows' receivers put it.
Session *createSession(TForm1 *main, TFinfo *variables)
{
    auto *session = new Session(main);
    session->setObjectName(QStringLiteral("session"));
    Board *board = main->board();
    std::uint32_t variablesOn = 0;
    for (std::size_t row = 0; row < variableNames.size(); ++row)
        if (variables->store().isOn(VariableName::at(row)))
            variablesOn |= 1u << row;
    session->start(board->activeSteps(), variablesOn);
    QObject::connect(board, &Board::stepChanged, session, &Session::stepChanged);
    QObject::connect(variables, &TFinfo::variableChanged, session, [session](VariableName name, bool on) {
        session->variableChanged(int(name.index()), on);
    });
    QObject::connect(board, &Board::transitionFired, session, [session, board](int from, int to) {
        const int rule = ruleJoining(from, to);
        session->ruleFired(rule, board->receptiveTerms(std::size_t(rule)));
    });
    QObject::connect(board, &Board::passEnded, session, [session, board] {
        if (session->passPending())
            session->passEnded(board->activeSteps());
    });
    return session;
}

// The timing chart's rows: the steps, then the variables in the grid's order.
Recorder *createRecorder(Session *session)
{
    auto *recorder = new Recorder(*session, session);
    recorder->setObjectName(QStringLiteral("rec"));
    for (int step = 0; step < Board::stepCount; ++step)
        recorder->addSignal(QStringLiteral("X%1").arg(step), Recorder::Kind::Step, Change::Kind::Step, step);
    for (std::size_t row = 0; row < variableNames.size(); ++row) {
        const VariableName name = VariableName::at(row);
        recorder->addSignal(toQString(name.name()),
                            name.element().flow == Flow::Output ? Recorder::Kind::Output
                                                                : Recorder::Kind::Input,
                            Change::Kind::Variable, int(row));
    }
    return recorder;
}

// The journal pauses and steps the simulation through the windows' own verbs, and hears of
// run modes and collisions from their signals: an acknowledged collision lets the chart evolve
// again through it, so that a pause holds. The session records the pauses, the run modes and the
// collisions; a mode change ends a pause first.
// The simulation's timers, which the journal's pause and going back in time stop and start.
SimulationControl simulationControl(TForm1 *main, Tfmaquette *mockup)
{
    return {
        .evolutionRunning = [main] { return main->evolutionRunning(); },
        .pauseEvolution = [main] { main->pauseEvolution(); },
        .resumeEvolution = [main] { main->resumeEvolution(); },
        .motionRunning = [mockup] { return mockup->motionRunning(); },
        .stopMotion = [mockup] { mockup->stopMotion(); },
        .resumeMotion = [mockup] { mockup->resumeMotion(); },
        .evolveOnce = [main] { main->tg71Timer(); },
    };
}

TFjournal *createJournal(Session *session, TForm1 *main, Tfmaquette *mockup, TFinfo *variables)
{
    auto *lines = new Journal(*session, session);
    lines->setObjectName(QStringLiteral("journal"));
    auto *journal = new TFjournal(lines, *main->board(), *variables, main, {main, mockup, variables},
                                  simulationControl(main, mockup));
    QObject::connect(journal, &TFjournal::pausedChanged, session, [session](bool paused) {
        session->action(paused ? Change::Action::Paused : Change::Action::Resumed);
    });
    QObject::connect(main->runModes(), &RunModes::runModeChanged, journal, &TFjournal::runModeChanged);
    QObject::connect(main->runModes(), &RunModes::runModeChanged, session, &Session::runModesChanged);
    QObject::connect(mockup, &Tfmaquette::collided, session,
                     [session] { session->action(Change::Action::Collision); });
    QObject::connect(mockup, &Tfmaquette::collided, journal, &TFjournal::collided);
    QObject::connect(mockup, &Tfmaquette::collisionAcknowledged, session,
                     [session] { session->action(Change::Action::CollisionAcknowledged); });
    QObject::connect(mockup, &Tfmaquette::collisionAcknowledged, journal, &TFjournal::collisionAcknowledged);
    return journal;
}

// Faults act in two places only: between what the mock-up senses and the input routine, and
// between the commands and the mock-up's motor and warning light. The scene stays true, and so
// does the collision: while the optical sensor is faulty it reads what the beam really senses.
void connectFaults(Faults *faults, TForm1 *main, Tfmaquette *mockup, TFinfo *variables)
{
    // Until a sensor senses anything, the truth is what the variables start with.
    for (std::size_t i = 0; i < variableNames.size(); ++i)
        faults->setTruth(VariableName::at(i), variables->variable(VariableName::at(i)) == QLatin1String("1"));
    main->runModes()->useSensing(
        [faults](VariableName input, bool physical) { return faults->sensed(input, physical); });
    QObject::connect(mockup, &Tfmaquette::inputSensed, main,
                     [faults, main](VariableName input, bool on, InputSource source) {
                         main->senseInput(input, faults->sensed(input, on), source);
                     });
    QObject::connect(faults, &Faults::readingChanged, main, [main](VariableName input, bool on) {
        main->senseInput(input, on,
                         input == VariableName("bp") ? InputSource::PushButton : InputSource::Motion);
    });
    mockup->useBeamReading([faults, variables] {
        return faults->stuck("copt") ? faults->truth("copt") : variables->store().isOn("copt");
    });

    QObject::connect(main->board(), &Board::motorCommanded, mockup, [faults, mockup](int direction) {
        if (direction == 0)
            mockup->stopMotor();
        else if (faults->motorWorks())
            mockup->driveMotor(direction);
    });
    QObject::connect(mockup, &Tfmaquette::gateControlCommanded, mockup, [faults, mockup](int direction) {
        if (direction == 0)
            mockup->cutPower();
        else if (faults->motorWorks())
            mockup->driveMotor(direction);
    });
    QObject::connect(faults, &Faults::motorWorksChanged, mockup, [mockup](bool works) {
        if (!works)
            mockup->cutPower();
    });
    QObject::connect(mockup, &Tfmaquette::warningLightCommanded, mockup, [faults, mockup](bool on) {
        mockup->flashWarningLight(on && faults->warningLightWorks());
    });
}

// Going back in time holds the present while a controller commands the installation.
Replay *createReplay(Session *session, TForm1 *main, Tfmaquette *mockup, TFinfo *variables, TFchrono *chrono,
                     TFjournal *journal)
{
    auto *replay = new Replay(*session, {*main, *mockup, *variables, *chrono, *journal},
                              simulationControl(main, mockup), main);
    replay->setObjectName(QStringLiteral("replay"));
    replay->useRefusal([main] {
        return main->runModes()->externallyHeld()
                   ? QStringLiteral(
                         "La relecture n'est pas possible pendant qu'un automate commande la maquette.")
                   : QString();
    });
    return replay;
}

// What the status lines say when they have nothing else to say: the instant shown while going
// back in time, then the pause, as it is why nothing moves, then an active fault (on the mock-up
// alone, whose line the instant shown takes by itself).
void connectNotices(Faults *faults, TForm1 *main, Tfmaquette *mockup, TFjournal *journal, Replay *replay)
{
    const auto showNotices = [faults, main, mockup, journal, replay] {
        const QString pause = journal->paused() ? toQString(TFjournal::pauseNotice) : QString();
        main->setStatusNotice(replay->active() ? replay->notice() : pause);
        mockup->setStatusNotice(!pause.isEmpty() ? pause : faults->notice());
    };
    QObject::connect(faults, &Faults::changed, mockup, showNotices);
    QObject::connect(journal, &TFjournal::pausedChanged, mockup, showNotices);
    QObject::connect(replay, &Replay::changed, mockup, showNotices);
    // An exercise's faults are active before these windows exist.
    showNotices();
}
} // namespace

namespace {
// What an exercise's tasks are checked against: the live simulation, never an instant seen again.
void connectExercises(Exercises *exercises, TForm1 *main, Tfmaquette *mockup, Faults *faults,
                      const Replay *replay)
{
    QObject::connect(main->runModes(), &RunModes::runModeChanged, exercises,
                     &Exercises::pilotingMayHaveChanged);
    QObject::connect(main->board(), &Board::chartChanged, exercises, &Exercises::pilotingMayHaveChanged);
    QObject::connect(main->board(), &Board::stepChanged, exercises,
                     [exercises, replay](int step, bool active) {
                         if (!replay->active())
                             exercises->stepChanged(step, active);
                     });
    QObject::connect(mockup, &Tfmaquette::collided, exercises, &Exercises::collided);
    QObject::connect(main->quiz(), &Quiz::answered, exercises, &Exercises::quizAnswered);
    QObject::connect(main->quiz(), &Quiz::restarted, exercises, &Exercises::quizRestarted);
    QObject::connect(main->quiz(), &Quiz::sorted, exercises, &Exercises::quizSorted);
    QObject::connect(faults, &Faults::diagnosed, exercises, [exercises](const Faults::Answer &answer) {
        exercises->diagnosed(answer.allFound, answer.tries);
    });
}
} // namespace

void createWindows(const QList<Fault> &exercise)
{
    auto *main = new TForm1;
    // The motion runs at once at the speed restored on the main window's about page.
    auto *mockup = new Tfmaquette(main, motionInterval(main->speedBar()->value()));
    auto *variables = new TFinfo(main);
    auto *faults = new Faults(main);
    faults->setHidden(!exercise.isEmpty());
    connectWindows(main, mockup, variables);
    connectFaults(faults, main, mockup, variables);
    // An exercise's stuck sensors are the state the session starts in, not changes the timing
    // chart and the journal record.
    for (Fault fault : exercise)
        faults->setActive(fault, true);
    variables->show();
    Session *session = createSession(main, variables);
    QObject::connect(mockup, &Tfmaquette::installationChanged, session, &Session::installationChanged);
    auto *chrono = new TFchrono(createRecorder(session), *variables, main, mockup);
    TFjournal *journal = createJournal(session, main, mockup, variables);
    Replay *replay = createReplay(session, main, mockup, variables, chrono, journal);
    connectNotices(faults, main, mockup, journal, replay);
    auto *pannes = new TFpannes(*faults, mockup, {main});
    for (QAction *action : {pannes->aPannes, pannes->aDiagnostic})
        mockup->addMenuAction(action);
    auto *exercises = new Exercises(*main, *faults, *pannes);
    connectExercises(exercises, main, mockup, faults, replay);
    // An exercise opened in the running program starts its own record.
    QObject::connect(exercises, &Exercises::started, session, &Session::restart);
    auto *control = new ExternalControl(*main, *mockup, *variables, *faults, *session);
    QObject::connect(main->pageControl(), &QTabWidget::currentChanged, control,
                     &ExternalControl::pageChanged);
    QObject::connect(faults, &Faults::motorWorksChanged, control, &ExternalControl::motorWorksChanged);
    auto *printing = new PrintDesk(*main, *Fchrono, *Fjournal);
    QObject::connect(exercises, &Exercises::classTableCreated, printing, [printing](TFbilan *window) {
        printing->addTableWindow(*window, *window->table(), QStringLiteral("bilan.pdf"));
    });
    prepareWindowsForScreenReaders();
    QObject::connect(main, &TForm1::pageMade, [] { prepareWindowsForScreenReaders(); });
    setUpKeyboard();
}

void destroyWindows()
{
    delete externalControl;
    delete Fjournal;
    Fjournal = nullptr;
    delete exerciseDesk;
    delete Fpannes;
    Fpannes = nullptr;
    delete Fchrono;
    delete Finfo;
    delete fmaquette;
    delete Form1;
    Fchrono = nullptr;
    Finfo = nullptr;
    fmaquette = nullptr;
    Form1 = nullptr;
}
