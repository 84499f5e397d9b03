// The Modbus module's loading, through the program's one module loader.
#include "link/modbus_module.h"

#include "widgets/module_loader.h"

namespace ModbusModule {

QString fileName()
{
    return QStringLiteral("libportail_modbus.so");
}

QStringList defaultFolders()
{
    return moduleFolders();
}

Loaded load(const QStringList &folders)
{
    const LoadedModule loaded =
        loadModule(fileName(), modbusListenerSymbol,
                   {QStringLiteral("module Modbus"), QStringLiteral("La commande externe")}, folders);
    return {reinterpret_cast<ModbusListenerMaker>(loaded.entry), loaded.error};
}

} // namespace ModbusModule
