// The exercise window: instructions read-only, the tasks in a two-column table.
#include "app/exercise_window.h"

#include "widgets/names.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

TFexercice *Fexercice = nullptr;

namespace {
constexpr std::array<std::string_view, exerciseTaskNames.size()> taskCaptions = {
    "Piloter un cycle complet du GRAFCET, sans collision",
    "Trouver les pannes (Diagnostic…)",
    "Classer tous les éléments du GRAFCET (Types d'informations)",
};
constexpr std::string_view toDo = "à faire";
constexpr std::string_view titleText = "Exercice — %1";
constexpr QSize startSize(300, 360);
} // namespace

QString taskCaption(ExerciseTask task)
{
    return toQString(taskCaptions[std::size_t(task)]);
}

TFexercice::TFexercice(QWidget *mainWindow) : ToolWindow(mainWindow, Kind::Chart)
{
    Fexercice = this;
    setObjectName(QStringLiteral("Fexercice"));
    setWindowTitle(toQString(titleText).arg(QString()));

    lconsigne = named(new QLabel(QStringLiteral("Consigne :"), this), "lconsigne");
    consigne = named(new QPlainTextEdit(this), "consigne");
    consigne->setReadOnly(true);
    consigne->setAccessibleName(QStringLiteral("Consigne"));
    lconsigne->setBuddy(consigne);

    ltaches = named(new QLabel(QStringLiteral("Tâches :"), this), "ltaches");
    taches = named(new QTableWidget(0, 2, this), "taches");
    taches->setAccessibleName(QStringLiteral("Tâches"));
    taches->setHorizontalHeaderLabels({QStringLiteral("Tâche"), QStringLiteral("État")});
    taches->verticalHeader()->hide();
    taches->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    taches->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    taches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    taches->setSelectionBehavior(QAbstractItemView::SelectRows);
    taches->setWordWrap(true);
    ltaches->setBuddy(taches);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lconsigne);
    layout->addWidget(consigne, 2);
    layout->addWidget(ltaches);
    layout->addWidget(taches, 1);
    resize(startSize);
}

TFexercice::~TFexercice()
{
    if (Fexercice == this)
        Fexercice = nullptr;
}

void TFexercice::showExercise(const Exercise &exercise)
{
    setWindowTitle(toQString(titleText).arg(exercise.title));
    consigne->setPlainText(exercise.instructions);
    m_tasks = exercise.tasks;
    taches->setRowCount(int(m_tasks.size()));
    for (int row = 0; row < taches->rowCount(); ++row) {
        taches->setItem(row, 0, new QTableWidgetItem(taskCaption(m_tasks[row])));
        taches->setItem(row, 1, new QTableWidgetItem(toQString(toDo)));
    }
    taches->resizeRowsToContents();
    ltaches->setVisible(!m_tasks.isEmpty());
    taches->setVisible(!m_tasks.isEmpty());
}

void TFexercice::setTaskState(ExerciseTask task, const QString &state)
{
    const qsizetype row = m_tasks.indexOf(task);
    if (row < 0 || taches->item(int(row), 1)->text() == state)
        return;
    taches->item(int(row), 1)->setText(state);
}

QString TFexercice::taskState(ExerciseTask task) const
{
    const qsizetype row = m_tasks.indexOf(task);
    return row < 0 ? QString() : taches->item(int(row), 1)->text();
}

void TFexercice::FormActivate()
{
    // Until this window is framed, the main window's frame stands for its own.
    const QRect main = mainWindow()->frameGeometry();
    const QSize ownFrame = outerSize() - size();
    const QSize frame = ownFrame.isNull() ? main.size() - mainWindow()->size() : ownFrame;
    const QRect screen = mainWindow()->screen()->availableGeometry();
    const int room = screen.right() - main.right() - frame.width();
    if (room >= minimumSizeHint().width()) {
        resize(std::min(width(), room), height());
        moveOuter({main.right() + 1, main.top()});
        return;
    }
    moveOuter({screen.left(), std::max(screen.top(), screen.bottom() + 1 - height() - frame.height())});
}
