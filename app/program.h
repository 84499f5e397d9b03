// Starting and ending the program: the same steps for the program and for the tests.
#pragma once

#include <QList>
#include <QString>

// Faults of the installation (app/faults.h).
enum class Fault;

// Registers the font substitutions and the program's look; call once after the application.
void setUpApplication();
// Puts Qt's own French texts (its dialogs' buttons and labels) in use, from the given folder;
// false, and no change, when they are not there.
bool loadQtTranslations(const QString &folder);
// Creates the windows in their order: main window, mock-up (hidden), variables (shown), then the
// session, which records the others from the start, the timing chart and the evolution journal
// (hidden), which read its record, and the faults' windows. Faults given are an exercise: active
// from the start and hidden.
void createWindows(const QList<Fault> &exercise = {});
// Destroys the windows and clears their global references.
void destroyWindows();

// A termination signal (a session's logout) ends the program as closing the main window does,
// saving the speed. Catch it first thing in main(); close on it once the windows exist. The
// handler only writes to a pipe that the event loop reads.
void catchTermination();
void closeOnTermination();
