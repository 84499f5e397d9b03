// The report a pupil hands in, as data: its CSV written and read back, the reader's message for
// each broken file, the checks of the pupil's name and class, and the rule that names the files.
// Links the exercise layer alone: no window.
#include "exercise/report.h"

#include <QTest>

// The round-trip table keeps whole lists of reports in its rows; declaring the element type lets
// Qt Test store and fetch them as meta-typed values.
Q_DECLARE_METATYPE(ExerciseReport)

namespace {
// The three bytes of UTF-8's byte-order mark. roundTrip() cuts exactly this length off to get a
// file without it.
const QByteArray bom = "\xEF\xBB\xBF";
// Written out by hand rather than taken from reportCsvHeader(), so a renamed, moved or added
// column fails csvFields(). The rows of brokenFiles_data() are appended to it and rely on its
// closing line end.
const QByteArray header = "Titre;Nom et prénom;Classe;Date;Heure;Durée (s);Cycle;Essais cycle;Diagnostic;"
                          "Essais diagnostic;Quiz;Essais quiz;Pannes trouvées;Pannes non trouvées\r\n";

// The report the tests start from, built anew at each call so that a test may alter its copy. It
// holds two of the three tasks, which leaves the quiz columns empty, and a fault whose comma needs
// no quotes because the separator is a semicolon.
ExerciseReport sample()
{
    // Designated initializers must follow the order in which the struct declares its fields.
    return {.title = "Le capteur optique",
            .pupil = "Zoé Lefèvre",
            .className = "2nde 3",
            .handedIn = QDateTime(QDate(2026, 3, 14), QTime(10, 42)),
            .seconds = 1234,
            .tasks = {{ExerciseTask::Cycle, true, 2}, {ExerciseTask::Diagnostic, false, 3}},
            .faultsFound = {"capteur optique, bloqué à 0"},
            .faultsNotFound = 1};
}
} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void csvFields();
    void roundTrip_data();
    void roundTrip();
    void brokenFiles_data();
    void brokenFiles();
    void pupilFields_data();
    void pupilFields();
    void fileNames_data();
    void fileNames();
    void lengthsAndDurations();
};

void TestReport::csvFields()
{
    // One header line and one line of fields, in UTF-8 behind a byte-order mark; a task the
    // exercise does not hold leaves its two fields empty.
    QCOMPARE(reportsCsv({sample()}),
             bom + header +
                 "Le capteur optique;Zoé Lefèvre;2nde 3;14/03/2026;10:42;1234;réussie;2;non réussie;3;;;"
                 "capteur optique, bloqué à 0;1\r\n");
    // The same count stands in the reader's message for a short line, "13 champs au lieu de 14".
    QCOMPARE(reportCsvHeader().size(), 14);
}

void TestReport::roundTrip_data()
{
    QTest::addColumn<QList<ExerciseReport>>("reports");
    QTest::newRow("one pupil") << QList<ExerciseReport>{sample()};
    ExerciseReport odd = sample();
    // The title holds the separator, the quote sign and a line end together, so it survives only
    // if the field is quoted, its inner quotes are escaped and the reader does not end the row at
    // the line feed.
    odd.title = "Titre; avec \"guillemets\"\net une ligne";
    // Given out of column order, to come back as Cycle, Diagnostic, Quiz. The zero tries of Cycle
    // must be told from an empty field, which would mean that the task is absent.
    odd.tasks = {
        {ExerciseTask::Quiz, true, 1}, {ExerciseTask::Cycle, false, 0}, {ExerciseTask::Diagnostic, true, 1}};
    // Two faults share one cell and the second contains a comma, so the reader cannot split that
    // cell on commas.
    odd.faultsFound = {"moteur du portail en panne", "capteur optique, bloqué à 0"};
    odd.faultsNotFound = 0;
    QTest::newRow("separators, quotes and a line end in a field") << QList<ExerciseReport>{odd};
    ExerciseReport formula = sample();
    // A formula, a text that already has an apostrophe before a formula sign, and a plain text
    // with an apostrophe of its own. The reader may take off only what the writer added, or the
    // last two would lose their first character.
    formula.title = "=SOMME(A1:A9)";
    formula.pupil = "'-x";
    formula.className = "'texte";
    QTest::newRow("texts a spreadsheet would run") << QList<ExerciseReport>{formula};
    ExerciseReport bare = sample();
    bare.tasks.clear();
    bare.faultsFound.clear();
    bare.faultsNotFound = 0;
    QTest::newRow("no task, no fault") << QList<ExerciseReport>{bare};
    QTest::newRow("a class") << QList<ExerciseReport>{sample(), odd, bare};
}

