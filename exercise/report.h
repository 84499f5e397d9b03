// What a pupil hands in for an exercise, as data: the facts of the report, its CSV line (UTF-8
// with a byte-order mark, ";" between fields, so that a French spreadsheet opens it as is) read
// back by the class table, the checks of the pupil's name and class, and the files' names.
// Qt Core only.
#pragma once

#include "exercise/exercise_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// One task of the exercise: whether it is done, and its tries.
struct TaskReport {
    ExerciseTask task = ExerciseTask::Cycle;
    bool done = false;
    int tries = 0;

    bool operator==(const TaskReport &) const = default;
};

struct ExerciseReport {
    QString title{};
    QString pupil{};
    QString className{};
    QDateTime handedIn{}; // local time, to the minute in the CSV
    qint64 seconds = 0;   // spent from the exercise's start to the hand-in
    QList<TaskReport> tasks{};
    // The hidden faults the pupil named, by what they are; the others only counted.
    QStringList faultsFound{};
    int faultsNotFound = 0;

    // The task's report, when the exercise holds it.
    std::optional<TaskReport> task(ExerciseTask task) const;

    bool operator==(const ExerciseReport &) const = default;
};

// A result as the report words it.
inline constexpr std::string_view doneText = "réussie";
inline constexpr std::string_view notDoneText = "non réussie";
inline constexpr std::string_view notFoundText = "non trouvée";
// A task's name in the report, as the exercise file names it with a capital.
QString reportTaskName(ExerciseTask task);
// "1 h 05 min 12 s", "4 min 03 s", "12 s".
QString durationText(qint64 seconds);

// The CSV: one header line, then one line per report, each ended by CR LF.
QByteArray reportsCsv(const QList<ExerciseReport> &reports);
QStringList reportCsvHeader();

// The reports of a CSV, or why it is not one, in French.
struct ReportReading {
    QList<ExerciseReport> reports;
    QString error;
};
ReportReading readReportsCsv(QByteArrayView bytes);
// A larger file is no report.
inline constexpr qsizetype reportSizeLimit = 4 * 1024 * 1024;

// The pupil's name and class: 1 to 60 characters, letters of any language, digits, spaces,
// hyphens, apostrophes and dots, beginning with a letter or a digit. What is wrong, in French,
// or an empty text.
inline constexpr qsizetype pupilFieldLimit = 60;
QString pupilFieldProblem(const QString &caption, const QString &value);

// A part of a file name: letters (accents kept) and digits stay, any other character becomes
// "-", runs of "-" are one, none at either end; never empty, never longer than maxBytes in UTF-8.
QString fileNamePart(const QString &text, qsizetype maxBytes = 80);
// "<classe>_<nom>_<titre>", without a suffix.
QString reportBaseName(const ExerciseReport &report);
