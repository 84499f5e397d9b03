// Finding and loading one of the program's modules on first use: a library that only a feature
// needs is loaded when the pupil asks for the feature, and a missing or broken module is a French
// message, not a failed start. Modules are looked for in a fixed list of folders only, never
// where outside input points.
#pragma once

#include <QString>
#include <QStringList>

// Where modules are looked for, in order: the program's own folder, then the installed one.
QStringList moduleFolders();

// How the messages name the module and the feature it serves, e.g. "module Modbus" and
// "La commande externe".
struct ModuleNames {
    QString module;
    QString feature;
};

struct LoadedModule {
    QFunctionPointer entry = nullptr;
    QString error; // French, when entry is null
};

// Loads the named file from the first folder that holds it and resolves its entry point; once
// loaded it stays for the process, as what it made may live until the end.
LoadedModule loadModule(const QString &fileName, const char *entry, const ModuleNames &names,
                        const QStringList &folders = moduleFolders());