// Checks writing and reading against each other, then the raw bytes. The cell check splits at
// semicolons without regard to quotes, so the pieces of a quoted field are held to the same rule.
void TestReport::roundTrip()
{
    QFETCH(QList<ExerciseReport>, reports);
    const QByteArray bytes = reportsCsv(reports);
    QVERIFY(bytes.startsWith(bom));
    const ReportReading reading = readReportsCsv(bytes);
    QCOMPARE(reading.error, QString());
    // The tasks come back in the columns' order.
    QList<ExerciseReport> expected = reports;
    // Sorting by enum value gives the columns' order only as long as ExerciseTask declares its
    // values in that order.
    for (ExerciseReport &report : expected)
        std::sort(report.tasks.begin(), report.tasks.end(),
                  [](const TaskReport &a, const TaskReport &b) { return a.task < b.task; });
    QCOMPARE(reading.reports, expected);
    // A spreadsheet never sees a formula: every cell beginning so is behind an apostrophe.
    for (const QByteArray &line : bytes.split('\n'))
        for (const QByteArray &field : line.split(';'))
            QVERIFY2(!field.startsWith('=') && !field.startsWith('-'), field.constData());
    // Saved again by a spreadsheet without its mark and with bare line feeds, it reads the same.
    QByteArray plain = bytes.mid(bom.size());
    // The replacement works on the copy, in place. The bare line feed inside the odd title is not
    // a CR LF pair and stays as it is.
    QCOMPARE(readReportsCsv(plain.replace("\r\n", "\n")).reports, expected);
}

void TestReport::brokenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // A valid row of fourteen fields, put ahead of a broken one to show that lines are counted
    // from the header: header 1, this row 2, broken row 3.
    const QByteArray line = "Le capteur;Zoé;2nde 3;14/03/2026;10:42;60;réussie;1;;;;;;0\r\n";
    QTest::newRow("empty") << QByteArray() << "sa première ligne n'est pas celle d'un travail rendu";
    QTest::newRow("another table") << QByteArray("a;b;c\r\n1;2;3\r\n")
                                   << "sa première ligne n'est pas celle d'un travail rendu";
    QTest::newRow("a header alone") << bom + header << "il ne contient aucun résultat";
    // The byte E9 opens a three-byte sequence in UTF-8 and nothing follows it. The row is also
    // short of fields, so the encoding must be reported first.
    QTest::newRow("not UTF-8") << header + "caf\xe9"
                               << "il n'est pas écrit en UTF-8";
    // The semicolon after the open quote belongs to the text, so the end of the file is reached
    // inside the field.
    QTest::newRow("a quote left open") << header + "\"Le capteur;Zoé"
                                       << "un texte entre guillemets n'est pas fermé";
    QTest::newRow("a field missing") << header + "Le capteur;Zoé;2nde;14/03/2026;10:42;60;réussie;1;;;;;0\r\n"
                                     << "ligne 2 : 13 champs au lieu de 14";
    QTest::newRow("no name") << header + "Le capteur;;2nde;14/03/2026;10:42;60;réussie;1;;;;;;0\r\n"
                             << "ligne 2 : le titre, le nom ou la classe manque";
    // The date has the right shape but names a day that does not exist, so matching digits and
    // slashes is not enough.
    QTest::newRow("a wrong date, on the third line")
        << header + line + "Le capteur;Zoé;2nde;31/02/2026;10:42;60;réussie;1;;;;;;0\r\n"
        << "ligne 3 : date ou heure incorrecte (« 31/02/2026 » « 10:42 »)";
    QTest::newRow("a negative duration") << header + "Le capteur;Zoé;2nde;14/03/2026;10:42;-5;;;;;;;;0\r\n"
                                         << "ligne 2 : durée incorrecte « -5 »";
    QTest::newRow("an unknown result")
        << header + "Le capteur;Zoé;2nde;14/03/2026;10:42;60;;;faite;2;;;;0\r\n"
        << "ligne 2 : résultat incorrect pour la tâche Diagnostic (« faite », « 2 » essais)";
    // Result and tries form a pair: both empty means an absent task, while one without the other
    // is refused.
    QTest::newRow("a result without tries")
        << header + "Le capteur;Zoé;2nde;14/03/2026;10:42;60;réussie;;;;;;;0\r\n"
        << "ligne 2 : résultat incorrect pour la tâche Cycle (« réussie », «  » essais)";
    QTest::newRow("faults not found not a number")
        << header + "Le capteur;Zoé;2nde;14/03/2026;10:42;60;;;;;;;;deux\r\n"
        << "ligne 2 : nombre de pannes non trouvées incorrect « deux »";
    // The header comes on top of the limit, so the file is too long by the header's length. The
    // expected text spells the size out and must change along with reportSizeLimit.
    QTest::newRow("over the size limit") << header + QByteArray(reportSizeLimit, 'a') << "il dépasse 4 Mo";
}

// Reading is all or nothing: even the row whose first pupil is valid must give back no report
// beside the error.
void TestReport::brokenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const ReportReading reading = readReportsCsv(bytes);
    QCOMPARE(reading.error, error);
    QVERIFY(reading.reports.isEmpty());
}

