// Exercise files: the reader's French message for each fault of a file, the writer's round trip;
// opening one in the running program (page, lent speed, hidden faults, its window and the
// diagnosis task), a broken one changing nothing, and the teacher's maker driven by its controls;
// the tasks' checks, alone over sequences of events and in the running program; the hand-in's
// two files and the class table that reads them.
#include "fixture.h"
#include "window_parts.h"

#include "app/class_table.h"
#include "app/exercise_maker.h"
#include "app/exercise_window.h"
#include "app/exercises.h"
#include "app/fault_windows.h"
#include "app/faults.h"
#include "app/hand_in.h"
#include "app/program.h"
#include "app/settings.h"
#include "app/tform1.h"
#include "chrono/tfchrono.h"
#include "exercise/exercise_file.h"
#include "exercise/report.h"
#include "exercise/task_checks.h"
#include "journal/tfjournal.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/names.h"
#include "widgets/tag_label.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The data tables keep their columns as meta-types, so a type used with addColumn and QFETCH has
// to be known to Qt's meta-type system. Exercise and TaskResult both serve as columns below.
Q_DECLARE_METATYPE(Exercise)
Q_DECLARE_METATYPE(TaskResult)

namespace {
// Left without its closing brace on purpose: a test closes it with "}" to get the shortest valid
// file, or lets withKeys add further keys first.
const QByteArray head = R"({"format": "portail-exercice", "version": 1, "titre": "Le capteur")";

// The keys come as raw JSON text, without checking, so a row can put in a wrong type or an unknown
// name. They must not be empty, since the comma is written in any case and JSON allows none before
// the brace.
QByteArray withKeys(const QByteArray &keys)
{
    return head + ", " + keys + "}";
}

// Builds the full sentence the reader is expected to give, so that a row states only its reason.
// The two-argument arg() fills %1 and %2 in one go, so a "%1" inside a file name would not be
// replaced again. The default name is the one refusedFiles hands to the reader.
QString refusal(const QString &what, const QString &file = QStringLiteral("exercice.portail"))
{
    return QStringLiteral("Le fichier « %1 » n'est pas un exercice valable : %2.").arg(file, what);
}

// The messages are compared whole, so the names must stand here in the order the reader lists
// them. A fault added to the program, or moved in its list, needs the same change here.
const QString faultNames =
    QStringLiteral("copt0, copt1, boucle0, cpo0, cpo1, cpf0, cpf1, moteur, avertisseur, bp");

// Compared byte for byte with the writer's output in roundTrip and makerOpensSavesAndRefuses. The
// two-space indent, the key order and the newline after the last brace therefore all count.
const QByteArray example = R"({
  "format": "portail-exercice",
  "version": 1,
  "titre": "Le capteur optique",
  "consigne": "Pilotez la maquette avec le GRAFCET n°2. Un élément est en panne : trouvez lequel.",
  "page": "grafcet2",
  "vitesse": 3,
  "pannes": ["copt0"],
  "taches": ["cycle", "diagnostic", "quiz"]
}
)";

// Same wording as the exercise window uses: one try gives "réussie", 3 give "réussie après 3
// essais".
QString answerTries(int tries)
{
    return tries == 1 ? QStringLiteral("réussie") : QStringLiteral("réussie après %1 essais").arg(tries);
}

// Every text a screen reader hears in the windows shown, and every window's title.
void collectAccessible(QAccessibleInterface *node, QStringList &texts, int depth = 0)
{
    // Stops at a node without an interface, and at 40 levels so that the recursion ends whatever
    // the tree looks like.
    if (!node || depth > 40)
        return;
    // A text may reach a screen reader by any of these three ways, so a fault's name in a
    // tooltip-like description or in a field's value is caught as well as one in a caption.
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        texts << node->text(kind);
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessible(node->child(i), texts, depth + 1);
}

// Titles are taken from hidden windows too, but contents only from visible ones. A test that looks
// for a leaked name must therefore open the windows concerned before calling this.
QStringList whatTheProgramTells()
{
    QStringList texts;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        texts << window->windowTitle();
        if (window->isVisible())
            collectAccessible(QAccessible::queryAccessibleInterface(window), texts);
    }
    return texts;
}

// Gives one answer in the diagnosis window by clicking its controls. stuckAt is 0 or 1 for a
// device stuck at that value, and -1 for an answer without a value, as for the motor or the push
// button; then neither value button is touched.
void answer(Device device, int stuckAt)
{
    TFdiagnostic *d = Fpannes->diagnostic;
    // The window's controls are made on its first show; answers come without showing it too.
    d->makeControls();
    // The enumerator is the index into the buttons, so the order of Device and the order of the
    // window's buttons must stay the same.
    QTest::mouseClick(d->device[std::size_t(device)], Qt::LeftButton);
    if (stuckAt >= 0)
        QTest::mouseClick(stuckAt ? d->bloque1 : d->bloque0, Qt::LeftButton);
    QTest::mouseClick(d->bverifier, Qt::LeftButton);
}
} // namespace

// The slots fall in two groups. Those that only read bytes or feed TaskChecks with events need no
// window and do not start the fixture; the others call fixture.start() first and then work on the
// program's global windows. A new test that touches Form1, Fpannes or exerciseDesk must do the
// same.
class TestExercise : public QObject {
    Q_OBJECT
    Fixture fixture;

    // Hands back the full path, ready for exerciseDesk->open() or the reader. The tests call it
    // once the fixture has started.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        fixture.writeText(name, bytes);
        return fixture.textPath(name);
    }

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    // Runs after each test and each data row, so also after those that did not start the fixture.
    void cleanup() { fixture.stop(); }

    void refusedFiles_data();
    void refusedFiles();
    void acceptedFiles_data();
    void acceptedFiles();
    void roundTrip_data();
    void roundTrip();
    void filesThatCannotBeRead();
    void commandLineReadsTheFile();
    void openingAppliesTheExercise();
    void brokenFileChangesNothing();
    void diagnosisTask_data();
    void diagnosisTask();
    void taskStates_data();
    void taskStates();
    void cycleCheck_data();
    void cycleCheck();
    void quizCheck_data();
    void quizCheck();
    void cycleTaskInTheProgram();
    void quizTaskInTheProgram();
    void handInDialog();
    void handIn();
    void handInThatCannotBeWritten();
    void classTable();
    void keysAndMenus();
    void makerThroughItsControls();
    void exercisePlayedThrough();
    void makerOpensSavesAndRefuses();
};

