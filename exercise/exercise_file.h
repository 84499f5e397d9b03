// The exercise file a teacher hands out: UTF-8 JSON, one object, version 1. Reading it, with a
// French message for every fault of a file, and writing it back. Qt Core only.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

enum class ExercisePage { Presentation, Types, Grafcet1, Grafcet2 };
enum class ExerciseTask { Cycle, Diagnostic, Quiz };

// The names the file gives them, in the enumerations' order.
inline constexpr std::array<std::string_view, 4> exercisePageNames = {"presentation", "types", "grafcet1",
                                                                      "grafcet2"};
inline constexpr std::array<std::string_view, 3> exerciseTaskNames = {"cycle", "diagnostic", "quiz"};

inline constexpr std::string_view exerciseFormat = "portail-exercice";
inline constexpr int exerciseVersion = 1;
inline constexpr std::string_view exerciseSuffix = "portail";
// A larger file is refused before it is parsed.
inline constexpr qsizetype exerciseSizeLimit = 64 * 1024;
inline constexpr int minExerciseSpeed = 1;
inline constexpr int maxExerciseSpeed = 4;
// The title names a window; a longer one would not show.
inline constexpr qsizetype exerciseTitleLimit = 100;

struct Exercise {
    QString title{};
    QString instructions{};
    std::optional<ExercisePage> page{};
    std::optional<int> speed{};
    QStringList faults{}; // as the command line names them
    QList<ExerciseTask> tasks{};

    bool operator==(const Exercise &) const = default;
};

// The faults a file may name and the pairs of them that cannot be active together: the
// installation's own table gives them, the file's format does not know the installation.
struct FaultVocabulary {
    QStringList names;
    QList<std::pair<QString, QString>> exclusive;
};

// An exercise, or why the file is not one (in French, naming the file, what and where).
struct ExerciseReading {
    std::optional<Exercise> exercise;
    QString error;
};

ExerciseReading readExercise(QByteArrayView bytes, const QString &fileName, const FaultVocabulary &faults);
// The same from a file; a file over the limit is not read at all.
ExerciseReading readExerciseFile(const QString &path, const FaultVocabulary &faults);

// What is wrong with an exercise's values, in French, or an empty text: the reader's checks after
// the types, which the maker uses before it saves.
QString exerciseProblem(const Exercise &exercise, const FaultVocabulary &faults);

// The file's bytes: UTF-8 JSON with the keys in the order a teacher reads them.
QByteArray exerciseBytes(const Exercise &exercise);

// A text from outside echoed in a message: cut so that a long one cannot flood it.
QString echoed(const QString &text);
