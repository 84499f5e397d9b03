// The Modbus module's loading: looked for in a fixed list of folders only, never where outside
// input points.
#include "link/modbus_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace ModbusModule {

QString fileName()
{
    return QStringLiteral("libportail_modbus.so");
}

QStringList defaultFolders()
{
    return {QCoreApplication::applicationDirPath(), QStringLiteral(PORTAIL_MODULE_DIR)};
}

Loaded load(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName());
        if (!QFileInfo(path).isFile())
            continue;
        // Loaded once and never unloaded: listeners made from it may live until the end.
        QLibrary library(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load())
            return {nullptr, QStringLiteral("Le module Modbus %1 ne peut pas être chargé : %2")
                                 .arg(QDir::toNativeSeparators(path), library.errorString())};
        if (auto make = reinterpret_cast<ModbusListenerMaker>(library.resolve(modbusListenerSymbol)))
            return {make, {}};
        return {nullptr, QStringLiteral("Le module Modbus %1 ne convient pas à cette version du programme.")
                             .arg(QDir::toNativeSeparators(path))};
    }
    QStringList shown;
    for (const QString &folder : folders)
        shown << QDir::toNativeSeparators(folder);
    return {nullptr, QStringLiteral("La commande externe n'est pas disponible : le module Modbus (%1) est "
                                    "introuvable.\nDossiers cherchés : %2")
                         .arg(fileName(), shown.join(QStringLiteral(", ")))};
}

} // namespace ModbusModule
