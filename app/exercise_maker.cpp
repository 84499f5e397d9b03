// The maker's controls and what its buttons do; the file's own reader checks what it writes.
#include "app/exercise_maker.h"

#include "app/exercise_window.h"
#include "app/exercises.h"
#include "widgets/message_box.h"
#include "widgets/names.h"
#include "widgets/save_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The page and speed lists start with "none": the pupil's own page and speed stay.
constexpr std::array<std::string_view, exercisePageNames.size() + 1> pageCaptions = {
    "(celle où est l'élève)", "Présentation", "Types d'informations", "GRAFCET n°1", "GRAFCET n°2"};
// The index is the speed itself, with 0 for none, so exercise() stores it unchanged; the page
// list, by contrast, is one ahead of its enum.
constexpr std::array<std::string_view, maxExerciseSpeed + 1> speedCaptions = {
    "(celle de l'élève)", "1 (la plus lente)", "2", "3", "4 (la plus rapide)"};
constexpr std::string_view fileFilter = "Exercices (*.portail)";

// The text must not be empty, as its first character is replaced without a test.
QString capitalised(std::string_view text)
{
    QString shown = toQString(text);
    shown[0] = shown[0].toUpper();
    return shown;
}

// A file name from the title: letters, digits, spaces and dashes kept, anything else a dash.
QString fileNameFor(const QString &title)
{
    // "Panne n°2 : portail" becomes "Panne n-2 - portail" before the suffix. Accented letters
    // stay; a slash becomes a dash, so a title cannot point into another folder.
    QString name = title.trimmed();
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char(' ') && c != QLatin1Char('-'))
            c = QLatin1Char('-');
    // Only a blank title falls back to "exercice"; one made of punctuation alone gives dashes.
    return (name.isEmpty() ? QStringLiteral("exercice") : name) + QLatin1Char('.') +
           toQString(exerciseSuffix);
}

constexpr Qt::WindowFlags dialogFlags = Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint;
} // namespace

// createFields() has to run first: it sets the dialog's layout, to which the other two add their
// rows. The exercises are held by reference and must outlive the dialog.
TFpreparation::TFpreparation(Exercises &exercises, QWidget *mainWindow)
    : QDialog(mainWindow, dialogFlags), m_exercises(exercises)
{
    setObjectName(QStringLiteral("Fpreparation"));
    setWindowTitle(QStringLiteral("Préparer un exercice"));
    createFields();
    createChoices();
    createButtons();
    m_exercises.addKeysTo(this);
}

