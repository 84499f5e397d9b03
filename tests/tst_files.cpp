// The exports meet the disk: a full disk, a name too long for the temporary file beside it, a
// working folder deleted under the program. An old file stays byte for byte, and the message
// names the real cause. The program makes its own small full disk (a memory file system in a
// mount namespace of its own) before any thread starts, which is why it has a main() of its own.
#include "fixture.h"

#include "app/tform1.h"
#include "chrono/tfchrono.h"
#include "journal/journal.h"
#include "journal/tfjournal.h"
#include "variables/tfinfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
enum class Export { Png, Csv, Journal };
// How the disk has no room: a real full file system, or the process's file size limit at nothing
// (where no file system can be mounted), which fails the same writes at the same moment.
enum class NoRoom { FullDisk, SizeLimit };

// A small memory file system mounted for this process alone, or why there is none.
struct SmallDisk {
    QString folder;
    QString unavailable;
};
SmallDisk smallDisk;

bool writeFile(const char *path, const QByteArray &bytes)
{
    const int handle = ::open(path, O_WRONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool whole = ::write(handle, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    ::close(handle);
    return whole;
}

// As the administrator a mount namespace is enough; any other user makes a user namespace first,
// which the system allows only while the process has a single thread.
void mountSmallDisk()
{
    char folder[] = "/tmp/portail-disque-XXXXXX";
    if (!::mkdtemp(folder)) {
        smallDisk.unavailable = QStringLiteral("no temporary folder: %1").arg(std::strerror(errno));
        return;
    }
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            smallDisk.unavailable = QStringLiteral("no namespace of its own: %1").arg(std::strerror(errno));
            ::rmdir(folder);
            return;
        }
        writeFile("/proc/self/setgroups", "deny");
        writeFile("/proc/self/uid_map", QByteArray::number(uid).prepend("0 ").append(" 1"));
        writeFile("/proc/self/gid_map", QByteArray::number(gid).prepend("0 ").append(" 1"));
    }
    // Nothing mounted here reaches the rest of the system.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder, "tmpfs", 0, "size=64k,mode=0777") != 0) {
        smallDisk.unavailable = QStringLiteral("no memory file system: %1").arg(std::strerror(errno));
        ::rmdir(folder);
        return;
    }
    smallDisk.folder = QString::fromLocal8Bit(folder);
}

// Fills the disk that holds the folder until not one more byte fits.
void fillDisk(const QString &folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("remplissage")));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    for (const qsizetype chunk : {qsizetype(4096), qsizetype(1)})
        while (filler.write(QByteArray(chunk, 'x')) == chunk) {
        }
    QFile another(QDir(folder).filePath(QStringLiteral("essai")));
    QVERIFY(another.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(another.write("x"), qint64(-1));
    another.remove();
}

// A folder of the test's own, emptied and removed at the end of the scope.
class OwnFolder {
public:
    explicit OwnFolder(const QString &path) : m_path(path) { QDir().mkpath(path); }
    ~OwnFolder() { QDir(m_path).removeRecursively(); }
    OwnFolder(const OwnFolder &) = delete;
    OwnFolder &operator=(const OwnFolder &) = delete;
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool save(Export kind, const QString &path)
{
    switch (kind) {
    case Export::Png: return Fchrono->exportImage(path);
    case Export::Csv: return Fchrono->exportData(path);
    case Export::Journal: return Fjournal->saveJournal(path);
    }
    return false;
}

QString fileName(Export kind)
{
    switch (kind) {
    case Export::Png: return QStringLiteral("chronogramme.png");
    case Export::Csv: return QStringLiteral("chronogramme.csv");
    case Export::Journal: return QStringLiteral("journal.txt");
    }
    return {};
}

// The old file a pupil saved before: 1,001 bytes of its own.
QByteArray oldFile()
{
    QByteArray bytes;
    for (int i = 0; i < 1001; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
}
} // namespace

class TestFiles : public QObject {
    Q_OBJECT
    Fixture fixture;

    // Something in each export: a variable changed, which the chart and the journal record.
    void record()
    {
        Finfo->setVariable("telec", QStringLiteral("1"));
        Finfo->setVariable("telec", QStringLiteral("0"));
        QVERIFY(!Fjournal->journal->text().isEmpty());
    }
    void expectFailure(const QString &path, const QString &reason)
    {
        QCOMPARE(fixture.boxes().size(), 1);
        QCOMPARE(fixture.boxes().first().kind, MessageBox::Kind::Error);
        const QString text = fixture.boxes().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Le fichier « %1 » n'a pas pu être enregistré : %2.")
                                     .arg(QDir::toNativeSeparators(path), reason)),
                 qPrintable(text));
    }

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void noRoom_data();
    void noRoom();
    void nameTooLongForTheTemporaryFile_data();
    void nameTooLongForTheTemporaryFile();
    void deletedWorkingFolder();
};