void TestReport::pupilFields_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a name with accents") << "Zoé Lefèvre-Dupré"
                                         << "";
    QTest::newRow("an apostrophe and a dot") << "N'Diaye O. D’Arc"
                                             << "";
    QTest::newRow("other scripts") << "Ελένη Σμιρνова"
                                   << "";
    QTest::newRow("a class with digits") << "2nde 3"
                                         << "";
    QTest::newRow("spaces around are not counted") << "  Zoé  "
                                                   << "";
    // The limit counts characters, not bytes: these sixty letters take 120 bytes in UTF-8 and
    // still pass.
    QTest::newRow("sixty characters") << QString(60, u'é') << "";
    QTest::newRow("empty") << ""
                           << "Indiquez « Nom et prénom ».";
    QTest::newRow("blank") << "   "
                           << "Indiquez « Nom et prénom ».";
    QTest::newRow("sixty-one characters")
        << QString(61, u'a') << "« Nom et prénom » doit tenir en 60 caractères (il en a 61).";
    QTest::newRow("a slash")
        << "Zoé/Max"
        << "« Nom et prénom » ne peut contenir que des lettres, des chiffres, des espaces, "
           "des tirets, des apostrophes et des points : « / » n'y a pas sa place.";
    // The tab sits inside the name, so trimming does not remove it; the message shows a question
    // mark in its place.
    QTest::newRow("a control character")
        << "Zoé\tMax"
        << "« Nom et prénom » ne peut contenir que des lettres, des chiffres, des espaces, des tirets, des "
           "apostrophes et des points : « ? » n'y a pas sa place.";
    // Both signs are also outside the permitted set, yet the message is about the first character:
    // that check comes first.
    QTest::newRow("a formula") << "=1+1"
                               << "« Nom et prénom » doit commencer par une lettre ou un chiffre.";
    // A hyphen is accepted inside a name, as in the first row, but not at its start.
    QTest::newRow("a leading hyphen") << "-Zoé"
                                      << "« Nom et prénom » doit commencer par une lettre ou un chiffre.";
}

void TestReport::pupilFields()
{
    QFETCH(QString, value);
    QFETCH(QString, problem);
    QCOMPARE(pupilFieldProblem(QStringLiteral("Nom et prénom"), value), problem);
}

void TestReport::fileNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::newRow("accents kept") << "Zoé Lefèvre"
                                  << "Zoé-Lefèvre";
    // An e followed by the combining acute accent must become the single letter é, or one name
    // typed in two ways would give two file names.
    QTest::newRow("decomposed accents composed") << QString::fromUtf8("Zoe\xCC\x81") << "Zoé";
    QTest::newRow("unsafe characters") << "a/b\\c:d*e?f\"g<h>i|j"
                                       << "a-b-c-d-e-f-g-h-i-j";
    QTest::newRow("runs and ends") << "  --Le capteur !! optique..  "
                                   << "Le-capteur-optique";
    // Dots and slashes shrink to hyphens, the hyphens at the ends are dropped, and the empty rest
    // takes the fallback name.
    QTest::newRow("no hidden file, no parent folder") << "../.."
                                                      << "sans-nom";
    QTest::newRow("underscores are the parts' separator") << "2nde_3"
                                                          << "2nde-3";
    QTest::newRow("nothing left") << "???"
                                  << "sans-nom";
    QTest::newRow("a control character") << "a\nb"
                                         << "a-b";
}

void TestReport::fileNames()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    QCOMPARE(fileNamePart(text), part);

    ExerciseReport report = sample();
    report.title = text;
    // Class, pupil and title are cleaned one by one, then joined with underscores; this is why an
    // underscore inside a part has to become a hyphen.
    QCOMPARE(reportBaseName(report), "2nde-3_Zoé-Lefèvre_" + part);
}

void TestReport::lengthsAndDurations()
{
    // A long title with two-byte letters is cut to fit a file name, between whole letters.
    const QString cut = fileNamePart(QString(200, u'é'), 80);
    // The limit of 80 counts UTF-8 bytes: at two bytes a letter, 40 letters remain.
    QCOMPARE(cut, QString(40, u'é'));
    ExerciseReport report = sample();
    report.title = QString(100, u'é');
    report.pupil = QString(60, u'ü');
    report.className = QString(60, u'ç');
    // Uncut, the three parts would take 440 bytes and two underscores. The eleven bytes added here
    // leave room for an extension and a temporary file's suffix within the 255 bytes common file
    // systems allow a name.
    QVERIFY(reportBaseName(report).toUtf8().size() + QByteArray(".pdf.XXXXXX").size() <= 255);

    QCOMPARE(durationText(0), QStringLiteral("0 s"));
    QCOMPARE(durationText(59), QStringLiteral("59 s"));
    QCOMPARE(durationText(243), QStringLiteral("4 min 03 s"));
    // 3912 is 3600 + 5 × 60 + 12. Units after the first are padded to two digits, the first is
    // not.
    QCOMPARE(durationText(3912), QStringLiteral("1 h 05 min 12 s"));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