void TFpreparation::createFields()
{
    titre = named(new QLineEdit(this), "titre");
    titre->setMaxLength(int(exerciseTitleLimit));
    consigne = named(new QPlainTextEdit(this), "consigne");
    // Tab goes on to the next field instead of typing a tab into the instructions.
    consigne->setTabChangesFocus(true);
    page = named(new QComboBox(this), "page");
    for (std::string_view caption : pageCaptions)
        page->addItem(toQString(caption));
    vitesse = named(new QComboBox(this), "vitesse");
    for (std::string_view caption : speedCaptions)
        vitesse->addItem(toQString(caption));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Titre :"), titre);
    form->addRow(QStringLiteral("&Consigne :"), consigne);
    form->addRow(QStringLiteral("&Page au départ :"), page);
    form->addRow(QStringLiteral("&Vitesse de la maquette :"), vitesse);
    // The spoken names come from the row labels: "&Titre :" loses its ampersand, then its last two
    // characters, and gives "Titre". A new label therefore has to end with a space and a colon.
    for (QWidget *field : std::initializer_list<QWidget *>{titre, consigne, page, vitesse}) {
        QString name = qobject_cast<QLabel *>(form->labelForField(field))->text().remove(QLatin1Char('&'));
        name.chop(2);
        field->setAccessibleName(name);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
}

void TFpreparation::createChoices()
{
    gbpannes = named(new QGroupBox(QStringLiteral("Pannes (cachées à l'élève)"), this), "gbpannes");
    gbpannes->setAccessibleName(gbpannes->title());
    auto *faultsLayout = new QVBoxLayout(gbpannes);
    const FaultVocabulary vocabulary = faultVocabulary();
    for (const FaultInfo &info : faultTable) {
        auto *box = new QCheckBox(capitalised(info.label), gbpannes);
        // The object name is the fault's name as an exercise lists it, and the pairs below are
        // found by it. The array is indexed by the fault's enum value, not by its row in the
        // table.
        box->setObjectName(toQString(info.name));
        box->setAccessibleName(box->text());
        faultsLayout->addWidget(box);
        panne[std::size_t(info.fault)] = box;
    }
    // A sensor is stuck at one value only: checking one of a pair unchecks the other, as in "Pannes…".
    for (const auto &[first, second] : vocabulary.exclusive) {
        // Both names of a pair must belong to boxes made in the loop above.
        QCheckBox *one = findChild<QCheckBox *>(first);
        QCheckBox *other = findChild<QCheckBox *>(second);
        // Only checking acts. Unchecking the other box emits toggled(false), which its own handler
        // ignores, so the two do not call each other endlessly, and both may stay unchecked.
        connect(one, &QCheckBox::toggled, other, [other](bool on) {
            if (on)
                other->setChecked(false);
        });
        connect(other, &QCheckBox::toggled, one, [one](bool on) {
            if (on)
                one->setChecked(false);
        });
    }

    gbtaches = named(new QGroupBox(QStringLiteral("Tâches de l'élève"), this), "gbtaches");
    gbtaches->setAccessibleName(gbtaches->title());
    auto *tasksLayout = new QVBoxLayout(gbtaches);
    // The position in the names is also the enum value, so the names must keep the order of
    // ExerciseTask; exercise() and setExercise() count the same way.
    for (std::size_t i = 0; i < exerciseTaskNames.size(); ++i) {
        auto *box = new QCheckBox(taskCaption(ExerciseTask(i)), gbtaches);
        box->setObjectName(toQString(exerciseTaskNames[i]));
        box->setAccessibleName(box->text());
        tasksLayout->addWidget(box);
        tache[i] = box;
    }
    // Takes up the spare height, so the tasks stay at the top beside a taller list of faults.
    tasksLayout->addStretch(1);

    auto *choices = new QHBoxLayout;
    choices->addWidget(gbpannes);
    choices->addWidget(gbtaches);
    // The cast holds because createFields() gave the dialog a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->addLayout(choices);
}

void TFpreparation::createButtons()
{
    bouvrir = named(new QPushButton(QStringLiteral("Ouvrir…"), this), "bouvrir");
    benregistrer = named(new QPushButton(QStringLiteral("Enregistrer…"), this), "benregistrer");
    bessayer = named(new QPushButton(QStringLiteral("Essayer"), this), "bessayer");
    bfermer = named(new QPushButton(QStringLiteral("Fermer"), this), "bfermer");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bouvrir);
    buttons->addStretch(1);
    for (QPushButton *button : {benregistrer, bessayer, bfermer}) {
        // Buttons in a dialog are auto-default unless told otherwise: Enter in the title field
        // would press one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    bouvrir->setAutoDefault(false);
    for (QPushButton *button : {bouvrir, benregistrer, bessayer, bfermer})
        button->setAccessibleName(button->text());
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    connect(bouvrir, &QPushButton::clicked, this, &TFpreparation::bouvrirClick);
    connect(benregistrer, &QPushButton::clicked, this, &TFpreparation::benregistrerClick);
    connect(bessayer, &QPushButton::clicked, this, &TFpreparation::bessayerClick);
    // The dialog is hidden, not destroyed, so an unfinished exercise is still there when it is
    // shown again.
    connect(bfermer, &QPushButton::clicked, this, &QDialog::hide);
}

// Reads the fields as they stand, without judging them; checkedExercise() does that. Page and
// speed remain unset when their list is on its first entry.
Exercise TFpreparation::exercise() const
{
    Exercise exercise;
    exercise.title = titre->text().trimmed();
    exercise.instructions = consigne->toPlainText();
    // The first entry means none, so the enum is one behind: index 3, "GRAFCET n°1", gives
    // ExercisePage(2).
    if (page->currentIndex() > 0)
        exercise.page = ExercisePage(page->currentIndex() - 1);
    if (vitesse->currentIndex() > 0)
        exercise.speed = vitesse->currentIndex();
    // Faults come out in the table's order, whatever order they were checked in.
    for (const FaultInfo &info : faultTable)
        if (panne[std::size_t(info.fault)]->isChecked())
            exercise.faults << toQString(info.name);
    for (std::size_t i = 0; i < tache.size(); ++i)
        if (tache[i]->isChecked())
            exercise.tasks << ExerciseTask(i);
    return exercise;
}

// The reverse of exercise(). Every field is set, also to empty or unchecked, so nothing of the
// exercise shown before remains.
void TFpreparation::setExercise(const Exercise &exercise)
{
    titre->setText(exercise.title);
    consigne->setPlainText(exercise.instructions);
    page->setCurrentIndex(exercise.page ? int(*exercise.page) + 1 : 0);
    vitesse->setCurrentIndex(exercise.speed.value_or(0));
    // The file's pairs are already exclusive: the boxes take its faults as they are.
    for (const FaultInfo &info : faultTable) {
        QCheckBox *box = panne[std::size_t(info.fault)];
        // Silences the pair handlers for this one box. Both boxes of a pair may be checked until
        // the loop reaches the second; visiting every box settles it.
        const QSignalBlocker quiet(box);
        box->setChecked(exercise.faults.contains(toQString(info.name)));
    }
    for (std::size_t i = 0; i < tache.size(); ++i)
        tache[i]->setChecked(exercise.tasks.contains(ExerciseTask(i)));
}

void TFpreparation::bouvrirClick()
{
    const QString path = chooseOpenFile(
        this, m_exercises.folder, QStringLiteral("Ouvrir un exercice à modifier"), toQString(fileFilter));
    if (!path.isEmpty())
        openFile(path);
}

// The file is read and accepted before any field changes: a refused one leaves the form and the
// remembered name alone.
bool TFpreparation::openFile(const QString &path)
{
    const ExerciseReading reading = readExerciseFile(path, faultVocabulary());
    if (!reading.exercise) {
        MessageBox::error(reading.error);
        return false;
    }
    setExercise(*reading.exercise);
    // Only the name is kept, to be proposed at the next save.
    m_lastFile = QFileInfo(path).fileName();
    return true;
}

// The refusal must contain %1, where the problem found is inserted. Callers get the very copy that
// was checked, so what they write or try is what passed.
std::optional<Exercise> TFpreparation::checkedExercise(const QString &refusal)
{
    const Exercise shown = exercise();
    const QString problem = exerciseProblem(shown, faultVocabulary());
    if (!problem.isEmpty()) {
        MessageBox::error(refusal.arg(problem));
        return std::nullopt;
    }
    return shown;
}

void TFpreparation::benregistrerClick()
{
    // Asked before the dialog opens, so nobody picks a file for an exercise that will be refused.
    // The copy is dropped, since saveTo() reads and checks the fields itself.
    if (!checkedExercise(QStringLiteral("L'exercice n'est pas enregistré : %1.")))
        return;
    // The name of the file last opened or saved wins, even if the title has changed since.
    const QString name = m_lastFile.isEmpty() ? fileNameFor(titre->text()) : m_lastFile;
    const QString path = chooseSaveFile(this, m_exercises.folder, QStringLiteral("Enregistrer l'exercice"),
                                        toQString(fileFilter), toQString(exerciseSuffix), name);
    if (!path.isEmpty())
        saveTo(path);
}

bool TFpreparation::saveTo(const QString &path)
{
    const std::optional<Exercise> checked =
        checkedExercise(QStringLiteral("L'exercice n'est pas enregistré : %1."));
    if (!checked)
        return false;
    // An empty answer means the file was written; otherwise it is the reason, worded to end the
    // message below.
    const QString error = saveWhole(path, exerciseBytes(*checked));
    if (!error.isEmpty()) {
        MessageBox::error(QStringLiteral("L'exercice n'est pas enregistré dans « %1 » : %2.")
                              .arg(echoed(QFileInfo(path).fileName()), error));
        return false;
    }
    // Set after a successful write only: a failed save leaves the earlier proposal in place.
    m_lastFile = QFileInfo(path).fileName();
    return true;
}

void TFpreparation::bessayerClick()
{
    const std::optional<Exercise> checked =
        checkedExercise(QStringLiteral("L'exercice ne peut pas être essayé : %1."));
    // The trial gets the same bytes a save would write, straight from memory. Nothing has to be on
    // disk, and the remembered file name does not change.
    if (checked)
        m_exercises.openBytes(exerciseBytes(*checked), fileNameFor(checked->title));
}
