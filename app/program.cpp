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
#include "app/settings.h"
#include "app/tform1.h"
#include "chrono/tfchrono.h"
#include "journal/tfjournal.h"
#include "mockup/tfmaquette.h"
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
    main->board->useStore(variables);
    mockup->useStore(variables);
    QObject::connect(mockup, &Tfmaquette::vehicleStartedForward, main, &TForm1::evolveNowIfWaiting);
    QObject::connect(mockup, &Tfmaquette::collided, main, &TForm1::pauseEvolution);
    QObject::connect(main->runModes, &RunModes::sceneResetWanted, mockup, &Tfmaquette::resetScene);
    QObject::connect(main->board, &Board::warningCommanded, mockup, &Tfmaquette::setChartWarning);
    QObject::connect(main->runModes, &RunModes::manualModeChanged, mockup, [mockup](bool on) {
        if (on)
            mockup->stopMotion();
        else
            mockup->setChartWarning(false);
        mockup->showRemote(on);
    });
    QObject::connect(main->runModes, &RunModes::pilotingChanged, mockup, [main, mockup, variables](bool on) {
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

// The journal pauses and steps the simulation through the windows' own verbs, and hears of
// run modes and collisions from their signals: an acknowledged collision lets the chart evolve
// again through it, so that a pause holds.
TFjournal *createJournal(TForm1 *main, Tfmaquette *mockup, TFinfo *variables)
{
    SimulationControl control{
        .evolutionRunning = [main] { return main->evolutionRunning(); },
        .pauseEvolution = [main] { main->pauseEvolution(); },
        .resumeEvolution = [main] { main->resumeEvolution(); },
        .motionRunning = [mockup] { return mockup->motionRunning(); },
        .stopMotion = [mockup] { mockup->stopMotion(); },
        .resumeMotion = [mockup] { mockup->resumeMotion(); },
        .evolveOnce = [main] { main->tg71Timer(); },
    };
    auto *journal =
        new TFjournal(*main->board, *variables, main, {main, mockup, variables}, std::move(control));
    QObject::connect(main->runModes, &RunModes::runModeChanged, journal, &TFjournal::runModeChanged);
    QObject::connect(mockup, &Tfmaquette::collided, journal, &TFjournal::collided);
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
    main->runModes->useSensing(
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
        return faults->stuck("copt") ? faults->truth("copt")
                                     : variables->variable("copt") == QLatin1String("1");
    });

    QObject::connect(main->board, &Board::motorCommanded, mockup, [faults, mockup](int direction) {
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

// What the status lines say when they have nothing else to say: the pause first, as it is why
// nothing moves, then an active fault (on the mock-up alone).
void connectNotices(Faults *faults, TForm1 *main, Tfmaquette *mockup, TFjournal *journal)
{
    const auto showNotices = [faults, main, mockup, journal] {
        const QString pause = journal->paused() ? toQString(TFjournal::pauseNotice) : QString();
        main->setStatusNotice(pause);
        mockup->setStatusNotice(!pause.isEmpty() ? pause : faults->notice());
    };
    QObject::connect(faults, &Faults::changed, mockup, showNotices);
    QObject::connect(journal, &TFjournal::pausedChanged, mockup, showNotices);
    // An exercise's faults are active before these windows exist.
    showNotices();
}
} // namespace

void createWindows(const QList<Fault> &exercise)
{
    auto *main = new TForm1;
    // The motion runs at once at the speed restored on the main window's about page.
    auto *mockup = new Tfmaquette(main, motionInterval(main->tb1->value()));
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
    new TFchrono(*main->board, *variables, main, mockup);
    connectNotices(faults, main, mockup, createJournal(main, mockup, variables));
    auto *pannes = new TFpannes(*faults, mockup, {main});
    for (QAction *action : {pannes->aPannes, pannes->aDiagnostic})
        mockup->addMenuAction(action);
    auto *exercises = new Exercises(*main, *faults, *pannes);
    new ExternalControl(*main, *mockup, *variables, *faults, *Fjournal->journal);
    auto *printing = new PrintDesk(*main, *Fchrono, *Fjournal);
    QObject::connect(exercises, &Exercises::classTableCreated, printing, [printing](TFbilan *window) {
        printing->addTableWindow(*window, *window->table(), QStringLiteral("bilan.pdf"));
    });
    prepareWindowsForScreenReaders();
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