// Each row holds one fault, with the complete message expected. They go from the text itself (JSON
// syntax, size, outer shape) through "format" and "version" to the single keys, and last to rules
// that join two keys.
void TestExercise::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    // Where a JSON error lies: lines from 1, columns in characters (an accent is one), at the
    // parser's offset, which is often just past the character that stopped it.
    QTest::newRow("a missing comma, line and column")
        << QByteArray("{\n  \"format\": \"portail-exercice\"\n  \"version\": 1\n}")
        << refusal("ligne 3, colonne 4 : un objet n'est pas fermé par « } » (ou il manque une virgule entre "
                   "deux clés)");
    // The x that stops the parser is the 17th character and the offset lies just past it, hence
    // column 18. Counted in bytes it would be 20, as É and é take two bytes each in UTF-8.
    QTest::newRow("columns count characters, not bytes")
        << QByteArray("{\"titre\": \"Été\" x}")
        << refusal("ligne 1, colonne 18 : un objet n'est pas fermé par « } » (ou il manque une virgule entre "
                   "deux clés)");
    // The text ends after 14 characters, so the error lies at column 15, one past the end.
    QTest::newRow("an unfinished text")
        << QByteArray("{\"titre\": \"abc")
        << refusal("ligne 1, colonne 15 : un texte n'est pas fermé par un guillemet");
    // Here the column is that of the bad byte itself: 14 characters stand before it. The lone byte
    // E9 is é in Latin-1 but begins a longer sequence in UTF-8, which the quote after it breaks
    // off.
    QTest::newRow("not UTF-8") << QByteArray("{\"titre\": \"caf\xe9\"}")
                               << refusal("ligne 1, colonne 15 : caractère qui n'est pas écrit en UTF-8");
    // Column 11 is the v of "vrai" itself, the place where a value should begin.
    QTest::newRow("a word without quotes")
        << QByteArray("{\"titre\": vrai}")
        << refusal("ligne 1, colonne 11 : nombre ou mot incorrect (un texte s'écrit entre "
                   "guillemets droits \")");
    // Blank characters alone count as empty, so the message is not one about JSON syntax.
    QTest::newRow("empty") << QByteArray(" \n") << refusal("il est vide");
    QTest::newRow("a list") << QByteArray("[1, 2]") << refusal("il doit contenir un seul objet { … }");
    // The filler alone is as long as the limit, so the keys around it push the file over. Its key
    // "x" is unknown and would be ignored, which leaves the size as the only ground for refusal.
    QTest::newRow("over 64 KB") << withKeys("\"x\": \"" + QByteArray(exerciseSizeLimit, 'a') + "\"")
                                << refusal("il dépasse 64 Ko");

    QTest::newRow("no format") << QByteArray(R"({"version": 1, "titre": "x"})")
                               << refusal("il manque la clé « format »");
    QTest::newRow("another format") << QByteArray(R"({"format": "autre", "version": 1, "titre": "x"})")
                                    << refusal("« format » doit valoir « portail-exercice »");
    QTest::newRow("no version") << QByteArray(R"({"format": "portail-exercice", "titre": "x"})")
                                << refusal("il manque la clé « version »");
    QTest::newRow("version as text") << QByteArray(
                                            R"({"format": "portail-exercice", "version": "1", "titre": "x"})")
                                     << refusal("« version » doit être un nombre entier à partir de 1");
    // JSON has a single number type, so a fraction reaches the reader as a number and has to be
    // refused by its value, not by its type.
    QTest::newRow("version 1.5") << QByteArray(
                                        R"({"format": "portail-exercice", "version": 1.5, "titre": "x"})")
                                 << refusal("« version » doit être un nombre entier à partir de 1");
    QTest::newRow("version 0") << QByteArray(R"({"format": "portail-exercice", "version": 0, "titre": "x"})")
                               << refusal("« version » doit être un nombre entier à partir de 1");
    // The version is judged before the other keys: "titre" is a number and the page is unknown,
    // and in a version 1 file either would give its own message. A later format may change those
    // keys, so only the version is told.
    QTest::newRow("a later version, whatever its keys")
        << QByteArray(R"({"format": "portail-exercice", "version": 2, "titre": 5, "page": "nouvelle"})")
        << QStringLiteral(
               "Le fichier « exercice.portail » est un exercice de version 2 : ce programme ne lit que "
               "la version 1. Il faut une version plus récente du programme.");
    QTest::newRow("no title") << QByteArray(R"({"format": "portail-exercice", "version": 1})")
                              << refusal("il manque la clé « titre »");
    QTest::newRow("title a number") << QByteArray(
                                           R"({"format": "portail-exercice", "version": 1, "titre": 3})")
                                    << refusal("« titre » doit être un texte entre guillemets");
    // Spaces alone do not make a title; the text is judged by what remains without them.
    QTest::newRow("title blank") << QByteArray(
                                        R"({"format": "portail-exercice", "version": 1, "titre": "  "})")
                                 << refusal("« titre » ne doit pas être vide");
    // 101 characters, one more than allowed.
    QTest::newRow("title too long") << QByteArray(
                                           R"({"format": "portail-exercice", "version": 1, "titre": ")" +
                                           QByteArray(101, 'a') + "\"}")
                                    << refusal("« titre » doit tenir en 100 caractères");
    QTest::newRow("instructions a list")
        << withKeys(R"("consigne": ["a"])") << refusal("« consigne » doit être un texte entre guillemets");
    const QString pages =
        QStringLiteral("« page » doit être l'un de ces noms : presentation, types, grafcet1, grafcet2");
    QTest::newRow("unknown page") << withKeys(R"("page": "grafcet3")") << refusal(pages);
    QTest::newRow("page a number") << withKeys(R"("page": 2)") << refusal(pages);
    const QString speeds = QStringLiteral("« vitesse » doit être un nombre entier de 1 à 4");
    QTest::newRow("speed 0") << withKeys(R"("vitesse": 0)") << refusal(speeds);
    QTest::newRow("speed 5") << withKeys(R"("vitesse": 5)") << refusal(speeds);
    // A fraction is refused, while 4.0 passes as the integer 4 in acceptedFiles_data.
    QTest::newRow("speed 2.5") << withKeys(R"("vitesse": 2.5)") << refusal(speeds);
    QTest::newRow("speed as text") << withKeys(R"("vitesse": "3")") << refusal(speeds);
    QTest::newRow("faults not a list")
        << withKeys(R"("pannes": "copt0")") << refusal("« pannes » doit être une liste entre crochets [ ]");
    // Elements are counted from 1 in the message: the 3 stands at index 1 and is called "élément
    // 2".
    QTest::newRow("a fault a number")
        << withKeys(R"("pannes": ["copt0", 3])")
        << refusal("« pannes », élément 2 : le nom d'une panne s'écrit entre guillemets");
    // Fault names are compared with their case, so "Copt0" is not taken for "copt0".
    QTest::newRow("unknown fault")
        << withKeys(R"("pannes": ["Copt0"])")
        << refusal("panne inconnue « Copt0 » dans « pannes » ; pannes possibles : " + faultNames);
    // An unknown name is quoted up to 60 characters and then "…", so a name of 5000 letters does
    // not fill the message box.
    QTest::newRow("a long unknown name is cut")
        << withKeys("\"pannes\": [\"" + QByteArray(5000, 'z') + "\"]")
        << refusal("panne inconnue « " + QString(60, u'z') +
                   "… » dans « pannes » ; pannes possibles : " + faultNames);
    // The message names the pair in a fixed order, 0 before 1, although the file gives copt1 first
    // and another fault stands between the two.
    QTest::newRow("optical sensor both ways")
        << withKeys(R"("pannes": ["copt1", "moteur", "copt0"])")
        << refusal("les pannes « copt0 » et « copt1 » ne peuvent pas être "
                   "actives ensemble");
    QTest::newRow("open end both ways")
        << withKeys(R"("pannes": ["cpo0", "cpo1"])")
        << refusal("les pannes « cpo0 » et « cpo1 » ne peuvent pas être actives "
                   "ensemble");
    QTest::newRow("closed end both ways")
        << withKeys(R"("pannes": ["cpf1", "cpf0"])")
        << refusal("les pannes « cpf0 » et « cpf1 » ne peuvent pas être actives "
                   "ensemble");
    QTest::newRow("tasks not a list") << withKeys(R"("taches": {"cycle": true})")
                                      << refusal("« taches » doit être une liste entre crochets [ ]");
    QTest::newRow("unknown task")
        << withKeys(R"("taches": ["cycle", "rapport"])")
        << refusal("tâche inconnue « rapport » dans « taches » ; tâches possibles : cycle, "
                   "diagnostic, quiz");
    // A rule between two keys: each is valid alone, but without a fault there would be nothing to
    // find and the task could not be done.
    QTest::newRow("a diagnosis with no fault")
        << withKeys(R"("taches": ["diagnostic"])")
        << refusal("la tâche « diagnostic » demande au moins une panne dans "
                   "« pannes »");
    QTest::newRow("a control character is not echoed")
        << withKeys(R"("taches": ["a\u001b[2Jb"])")
        << refusal(
               "tâche inconnue « a\uFFFD[2Jb » dans « taches » ; tâches possibles : cycle, diagnostic, quiz");
}

// Reads the bytes without touching the disk; the file name passed is only the one quoted in the
// message. faultVocabulary() supplies the fault names the reader accepts.
void TestExercise::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const ExerciseReading reading =
        readExercise(bytes, QStringLiteral("exercice.portail"), faultVocabulary());
    // A refused file yields no exercise at all, not one filled up to the first fault.
    QVERIFY(!reading.exercise);
    QCOMPARE(reading.error, error);
}

// The expected Exercise names only the members a file sets; the others keep their defaults, so
// these rows also fix what a missing key means.
void TestExercise::acceptedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Exercise>("exercise");

    QTest::newRow("the three keys required") << head + "}" << Exercise{.title = "Le capteur"};
    QTest::newRow("the whole example")
        << example
        << Exercise{.title = "Le capteur optique",
                    .instructions = "Pilotez la maquette avec le GRAFCET n°2. Un élément "
                                    "est en panne : trouvez lequel.",
                    .page = ExercisePage::Grafcet2,
                    .speed = 3,
                    .faults = {"copt0"},
                    .tasks = {ExerciseTask::Cycle, ExerciseTask::Diagnostic, ExerciseTask::Quiz}};
    // Unknown keys are passed over whatever their value is, here an object and a list, while the
    // known key between them is still read.
    QTest::newRow("unknown keys are ignored")
        << withKeys(R"("auteur": {"nom": 3}, "page": "types", "notes": [1, 2])")
        << Exercise{.title = "Le capteur", .page = ExercisePage::Types};
    // The first appearance fixes the place: "moteur", "bp", "moteur" gives moteur and bp, in that
    // order.
    QTest::newRow("repeats count once")
        << withKeys(R"("pannes": ["moteur", "bp", "moteur"], "taches": ["quiz", "diagnostic", "quiz"])")
        << Exercise{.title = "Le capteur",
                    .faults = {"moteur", "bp"},
                    .tasks = {ExerciseTask::Quiz, ExerciseTask::Diagnostic}};
    QTest::newRow("speed 4.0 is an integer")
        << withKeys(R"("vitesse": 4.0)") << Exercise{.title = "Le capteur", .speed = 4};
    // Some editors put these three bytes before UTF-8 text. They belong to no JSON value, so the
    // reader has to skip them before parsing.
    QTest::newRow("a byte-order mark") << "\xef\xbb\xbf" + head + "}" << Exercise{.title = "Le capteur"};
    // Exactly the limit is read.
    const QByteArray keys = R"("x": ")";
    // The size with an empty text for "x". Adding limit minus this size in spaces inside the
    // quotes brings the file to exactly the limit, so the row would catch a comparison that is off
    // by one.
    const QByteArray padded = withKeys(keys + "\"");
    QTest::newRow("exactly 64 KB") << withKeys(keys + QByteArray(exerciseSizeLimit - padded.size(), ' ') +
                                               "\"")
                                   << Exercise{.title = "Le capteur"};
}

