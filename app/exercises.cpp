// Opening and starting exercises, and the tasks' states from the session's events: the chart's
// steps while piloted, the mock-up's collisions, the quiz's answers and the faults' diagnosis.
#include "app/exercises.h"

#include "app/class_table.h"
#include "app/exercise_maker.h"
#include "app/exercise_window.h"
#include "app/fault_windows.h"
#include "app/faults.h"
#include "app/hand_in.h"
#include "app/tform1.h"
#include "chrono/recorder.h"
#include "chrono/tfchrono.h"
#include "journal/tfjournal.h"
#include "mockup/tfmaquette.h"
#include "quiz/quiz.h"
#include "variables/tfinfo.h"
#include "widgets/message_box.h"
#include "widgets/names.h"
#include "widgets/save_file.h"
#include "widgets/window_actions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

// Puts an exercise in place and follows it until it is handed in. open() and openBytes() turn a
// file into an Exercise and give it to start(), which keeps it in m_running and sets up the page,
// speed, faults and window. From then on the session's events pass through check() into m_checks,
// and showChecks() copies the results to the window; without a running exercise they are dropped.
// handIn() draws its report from the same state, adds the chart and the journal, and writes a PDF
// with its CSV.
Exercises *exerciseDesk = nullptr;

namespace {
// The main window's page for each page a file names.
constexpr std::array<TForm1::Page, exercisePageNames.size()> pages = {
    TForm1::Page::Presentation, TForm1::Page::Quiz, TForm1::Page::Grafcet1, TForm1::Page::Grafcet2};

constexpr std::string_view fileFilter = "Exercices (*.portail)";
// The report keeps the journal's last lines: a whole session may hold thousands.
constexpr qsizetype journalLinesKept = 400;
// The chart window's widest span: a longer session shows its end.
constexpr qint64 chartSpanShown = 600'000;
constexpr int chartPictureWidth = 900;
} // namespace

