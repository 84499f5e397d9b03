// Reading and writing the settings file; the reader works on bytes so that it can be driven
// without any window.
#include "app/settings.h"

#include "widgets/save_file.h"
#include "widgets/text_memo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>

namespace {
constexpr QByteArrayView utf8Bom{"\xEF\xBB\xBF"};
constexpr QByteArrayView speedKey{"Vitesse="};
// A value longer than this is shown cut short in the error box.
constexpr qsizetype shownValueLength = 64;
constexpr char32_t replacementCharacter = 0xFFFD;

constexpr bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// An optional sign and one or more decimal digits, nothing else; the value clamped into 1..4.
std::optional<int> wholePosition(QByteArrayView text)
{
    bool negative = false;
    if (text.startsWith('+') || text.startsWith('-')) {
        negative = text.startsWith('-');
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Past the largest position the exact value no longer matters, so it cannot overflow.
        value = std::min(value * 10 + (c - '0'), maxSpeedPosition + 1);
    }
    if (negative)
        return minSpeedPosition;
    return std::clamp(value, minSpeedPosition, maxSpeedPosition);
}

// The value as the pupil would read it: UTF-8 when it is, else windows-1252 like the teaching
// texts; unprintable characters marked, a long text cut short.
QString shownValue(QByteArrayView value, bool cut)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(value);
    if (utf8.hasError())
        text = decodeWindows1252(value);
    QString shown;
    qsizetype length = 0;
    for (const char32_t c : text.toUcs4()) {
        if (length == shownValueLength) {
            cut = true;
            break;
        }
        const char32_t printable = QChar::isPrint(c) ? c : replacementCharacter;
        shown += QString::fromUcs4(&printable, 1);
        ++length;
    }
    if (cut)
        shown += QChar(0x2026);
    return shown;
}

SpeedReading failed(const QString &reason)
{
    return {std::nullopt, reason, std::nullopt};
}

// errno once a call has failed; a failure that left none is still reported.
int failureCode()
{
    return errno != 0 ? errno : EIO;
}

