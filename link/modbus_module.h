// Finding and loading the Modbus module on first use: the program starts without Qt Serial Bus,
// and a missing or broken module is a French message, not a failed start.
#pragma once

#include "link/modbus_listener.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace ModbusModule {

// The module's file name, beside the program or under the install prefix.
QString fileName();
// Where the module is looked for, in order: the program's own folder, then the installed one.
QStringList defaultFolders();

struct Loaded {
    ModbusListenerMaker make = nullptr;
    QString error; // French, when make is null
};
// Loads the module from the first folder that holds it; once loaded it stays for the process.
Loaded load(const QStringList &folders = defaultFolders());

} // namespace ModbusModule