// fmaquette and Finfo are used here without a null check, so the mock-up and the variables window
// have to be built before this object.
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
    // Stays disabled until start() has an exercise whose window can be shown.
    aExercice->setEnabled(false);
    aBilan = windowAction(this, "aBilan", QStringLiteral("Bilan de la classe…"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    connect(aOuvrir, &QAction::triggered, this, &Exercises::aOuvrirTrigger);
    connect(aPreparer, &QAction::triggered, this, &Exercises::aPreparerTrigger);
    connect(aExercice, &QAction::triggered, this, &Exercises::aExerciceTrigger);
    connect(aBilan, &QAction::triggered, this, &Exercises::aBilanTrigger);
    addKeysTo(window);
    connect(window->brendre, &QPushButton::clicked, this, &Exercises::brendreClick);

    fmaquette->addMenuAction(aOuvrir);
    // Beside "Chronogramme…" and "Journal d'évolution…" in the variables window's menu.
    for (QWidget *target : std::initializer_list<QWidget *>{Finfo, Finfo->grid()}) {
        // ActionsContextMenu lists the actions of the very widget that was right-clicked, so the
        // window and its grid each need the action and the policy.
        target->addAction(aOuvrir);
        target->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

// Each event goes to the checks, then the window shows the tasks as they stand.
void Exercises::pilotingMayHaveChanged()
{
    // Works out the state again instead of taking it as an argument, so the caller need not know
    // whether the run mode or the board changed.
    check([this] { m_checks.setPiloting(pilotingExercisesChart()); });
}

void Exercises::stepChanged(int step, bool active)
{
    check([&] { m_checks.stepChanged(step, active); });
}

void Exercises::collided()
{
    check([this] { m_checks.collided(); });
}

void Exercises::quizAnswered()
{
    check([this] { m_checks.quizAnswered(); });
}

void Exercises::quizRestarted()
{
    check([this] { m_checks.quizRestarted(); });
}

void Exercises::quizSorted()
{
    check([this] { m_checks.quizSorted(); });
}

void Exercises::diagnosed(bool allFound, int tries)
{
    check([&] { m_checks.diagnosed(allFound, tries); });
}

// The one gate for session events. The event runs at once, inside this call, which is why
// stepChanged() and diagnosed() can capture their arguments by reference.
void Exercises::check(const std::function<void()> &event)
{
    if (!m_running)
        return;
    event();
    showChecks();
}

bool Exercises::pilotingExercisesChart() const
{
    if (!m_main.piloting() || !m_running)
        return false;
    // An exercise without a page is treated as Presentation and reaches the default branch, as
    // Quiz does: there it is enough that a GRAFCET board is shown. A page of Grafcet1 is stricter:
    // piloting a board of Kind::Second gives false.
    switch (m_running->page.value_or(ExercisePage::Presentation)) {
    case ExercisePage::Grafcet1: return m_main.board()->kind() == Board::Kind::First;
    case ExercisePage::Grafcet2: return m_main.board()->kind() == Board::Kind::Second;
    default: return m_main.grafcetBoardShown();
    }
}

void Exercises::showChecks()
{
    for (ExerciseTask task : m_checks.tasks())
        window->setTaskState(task, taskStateText(m_checks.result(task)));
}

Exercises::~Exercises()
{
    // The class table and the maker are made on demand and may still be null, which delete
    // accepts.
    delete classTable;
    delete maker;
    delete window;
    if (exerciseDesk == this)
        exerciseDesk = nullptr;
}

void Exercises::addKeysTo(QWidget *target) const
{
    for (QAction *action : {aOuvrir, aPreparer, aExercice, aBilan})
        if (!target->actions().contains(action))
            target->addAction(action);
}

bool Exercises::open(const QString &path)
{
    // The reading holds either an exercise or an error text. Nothing is touched before that is
    // known, so an exercise already running goes on with its checks and faults.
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

// The order matters. m_running and the new m_checks come first, since pilotingExercisesChart()
// reads the one and any event caused by the steps below must count for this exercise, not for the
// previous one. The page and the board are set before piloting is read, and the signal goes out
// last, when everything is in place.
void Exercises::start(const Exercise &exercise)
{
    m_running = exercise;
    m_checks = TaskChecks(exercise.tasks);
    m_startedAt = QDateTime::currentDateTime();
    // The timing chart and the journal read the session's one clock.
    m_sessionFrom = Fchrono ? Fchrono->rec->now() : 0;
    // Elements sorted before the exercise are not its work.
    if (exercise.tasks.contains(ExerciseTask::Quiz))
        m_main.raz1();
    // The file's page serves as an index into pages, so that table has to keep the order of
    // ExercisePage. Without a page the pupil stays on the current one.
    if (exercise.page)
        m_main.pageControl()->setCurrentIndex(int(pages[std::size_t(*exercise.page)]));
    if (exercise.speed)
        m_main.useExerciseSpeed(*exercise.speed);
    // The self-study check boxes would name the faults: they go before the faults come.
    m_faultWindows.hideFaults();
    m_faults.beginExercise(faultsNamed(exercise.faults));
    window->showExercise(exercise);
    // The board may already be piloted when the exercise opens, so the state is read once here;
    // later changes come through pilotingMayHaveChanged().
    m_checks.setPiloting(pilotingExercisesChart());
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

void Exercises::aBilanTrigger()
{
    const QString path = chooseFolder(QApplication::activeWindow(), folder,
                                      QStringLiteral("Choisir le dossier des travaux rendus"));
    if (path.isEmpty())
        return;
    if (!classTable) {
        classTable = new TFbilan(&m_main, folder);
        addKeysTo(classTable);
        // Sent before the first loadFolder(), so a listener can prepare the window before it is
        // filled or shown.
        emit classTableCreated(classTable);
    }
    // When the folder is not loaded the table is not brought forward, but it is kept for the next
    // request.
    if (classTable->loadFolder(path))
        bringForward(classTable);
}

void Exercises::brendreClick()
{
    if (!m_running)
        return;
    TFrendre dialog(window, m_pupil, m_className);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // simplified() trims the ends and reduces inner runs of spaces: " 2nde  B " becomes "2nde B".
    // Both fields are remembered even if the folder choice that follows is cancelled.
    m_pupil = dialog.nom->text().simplified();
    m_className = dialog.classe->text().simplified();
    const QString chosen =
        chooseFolder(window, folder, QStringLiteral("Choisir le dossier où rendre le travail"));
    if (!chosen.isEmpty())
        handIn(m_pupil, m_className, chosen);
}

ExerciseReport Exercises::report(const QString &pupil, const QString &className) const
{
    ExerciseReport made;
    // With no exercise running the report comes back empty.
    if (!m_running)
        return made;
    made.title = m_running->title;
    made.pupil = pupil.simplified();
    made.className = className.simplified();
    const QDateTime now = QDateTime::currentDateTime();
    // Seconds are dropped from the hand-in time, 14:05:37 giving 14:05, while the duration below
    // uses the full time.
    made.handedIn = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    // If the computer's clock was set back during the exercise the difference is negative; it then
    // counts as 0.
    made.seconds = std::max<qint64>(0, m_startedAt.secsTo(now));
    for (ExerciseTask task : m_checks.tasks()) {
        const TaskResult result = m_checks.result(task);
        made.tasks.append({task, result.done, result.tries});
    }
    // A fault is named only once the pupil has found it.
    for (Fault fault : faultsNamed(m_running->faults)) {
        if (m_faults.found(fault))
            made.faultsFound << toQString(infoOf(fault).label);
        else
            ++made.faultsNotFound;
    }
    return made;
}

bool Exercises::handIn(const QString &pupil, const QString &className, const QString &folderPath)
{
    if (!m_running)
        return false;
    // The name is checked before the class, and the first problem ends the hand-in before any file
    // is written.
    for (const auto &[caption, value] :
         {std::pair(toQString(pupilCaption), pupil), std::pair(toQString(classCaption), className)}) {
        const QString problem = pupilFieldProblem(caption, value);
        if (!problem.isEmpty()) {
            MessageBox::error(problem);
            return false;
        }
    }
    // Returns false itself, so a refusal is told and returned in one statement; failed() below
    // builds on it.
    const auto refused = [](const QString &why) {
        MessageBox::error(QStringLiteral("Le travail n'est pas rendu : %1.").arg(why));
        return false;
    };
    if (!QFileInfo(folderPath).isDir())
        return refused(QStringLiteral("le dossier « %1 » n'existe pas").arg(echoed(folderPath)));

    const ExerciseReport made = report(pupil, className);
    ReportExtras extras;
    extras.instructions = m_running->instructions;
    if (Fchrono) {
        extras.chart = sessionChart(*Fchrono->rec, m_sessionFrom, chartPictureWidth);
        // The duration is in seconds and the span in milliseconds: 600 s gives 600,000, which is
        // not above the limit and keeps the plain caption; 601 s gets the one about the last 10
        // minutes.
        extras.chartCaption = made.seconds * 1000 > chartSpanShown
                                  ? QStringLiteral("Chronogramme de la séance (les 10 dernières minutes)")
                                  : QStringLiteral("Chronogramme de la séance");
    }
    if (Fjournal) {
        const Journal &journal = *Fjournal->journal;
        qsizetype first = journal.size();
        // Walks back from the end to the first line of this exercise; a line written exactly at
        // m_sessionFrom belongs to it. This relies on the journal being in time order. With
        // m_sessionFrom at 0, lines from the whole session are taken.
        while (first > 0 && journal.at(first - 1).time >= m_sessionFrom)
            --first;
        if (journal.size() - first > journalLinesKept) {
            extras.journal << QStringLiteral("… (%1 lignes plus anciennes non reprises)")
                                  .arg(journal.size() - first - journalLinesKept);
            first = journal.size() - journalLinesKept;
        }
        for (qsizetype i = first; i < journal.size(); ++i)
            extras.journal << journal.line(i);
    }

    const QString base = QDir(folderPath).filePath(reportBaseName(made));
    const QString pdfPath = base + QStringLiteral(".pdf");
    const QString csvPath = base + QStringLiteral(".csv");
    // Asked before saveWhole(), because afterwards the file exists either way. Only a PDF created
    // by this call may be removed if the CSV fails.
    const bool pdfExisted = QFileInfo::exists(pdfPath);
    const auto failed = [&refused](const QString &path, const QString &why) {
        return refused(
            QStringLiteral("« %1 » n'a pas pu être écrit : %2").arg(QFileInfo(path).fileName(), why));
    };
    // saveWhole() gives back the reason of a failure, and an empty text once the file is written.
    if (const QString why = saveWhole(pdfPath, reportPdf(made, extras)); !why.isEmpty())
        return failed(pdfPath, why);
    if (const QString why = saveWhole(csvPath, reportsCsv({made})); !why.isEmpty()) {
        // The pair goes together: a new PDF without its line for the class table is taken back.
        if (!pdfExisted)
            QFile::remove(pdfPath);
        return failed(csvPath, why);
    }
    MessageBox::information(
        QStringLiteral("Travail rendu : « %1 » et « %2 » sont enregistrés dans le dossier « %3 ».")
            .arg(QFileInfo(pdfPath).fileName(), QFileInfo(csvPath).fileName(),
                 QDir::toNativeSeparators(QFileInfo(folderPath).absoluteFilePath())));
    return true;
}
