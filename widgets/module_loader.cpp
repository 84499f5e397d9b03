// The modules' loading, with the messages that say what is missing and where it was looked for.
#include "widgets/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

// The folders are tried in order and the first that holds the file settles the outcome, so a
// broken module there is reported, not passed over for a later copy.
QStringList moduleFolders()
{
    return {QCoreApplication::applicationDirPath(), QStringLiteral(PORTAIL_MODULE_DIR)};
}

LoadedModule loadModule(const QString &fileName, const char *entry, const ModuleNames &names,
                        const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo(path).isFile())
            continue;
        QLibrary library(path);
        // Symbols are resolved at load, so a missing one fails here with a message rather than at
        // a later call.
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load())
            return {nullptr, QStringLiteral("Le %1 %2 ne peut pas être chargé : %3")
                                 .arg(names.module, QDir::toNativeSeparators(path), library.errorString())};
        // The library object goes out of scope here, but QLibrary's destructor doesn't unload, so
        // the entry stays valid.
        if (QFunctionPointer resolved = library.resolve(entry))
            return {resolved, {}};
        return {nullptr, QStringLiteral("Le %1 %2 ne convient pas à cette version du programme.")
                             .arg(names.module, QDir::toNativeSeparators(path))};
    }
    QStringList shown;
    for (const QString &folder : folders)
        shown << QDir::toNativeSeparators(folder);
    // Reached when no folder holds the file. One arg call fills all four places in a single pass,
    // so a percent sign in a folder name stays as it is.
    return {nullptr,
            QStringLiteral("%1 n'est pas disponible : le %2 (%3) est introuvable.\nDossiers cherchés : %4")
                .arg(names.feature, names.module, fileName, shown.join(QStringLiteral(", ")))};
}