// The first bytes of a regular file, one past what the reader looks at; none when there is no
// such file or it cannot be read.
std::optional<QByteArray> fileHead(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(speedReadLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Whether a line of the bytes begins with the key.
bool holdsSpeedLine(QByteArrayView bytes)
{
    if (bytes.startsWith(utf8Bom))
        bytes = bytes.sliced(utf8Bom.size());
    for (auto line = bytes.begin(); line != bytes.end();) {
        const auto end = std::find_if(line, bytes.end(), isLineEnd);
        if (QByteArrayView(line, end).startsWith(speedKey))
            return true;
        line = end == bytes.end() ? end : end + 1;
    }
    return false;
}

QString shownName(const QString &path)
{
    return QStringLiteral("« %1 »").arg(QFileInfo(path).fileName());
}
} // namespace

SpeedReading readSpeed(QByteArrayView bytes)
{
    QByteArrayView head = bytes.first(std::min(bytes.size(), speedReadLimit));
    if (head.startsWith(utf8Bom))
        head = head.sliced(utf8Bom.size());
    const auto lineEnd = std::find_if(head.begin(), head.end(), isLineEnd);
    // A line that fills the limit exactly is whole when its end comes next.
    const bool cut =
        lineEnd == head.end() && bytes.size() > speedReadLimit && !isLineEnd(bytes[speedReadLimit]);
    const QByteArrayView line = head.first(lineEnd - head.begin());
    const qsizetype equals = line.indexOf('=');
    const QByteArrayView value = (equals < 0 ? line : line.sliced(equals + 1)).trimmed();
    if (!cut) {
        if (const std::optional<int> position = wholePosition(value))
            return {position, {}, std::nullopt};
    }
    return failed(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(shownValue(value, cut)));
}

SpeedReading readSpeedFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (info.isDir())
        return failed(fileErrorText(EISDIR));
    // A pipe or a device could keep the start waiting forever.
    if (!info.isFile())
        return failed(QStringLiteral("Ce n'est pas un fichier ordinaire"));
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return failed(fileErrorText(failureCode()));
    // One byte past the limit tells a line cut short from a file that ends there.
    errno = 0;
    const QByteArray bytes = file.read(speedReadLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(fileErrorText(failureCode()));
    SpeedReading reading = readSpeed(bytes);
    reading.seen = bytes;
    return reading;
}

QByteArray speedLine(int position)
{
    return speedKey.toByteArray() + QByteArray::number(position) + "\r\n";
}

QString writeSpeedFile(const QString &path, int position)
{
    const QFileInfo info(path);
    if (folderRemoved(path))
        return QStringLiteral("Le dossier de travail n'existe plus");
    // The save would replace the file the link leads to, which may be anything.
    if (info.isSymLink())
        return QStringLiteral("%1 est un lien symbolique").arg(shownName(path));
    if (info.isDir())
        return fileErrorText(EISDIR);
    // Whether an existing file may be written is asked of the system by opening it, which changes
    // nothing yet; the same handle rewrites it in place where the folder takes no new file.
    QFile existing;
    if (info.isFile()) {
        errno = 0;
        const int handle = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        if (handle < 0)
            return fileErrorText(failureCode());
        existing.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    }
    const QByteArray line = speedLine(position);
    QSaveFile file(path);
    errno = 0;
    if (file.open(QIODevice::WriteOnly)) {
        errno = 0;
        if (file.write(line) != line.size() || !file.flush()) {
            const int code = failureCode();
            file.cancelWriting();
            return fileErrorText(code);
        }
        errno = 0;
        if (!file.commit())
            return fileErrorText(failureCode());
        return {};
    }
    const int code = failureCode();
    if (!existing.isOpen())
        return fileErrorText(code);
    // A folder that takes no new file (a classroom install) still lets its own file be rewritten.
    // Nothing is cut before the new line is written, so a write that fails leaves the old one.
    errno = 0;
    if (existing.write(line) != line.size() || !existing.flush() || !existing.resize(line.size()))
        return fileErrorText(failureCode());
    return {};
}

SpeedSave saveSpeedAtClose(const QString &path, int position, bool moved,
                           const std::optional<QByteArray> &seen)
{
    const QFileInfo info(path);
    const QString untouched =
        QStringLiteral("La vitesse n'est pas enregistrée : %1 reste tel qu'il est.").arg(shownName(path));
    if (info.isSymLink())
        return {SpeedSave::Outcome::LeftAlone,
                QStringLiteral("%1 est un lien symbolique vers un autre fichier.\n").arg(shownName(path)) +
                    untouched};
    const std::optional<QByteArray> now = fileHead(path);
    if (info.isFile() && info.size() > settingsFileLargest && !(now && holdsSpeedLine(*now)))
        return {SpeedSave::Outcome::LeftAlone,
                QStringLiteral("%1 n'est pas un fichier de réglages : il n'a pas de ligne « Vitesse= » et "
                               "dépasse %2 octets.\n")
                        .arg(shownName(path))
                        .arg(settingsFileLargest) +
                    untouched};
    if (!moved && now != seen)
        return {SpeedSave::Outcome::KeptOthers, {}};
    const QString error = writeSpeedFile(path, position);
    if (error.isEmpty())
        return {SpeedSave::Outcome::Written, {}};
    return {SpeedSave::Outcome::Failed, error};
}

QString fileErrorText(int code)
{
    switch (code) {
    case EACCES:
    case EPERM: return QStringLiteral("Accès au fichier refusé");
    case ENOENT: return QStringLiteral("Fichier introuvable");
    case EISDIR: return QStringLiteral("Un dossier porte ce nom");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Disque plein");
    case EROFS: return QStringLiteral("Système de fichiers en lecture seule");
    case ENAMETOOLONG: return QStringLiteral("Nom de fichier trop long");
    case ELOOP: return QStringLiteral("Le fichier de réglages est un lien symbolique");
    default: return QStringLiteral("Erreur d'entrée-sortie %1").arg(code);
    }
}
