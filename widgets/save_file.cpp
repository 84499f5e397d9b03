// The save dialog and the whole-or-nothing write.
#include "widgets/save_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <sys/stat.h>

namespace {
// Why a file could not be written, in words a pupil can act on; code is the system's error number.
QString writeFailure(const QString &path, int code)
{
    const QFileInfo info(path);
    if (path.isEmpty())
        return QStringLiteral("aucun nom de fichier n'est donné");
    if (info.isDir())
        return QStringLiteral("c'est le nom d'un dossier");
    if (folderRemoved(path))
        return QStringLiteral("le dossier n'existe plus (il a été supprimé)");
    if (!info.absoluteDir().exists())
        return QStringLiteral("le dossier n'existe pas");
    switch (code) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("le disque est plein");
    // An existing file is replaced through a temporary name a few characters longer than its own.
    case ENAMETOOLONG: return QStringLiteral("le nom du fichier est trop long, choisissez un nom plus court");
    case EROFS: return QStringLiteral("le disque n'accepte que la lecture");
    case EFBIG: return QStringLiteral("le fichier dépasse la taille permise");
    case EIO: return QStringLiteral("l'écriture a échoué (disque retiré ?)");
    case EACCES:
    case EPERM:
        if (info.exists() && !info.isWritable())
            return QStringLiteral("le fichier existant est protégé en écriture");
        return QStringLiteral("le dossier n'accepte pas l'écriture");
    default: return QStringLiteral("l'écriture a échoué (erreur %1)").arg(code);
    }
}

// errno once a call has failed; a failure that left none is still reported.
int failureCode()
{
    return errno != 0 ? errno : EIO;
}
// Qt's own dialog, its labels in French; true when the pupil chose.
bool runInFrench(QFileDialog &dialog, const QString &folder, const QString &accept)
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
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
}

// The chosen file's folder becomes the next start.
QString chooseFile(QFileDialog &dialog, QString &folder, const QString &accept)
{
    if (!runInFrench(dialog, folder, accept))
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    // A folder that turned out not to exist would send the next dialog elsewhere.
    if (QFileInfo(path).absoluteDir().exists())
        folder = QFileInfo(path).absolutePath();
    return path;
}
} // namespace

bool folderRemoved(const QString &path)
{
    // The working folder may be deleted while the program stands in it: it still answers, with
    // no link left. A folder named by its whole path is simply gone.
    const QFileInfo info(path);
    const QString folder = info.isRelative() ? QStringLiteral(".") : info.absolutePath();
    struct stat status {};
    return ::stat(QFile::encodeName(folder).constData(), &status) == 0 && status.st_nlink == 0;
}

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
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return writeFailure(path, failureCode());
    // The bytes wait in a buffer; a full disk shows only when they reach it, and commit() alone
    // would then put the empty temporary file in place of the old one.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int code = failureCode();
        file.cancelWriting();
        return writeFailure(path, code);
    }
    errno = 0;
    if (!file.commit())
        return writeFailure(path, failureCode());
    return {};
}

QString chooseFolder(QWidget *parent, QString &folder, const QString &title)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!runInFrench(dialog, folder, QStringLiteral("Choisir")))
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo(path).isDir())
        folder = QFileInfo(path).absoluteFilePath();
    return path;
}