void TestFiles::noRoom_data()
{
    QTest::addColumn<Export>("kind");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<NoRoom>("noRoom");
    for (const auto &[room, roomName] :
         {std::pair(NoRoom::FullDisk, "full disk"), std::pair(NoRoom::SizeLimit, "file size limit")})
        for (const auto &[kind, kindName] : {std::pair(Export::Png, "PNG"), std::pair(Export::Csv, "CSV"),
                                             std::pair(Export::Journal, "journal")})
            for (const bool existing : {false, true})
                QTest::addRow("%s, %s, %s", kindName, existing ? "existing file" : "new name", roomName)
                    << kind << existing << room;
}

void TestFiles::noRoom()
{
    QFETCH(Export, kind);
    QFETCH(bool, existing);
    QFETCH(NoRoom, noRoom);
    if (noRoom == NoRoom::FullDisk && smallDisk.folder.isEmpty())
        QSKIP(qPrintable(QStringLiteral("a small disk cannot be made here (%1); the file size limit's rows "
                                        "fail the same writes")
                             .arg(smallDisk.unavailable)));
    record();
    const OwnFolder own(QDir(noRoom == NoRoom::FullDisk ? smallDisk.folder : fixture.workDir())
                            .filePath(QStringLiteral("exports")));
    const QString folder = own.path();
    const QString path = QDir(folder).filePath(fileName(kind));
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(oldFile()), qint64(1001));
    }
    bool saved = true;
    if (noRoom == NoRoom::FullDisk) {
        fillDisk(folder);
        saved = save(kind, path);
    } else {
        const NoRoomForWrites limit;
        saved = save(kind, path);
    }

    QVERIFY(!saved);
    expectFailure(path, noRoom == NoRoom::FullDisk ? QStringLiteral("le disque est plein")
                                                   : QStringLiteral("le fichier dépasse la taille permise"));
    QCOMPARE(QFile::exists(path), existing);
    if (existing)
        QCOMPARE(fileBytes(path), oldFile());
    // Nothing half-written is left beside it.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.removeOne(QStringLiteral("remplissage"));
    QCOMPARE(left, existing ? QStringList{fileName(kind)} : QStringList());
}

void TestFiles::nameTooLongForTheTemporaryFile_data()
{
    QTest::addColumn<Export>("kind");
    QTest::newRow("PNG") << Export::Png;
    QTest::newRow("CSV") << Export::Csv;
    QTest::newRow("journal") << Export::Journal;
}

void TestFiles::nameTooLongForTheTemporaryFile()
{
    // The longest name a folder takes: the file itself can be made, the temporary one beside it
    // that replaces it cannot.
    QFETCH(Export, kind);
    record();
    const QString name = QString(255 - 4, QLatin1Char('n')) + fileName(kind).right(4);
    const QString path = fixture.textPath(name);
    QVERIFY(save(kind, path));
    const QByteArray first = fileBytes(path);
    QVERIFY(!first.isEmpty());
    QVERIFY(fixture.boxes().isEmpty());

    QVERIFY(!save(kind, path));
    expectFailure(path, QStringLiteral("le nom du fichier est trop long, choisissez un nom plus court"));
    QCOMPARE(fileBytes(path), first);
}

void TestFiles::deletedWorkingFolder()
{
    // The pupil's folder deleted while the program stands in it: a name without a folder lands
    // nowhere, and the program says so; the settings are not saved either.
    record();
    const QDir work(fixture.workDir());
    for (const QString &name : work.entryList(QDir::Files))
        QVERIFY(QFile::remove(work.filePath(name)));
    QVERIFY(QDir().rmdir(work.path()));

    QVERIFY(!Fchrono->exportData(QStringLiteral("chronogramme.csv")));
    expectFailure(QStringLiteral("chronogramme.csv"),
                  QStringLiteral("le dossier n'existe plus (il a été supprimé)"));
    fixture.clearBoxes();

    QVERIFY(!Form1->close());
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().kind, MessageBox::Kind::Error);
    QCOMPARE(fixture.boxes().first().text, QStringLiteral("Le dossier de travail n'existe plus"));
}

int main(int argc, char *argv[])
{
    mountSmallDisk();
    QApplication app(argc, argv);
    TestFiles test;
    const int status = QTest::qExec(&test, argc, argv);
    if (!smallDisk.folder.isEmpty()) {
        ::umount(QFile::encodeName(smallDisk.folder).constData());
        ::rmdir(QFile::encodeName(smallDisk.folder).constData());
    }
    return status;
}

#include "tst_files.moc"
