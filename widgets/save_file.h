// Saving a file the pupil names: the save dialog in French, and a whole-or-nothing write whose
// failure is told in words a pupil can act on; the same dialog in French for opening a file or
// choosing a folder.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// Asks for a file to save into, starting in folder (which follows the pupil's choice); empty
// when the pupil cancels.
QString chooseSaveFile(QWidget *parent, QString &folder, const QString &title, const QString &filter,
                       const QString &suffix, const QString &name);

// Asks for an existing file to open, starting in folder (which follows the choice); empty when
// cancelled.
QString chooseOpenFile(QWidget *parent, QString &folder, const QString &title, const QString &filter);

// Asks for an existing folder, starting in folder (which becomes the choice); empty when cancelled.
QString chooseFolder(QWidget *parent, QString &folder, const QString &title);

// The folder a save dialog opens first: the pupil's documents, else the home folder.
QString defaultSaveFolder();

// Whether the folder the path names a file in was deleted (the working folder for a relative
// name, which the program may still stand in).
bool folderRemoved(const QString &path);

// Writes the bytes beside the target and renames over it at the end, so that a failure leaves
// any older file whole. Empty when saved; otherwise why it failed.
QString saveWhole(const QString &path, const QByteArray &bytes);
