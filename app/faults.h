// The command line of an exercise, and the fault names an exercise file may list.
#pragma once

#include "exercise/exercise_file.h"
#include "model/faults.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the command line asks for: faults to start with, an exercise, or a text to print and an
// exit code.
struct FaultRequest {
    QList<Fault> faults;
    // An exercise file's: its faults stay in the file, so that the command line never names them.
    std::optional<Exercise> exercise;
    bool quit = false;
    int exitCode = 0;
    QString output; // for standard output (the usage)
    QString error;  // for standard error
};

// Reads an exercise file, --panne=NAME[,NAME…] (or --panne NAME[,NAME…]) and --help, and leaves
// the windowing library's own options to it; any other option stops with the usage.
// arguments[0] is the program.
FaultRequest parseFaultArguments(const QStringList &arguments);

// The fault names an exercise file may list, and the stuck-at pairs that exclude each other.
FaultVocabulary faultVocabulary();
// The faults of the names given; unknown names are left out (a file's are checked as it is read).
QList<Fault> faultsNamed(const QStringList &names);
