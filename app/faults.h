// The command line of an exercise: the simulated faults it starts with.
#pragma once

#include "model/faults.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the command line asks for: faults to start with, or a text to print and an exit code.
struct FaultRequest {
    QList<Fault> faults;
    bool quit = false;
    int exitCode = 0;
    QString output; // for standard output (the usage)
    QString error;  // for standard error
};

// Reads --panne=NAME[,NAME…] (or --panne NAME[,NAME…]) and --help; other arguments are left to
// the windowing library. arguments[0] is the program.
FaultRequest parseFaultArguments(const QStringList &arguments);