void TestExercise::acceptedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Exercise, exercise);
    // Checks the row itself: a file over the limit would be refused for its size, and the failure
    // would say nothing about the keys.
    QVERIFY(bytes.size() <= exerciseSizeLimit);
    const ExerciseReading reading =
        readExercise(bytes, QStringLiteral("exercice.portail"), faultVocabulary());
    // Must come before the exercise is dereferenced below; on failure it prints the reader's own
    // message.
    QVERIFY2(reading.exercise, qPrintable(reading.error));
    QCOMPARE(*reading.exercise, exercise);
}

// Values for which writing and reading have to agree, chosen for what JSON must escape or must
// leave alone.
void TestExercise::roundTrip_data()
{
    QTest::addColumn<Exercise>("exercise");
    QTest::newRow("title only") << Exercise{.title = "Titre"};
    // Line break, tab, quotes and backslash all need an escape in JSON. The faults and tasks are
    // not in the order of the program's lists, so a writer that sorted them would fail here.
    QTest::newRow("every key") << Exercise{.title = "Le « portail » n°2",
                                           .instructions = "Ligne 1\nLigne 2\t\"citée\" \\ fin",
                                           .page = ExercisePage::Presentation,
                                           .speed = 1,
                                           .faults = {"cpf1", "avertisseur", "boucle0"},
                                           .tasks = {ExerciseTask::Diagnostic, ExerciseTask::Cycle}};
    QTest::newRow("characters beyond the basic plane and controls") << Exercise{
        .title = "Été 🚗", .instructions = QStringLiteral("a\u0001b\u001fc"), .page = ExercisePage::Grafcet1};
}

// Writes the exercise, reads it back and compares, then checks the layout of the bytes, since the
// file is also meant to be read and edited by hand.
void TestExercise::roundTrip()
{
    QFETCH(Exercise, exercise);
    const QByteArray bytes = exerciseBytes(exercise);
    const ExerciseReading reading = readExercise(bytes, QStringLiteral("x.portail"), faultVocabulary());
    QVERIFY2(reading.exercise, qPrintable(reading.error));
    QCOMPARE(*reading.exercise, exercise);
    // A teacher reads the keys in the format's order, one a line.
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.value(1), QByteArray("  \"format\": \"portail-exercice\","));
    QCOMPARE(lines.value(2), QByteArray("  \"version\": 1,"));
    QVERIFY(lines.value(3).startsWith("  \"titre\": "));
    // The writer writes what the format's example shows.
    const Exercise shown = *readExercise(example, QStringLiteral("x"), faultVocabulary()).exercise;
    // The other direction: from text to Exercise and back to the very same bytes.
    QCOMPARE(exerciseBytes(shown), example);
}

// Faults of the file rather than of its content. The messages quote the file's name only, without
// its folder.
void TestExercise::filesThatCannotBeRead()
{
    fixture.start();
    const QDir dir(fixture.workDir());
    const auto error = [](const QString &path) { return readExerciseFile(path, faultVocabulary()).error; };
    QCOMPARE(error(dir.filePath("absent.portail")),
             QStringLiteral("Le fichier « absent.portail » ne peut pas être lu : il n'existe pas."));
    QVERIFY(dir.mkdir("dossier.portail"));
    QCOMPARE(error(dir.filePath("dossier.portail")),
             QStringLiteral("Le fichier « dossier.portail » ne peut pas être lu : c'est un dossier."));
    // A large file is refused by its size, before a byte of it is read.
    QFile big(dir.filePath("gros.portail"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // Sets the length to 1 GiB without the test writing that much data itself.
    QVERIFY(big.resize(1024 * 1024 * 1024));
    big.close();
    QCOMPARE(error(big.fileName()), refusal("il dépasse 64 Ko", "gros.portail"));
    const QString longName = QString(70, u'n') + QStringLiteral(".portail");
    // The cut of 60 characters applies to the whole name: 70 n's lose their last ten and the
    // extension with them.
    QCOMPARE(error(dir.filePath(longName)),
             "Le fichier « " + QString(60, u'n') + "… » ne peut pas être lu : il n'existe pas.");
}

// An exercise's faults stay inside request.exercise; request.faults holds only those named as
// arguments, and there are none here. The second list shows a Qt option with its value passed
// over, and "--" before the file.
void TestExercise::commandLineReadsTheFile()
{
    fixture.start();
    const QString path = writeFile(QStringLiteral("capteur.portail"), example);
    // As main() reads it: the exercise with its faults, none on the command line.
    for (const QStringList &arguments :
         {QStringList{"portail", path}, QStringList{"portail", "-platform", "offscreen", "--", path}}) {
        const FaultRequest request = parseFaultArguments(arguments);
        QVERIFY(!request.quit);
        QVERIFY(request.faults.isEmpty());
        QVERIFY(request.exercise);
        QCOMPARE(request.exercise->faults, QStringList{"copt0"});
    }
}

// Follows one exercise from opening to replacement: what it sets in the main window and the
// mock-up, what it hides, what its own window says, and which speed is kept in the settings when
// the program closes.
void TestExercise::openingAppliesTheExercise()
{
    // The pupil's own speed, as the settings file gives it at start.
    fixture.start();
    fixture.writeText(QString(speedFileName), "Vitesse=2\r\n");
    // start() has already made the windows, so they are made again for the program to read the
    // speed file just written. Without this the slider would not stand at 2.
    destroyWindows();
    createWindows();
    Form1->show();
    QCOMPARE(mainParts().tb1->value(), 2);
    // Shows that the self-study box exists before the exercise; otherwise its absence further down
    // would prove nothing.
    QVERIFY(Fpannes->findChild<QCheckBox *>(QStringLiteral("copt0")));
    QVERIFY(!exerciseDesk->aExercice->isEnabled());

    QVERIFY(exerciseDesk->open(writeFile(QStringLiteral("capteur.portail"), example)));
    QVERIFY(fixture.boxes().isEmpty());
    QCOMPARE(mainParts().PageControl1->currentIndex(), int(TForm1::Page::Grafcet2));
    QCOMPARE(mainParts().tb1->value(), 3);
    // The lent speed has to reach the mock-up's timer, not only the slider.
    QCOMPARE(mockupParts().Timer1->interval(), motionInterval(3));

    // The faults are active and hidden: the self-study boxes are gone, the notice is there.
    QVERIFY(Fpannes->faults().isActive(Fault::Copt0));
    QVERIFY(Fpannes->faults().hidden());
    QVERIFY(Fpannes->findChildren<QCheckBox *>().isEmpty());
    QVERIFY(Fpannes->cachees);

    // Opened in the running program, they are named nowhere, the faults' own windows open.
    Fpannes->aPannesTrigger();
    Fpannes->aDiagnosticTrigger();
    const QStringList told = whatTheProgramTells();
    // The search below passes on an empty list too. More than 100 texts show that the windows were
    // really walked through.
    QVERIFY(told.size() > 100);
    // Looks for the label of each fault in the table, not just of the active one, and without
    // regard to case.
    for (const FaultInfo &info : faultTable)
        for (const QString &text : told)
            QVERIFY2(!text.contains(toQString(info.label), Qt::CaseInsensitive), qPrintable(text));

    // Its window: the title, the instructions, each task to do.
    TFexercice *w = exerciseDesk->window;
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Exercice — Le capteur optique"));
    QCOMPARE(w->consigne->text(), QStringLiteral("Pilotez la maquette avec le GRAFCET n°2. Un élément est en "
                                                 "panne : trouvez lequel."));
    QCOMPARE(w->tache.size(), 3);
    // Casting the row to a task works because the example lists its tasks in the order of the
    // enumeration: cycle, diagnostic, quiz.
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(w->tache[row]->text(), "• " + taskCaption(ExerciseTask(row)));
        QCOMPARE(w->etat[row]->text(), QStringLiteral("à faire"));
        // The state alone, "à faire", would not tell a listener which task it belongs to, so its
        // accessible name repeats the caption.
        QCOMPARE(QAccessible::queryAccessibleInterface(w->etat[row])->text(QAccessible::Name),
                 taskCaption(ExerciseTask(row)) + QStringLiteral(" : à faire"));
    }
    QVERIFY(QAccessible::queryAccessibleInterface(w->consigne)
                ->text(QAccessible::Name)
                .startsWith("Consigne : "));
    Fixture::saveShot(w, QStringLiteral("exercise-window"));

    // Ctrl+E brings it back once closed.
    w->close();
    QVERIFY(exerciseDesk->aExercice->isEnabled());
    exerciseDesk->aExercice->trigger();
    QVERIFY(w->isVisible());

    // Closing keeps the pupil's own speed in the settings file; a speed the pupil picks is kept.
    QVERIFY(Form1->FormClose());
    // The slider stands at 3, lent by the exercise, but the file gets the pupil's own 2.
    QCOMPARE(readSpeedFile(fixture.textPath(QString(speedFileName))).position, 2);
    // Moves the slider by one step as a user's key would. From then on the value is the pupil's
    // choice and is saved like any other.
    mainParts().tb1->triggerAction(QSlider::SliderSingleStepAdd);
    QVERIFY(Form1->FormClose());
    QCOMPARE(readSpeedFile(fixture.textPath(QString(speedFileName))).position, mainParts().tb1->value());
    // Makes sure the step really left the lent value; if it had stayed at 3, the comparison before
    // could not tell a chosen speed from a lent one.
    QVERIFY(mainParts().tb1->value() != 3);

    // A second exercise replaces the first: its faults only, and a window without tasks.
    QVERIFY(
        exerciseDesk->open(writeFile(QStringLiteral("autre.portail"), withKeys(R"("pannes": ["moteur"])"))));
    QVERIFY(!Fpannes->faults().isActive(Fault::Copt0));
    QVERIFY(Fpannes->faults().isActive(Fault::Moteur));
    // w still points to the window of the first exercise: it is filled anew, not replaced.
    QCOMPARE(w->windowTitle(), QStringLiteral("Exercice — Le capteur"));
    QVERIFY(w->tache.isEmpty());
    // isHidden() asks whether the label itself was hidden, whatever the state of the window around
    // it.
    QVERIFY(w->ltaches->isHidden());
}

// Sets a page and a fault first, then opens a file whose page and speed are valid but whose fault
// is unknown. Had the exercise been applied key by key until the error, the page or the speed
// would have changed.
void TestExercise::brokenFileChangesNothing()
{
    fixture.start();
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet1));
    Fpannes->findChild<QCheckBox *>(QStringLiteral("moteur"))->click();
    const int speed = mainParts().tb1->value();

    QVERIFY(
        !exerciseDesk->open(writeFile(QStringLiteral("casse.portail"),
                                      withKeys(R"("page": "grafcet2", "vitesse": 4, "pannes": ["frein"])"))));
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().kind, MessageBox::Kind::Error);
    QCOMPARE(fixture.boxes().first().text,
             refusal("panne inconnue « frein » dans « pannes » ; pannes possibles : " + faultNames,
                     "casse.portail"));
    QCOMPARE(mainParts().PageControl1->currentIndex(), int(TForm1::Page::Grafcet1));
    QCOMPARE(mainParts().tb1->value(), speed);
    // The faults chosen before stay active and can still be seen: their boxes are neither removed
    // nor unticked.
    QVERIFY(Fpannes->faults().isActive(Fault::Moteur));
    QVERIFY(!Fpannes->faults().hidden());
    QVERIFY(Fpannes->findChild<QCheckBox *>(QStringLiteral("moteur"))->isChecked());
    QVERIFY(!exerciseDesk->window->isVisible());
    QVERIFY(!exerciseDesk->aExercice->isEnabled());
}

