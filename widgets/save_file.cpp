// The save dialog and the whole-or-nothing write.
#include "widgets/save_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {
// Why a file could not be written, in words a pupil can act on.
QString writeFailure(const QString &path, bool opened)
{
    const QFileInfo info(path);
    if (path.isEmpty())
        return QStringLiteral("aucun nom de fichier n'est donné");
    if (info.isDir())
        return QStringLiteral("c'est le nom d'un dossier");
    if (!info.absoluteDir().exists())
        return QStringLiteral("le dossier n'existe pas");
    if (opened)
        return QStringLiteral("l'écriture a échoué (disque plein ou retiré ?)");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("le fichier existant est protégé en écriture");
    return QStringLiteral("le dossier n'accepte pas l'écriture");
}
// Qt's own dialog, its labels in French; the chosen file's folder becomes the next start.
QString chooseFile(QFileDialog &dialog, QString &folder, const QString &accept)
{
    // The program's other windows stay on top: a modal dialog under them would look like a freeze.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Dossier :"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nom du fichier :"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Type :"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    // Qt's own dialog names its columns and its computer entry in English: the list view and
    // the pupil's own folders avoid them.
    dialog.setViewMode(QFileDialog::List);
    dialog.setSidebarUrls({QUrl::fromLocalFile(QDir::homePath()), QUrl::fromLocalFile(folder)});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    // A folder that turned out not to exist would send the next dialog elsewhere.
    if (QFileInfo(path).absoluteDir().exists())
        folder = QFileInfo(path).absolutePath();
    return path;
}
} // namespace

QString defaultSaveFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir(documents).exists())
        return QDir::homePath();
    return documents;
}

QString chooseSaveFile(QWidget *parent, QString &folder, const QString &title, const QString &filter,
                       const QString &suffix, const QString &name)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(name);
    return chooseFile(dialog, folder, QStringLiteral("Enregistrer"));
}

QString chooseOpenFile(QWidget *parent, QString &folder, const QString &title, const QString &filter)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chooseFile(dialog, folder, QStringLiteral("Ouvrir"));
}

QString saveWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly);
    if (opened && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return writeFailure(path, opened);
}
