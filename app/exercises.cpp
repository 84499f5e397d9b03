// Opening and starting exercises, and the diagnosis task's state from the faults' answers.
#include "app/exercises.h"

#include "app/exercise_maker.h"
#include "app/exercise_window.h"
#include "app/fault_windows.h"
#include "app/faults.h"
#include "app/tform1.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/message_box.h"
#include "widgets/names.h"
#include "widgets/save_file.h"
#include "widgets/window_actions.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTableWidget>

Exercises *exerciseDesk = nullptr;

namespace {
// The main window's page for each page a file names.
constexpr std::array<TForm1::Page, exercisePageNames.size()> pages = {
    TForm1::Page::Presentation, TForm1::Page::Quiz, TForm1::Page::Grafcet1, TForm1::Page::Grafcet2};

constexpr std::string_view fileFilter = "Exercices (*.portail)";
} // namespace

Exercises::Exercises(TForm1 &main, Faults &faults, TFpannes &faultWindows)
    : QObject(&main), folder(defaultSaveFolder()), m_main(main), m_faults(faults),
      m_faultWindows(faultWindows)
{
    exerciseDesk = this;
    setObjectName(QStringLiteral("exercices"));
    window = new TFexercice(&main);
    aOuvrir = windowAction(this, "aOuvrirExercice", QStringLiteral("Ouvrir un exercice…"),
                           QKeySequence(Qt::CTRL | Qt::Key_O));
    aPreparer = windowAction(this, "aPreparerExercice", QStringLiteral("Préparer un exercice…"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    aExercice =
        windowAction(this, "aExercice", QStringLiteral("Exercice"), QKeySequence(Qt::CTRL | Qt::Key_E));
    aExercice->setEnabled(false);
    connect(aOuvrir, &QAction::triggered, this, &Exercises::aOuvrirTrigger);
    connect(aPreparer, &QAction::triggered, this, &Exercises::aPreparerTrigger);
    connect(aExercice, &QAction::triggered, this, &Exercises::aExerciceTrigger);
    addKeysTo(window);

    fmaquette->addMenuAction(aOuvrir);
    // Beside "Chronogramme…" and "Journal d'évolution…" in the variables window's menu.
    for (QWidget *target : std::initializer_list<QWidget *>{Finfo, Finfo->sg1}) {
        target->addAction(aOuvrir);
        target->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    connect(&m_faults, &Faults::diagnosed, this,
            [this](const Faults::Answer &answer) { diagnosed(answer.allFound, answer.tries); });
}

Exercises::~Exercises()
{
    delete maker;
    delete window;
    if (exerciseDesk == this)
        exerciseDesk = nullptr;
}

void Exercises::addKeysTo(QWidget *target) const
{
    for (QAction *action : {aOuvrir, aPreparer, aExercice})
        if (!target->actions().contains(action))
            target->addAction(action);
}

bool Exercises::open(const QString &path)
{
    const ExerciseReading reading = readExerciseFile(path, faultVocabulary());
    if (!reading.exercise) {
        MessageBox::error(reading.error);
        return false;
    }
    start(*reading.exercise);
    return true;
}

bool Exercises::openBytes(const QByteArray &bytes, const QString &fileName)
{
    const ExerciseReading reading = readExercise(bytes, fileName, faultVocabulary());
    if (!reading.exercise) {
        MessageBox::error(reading.error);
        return false;
    }
    start(*reading.exercise);
    return true;
}

void Exercises::start(const Exercise &exercise)
{
    m_running = exercise;
    m_diagnosisDone = false;
    if (exercise.page)
        m_main.PageControl1->setCurrentIndex(int(pages[std::size_t(*exercise.page)]));
    if (exercise.speed)
        m_main.useExerciseSpeed(*exercise.speed);
    // The self-study check boxes would name the faults: they go before the faults come.
    m_faultWindows.hideFaults();
    m_faults.beginExercise(faultsNamed(exercise.faults));
    window->showExercise(exercise);
    aExercice->setEnabled(true);
    bringForward(window);
    emit started();
}

void Exercises::aOuvrirTrigger()
{
    const QString path = chooseOpenFile(QApplication::activeWindow(), folder,
                                        QStringLiteral("Ouvrir un exercice"), toQString(fileFilter));
    if (!path.isEmpty())
        open(path);
}

void Exercises::aPreparerTrigger()
{
    if (!maker)
        maker = new TFpreparation(*this, &m_main);
    bringForward(maker);
}

void Exercises::aExerciceTrigger()
{
    if (m_running)
        bringForward(window);
}

void Exercises::diagnosed(bool allFound, int tries)
{
    // The tries count from the exercise's start; the task is done once, when the last fault is named.
    if (!m_running || m_diagnosisDone || !allFound || !m_running->tasks.contains(ExerciseTask::Diagnostic))
        return;
    m_diagnosisDone = true;
    window->setTaskState(ExerciseTask::Diagnostic,
                         tries == 1 ? QStringLiteral("réussie")
                                    : QStringLiteral("réussie après %1 essais").arg(tries));
}
