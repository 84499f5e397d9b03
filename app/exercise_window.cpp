// The exercise window: the instructions as a wrapped text, then one line per task with its state.
#include "app/exercise_window.h"

#include "widgets/names.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the window's fixed widgets once, then makes one caption label and one state label per
// task each time an exercise is shown. m_tasks, tache and etat run in parallel: a task's index in
// m_tasks is its place in both lists and its row in the grid. showExercise() has to come before
// setTaskState(), which ignores a task without a row. Fexercice points to the last window built
// and is cleared only by that window's destructor.
TFexercice *Fexercice = nullptr;

namespace {
// Indexed by the ExerciseTask value, so the order has to follow the enum. The size comes from
// exerciseTaskNames: one caption too many does not compile, one too few leaves an empty caption.
constexpr std::array<std::string_view, exerciseTaskNames.size()> taskCaptions = {
    "Piloter un cycle complet du GRAFCET, sans collision",
    "Trouver les pannes (Diagnostic…)",
    "Classer tous les éléments du GRAFCET (Types d'informations)",
};
constexpr std::string_view toDo = "à faire";
constexpr std::string_view titleText = "Exercice — %1";
constexpr int startWidth = 440;
} // namespace

QString taskCaption(ExerciseTask task)
{
    return toQString(taskCaptions[std::size_t(task)]);
}

TFexercice::TFexercice(QWidget *mainWindow) : ToolWindow(mainWindow, Kind::Tool)
{
    Fexercice = this;
    setObjectName(QStringLiteral("Fexercice"));
    setWindowTitle(toQString(titleText).arg(QString()));

    consigne = named(new QLabel(this), "consigne");
    consigne->setWordWrap(true);
    // Plain text shows any tags in the file's instructions as typed instead of formatting them.
    consigne->setTextFormat(Qt::PlainText);
    // Read with the keyboard too, and copied from.
    consigne->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    consigne->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ltaches = named(new QLabel(QStringLiteral("Tâches :"), this), "ltaches");
    QFont bold = ltaches->font();
    bold.setBold(true);
    ltaches->setFont(bold);
    m_tasksGrid = new QGridLayout;
    m_tasksGrid->setColumnStretch(0, 1);
    brendre = named(new QPushButton(QStringLiteral("Rendre le travail…"), this), "brendre");
    brendre->setToolTip(QStringLiteral("Enregistrer le compte rendu (PDF et CSV) à remettre au professeur"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(brendre);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(consigne);
    layout->addSpacing(6);
    layout->addWidget(ltaches);
    layout->addLayout(m_tasksGrid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(startWidth, sizeHint().height());
}

TFexercice::~TFexercice()
{
    if (Fexercice == this)
        Fexercice = nullptr;
}

void TFexercice::showExercise(const Exercise &exercise)
{
    setWindowTitle(toQString(titleText).arg(exercise.title));
    consigne->setText(exercise.instructions);
    consigne->setAccessibleName(QStringLiteral("Consigne : %1").arg(exercise.instructions));
    consigne->setVisible(!exercise.instructions.isEmpty());
    // Deleting a label also takes it out of the grid. The lists are cleared right after, so no
    // pointer to a deleted label stays in them.
    qDeleteAll(tache);
    qDeleteAll(etat);
    tache.clear();
    etat.clear();
    m_tasks = exercise.tasks;
    for (ExerciseTask task : std::as_const(m_tasks)) {
        auto *caption = named(new QLabel(QStringLiteral("• ") + taskCaption(task), this),
                              exerciseTaskNames[std::size_t(task)]);
        caption->setWordWrap(true);
        auto *state = new QLabel(this);
        state->setObjectName(caption->objectName() + QStringLiteral("_etat"));
        state->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Read before the caption is appended: the first task gets row 0, the same index its state
        // has in etat.
        const int row = int(tache.size());
        m_tasksGrid->addWidget(caption, row, 0);
        m_tasksGrid->addWidget(state, row, 1);
        tache << caption;
        etat << state;
        // Comes after the append because setTaskState() reaches the label through etat.
        setTaskState(task, toQString(toDo));
    }
    ltaches->setVisible(!m_tasks.isEmpty());
    // The window only grows here: a height the pupil enlarged is kept.
    resize(width(), std::max(height(), sizeHint().height()));
}

void TFexercice::setTaskState(ExerciseTask task, const QString &state)
{
    const qsizetype row = m_tasks.indexOf(task);
    // showChecks() sends every task after each event, so an unchanged text stops here.
    if (row < 0 || etat[row]->text() == state)
        return;
    etat[row]->setText(state);
    // A screen reader hears the task with its state, the state alone says nothing.
    etat[row]->setAccessibleName(QStringLiteral("%1 : %2").arg(taskCaption(task), state));
}

QString TFexercice::taskState(ExerciseTask task) const
{
    const qsizetype row = m_tasks.indexOf(task);
    return row < 0 ? QString() : etat[row]->text();
}