// The tries counted are the wrong answers plus one right answer for each fault: 2 + 1 = 3 in the
// second row, 1 + 2 = 3 in the third.
void TestExercise::diagnosisTask_data()
{
    QTest::addColumn<QByteArray>("faults");
    QTest::addColumn<int>("wrongFirst");
    QTest::addColumn<int>("tries");
    QTest::newRow("one fault, at once") << QByteArray(R"(["copt0"])") << 0 << 1;
    QTest::newRow("one fault, after two wrong answers") << QByteArray(R"(["copt0"])") << 2 << 3;
    QTest::newRow("two faults") << QByteArray(R"(["copt0", "moteur"])") << 1 << 3;
}

// Answers are given before, during and after the task. Only those from the opening of the exercise
// to the last fault found are counted.
void TestExercise::diagnosisTask()
{
    QFETCH(QByteArray, faults);
    QFETCH(int, wrongFirst);
    QFETCH(int, tries);
    fixture.start();
    // Tries before the exercise do not count.
    fmaquette->show();
    Fpannes->aDiagnosticTrigger();
    answer(Device::Loop, 0);
    QVERIFY(exerciseDesk->open(writeFile(
        QStringLiteral("d.portail"), withKeys(R"("taches": ["diagnostic", "cycle"], "pannes": )" + faults))));
    TFexercice *w = exerciseDesk->window;
    // The right device with the wrong value: the sensor is stuck at 0 and the answer says 1. It
    // counts as a try and finds nothing.
    for (int i = 0; i < wrongFirst; ++i)
        answer(Device::Optical, 1);
    answer(Device::Optical, 0);
    // With two faults the first right answer leaves the task to do; it is done only when the motor
    // has been named as well.
    QCOMPARE(w->taskState(ExerciseTask::Diagnostic),
             faults.contains("moteur") ? QStringLiteral("à faire") : answerTries(tries));
    if (faults.contains("moteur"))
        answer(Device::Motor, -1);
    QCOMPARE(w->taskState(ExerciseTask::Diagnostic), answerTries(tries));
    QCoreApplication::processEvents();
    Fixture::saveShot(w, QStringLiteral("exercise-window-diagnosis-") + QString::number(tries));
    // A wrong answer afterwards changes nothing; the other task waits for its own check.
    answer(Device::PushButton, -1);
    // The result is fixed once the task is done, so a later wrong answer does not raise the number
    // of tries.
    QCOMPARE(w->taskState(ExerciseTask::Diagnostic), answerTries(tries));
    QCOMPARE(w->taskState(ExerciseTask::Cycle), QStringLiteral("à faire"));
}

// The number of tries is told only for a task that is done and took more than one.
void TestExercise::taskStates_data()
{
    QTest::addColumn<TaskResult>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("untried") << TaskResult{} << QStringLiteral("à faire");
    QTest::newRow("tried, not done") << TaskResult{false, 2} << QStringLiteral("à faire");
    QTest::newRow("done at once") << TaskResult{true, 1} << QStringLiteral("réussie");
    QTest::newRow("done at the third try") << TaskResult{true, 3} << QStringLiteral("réussie après 3 essais");
}

void TestExercise::taskStates()
{
    QFETCH(TaskResult, result);
    QFETCH(QString, text);
    QCOMPARE(taskStateText(result), text);
}

void TestExercise::cycleCheck_data()
{
    // Events, one a word: "p" piloting the exercise's chart on, "x" off; a digit, the chart moved
    // to that step (the step before it made inactive); "r" piloting's reset (every step inactive,
    // then step 0); "c" a collision.
    QTest::addColumn<QString>("events");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("tries");
    QTest::newRow("a cycle at once") << "p 1 2 3 0" << true << 1;
    // Step 2 may be passed within a single pass of the rules and so not be seen; what the check
    // needs is step 3 and then step 0.
    QTest::newRow("opening and closing in one pass") << "p 1 3 0" << true << 1;
    QTest::newRow("reopening on the way (GRAFCET n°2)") << "p 1 2 3 4 5 3 0" << true << 1;
    QTest::newRow("without piloting") << "1 2 3 0" << false << 0;
    QTest::newRow("piloting's reset starts no try") << "p r r r" << false << 0;
    QTest::newRow("a collision ends the try") << "p 1 2 3 c 0" << false << 1;
    // Step 1 starts the first try and c ends it. The 4, 3 and 0 that follow only bring the chart
    // back to rest and do not count as a cycle. The next 1 starts the second try, which succeeds:
    // done, 2 tries.
    QTest::newRow("the cycle after a collision") << "p 1 2 3 c 4 3 0 1 2 3 0" << true << 2;
    QTest::newRow("a collision at rest is no try") << "p c 1 2 3 0" << true << 1;
    // Leaving piloting ends the first try. After the resets, step 1 starts the second one, which
    // goes round.
    QTest::newRow("piloting left during a try") << "p 1 2 x r p r 1 2 3 0" << true << 2;
    // Step 1 counts as a try, but the chart comes back without step 3, so the cycle is not done.
    QTest::newRow("back at rest without closing") << "p 1 0" << false << 1;
    // Once done, neither the collision nor the further cycle changes the result: still 1 try.
    QTest::newRow("done stays done") << "p 1 2 3 0 1 c 1 2 3 0" << true << 1;
    // Piloting begins at step 2, in the middle of a cycle, so 3 and 0 complete nothing. The try
    // counted is the one that leaves step 0 afterwards.
    QTest::newRow("the chart moved by hand, then piloted") << "1 2 p 3 0 1 3 0" << true << 1;
}

// Plays the words of a row on a TaskChecks that stands alone, without windows. step remembers
// where the chart is, so that each move first reports the old step inactive and then the new one
// active.
void TestExercise::cycleCheck()
{
    QFETCH(QString, events);
    QFETCH(bool, done);
    QFETCH(int, tries);
    TaskChecks checks({ExerciseTask::Cycle});
    int step = 0;
    for (const QString &event : events.split(' ')) {
        if (event == "p" || event == "x") {
            checks.setPiloting(event == "p");
        } else if (event == "c") {
            checks.collided();
        } else if (event == "r") {
            // A reset at step 0 reports step 0 off and on again. This must not look like a cycle,
            // nor like the start of a try.
            checks.stepChanged(step, false);
            step = 0;
            checks.stepChanged(step, true);
        } else {
            checks.stepChanged(step, false);
            step = event.toInt();
            checks.stepChanged(step, true);
        }
    }
    // The parentheses around TaskResult{...} are needed: the preprocessor does not see braces as a
    // group and would split the macro's argument at the comma.
    QCOMPARE(checks.result(ExerciseTask::Cycle), (TaskResult{done, tries}));

    // A check the exercise does not hold stays untried.
    TaskChecks without({ExerciseTask::Quiz});
    without.setPiloting(true);
    // A full cycle under piloting, which would count as done if the exercise held that task.
    for (int s : {1, 2, 3, 0})
        without.stepChanged(s, true);
    QCOMPARE(without.result(ExerciseTask::Cycle), TaskResult{});
}

// A try begins with the first answer after a start or a restart. This is why "a r" stays at 1,
// while "a a r a a s" reaches 2.
void TestExercise::quizCheck_data()
{
    // "a" an answer, "r" the activity restarted, "s" every element sorted.
    QTest::addColumn<QString>("events");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("tries");
    QTest::newRow("untouched") << "" << false << 0;
    QTest::newRow("sorted in one pass") << "a a a s" << true << 1;
    QTest::newRow("restarted once") << "a a r a a s" << true << 2;
    QTest::newRow("restarted, not taken up again") << "a r" << false << 1;
    QTest::newRow("answers after it is done") << "a s a r a" << true << 1;
}

// The exercise also holds the cycle task, which shows that events of the quiz leave its result
// untouched.
void TestExercise::quizCheck()
{
    QFETCH(QString, events);
    QFETCH(bool, done);
    QFETCH(int, tries);
    TaskChecks checks({ExerciseTask::Quiz, ExerciseTask::Cycle});
    // Splitting the empty text of "untouched" gives one empty word, which the last branch would
    // take for "s". Skipping empty parts leaves the loop without a turn.
    for (const QString &event : events.split(' ', Qt::SkipEmptyParts)) {
        if (event == "a")
            checks.quizAnswered();
        else if (event == "r")
            checks.quizRestarted();
        else
            checks.quizSorted();
    }
    QCOMPARE(checks.result(ExerciseTask::Quiz), (TaskResult{done, tries}));
    QCOMPARE(checks.result(ExerciseTask::Cycle), TaskResult{});
}

// The same check as in cycleCheck, now fed by the real board, the mode buttons and the mock-up's
// signal. It shows that the desk passes these events on, and only under piloting of the exercise's
// own chart.
void TestExercise::cycleTaskInTheProgram()
{
    fixture.start();
    QVERIFY(exerciseDesk->open(
        writeFile(QStringLiteral("c.portail"), withKeys(R"("page": "grafcet2", "taches": ["cycle"])"))));
    TFexercice *w = exerciseDesk->window;
    Board *board = Form1->board();
    // Moves the marker through the board, old step off first, so that the checks hear of it in the
    // same order as in cycleCheck.
    const auto moveTo = [board](int from, int to) {
        board->setActive(from, false);
        board->setActive(to, true);
    };
    // Manual mode moves the chart: no try.
    QTest::mouseClick(mainParts().SpeedButton2, Qt::LeftButton);
    moveTo(0, 1);
    moveTo(1, 3);
    moveTo(3, 0);
    QCOMPARE(exerciseDesk->checks().result(ExerciseTask::Cycle), TaskResult{});

    // Piloting: the mock-up runs into the gate, then a clean cycle.
    QTest::mouseClick(mainParts().SpeedButton3, Qt::LeftButton);
    QVERIFY(Form1->piloting());
    moveTo(0, 1);
    moveTo(1, 2);
    // The signal is sent by the test itself, without any gate or vehicle moving. It ends the first
    // try, so the return to step 0 just after leaves the task to do.
    emit fmaquette->collided();
    QCOMPARE(w->taskState(ExerciseTask::Cycle), QStringLiteral("à faire"));
    moveTo(2, 3);
    moveTo(3, 0);
    QCOMPARE(w->taskState(ExerciseTask::Cycle), QStringLiteral("à faire"));
    moveTo(0, 1);
    moveTo(1, 2);
    moveTo(2, 3);
    QCOMPARE(w->taskState(ExerciseTask::Cycle), QStringLiteral("à faire"));
    moveTo(3, 0);
    // The second cycle ran without a collision. The first try still counts, hence 2.
    QCOMPARE(w->taskState(ExerciseTask::Cycle), QStringLiteral("réussie après 2 essais"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->etat[0])->text(QAccessible::Name),
             taskCaption(ExerciseTask::Cycle) + QStringLiteral(" : réussie après 2 essais"));

    // On another chart than the exercise's, piloting counts for nothing.
    QVERIFY(exerciseDesk->open(
        writeFile(QStringLiteral("c1.portail"), withKeys(R"("page": "grafcet1", "taches": ["cycle"])"))));
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
    QTest::mouseClick(mainParts().SpeedButton3, Qt::LeftButton);
    // The button switches piloting on or off, so this makes sure that the click switched it on.
    // Otherwise the empty result below would prove nothing.
    QVERIFY(Form1->piloting());
    moveTo(0, 1);
    moveTo(1, 3);
    moveTo(3, 0);
    QCOMPARE(exerciseDesk->checks().result(ExerciseTask::Cycle), TaskResult{});
}

// Answers by clicking labels in the quiz page and follows the task's state up to the last element
// sorted.
void TestExercise::quizTaskInTheProgram()
{
    fixture.start();
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Quiz));
    QTest::mouseClick(mainParts().SpeedButton1, Qt::LeftButton);
    QVERIFY(!mainParts().SpeedButton1->isChecked());
    // An answer takes two clicks in this order: first the element, then the category it belongs
    // to.
    const auto answerQuiz = [](int slot, TagLabel *category) {
        QTest::mouseClick(mainParts().lab[slot], Qt::LeftButton);
        QTest::mouseClick(category, Qt::LeftButton);
    };
    // Sorted before the exercise: the exercise starts the activity again.
    answerQuiz(11, mainParts().lacons);
    QVERIFY(exerciseDesk->open(
        writeFile(QStringLiteral("q.portail"), withKeys(R"("page": "types", "taches": ["quiz"])"))));
    // Black again: the element sorted before the exercise has lost the mark of its answer.
    QCOMPARE(mainParts().lab[11]->fontColor(), Colors::black);
    TFexercice *w = exerciseDesk->window;

    // One element answered twice, a wrong answer, then the other nine: done once the last is sorted.
    const std::pair<int, TagLabel *> answers[] = {{11, mainParts().lacons},  {12, mainParts().lacons},
                                                  {13, mainParts().lacons},  {14, mainParts().lacr},
                                                  {15, mainParts().lacr},    {16, mainParts().lacr},
                                                  {19, mainParts().lacr},    {30, mainParts().laordre},
                                                  {31, mainParts().laordre}, {33, mainParts().lavisu}};
    // Placed after the exercise has opened, so it records only what the answers below bring about.
    QSignalSpy sorted(Form1->quiz(), &Quiz::sorted);
    answerQuiz(11, mainParts().lacons);
    answerQuiz(11, mainParts().lacons);
    answerQuiz(12, mainParts().lavisu);
    for (const auto &[slot, category] : answers) {
        // Tested before each answer, so the state may not change until the tenth element has been
        // given.
        QCOMPARE(w->taskState(ExerciseTask::Quiz), QStringLiteral("à faire"));
        answerQuiz(slot, category);
    }
    QCOMPARE(sorted.size(), 1);
    QCOMPARE(w->taskState(ExerciseTask::Quiz), QStringLiteral("réussie"));
    // The repeated answer and the wrong one add no try; only a restart followed by an answer
    // would.
    QCOMPARE(exerciseDesk->checks().result(ExerciseTask::Quiz), (TaskResult{true, 1}));
}

// The dialog checks its own fields: a refused field gives a message and leaves it open for
// correction.
void TestExercise::handInDialog()
{
    fixture.start();
    TFrendre dialog(nullptr, QString(), QStringLiteral("2nde 3"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rendre le travail"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog.nom)->text(QAccessible::Name),
             QStringLiteral("Nom et prénom"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog.classe)->text(QAccessible::Name),
             QStringLiteral("Classe"));
    dialog.show();
    // An empty name keeps the dialog open and says what to do.
    QTest::mouseClick(dialog.bok, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().text, QStringLiteral("Indiquez « Nom et prénom »."));
    dialog.nom->setText(QStringLiteral("Zoé Lefèvre"));
    // Name and class become part of the file names, as handIn shows, and a slash would there
    // separate folders.
    dialog.classe->setText(QStringLiteral("2nde/3"));
    QTest::mouseClick(dialog.bok, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(fixture.boxes().last().text.startsWith(QStringLiteral("« Classe » ne peut contenir")));
    dialog.classe->setText(QStringLiteral("2nde 3"));
    Fixture::saveShot(&dialog, QStringLiteral("hand-in-dialog"));
    QTest::mouseClick(dialog.bok, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Still the two messages of the refused clicks: the accepted one shows none.
    QCOMPARE(fixture.boxes().size(), 2);
}

// Does one task completely and the other by half, hands in, and reads the CSV back with the
// program's own reader. Then finishes the second task and hands in again to the same folder.
void TestExercise::handIn()
{
    fixture.start();
    QVERIFY(exerciseDesk->open(writeFile(
        QStringLiteral("capteur.portail"),
        withKeys(
            R"("page": "grafcet2", "pannes": ["copt0", "moteur"], "taches": ["cycle", "diagnostic"])"))));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QTest::mouseClick(mainParts().SpeedButton3, Qt::LeftButton);
    // Once round the chart under piloting, without a collision: the cycle task is done at the
    // first try.
    for (auto [from, to] : {std::pair(0, 1), std::pair(1, 2), std::pair(2, 3), std::pair(3, 0)}) {
        Form1->board()->setActive(from, false);
        Form1->board()->setActive(to, true);
    }
    Fpannes->aDiagnosticTrigger();
    // A wrong answer, then one of the two faults. The diagnosis stands at 2 tries and is not done,
    // as the motor is still to be found.
    answer(Device::Loop, 0);
    answer(Device::Optical, 0);
    fixture.clearBoxes();

    // Wrong fields: told, nothing written.
    QVERIFY(!exerciseDesk->handIn(QStringLiteral(" "), QStringLiteral("2nde 3"), folder.path()));
    // 61 characters, one more than the field allows; the message gives both numbers.
    QVERIFY(!exerciseDesk->handIn(QStringLiteral("Zoé"), QString(61, u'a'), folder.path()));
    QCOMPARE(fixture.boxes().size(), 2);
    QCOMPARE(fixture.boxes()[0].text, QStringLiteral("Indiquez « Nom et prénom »."));
    QCOMPARE(fixture.boxes()[1].text, QStringLiteral("« Classe » doit tenir en 60 caractères (il en a 61)."));
    QVERIFY(QDir(folder.path()).isEmpty());

    // One fault found, the other not: the report names the first only.
    QVERIFY(exerciseDesk->handIn(QStringLiteral("Zoé  Lefèvre"), QStringLiteral("2nde 3"), folder.path()));
    // Class, name and title joined by "_", with "-" for the spaces inside each. The two spaces
    // typed in the name count as one, both here and in the report.
    const QString base = folder.filePath(QStringLiteral("2nde-3_Zoé-Lefèvre_Le-capteur"));
    QCOMPARE(fixture.boxes().last().kind, MessageBox::Kind::Information);
    QCOMPARE(fixture.boxes().last().text,
             QStringLiteral("Travail rendu : « 2nde-3_Zoé-Lefèvre_Le-capteur.pdf » et "
                            "« 2nde-3_Zoé-Lefèvre_Le-capteur.csv » sont enregistrés dans le dossier « %1 ».")
                 .arg(folder.path()));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    QFile csv(base + ".csv");
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const ReportReading reading = readReportsCsv(csv.readAll());
    QCOMPARE(reading.error, QString());
    QCOMPARE(reading.reports.size(), 1);
    const ExerciseReport &report = reading.reports.first();
    QCOMPARE(report.title, QStringLiteral("Le capteur"));
    QCOMPARE(report.pupil, QStringLiteral("Zoé Lefèvre"));
    QCOMPARE(report.className, QStringLiteral("2nde 3"));
    // The report carries the real clock, so the time is compared with a margin of two minutes
    // instead of exactly.
    QVERIFY(qAbs(report.handedIn.secsTo(QDateTime::currentDateTime())) < 120);
    QVERIFY(report.seconds >= 0 && report.seconds < 120);
    QCOMPARE(report.tasks,
             (QList<TaskReport>{{ExerciseTask::Cycle, true, 1}, {ExerciseTask::Diagnostic, false, 2}}));
    QCOMPARE(report.faultsFound, QStringList{QStringLiteral("capteur optique, bloqué à 0")});
    // The fault not found is only counted. Naming it would give the answer away to whoever opens
    // the file.
    QCOMPARE(report.faultsNotFound, 1);
    QFile pdf(base + ".pdf");
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray pdfBytes = pdf.readAll();
    QVERIFY(pdfBytes.startsWith("%PDF-"));
    // A PDF may end with a line break after its end mark, so the blanks are trimmed first.
    QVERIFY(pdfBytes.trimmed().endsWith("%%EOF"));
    // The chart's picture is in it.
    QVERIFY(pdfBytes.contains("/Subtype /Image"));
    // Page sizes in a PDF are in points of 1/72 inch: A4 is 210 mm wide, 210 / 25.4 × 72 ≈ 595.
    QVERIFY(pdfBytes.contains("/MediaBox [0 0 595"));
    // Kept beside the screenshots, to be looked at as pictures.
    if (const QString shots = qEnvironmentVariable("PORTAIL_SHOTS"); !shots.isEmpty())
        QFile::copy(base + ".pdf", QDir(shots).filePath(QStringLiteral("hand-in.pdf")));

    // Handed in again once both are found: the same files, replaced.
    answer(Device::Motor, -1);
    QVERIFY(exerciseDesk->handIn(QStringLiteral("Zoé Lefèvre"), QStringLiteral("2nde 3"), folder.path()));
    // Still two files: the same name, class and title give the same names, so the second hand-in
    // replaces the first.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    // The file was replaced whole, under the same name.
    csv.close();
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const ExerciseReport again = readReportsCsv(csv.readAll()).reports.value(0);
    // Three answers in all: the loop, which was wrong, then the sensor and the motor. value()
    // returns an empty report or task if one is missing, so the test fails instead of crashing.
    QCOMPARE(again.tasks.value(1), (TaskReport{ExerciseTask::Diagnostic, true, 3}));
    QCOMPARE(again.faultsFound.size(), 2);
    QCOMPARE(again.faultsNotFound, 0);
}

// Three ways for writing to fail: no folder, no room, and a name already taken by a folder. In
// each case the pupil is told and no file is left, so half a hand-in cannot be mistaken for a
// whole one.
void TestExercise::handInThatCannotBeWritten()
{
    fixture.start();
    QVERIFY(exerciseDesk->open(writeFile(QStringLiteral("c.portail"),
                                         withKeys(R"("pannes": ["copt0"], "taches": ["diagnostic"])"))));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    // Before the fault is found, nothing names it: the report counts it "non trouvée".
    const ExerciseReport report = exerciseDesk->report(QStringLiteral("Zoé"), QStringLiteral("2nde"));
    QVERIFY(report.faultsFound.isEmpty());
    // The fault is counted in the report, but neither the report nor the windows say which one it
    // is.
    QCOMPARE(report.faultsNotFound, 1);
    for (const QString &text : whatTheProgramTells())
        QVERIFY2(!text.contains(QStringLiteral("capteur optique, bloqué")), qPrintable(text));

    QVERIFY(!exerciseDesk->handIn(QStringLiteral("Zoé"), QStringLiteral("2nde"), folder.filePath("absent")));
    QCOMPARE(fixture.boxes().last().text,
             QStringLiteral("Le travail n'est pas rendu : le dossier « %1 » n'existe pas.")
                 .arg(folder.filePath("absent")));
    {
        // A full disk: told, and no file, whole or half, is left.
        NoRoomForWrites full;
        // The writes fail as long as the object lives. The braces around it end this before the
        // next hand-in, which needs to write its PDF.
        QVERIFY(!exerciseDesk->handIn(QStringLiteral("Zoé"), QStringLiteral("2nde"), folder.path()));
    }
    QCOMPARE(
        fixture.boxes().last().text,
        QStringLiteral("Le travail n'est pas rendu : « 2nde_Zoé_Le-capteur.pdf » n'a pas pu être écrit : le "
                       "fichier dépasse la taille permise."));
    QVERIFY(QDir(folder.path()).isEmpty());

    // The CSV cannot be written: the PDF just written goes too.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("2nde_Zoé_Le-capteur.csv")));
    // The folder bearing the CSV's name makes only the second file fail. The PDF is written first,
    // so this is the case in which something has to be taken back.
    QVERIFY(!exerciseDesk->handIn(QStringLiteral("Zoé"), QStringLiteral("2nde"), folder.path()));
    QCOMPARE(fixture.boxes().last().text,
             QStringLiteral(
                 "Le travail n'est pas rendu : « 2nde_Zoé_Le-capteur.csv » n'a pas pu être écrit : c'est "
                 "le nom d'un dossier."));
    // Counts files only, since the folder made by the test itself is still there.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// Writes hand-in files as pupils would leave them, adds two that do not belong, and loads the
// folder into the table. Then checks the sorting, the export and what stays after a failure.
void TestExercise::classTable()
{
    fixture.start();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Builds a full report in which only the name, the time spent and the cycle's result vary. The
    // fixed date lets whole reports be compared after writing and reading.
    const auto pupil = [](const char *name, qint64 seconds, bool cycleDone) {
        return ExerciseReport{
            .title = "Le capteur optique",
            .pupil = QString::fromUtf8(name),
            .className = "2nde 3",
            .handedIn = QDateTime(QDate(2026, 3, 14), QTime(10, 42)),
            .seconds = seconds,
            .tasks = {{ExerciseTask::Cycle, cycleDone, 2}, {ExerciseTask::Diagnostic, true, 1}},
            .faultsFound = {"capteur optique, bloqué à 0"},
            .faultsNotFound = 0};
    };
    // The order here, the order by name and the order by time all differ, so a table that did not
    // sort would be noticed.
    const QList<ExerciseReport> handedIn = {pupil("Élodie Martin", 900, true),
                                            pupil("Zoé Lefèvre", 300, false),
                                            pupil("Adam Benali", 1500, true)};
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    for (const ExerciseReport &report : handedIn)
        write(reportBaseName(report) + ".csv", reportsCsv({report}));
    write(QStringLiteral("casse.csv"), "Titre;Nom\r\n");
    write(QStringLiteral("notes.txt"), "pas un travail rendu");

    QString dialogFolder = folder.path();
    TFbilan table(Form1, dialogFolder);
    QCOMPARE(table.windowTitle(), QStringLiteral("Bilan de la classe"));
    // There is nothing to export until a folder has been loaded.
    QVERIFY(!table.bexporter->isEnabled());
    QVERIFY(table.loadFolder(folder.path()));
    // The broken file is named, the others read; a file that is no CSV is not looked at.
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(
        fixture.boxes().first().text,
        QStringLiteral("Ces fichiers ne sont pas des travaux rendus lisibles ; ils sont laissés de côté :\n"
                       "• casse.csv : sa première ligne n'est pas celle d'un travail rendu"));
    QCOMPARE(table.reports().size(), 3);
    QTableView *view = table.table();
    QCOMPARE(view->model()->rowCount(), 3);
    QCOMPARE(view->model()->columnCount(), reportCsvHeader().size());
    QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nom et prénom"));
    QCOMPARE(table.etat->text(), QStringLiteral("3 travaux rendus lus dans « %1 ».").arg(folder.path()));
    // By name at first, the accented É among the E's.
    const auto column = [view](int c) {
        QStringList texts;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            texts << view->model()->index(row, c).data().toString();
        return texts;
    };
    // Compared by code point, É would come after Z and Élodie would stand last; the table has to
    // sort as the language does.
    QCOMPARE(column(1), (QStringList{"Adam Benali", "Élodie Martin", "Zoé Lefèvre"}));
    QCOMPARE(column(5), (QStringList{"25 min 00 s", "15 min 00 s", "5 min 00 s"}));
    QCOMPARE(column(6), (QStringList{"réussie", "réussie", "non réussie"}));
    // A click on a column's title sorts by it: the time spent as a number, not as its text.
    table.show();
    // The position of section 5 in the header plus 5 pixels, so the click falls inside that
    // column's title and not on its border.
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(view->horizontalHeader()->sectionViewportPosition(5) + 5, 5));
    // As texts, "15 min", "25 min" and "5 min" would put Élodie first. By their seconds, 300, 900
    // and 1500, the order is Zoé, Élodie, Adam.
    QCOMPARE(column(1), (QStringList{"Zoé Lefèvre", "Élodie Martin", "Adam Benali"}));
    Fixture::saveShot(&table, QStringLiteral("class-table"));

    // Every control speaks its name.
    for (QWidget *control : {static_cast<QWidget *>(view), static_cast<QWidget *>(table.bouvrir),
                             static_cast<QWidget *>(table.bexporter), static_cast<QWidget *>(table.etat)})
        QVERIFY2(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->objectName()));

    // The export: one CSV in the order shown, UTF-8 with its mark and ";" between fields.
    QVERIFY(table.bexporter->isEnabled());
    const QString exported = folder.filePath(QStringLiteral("bilan_classe.csv"));
    QVERIFY(table.exportTo(exported));
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFTitre;Nom et prénom;Classe;"));
    // One line for the header and one for each of the three pupils.
    QCOMPARE(bytes.count('\n'), 4);
    // Zoé, Élodie, Adam: the export follows the sorting by time chosen with the click, not the
    // order in which the files were read.
    QCOMPARE(readReportsCsv(bytes).reports, (QList<ExerciseReport>{handedIn[1], handedIn[0], handedIn[2]}));

    // Read again with the export beside them: no pupil twice.
    QVERIFY(table.loadFolder(folder.path()));
    // The export lies in the same folder and is itself a readable CSV with the same three reports,
    // so without dropping repeats there would be six.
    QCOMPARE(table.reports().size(), 3);

    // Nothing readable: told, the table stays.
    fixture.clearBoxes();
    QTemporaryDir empty;
    QFile broken(empty.filePath(QStringLiteral("x.csv")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.close();
    QVERIFY(!table.loadFolder(empty.path()));
    // One message for the empty x.csv, which cannot be read, and one because nothing else is left
    // in the folder.
    QCOMPARE(fixture.boxes().size(), 2);
    QCOMPARE(fixture.boxes().last().text,
             QStringLiteral("Aucun travail rendu n'a pu être lu dans le dossier « %1 ».").arg(empty.path()));
    QCOMPARE(view->model()->rowCount(), 3);

    // An export that cannot be written is told, and leaves the file it would replace whole.
    {
        NoRoomForWrites full;
        QVERIFY(!table.exportTo(exported));
    }
    QCOMPARE(
        fixture.boxes().last().text,
        QStringLiteral("Le bilan n'est pas exporté dans « bilan_classe.csv » : le fichier dépasse la taille "
                       "permise."));
    QFile again(exported);
    QVERIFY(again.open(QIODevice::ReadOnly));
    // The bytes are the same as before the failed export, so the old file was not emptied or cut
    // before the new one was complete.
    QCOMPARE(again.readAll(), bytes);
}

// Checks that each window carries the desk's actions, since a shortcut is found through the window
// in use, and then types one of them for real.
void TestExercise::keysAndMenus()
{
    fixture.start();
    // The four keys work from every window of the program, the exercise's own included.
    for (QWidget *window :
         std::initializer_list<QWidget *>{Form1, fmaquette, Finfo, Fchrono, Fjournal, exerciseDesk->window})
        for (QAction *action :
             {exerciseDesk->aOuvrir, exerciseDesk->aPreparer, exerciseDesk->aExercice, exerciseDesk->aBilan})
            QVERIFY2(window->actions().contains(action), qPrintable(window->objectName()));
    QCOMPARE(exerciseDesk->aOuvrir->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(exerciseDesk->aPreparer->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    QCOMPARE(exerciseDesk->aExercice->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    QCOMPARE(exerciseDesk->aBilan->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    QCOMPARE(exerciseDesk->aBilan->text(), QStringLiteral("Bilan de la classe…"));
    QCOMPARE(exerciseDesk->aOuvrir->text(), QStringLiteral("Ouvrir un exercice…"));
    QVERIFY(fmaquette->actions().contains(exerciseDesk->aOuvrir));
    QVERIFY(Finfo->grid()->actions().contains(exerciseDesk->aOuvrir));
    // With this policy Qt builds the context menu from the widget's own actions, so the grid must
    // hold them itself.
    QCOMPARE(Finfo->grid()->contextMenuPolicy(), Qt::ActionsContextMenu);

    // Ctrl+Shift+E typed in the mock-up opens the maker.
    fmaquette->show();
    fmaquette->activateWindow();
    // Qt looks for a window's shortcut in the active window, so the mock-up has to be active
    // before the key is sent.
    QApplication::setActiveWindow(fmaquette);
    QTest::keyClick(fmaquette, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // The pointer is tested first, so that a key that opened nothing fails the test instead of
    // crashing it.
    QVERIFY(exerciseDesk->maker && exerciseDesk->maker->isVisible());
    QCOMPARE(exerciseDesk->maker->windowTitle(), QStringLiteral("Préparer un exercice"));
}

// Fills in the whole maker with mouse and keys, compares the exercise it yields, and then tries it
// out, which must end in the same state as opening the file would.
void TestExercise::makerThroughItsControls()
{
    fixture.start();
    exerciseDesk->aPreparerTrigger();
    TFpreparation *m = exerciseDesk->maker;
    // The clicks below need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m));

    // Every control speaks its name.
    for (QWidget *control : m->findChildren<QWidget *>()) {
        // Leaves out what a user cannot reach by keyboard or does not see, and the inner parts Qt
        // builds into its own widgets, whose names begin with "qt_".
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(m) ||
            qobject_cast<QWidget *>(control->parent()) == nullptr || control->objectName().startsWith("qt_"))
            continue;
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(control);
        if (reader->role() == QAccessible::ScrollBar)
            continue;
        QVERIFY2(!reader->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(m->titre)->text(QAccessible::Name),
             QStringLiteral("Titre"));
    QCOMPARE(QAccessible::queryAccessibleInterface(m->panne[0])->role(), QAccessible::CheckBox);

    QTest::keyClicks(m->titre, QStringLiteral("Le capteur optique"));
    m->consigne->setFocus();
    QTest::keyClicks(m->consigne, QStringLiteral("Trouvez la panne."));
    // findText gives -1 for an unknown entry, which would clear the choice; the comparison with
    // the expected exercise would then fail.
    m->page->setCurrentIndex(m->page->findText(QStringLiteral("GRAFCET n°2")));
    m->vitesse->setCurrentIndex(m->vitesse->findText(QStringLiteral("2")));

    // The same exclusive pairs as "Pannes…".
    const auto box = [m](const char *name) { return m->findChild<QCheckBox *>(QLatin1String(name)); };
    for (const auto &[one, other] :
         {std::pair("copt0", "copt1"), std::pair("cpo0", "cpo1"), std::pair("cpf0", "cpf1")}) {
        // Ticking one box of a pair must untick the other, in both directions. The boxes are found
        // by object name, which is the name the fault has in the file.
        QTest::mouseClick(box(one), Qt::LeftButton);
        QTest::mouseClick(box(other), Qt::LeftButton);
        QVERIFY(!box(one)->isChecked());
        QVERIFY(box(other)->isChecked());
        QTest::mouseClick(box(one), Qt::LeftButton);
        QVERIFY(box(one)->isChecked());
        QVERIFY(!box(other)->isChecked());
        // Unticks the last one, so that the pair ends empty and does not show up in the exercise
        // compared below.
        QTest::mouseClick(box(one), Qt::LeftButton);
    }
    QTest::mouseClick(box("copt0"), Qt::LeftButton);
    QTest::mouseClick(box("moteur"), Qt::LeftButton);
    QTest::mouseClick(box("cycle"), Qt::LeftButton);
    QTest::mouseClick(box("diagnostic"), Qt::LeftButton);
    Fixture::saveShot(m, QStringLiteral("exercise-maker"));

    const Exercise expected{.title = "Le capteur optique",
                            .instructions = "Trouvez la panne.",
                            .page = ExercisePage::Grafcet2,
                            .speed = 2,
                            .faults = {"copt0", "moteur"},
                            .tasks = {ExerciseTask::Cycle, ExerciseTask::Diagnostic}};
    QCOMPARE(m->exercise(), expected);

    // "Essayer" opens it as a pupil would.
    QTest::mouseClick(m->bessayer, Qt::LeftButton);
    QVERIFY(fixture.boxes().isEmpty());
    // The desk holds the same exercise as the fields, so nothing was lost on the way.
    QCOMPARE(exerciseDesk->running(), std::optional<Exercise>(expected));
    QCOMPARE(exerciseDesk->window->windowTitle(), QStringLiteral("Exercice — Le capteur optique"));
    QCOMPARE(mainParts().PageControl1->currentIndex(), int(TForm1::Page::Grafcet2));
    QCOMPARE(mainParts().tb1->value(), 2);
    QVERIFY(Fpannes->faults().isActive(Fault::Copt0) && Fpannes->faults().isActive(Fault::Moteur));
    // The trial hides the faults from the teacher just as from the pupil: the self-study boxes are
    // gone.
    QVERIFY(Fpannes->findChildren<QCheckBox *>().isEmpty());
}

// Opens, saves and refuses through the maker. The copy written near the start serves as witness:
// after the refusals it must still be the same file.
void TestExercise::makerOpensSavesAndRefuses()
{
    fixture.start();
    exerciseDesk->aPreparerTrigger();
    TFpreparation *m = exerciseDesk->maker;

    // An existing file fills the fields; saved again, it is the same file.
    const QString path = writeFile(QStringLiteral("capteur.portail"), example);
    QVERIFY(m->openFile(path));
    QCOMPARE(m->titre->text(), QStringLiteral("Le capteur optique"));
    QCOMPARE(m->page->currentText(), QStringLiteral("GRAFCET n°2"));
    QVERIFY(m->findChild<QCheckBox *>(QStringLiteral("copt0"))->isChecked());
    QVERIFY(m->findChild<QCheckBox *>(QStringLiteral("quiz"))->isChecked());
    const QString copy = fixture.textPath(QStringLiteral("copie.portail"));
    QVERIFY(m->saveTo(copy));
    QFile saved(copy);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Opening and saving without a change gives back the same bytes, including the line breaks and
    // the order of the keys.
    QCOMPARE(saved.readAll(), example);

    // A broken file is told and the fields stay.
    QVERIFY(!m->openFile(writeFile(QStringLiteral("casse.portail"), "{")));
    QCOMPARE(fixture.boxes().size(), 1);
    QVERIFY(
        fixture.boxes().first().text.startsWith(QStringLiteral("Le fichier « casse.portail » n'est pas")));
    // The title of the file opened before is still there, so a refused file does not clear the
    // fields.
    QCOMPARE(m->titre->text(), QStringLiteral("Le capteur optique"));

    // A folder that does not exist: told, nothing written, the old file whole.
    fixture.clearBoxes();
    QVERIFY(!m->saveTo(fixture.textPath(QStringLiteral("absent/x.portail"))));
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().text,
             QStringLiteral("L'exercice n'est pas enregistré dans « x.portail » : le dossier n'existe pas."));

    // What the file would refuse is refused before the dialogs: nothing saved, nothing tried.
    fixture.clearBoxes();
    // Three ways to the same check, hence three messages: saving to a path, the save button and
    // the try button. The button is refused before its file dialog, which would otherwise wait for
    // an answer in the test.
    m->titre->clear();
    QVERIFY(!m->saveTo(copy));
    m->benregistrerClick();
    QTest::mouseClick(m->bessayer, Qt::LeftButton);
    QCOMPARE(fixture.boxes().size(), 3);
    QCOMPARE(fixture.boxes()[1].text,
             QStringLiteral("L'exercice n'est pas enregistré : « titre » ne doit pas être vide."));
    QCOMPARE(fixture.boxes()[2].text,
             QStringLiteral("L'exercice ne peut pas être essayé : « titre » ne doit pas être vide."));
    // Nothing is running: the refused trial did not open an exercise.
    QVERIFY(!exerciseDesk->running());
    m->titre->setText(QStringLiteral("Sans panne"));
    // Unticks the example's only fault while the diagnosis task stays ticked, which breaks the
    // rule joining the two.
    m->findChild<QCheckBox *>(QStringLiteral("copt0"))->click();
    QVERIFY(!m->saveTo(copy));
    QCOMPARE(fixture.boxes().last().text,
             QStringLiteral("L'exercice n'est pas enregistré : la tâche « diagnostic » "
                            "demande au moins une panne dans « pannes »."));
    // The earlier readAll() left the file at its end, so without going back to 0 this would read
    // nothing.
    QVERIFY(saved.seek(0));
    QCOMPARE(saved.readAll(), example);
}

// A teacher's exercise played through as a pupil plays it, the simulation ticking as it does: the
// optical sensor stuck at 0, the vehicle left in the gate's way is hit by the closing gate, a
// second cycle goes round clean, the fault is named, and the work handed in says so.
void TestExercise::exercisePlayedThrough()
{
    fixture.start();
    Exercise exercise;
    exercise.title = QStringLiteral("Le capteur optique");
    exercise.instructions = QStringLiteral("Un élément est en panne : trouvez lequel.");
    exercise.page = ExercisePage::Grafcet2;
    exercise.faults = {QStringLiteral("copt0")};
    exercise.tasks = {ExerciseTask::Cycle, ExerciseTask::Diagnostic};
    // Goes through the writer and the reader like a real file, instead of handing the structure
    // over directly.
    QVERIFY(exerciseDesk->open(writeFile(QStringLiteral("capteur.portail"), exerciseBytes(exercise))));
    QCOMPARE(mainParts().PageControl1->currentIndex(), int(TForm1::Page::Grafcet2));
    TFexercice *w = exerciseDesk->window;

    // The motion every 10 ms, the chart every second, as at the fastest speed.
    int tick = 0;
    // Calls the two timer handlers directly, so 15 seconds of simulation take no real time. tick
    // goes on from one call to the next: the chart runs at each 100th motion step, wherever a run
    // begins or ends.
    const auto run = [&tick](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            fmaquette->Timer1Timer();
            if (++tick % 100 == 0)
                Form1->tg71Timer();
        }
    };
    // Holds the button for 110 motion steps, longer than the 100 between two runs of the chart, so
    // at least one of them sees it pressed.
    const auto pushButton = [&run] {
        fmaquette->Image12MouseDown(Qt::LeftButton);
        run(110);
        fmaquette->Image12MouseUp();
    };
    QSignalSpy collided(fmaquette, &Tfmaquette::collided);

    // First try: the vehicle stops under the opening gate, in the beam the sensor no longer sees;
    // the chart closes the gate onto it.
    QTest::mouseClick(mainParts().SpeedButton3, Qt::LeftButton);
    QVERIFY(Form1->piloting());
    fmaquette->Button2Click();
    pushButton();
    fmaquette->SpeedButton4MouseDown();
    run(90);
    fmaquette->SpeedButton4MouseUp();
    // The installation itself reports the beam as lit, while the variable copt remains at "0":
    // this is the fault the pupil has to find.
    QVERIFY(fmaquette->installation().beamLit);
    QCOMPARE(Finfo->variable("copt"), QStringLiteral("0"));
    // 15 runs of the chart, enough for it to close the gate onto the waiting vehicle.
    run(1500);
    QCOMPARE(collided.size(), 1);
    QCOMPARE(w->taskState(ExerciseTask::Cycle), QStringLiteral("à faire"));

    // Piloting again from the start; this time the vehicle drives through before the gate closes.
    fmaquette->Image10Click();
    // The first click leaves piloting and the second takes it up again, which starts the chart
    // afresh for the second try.
    mainParts().SpeedButton3->click();
    QVERIFY(!Form1->piloting());
    mainParts().SpeedButton3->click();
    QVERIFY(Form1->piloting());
    fmaquette->Button2Click();
    pushButton();
    // Waits until the gate has opened far enough, but 200 steps at most, so that a gate that does
    // not move ends in a failed test and not in an endless loop.
    for (int i = 0; i < 200 && fmaquette->installation().gate.x() > 120; ++i)
        run(1);
    fmaquette->SpeedButton4MouseDown();
    run(400);
    fmaquette->SpeedButton4MouseUp();
    run(2000);
    // Still the one collision of the first try, so the second cycle went round clean.
    QCOMPARE(collided.size(), 1);
    QCOMPARE(fmaquette->installation().gate, Installation::gateClosed);
    QCOMPARE(w->taskState(ExerciseTask::Cycle), QStringLiteral("réussie après 2 essais"));

    Fpannes->aDiagnosticTrigger();
    answer(Device::Optical, 0);
    QCOMPARE(w->taskState(ExerciseTask::Diagnostic), QStringLiteral("réussie"));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(exerciseDesk->handIn(QStringLiteral("Léa Martin"), QStringLiteral("3e B"), folder.path()));
    QFile csv(folder.filePath(QStringLiteral("3e-B_Léa-Martin_Le-capteur-optique.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const ReportReading reading = readReportsCsv(csv.readAll());
    QCOMPARE(reading.error, QString());
    QCOMPARE(reading.reports.size(), 1);
    // The same numbers as in the exercise window: the cycle at the second try, the diagnosis at
    // once.
    QCOMPARE(reading.reports.first().tasks,
             (QList<TaskReport>{{ExerciseTask::Cycle, true, 2}, {ExerciseTask::Diagnostic, true, 1}}));
    QCOMPARE(reading.reports.first().faultsFound, QStringList{QStringLiteral("capteur optique, bloqué à 0")});
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("3e-B_Léa-Martin_Le-capteur-optique.pdf"))));
}

QTEST_MAIN(TestExercise)
#include "tst_exercise.moc"
