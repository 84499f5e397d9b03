// The about page, the speed track bar and the settings file: reading it at start, the motion
// interval it gives, and writing it at close.
#include "fixture.h"
#include "window_parts.h"

#include "app/program.h"
#include "app/settings.h"
#include "app/tform1.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "quiz/categories.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <linux/capability.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Page numbers are zero-based positions in PageControl1; the program starts on page 0, as
// startGoesOnAfterAnError checks.
constexpr int aboutPage = 4;
constexpr int grafcet1Page = 2;

// How the settings file is laid out before a start.
enum class Setup { NoFile, Bytes, Folder, Pipe, FailingRead, NoReadPermission };
// What stands in the way of writing it.
enum class WriteSetup { Folder, MissingFolder, ReadOnlyFile, ReadOnlyFolder, ReadOnlyFolderAndFile };

// Builds the full message expected when the value read is not a whole number. The value goes
// between the quotes as it stands, so an empty value gives '' at the start of the sentence.
QString notWhole(const QString &text)
{
    return QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text);
}

// A missing or unreadable file and an empty one both come back as an empty array. A test that has
// to tell them apart must also ask QFile::exists, as savingAtClose does.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the administrator obey file permissions as any user does, for the scope: the rights that
// override them leave the effective set and come back from the permitted one. Nothing to do for
// any other user.
class PermissionsEnforced {
public:
    // m_lowered becomes true only when the second system call succeeded. If reading the rights
    // fails, the constructor returns with it false, so enforced() reports the failure to an
    // administrator and the test can skip.
    PermissionsEnforced()
    {
        if (geteuid() != 0 || !capabilities(false, m_saved))
            return;
        // Setting capabilities replaces the effective, permitted and inheritable sets together, so
        // the new state starts as a full copy of the saved one and loses just two effective bits.
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        std::copy(std::begin(m_saved), std::end(m_saved), lowered);
        // Rights are numbered across an array of 32-bit words: the word is right / 32 and the bit
        // right % 32. CAP_DAC_OVERRIDE is 1 and CAP_DAC_READ_SEARCH is 2, so both are cleared in
        // word 0, by the masks 0x2 and 0x4.
        for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[right / 32].effective &= ~(1u << (right % 32));
        m_lowered = capabilities(true, lowered);
    }
    // Puts the saved sets back. The kernel accepts this because the permitted set was never
    // reduced, and a right may return to the effective set as long as it is still permitted.
    ~PermissionsEnforced()
    {
        if (m_lowered)
            capabilities(true, m_saved);
    }
    // A copy would restore the rights when it is destroyed, perhaps while the first object's scope
    // still needs them lowered.
    PermissionsEnforced(const PermissionsEnforced &) = delete;
    PermissionsEnforced &operator=(const PermissionsEnforced &) = delete;

    // False only for an administrator whose rights could not be lowered.
    bool enforced() const { return geteuid() != 0 || m_lowered; }

private:
    // Reads or sets the rights through the raw system call, and returns true on success. The 0 in
    // the header means the calling thread, so the change holds for the file operations made on
    // that thread.
    static bool capabilities(bool set, __user_cap_data_struct *data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
    }

    // Two words of 32 rights, as version 3 of the interface needs. They hold real content only
    // after a successful read, and the destructor uses them only if m_lowered is set.
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3]{};
    bool m_lowered = false;
};

// Takes the write permission from a folder for the scope, and gives it back.
class ReadOnlyFolder {
public:
    // The execute right stays, so files inside can still be opened by name. Without the write
    // right no entry can be created, renamed or removed, while an existing file that is itself
    // writable can still be rewritten in place.
    explicit ReadOnlyFolder(const QString &path) : m_path(path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
    // Gives the owner full rights again rather than the exact rights found before; group and other
    // users end with none.
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_path;
};

// What the error box saw of the program while it was open.
struct SeenUnderTheBox {
    // Whether tg71 was active when the box was looked at.
    bool grafcetTimerRunning;
    // Whether a part named jeton0 could already be found in Form1.
    bool markersExist;
};
} // namespace

// Most tests follow one path: put a settings file in the working folder, call restart() so that
// window creation reads it, move the thumb with press(), then close Form1 and compare the file's
// bytes. Error and information boxes are normally recorded in fixture.boxes(); answerRealBoxes
// switches to real ones. restart() is needed because init() has already started the program before
// the test writes its file. Form1, mainParts() and mockupParts() refer to the windows of the
// latest start.
class TestSettings : public QObject {
    Q_OBJECT
    Fixture fixture;

    QString settingsPath() const { return fixture.textPath(QString(speedFileName)); }
    // Starts the program again in the same working folder, as a new run would.
    void restart();
    // Shows the real boxes from now on; the pupil's timer looks at each one open, then answers OK.
    static void answerRealBoxes(QTimer &pupil, const std::function<void(QMessageBox *)> &look);
    // Moves the thumb as the pupil does with the keyboard.
    static void press(Qt::Key key) { QTest::keyClick(mainParts().tb1, key); }

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    // Qt Test calls init() and cleanup() around every data row, also when a row fails or is
    // skipped, so one row's file, windows and recorded boxes do not reach the next.
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void settingsFileAtStart_data();
    void settingsFileAtStart();
    void writtenForms_data();
    void writtenForms();
    void startGoesOnAfterAnError();
    void fileTextShownLiterally();
    void restoredSpeedThenAMove();
    void pupilsMoves_data();
    void pupilsMoves();
    void mouseOnTheTrackBar_data();
    void mouseOnTheTrackBar();
    void positionFromCodeRunsNothing();
    void stoppedMotionTimerKeepsTheNewInterval();
    void aboutPageControls_data();
    void aboutPageControls();
    void trackBarLook();
    void aboutPageAccessibleNames_data();
    void aboutPageAccessibleNames();
    void aboutPageShowsTheIncomingVehicle();
    void savingAtClose_data();
    void savingAtClose();
    void rememberedFromOneRunToTheNext();
    void failedSaveKeepsTheWindowOpen();
    void errorBoxAboveTheMockup();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void writeObstacles_data();
    void writeObstacles();
    void closingInAReadOnlyFolder_data();
    void closingInAReadOnlyFolder();
    void fileErrorTexts_data();
    void fileErrorTexts();
    void neverWrittenThroughALink_data();
    void neverWrittenThroughALink();
    void notASettingsFile_data();
    void notASettingsFile();
    void anotherCopysChange_data();
    void anotherCopysChange();
    void terminationSavesAsAClose();
};

void TestSettings::answerRealBoxes(QTimer &pupil, const std::function<void(QMessageBox *)> &look)
{
    // An empty recorder turns recording off, so fixture.boxes() gains nothing from here on; the
    // test must collect what it needs through look.
    MessageBox::setRecorder({});
    // The connection holds its own copy of look and lasts as long as the timer. Whatever look
    // refers to must outlive the timer, which is why callers declare their result lists before the
    // QTimer.
    connect(&pupil, &QTimer::timeout, [look] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Look first, then click: the click ends the box, and the state of the program while
            // it was open would be gone.
            look(box);
            box->button(QMessageBox::Ok)->click();
        }
    });
    // With interval 0 the timer fires on each pass of the event loop, including the loop the box
    // itself runs. Without it nobody would answer, and the box would block the test. When no
    // message box is open, the tick does nothing.
    pupil.start(0);
}

// Boxes are cleared after the old windows are gone and before the new ones are made, so what
// fixture.boxes() holds afterwards comes from the new start. The windows are destroyed without
// Form1->close(), the call the tests use to save.
void TestSettings::restart()
{
    destroyWindows();
    fixture.clearBoxes();
    createWindows();
    Form1->show();
    QCoreApplication::processEvents();
}

// An empty message means that no box may appear. Whole numbers are brought into the range 1 to 4:
// 9 gives 4, while 0 and -2 give 1. With an error, or with no file, the position is 1.
void TestSettings::settingsFileAtStart_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");

    // Five thousand digits must give the not-whole message, not position 4 as the 23-digit number
    // in writtenForms does: a line too long to be read in full has no known value. The message
    // shows 64 characters and an ellipsis.
    const QByteArray digits(5000, '3');
    QTest::newRow("none") << Setup::NoFile << QByteArray() << 1 << QString();
    QTest::newRow("Vitesse=3") << Setup::Bytes << QByteArray("Vitesse=3\r\n") << 3 << QString();
    QTest::newRow("Vitesse=9") << Setup::Bytes << QByteArray("Vitesse=9\r\n") << 4 << QString();
    QTest::newRow("Vitesse=0") << Setup::Bytes << QByteArray("Vitesse=0\r\n") << 1 << QString();
    QTest::newRow("Vitesse=-2") << Setup::Bytes << QByteArray("Vitesse=-2\r\n") << 1 << QString();
    QTest::newRow("3 alone") << Setup::Bytes << QByteArray("3") << 3 << QString();
    QTest::newRow("several lines") << Setup::Bytes << QByteArray("Vitesse=2\r\nVitesse=4\r\nabc\r\n") << 2
                                   << QString();
    QTest::newRow("empty") << Setup::Bytes << QByteArray() << 1 << notWhole(QString());
    QTest::newRow("Vitesse=") << Setup::Bytes << QByteArray("Vitesse=\r\n") << 1 << notWhole(QString());
    QTest::newRow("letters") << Setup::Bytes << QByteArray("Vitesse=rapide\r\n") << 1
                             << notWhole(QStringLiteral("rapide"));
    QTest::newRow("huge line") << Setup::Bytes << "Vitesse=" + digits << 1
                               << notWhole(QString(64, u'3') + QChar(0x2026));
    // The length 16 is given because the bytes include zeros, where a plain string would end. The
    // first line stops at the carriage return after PNG, and byte 0x89, which is not valid UTF-8
    // here, is read as the windows-1252 per mille sign.
    QTest::newRow("binary") << Setup::Bytes << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << 1
                            << notWhole(QStringLiteral("‰PNG"));
    QTest::newRow("folder of that name")
        << Setup::Folder << QByteArray() << 1 << QStringLiteral("Un dossier porte ce nom");
    QTest::newRow("pipe of that name")
        << Setup::Pipe << QByteArray() << 1 << QStringLiteral("Ce n'est pas un fichier ordinaire");
    QTest::newRow("unreadable: read fails")
        << Setup::FailingRead << QByteArray() << 1 << QStringLiteral("Erreur d'entrée-sortie 5");
    QTest::newRow("unreadable: no read permission")
        << Setup::NoReadPermission << QByteArray() << 1 << QStringLiteral("Accès au fichier refusé");
}

void TestSettings::settingsFileAtStart()
{
    QFETCH(Setup, setup);
    QFETCH(QByteArray, bytes);
    QFETCH(int, position);
    QFETCH(QString, message);

    const QString path = settingsPath();
    // Declared outside the switch so that the lowered rights last through restart(); inside the
    // case they would be given back before the file is read.
    std::optional<PermissionsEnforced> permissions;
    switch (setup) {
    case Setup::NoFile: break;
    case Setup::Bytes: fixture.writeText(QString(speedFileName), bytes); break;
    case Setup::Folder: QVERIFY(QDir(fixture.workDir()).mkdir(QString(speedFileName))); break;
    // A pipe is dangerous to open for reading: with no writer at the other end, a plain blocking
    // open would never return. The start must recognise it and report it instead.
    case Setup::Pipe: QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case Setup::FailingRead:
        // The process's own memory file opens, but reading its first bytes fails.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        break;
    // The order matters: rights are lowered and checked first, then the file is written, and its
    // read permission goes last. An administrator with full rights would read the file anyway and
    // the row would see position 3 with no box.
    case Setup::NoReadPermission:
        permissions.emplace();
        if (!permissions->enforced())
            QSKIP("the administrator's right to read any file could not be lowered here");
        fixture.writeText(QString(speedFileName), "Vitesse=3\r\n");
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        break;
    }
    restart();

    QCOMPARE(mainParts().tb1->value(), position);
    // The motion interval is ten milliseconds per position, so position 1 gives 10 ms and position
    // 4 gives 40 ms. A higher position is therefore a slower mock-up.
    QCOMPARE(mockupParts().Timer1->interval(), 10 * position);
    QVERIFY(mockupParts().Timer1->isActive());
    QVERIFY(mainParts().cb1->isChecked());
    if (message.isEmpty()) {
        QVERIFY(fixture.boxes().isEmpty());
    } else {
        QCOMPARE(fixture.boxes().size(), 1);
        QCOMPARE(fixture.boxes().first().kind, MessageBox::Kind::Error);
        QCOMPARE(fixture.boxes().first().text, message);
    }
}

// Position 0 stands for no position at all. It cannot be mistaken for a result, since accepted
// numbers end up between 1 and 4.
void TestSettings::writtenForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");

    const QByteArray key("Vitesse=");
    // Exactly speedReadLimit bytes: 8 for the key, limit - 9 zeros and the final 3. Losing the
    // last byte would leave only zeros, which read as position 1, so the expected 3 proves that
    // the whole line was used.
    const QByteArray fullLine = key + QByteArray(speedReadLimit - key.size() - 1, '0') + '3';
    QTest::newRow("LF line ends") << QByteArray("Vitesse=2\nVitesse=4\n") << 2 << QString();
    QTest::newRow("CR line ends") << QByteArray("Vitesse=2\rVitesse=4") << 2 << QString();
    QTest::newRow("no line end") << QByteArray("Vitesse=4") << 4 << QString();
    QTest::newRow("spaces and tabs around") << QByteArray("  Vitesse =\t 3 \t\r\n") << 3 << QString();
    QTest::newRow("plus sign") << QByteArray("Vitesse=+2") << 2 << QString();
    QTest::newRow("minus zero") << QByteArray("Vitesse=-0") << 1 << QString();
    QTest::newRow("leading zeros") << QByteArray("Vitesse=0003") << 3 << QString();
    QTest::newRow("far above any whole") << QByteArray("Vitesse=99999999999999999999999") << 4 << QString();
    QTest::newRow("far below any whole") << QByteArray("Vitesse=-99999999999999999999999") << 1 << QString();
    // What stands before the equals sign is ignored, and a line with no equals sign is taken
    // whole, as the row "3 alone" of settingsFileAtStart shows.
    QTest::newRow("key not checked") << QByteArray("Speed=2") << 2 << QString();
    QTest::newRow("UTF-8 mark first") << QByteArray("\xEF\xBB\xBFVitesse=2\r\n") << 2 << QString();
    QTest::newRow("line as long as the limit") << fullLine << 3 << QString();
    QTest::newRow("line as long as the limit, then its end") << fullLine + "\r\nx" << 3 << QString();
    // Nine bytes plus limit - 8 spaces make one byte more than the limit. The part that was read
    // is a good 3, but it is refused because the rest is unknown, and the ellipsis in the message
    // marks the cut.
    QTest::newRow("line one byte past the limit")
        << QByteArray("Vitesse=3") + QByteArray(speedReadLimit - 8, ' ') << 0
        << notWhole(QStringLiteral("3…"));
    // The line is split at its first equals sign, so the second one belongs to the value and
    // spoils it.
    QTest::newRow("second equals sign") << QByteArray("Vitesse==3") << 0 << notWhole(QStringLiteral("=3"));
    QTest::newRow("lone equals sign") << QByteArray("=") << 0 << notWhole(QString());
    QTest::newRow("empty first line") << QByteArray("\r\nVitesse=3\r\n") << 0 << notWhole(QString());
    QTest::newRow("space inside") << QByteArray("Vitesse=3 4") << 0 << notWhole(QStringLiteral("3 4"));
    QTest::newRow("decimal point") << QByteArray("Vitesse=3.0") << 0 << notWhole(QStringLiteral("3.0"));
    QTest::newRow("hexadecimal") << QByteArray("Vitesse=0x3") << 0 << notWhole(QStringLiteral("0x3"));
    QTest::newRow("sign alone") << QByteArray("Vitesse=-") << 0 << notWhole(QStringLiteral("-"));
    // A lone 0xE8 is not valid UTF-8, so the text is taken as windows-1252. The next row holds the
    // same word in UTF-8, and both must show the same letters.
    QTest::newRow("windows-1252 letters")
        << QByteArray("Vitesse=tr\xE8s") << 0 << notWhole(QStringLiteral("très"));
    QTest::newRow("UTF-8 letters") << QByteArray("Vitesse=tr\xC3\xA8s") << 0
                                   << notWhole(QStringLiteral("très"));
    // Length 10 counts the 8 bytes of the key, the digit and the zero byte. The zero byte makes
    // the value no number, and the message shows a visible substitute for it.
    QTest::newRow("zero byte after the digit")
        << QByteArray("Vitesse=3\0", 10) << 0 << notWhole(QStringLiteral("3�"));
    QTest::newRow("long value shown cut")
        << "Vitesse=" + QByteArray(100, 'x') << 0 << notWhole(QString(64, u'x') + QStringLiteral("…"));
}

void TestSettings::writtenForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, position);
    QFETCH(QString, message);
    // readSpeed works on bytes alone, so these rows need no file and no restart. value_or(0) turns
    // a missing position into the 0 used in the table.
    const SpeedReading reading = readSpeed(bytes);
    QCOMPARE(reading.position.value_or(0), position);
    QCOMPARE(reading.error, message);
}

// The report opens in the middle of window creation and runs an event loop there. The test records
// what exists at that moment, then checks that creation went on to its end after the box was
// answered.
void TestSettings::startGoesOnAfterAnError()
{
    fixture.writeText(QString(speedFileName), "Vitesse=vite\r\n");
    // The real box, with its event loop: what runs while it is open is what a tick would meet.
    QList<SeenUnderTheBox> seen;
    QTimer pupil;
    answerRealBoxes(pupil, [&seen](QMessageBox *) {
        // The parts are looked up by name because creation is not finished at this point: a marker
        // that does not exist yet gives an empty list instead of a bad pointer.
        seen.append({WindowParts::find<QTimer>(Form1, QStringLiteral("tg71"))->isActive(),
                     !WindowParts::namedIn(Form1, QStringLiteral("jeton0")).isEmpty()});
    });
    restart();

    QCOMPARE(seen.size(), 1);
    // Not running, the GRAFCET timer cannot tick however long the box stays open.
    QVERIFY(!seen.first().grafcetTimerRunning);
    // The markers are made after the report. A GRAFCET tick during the box would find none, which
    // is why the timer has to be started later still.
    QVERIFY(!seen.first().markersExist);
    // The create steps after the report all ran.
    QCOMPARE(Form1->pos(), QPoint(0, 0));
    for (const Shape *marker : mainParts().jeton)
        QVERIFY(marker);
    QCOMPARE(mainParts().laordre->text(), QString::fromUtf8(quizCategories[3].caption));
    QCOMPARE(mainParts().PageControl1->currentIndex(), 0);
    QVERIFY(mainParts().tg71->isActive());
    QVERIFY(fmaquette->isVisible());
    // The board works: GRAFCET n°1 is drawn on its page.
    mainParts().PageControl1->setCurrentIndex(grafcet1Page);
    QCOMPARE(mainParts().pa_g->color(), mainParts().Memo2->color());
    QVERIFY(std::any_of(mainParts().lab.begin(), mainParts().lab.end(),
                        [](const TagLabel *label) { return !label->text().isEmpty(); }));
}

// A box whose text format is not plain adds nothing to the list, so the final comparison fails
// both on a wrong format and on altered text.
void TestSettings::fileTextShownLiterally()
{
    // Markup in the file is the pupil's text, not the box's.
    fixture.writeText(QString(speedFileName), "Vitesse=<b>3</b> &amp;\r\n");
    QStringList shown;
    QTimer pupil;
    answerRealBoxes(pupil, [&shown](QMessageBox *box) {
        if (box->textFormat() == Qt::PlainText)
            shown.append(box->text());
    });
    restart();
    QCOMPARE(shown, QStringList{notWhole(QStringLiteral("<b>3</b> &amp;"))});
}

// The restored position has to be the real starting point of later moves: 3 and 30 ms from the
// file, then one step up gives 2 and 20 ms.
void TestSettings::restoredSpeedThenAMove()
{
    fixture.writeText(QString(speedFileName), "Vitesse=3\r\n");
    restart();
    QCOMPARE(mainParts().tb1->value(), 3);
    QCOMPARE(mockupParts().Timer1->interval(), 30);
    press(Qt::Key_Up);
    QCOMPARE(mainParts().tb1->value(), 2);
    QCOMPARE(mockupParts().Timer1->interval(), 20);
}

// An arrow moves by 1 and a page key by 2, and the result stays within 1 to 4: page down from 3
// would reach 5 and stops at 4. Down means a higher position, hence slower.
void TestSettings::pupilsMoves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("position");
    QTest::newRow("down arrow, one slower") << 1 << Qt::Key_Down << 2;
    QTest::newRow("up arrow, one faster") << 3 << Qt::Key_Up << 2;
    QTest::newRow("page down, two slower") << 1 << Qt::Key_PageDown << 3;
    QTest::newRow("page up, two faster") << 4 << Qt::Key_PageUp << 2;
    QTest::newRow("page down stops at the bottom") << 3 << Qt::Key_PageDown << 4;
    QTest::newRow("up arrow at the top") << 1 << Qt::Key_Up << 1;
    QTest::newRow("end") << 2 << Qt::Key_End << 4;
}

void TestSettings::pupilsMoves()
{
    QFETCH(int, from);
    QFETCH(Qt::Key, key);
    QFETCH(int, position);
    // Setting the value from code leaves the interval at 10 ms, see positionFromCodeRunsNothing.
    // An interval other than 10 below can therefore only come from the key press.
    mainParts().tb1->setValue(from);
    press(key);
    QCOMPARE(mainParts().tb1->value(), position);
    // Without a file the motion ran at 10 ms; a move at the top end changes nothing.
    QCOMPARE(mockupParts().Timer1->interval(), 10 * position);
    QVERIFY(mockupParts().Timer1->isActive());
}

void TestSettings::mouseOnTheTrackBar_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("nearTheTop");
    QTest::addColumn<int>("position");
    // A click beside the thumb moves it a page towards the click: position 1 is at the top.
    QTest::newRow("from the top, click near the bottom") << 1 << false << 3;
    QTest::newRow("from the bottom, click near the top") << 4 << true << 2;
}

void TestSettings::mouseOnTheTrackBar()
{
    QFETCH(int, from);
    QFETCH(bool, nearTheTop);
    QFETCH(int, position);
    QSlider *tb1 = mainParts().tb1;
    // The track bar sits on the about page, and it must be the visible page for the click to reach
    // it.
    mainParts().PageControl1->setCurrentIndex(aboutPage);
    tb1->setValue(from);
    // QSlider's own way of filling a style option is protected, so the test sets the fields by
    // hand. Here they serve to find the groove's horizontal centre, as ticks on one side may push
    // the groove off the middle of the widget.
    QStyleOptionSlider option;
    option.initFrom(tb1);
    option.orientation = Qt::Vertical;
    option.tickPosition = tb1->tickPosition();
    const QRect groove =
        tb1->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, tb1);
    // Five pixels from an end is inside the groove but away from the thumb, which stands at the
    // other end. The page step of 2 then gives 1 + 2 = 3 near the bottom and 4 - 2 = 2 near the
    // top.
    QTest::mouseClick(tb1, Qt::LeftButton, {},
                      QPoint(groove.center().x(), nearTheTop ? 5 : tb1->height() - 5));
    QCOMPARE(tb1->value(), position);
    QCOMPARE(mockupParts().Timer1->interval(), 10 * position);
}

// Only a move by the pupil, or a direct call of tb1Change(), passes the position to the motion
// timer. The restored speed therefore cannot rely on setValue() alone.
void TestSettings::positionFromCodeRunsNothing()
{
    mainParts().tb1->setValue(3);
    QCOMPARE(mockupParts().Timer1->interval(), 10);
    // The slider's own range cuts 9 to 4. The direct call further down reads that stored 4 and
    // gives 40 ms.
    mainParts().tb1->setValue(9);
    QCOMPARE(mainParts().tb1->value(), 4);
    QCOMPARE(mockupParts().Timer1->interval(), 10);
    Form1->tb1Change();
    QCOMPARE(mockupParts().Timer1->interval(), 40);
}

// A new speed must not restart a mock-up that was stopped: QTimer::setInterval changes the
// interval of a stopped timer without starting it, and a later start() with no argument uses the
// new one.
void TestSettings::stoppedMotionTimerKeepsTheNewInterval()
{
    mockupParts().Timer1->stop();
    press(Qt::Key_Down);
    QCOMPARE(mockupParts().Timer1->interval(), 20);
    QVERIFY(!mockupParts().Timer1->isActive());
    mockupParts().Timer1->start();
    QCOMPARE(mockupParts().Timer1->interval(), 20);
}

// An empty text marks a label whose wording is free; aboutPageControls then checks a minimum
// length and the right edge instead of the words.
void TestSettings::aboutPageControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label4") << "Label4" << QPoint(48, 56) << "Octobre 2006";
    QTest::newRow("Label8") << "Label8" << QPoint(48, 112) << "V.1.1 ";
    QTest::newRow("Label6") << "Label6" << QPoint(8, 152) << "Plus vite";
    QTest::newRow("Label7") << "Label7" << QPoint(8, 328) << "Moins vite";
    // The credits and contact lines are this program's own: only their place is fixed, and
    // they end before the picture.
    QTest::newRow("Label3, credits") << "Label3" << QPoint(48, 32) << QString();
    QTest::newRow("Label5, contact") << "Label5" << QPoint(48, 80) << QString();
}

void TestSettings::aboutPageControls()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    auto *label = mainParts().TabSheet1->findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->pos(), place);
    // Each label has to be just as large as its text needs, so that nothing is cut off. The space
    // at the end of "V.1.1 " counts in that width.
    QCOMPARE(label->size(), label->sizeHint());
    if (text.isEmpty()) {
        QVERIFY(label->text().size() > 10);
        // QRect::right() is the last column inside the label, so strictly less than the picture's
        // x means that the two do not overlap.
        QVERIFY(label->geometry().right() < mainParts().Image5->x());
    } else {
        QCOMPARE(label->text(), text);
    }
}

void TestSettings::trackBarLook()
{
    QSlider *tb1 = mainParts().tb1;
    QCOMPARE(tb1->geometry(), QRect(16, 176, 33, 150));
    QCOMPARE(tb1->orientation(), Qt::Vertical);
    QCOMPARE(tb1->minimum(), 1);
    QCOMPARE(tb1->maximum(), 4);
    QCOMPARE(tb1->tickPosition(), QSlider::TicksRight);
    QCOMPARE(tb1->tickInterval(), 1);
    QCOMPARE(tb1->singleStep(), 1);
    QCOMPARE(tb1->pageStep(), 2);

    // Unlike the click test, this one also needs the range in the option, because the style places
    // the handle from the minimum, the maximum and the position.
    QStyleOptionSlider option;
    option.initFrom(tb1);
    option.orientation = Qt::Vertical;
    option.minimum = tb1->minimum();
    option.maximum = tb1->maximum();
    option.tickPosition = tb1->tickPosition();
    const QRect thumb =
        tb1->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, tb1);
    QCOMPARE(thumb.height(), 20);

    QCOMPARE(mainParts().cb1->geometry(), QRect(8, 352, 153, 17));
    QCOMPARE(mainParts().cb1->text(), QStringLiteral("Memoriser la vitesse"));
    QVERIFY(mainParts().cb1->isChecked());
    // Before the about page has been opened the picture is empty and has its initial size of 105
    // by 105. Opening the page fills and enlarges it, see aboutPageShowsTheIncomingVehicle.
    QCOMPARE(mainParts().Image5->geometry(), QRect(228, 0, 105, 105));
    QVERIFY(mainParts().Image5->transparent());
    QVERIFY(mainParts().Image5->image().isNull());
}

void TestSettings::aboutPageAccessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("track bar") << "tb1" << QAccessible::Slider << "Vitesse de la maquette";
    QTest::newRow("check box") << "cb1" << QAccessible::CheckBox << "Memoriser la vitesse";
    QTest::newRow("faster") << "Label6" << QAccessible::StaticText << "Plus vite";
    QTest::newRow("version") << "Label8" << QAccessible::StaticText << "V.1.1 ";
    QTest::newRow("picture") << "Image5" << QAccessible::Graphic << "Véhicule entrant";
}

// Checks what a screen reader is told about each control: its role and its name. The track bar and
// the picture carry no text of their own, so their names have to be set by the program.
void TestSettings::aboutPageAccessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, accessibleName);
    mainParts().PageControl1->setCurrentIndex(aboutPage);
    auto *control = mainParts().TabSheet1->findChild<QWidget *>(name);
    QVERIFY(control);
    // The interface belongs to Qt's accessibility cache, so the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

void TestSettings::aboutPageShowsTheIncomingVehicle()
{
    // Taken before the page opens, so that the checks below can show that filling the picture
    // changed neither the panel's colour nor the place of the mock-up's vehicle.
    const QRgb panel = mainParts().pa_g->color();
    const QPoint vehicle = mockupParts().Image1->pos();
    mainParts().PageControl1->setCurrentIndex(aboutPage);
    // The same picture, with its white made see-through.
    QCOMPARE(mainParts().Image5->image(), withoutColour(mockupParts().Image1->image(), Colors::white));
    // The picture now takes the size of its image, 168 by 119, while its top left corner stays at
    // 228, 0.
    QCOMPARE(mainParts().Image5->geometry(), QRect(228, 0, 168, 119));
    QCOMPARE(mainParts().pa_g->color(), panel);
    QCOMPARE(mockupParts().Image1->pos(), vehicle);
    QVERIFY(!mockupParts().Image1->isVisible());
    QVERIFY(fixture.boxes().isEmpty());
    Fixture::saveShot(Form1, QStringLiteral("about-page"));
}

// An empty "after" means that no file may exist when the window has closed. The thumb starts at 1
// in every row, so three presses give 4 and two give 3.
void TestSettings::savingAtClose_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("downPresses");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("moved to the bottom") << true << 3 << QByteArray() << QByteArray("Vitesse=4\r\n");
    QTest::newRow("untouched, written anyway") << true << 0 << QByteArray() << QByteArray("Vitesse=1\r\n");
    QTest::newRow("replaces a longer file")
        << true << 2 << QByteArray("Vitesse=1\r\nune autre ligne\r\n") << QByteArray("Vitesse=3\r\n");
    QTest::newRow("not kept, no file made") << false << 2 << QByteArray() << QByteArray();
    QTest::newRow("not kept, file left as it was")
        << false << 2 << QByteArray("Vitesse=abc") << QByteArray("Vitesse=abc");
}

void TestSettings::savingAtClose()
{
    QFETCH(bool, keep);
    QFETCH(int, downPresses);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // The program has already started without a file, so an existing one is written now and read
    // by a new start.
    if (!before.isEmpty()) {
        fixture.writeText(QString(speedFileName), before);
        restart();
    }
    mainParts().cb1->setChecked(keep);
    for (int i = 0; i < downPresses; ++i)
        press(Qt::Key_Down);
    // The row with "Vitesse=abc" has already caused an error box at the start. It is dropped here
    // so that the check after the close concerns the close alone.
    fixture.clearBoxes();

    QVERIFY(Form1->close());
    QVERIFY(!Form1->isVisible());
    QVERIFY(fixture.boxes().isEmpty());
    // The existence is checked apart from the bytes, because fileBytes returns the same empty
    // array for a missing file and an empty one.
    QCOMPARE(QFile::exists(settingsPath()), !after.isEmpty());
    QCOMPARE(fileBytes(settingsPath()), after);
}

// Page down moves from 1 to 3, the close writes it, and the next start must come back with 3 and
// 30 ms.
void TestSettings::rememberedFromOneRunToTheNext()
{
    press(Qt::Key_PageDown);
    QVERIFY(Form1->close());
    restart();
    QCOMPARE(mainParts().tb1->value(), 3);
    QCOMPARE(mockupParts().Timer1->interval(), 30);
    QVERIFY(fixture.boxes().isEmpty());
}

void TestSettings::failedSaveKeepsTheWindowOpen()
{
    // The folder is made after the start, which saw no file and opened no box, so the one box
    // counted below comes from the refused close.
    QVERIFY(QDir(fixture.workDir()).mkdir(QString(speedFileName)));
    QVERIFY(!Form1->close());
    QVERIFY(Form1->isVisible());
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().kind, MessageBox::Kind::Error);
    QCOMPARE(fixture.boxes().first().text, QStringLiteral("Un dossier porte ce nom"));

    // This is the pupil's way out: with the box unticked, no write is tried and the window closes
    // although the obstacle is still there. The box count stays at 1.
    mainParts().cb1->setChecked(false);
    QVERIFY(Form1->close());
    QVERIFY(!Form1->isVisible());
    QCOMPARE(fixture.boxes().size(), 1);
}

void TestSettings::errorBoxAboveTheMockup()
{
    // The mock-up stays on top of the program's windows: a box below it would leave the pupil
    // with a window that does not close, and no word why.
    QVERIFY(QDir(fixture.workDir()).mkdir(QString(speedFileName)));
    QStringList texts;
    bool onTop = false;
    QTimer pupil;
    answerRealBoxes(pupil, [&](QMessageBox *box) {
        texts.append(box->text());
        // Read while the box is open, since the box may no longer exist once it has been answered.
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
    const bool closed = Form1->close();
    QVERIFY(!closed);
    QCOMPARE(texts, QStringList{QStringLiteral("Un dossier porte ce nom")});
    QVERIFY(onTop);
    QVERIFY(Form1->isVisible());
}

// The two rows cover the two ways of writing. A writable folder takes a temporary file that then
// replaces the old one; in a read-only folder the old file itself must be rewritten, so a failure
// there could damage it.
void TestSettings::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("through a temporary file") << false;
    QTest::newRow("rewritten in place") << true;
}

// The file gives position 2 and page down makes it 4. The first close fails for lack of room and
// must leave the bytes of 2 untouched; the second, with room, writes 4.
void TestSettings::failedWriteKeepsTheOldFile()
{
    QFETCH(bool, readOnlyFolder);
    fixture.writeText(QString(speedFileName), "Vitesse=2\r\n");
    restart();
    press(Qt::Key_PageDown);
    bool closed = true;
    {
        // The obstacles are set up from here in the order folder, rights, room, and lifted in
        // reverse at the end of the block. The checks and the second close after it therefore run
        // under normal conditions.
        std::optional<ReadOnlyFolder> lockedFolder;
        if (readOnlyFolder)
            lockedFolder.emplace(fixture.workDir());
        const PermissionsEnforced permissions;
        if (!permissions.enforced())
            QSKIP("the administrator's right to write anywhere could not be lowered here");
        // Made last so that the shortage covers little more than the close itself. The system then
        // refuses the write with EFBIG, the number expected in the message below.
        const NoRoomForWrites noRoom;
        closed = Form1->close();
    }
    QVERIFY(!closed);
    QVERIFY(Form1->isVisible());
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().text, QStringLiteral("Erreur d'entrée-sortie %1").arg(EFBIG));
    QCOMPARE(fileBytes(settingsPath()), QByteArray("Vitesse=2\r\n"));
    // Nothing half-written is left beside it.
    QCOMPARE(
        QDir(fixture.workDir()).entryList({QStringLiteral("parametrage*")}, QDir::AllEntries | QDir::System),
        QStringList{QString(speedFileName)});
    // With room again the same close writes the new speed.
    QVERIFY(Form1->close());
    // The failed attempt did not lose the pupil's choice: the thumb was still at 4 and the second
    // close needed no new move.
    QCOMPARE(fileBytes(settingsPath()), QByteArray("Vitesse=4\r\n"));
}

void TestSettings::writeObstacles_data()
{
    QTest::addColumn<WriteSetup>("setup");
    QTest::addColumn<QString>("message"); // empty: written
    QTest::newRow("a folder of that name") << WriteSetup::Folder << "Un dossier porte ce nom";
    QTest::newRow("in a folder that is gone") << WriteSetup::MissingFolder << "Fichier introuvable";
    QTest::newRow("a read-only file") << WriteSetup::ReadOnlyFile << "Accès au fichier refusé";
    // A classroom install: the folder takes no new file, its own file is the pupil's.
    QTest::newRow("in a read-only folder, rewritten in place") << WriteSetup::ReadOnlyFolder << QString();
    QTest::newRow("a read-only file in a read-only folder")
        << WriteSetup::ReadOnlyFolderAndFile << "Accès au fichier refusé";
}

// Calls writeSpeedFile directly, without a window, on a subfolder of its own. The obstacles are
// put in place while the test still has its full rights; those are lowered just before the write.
void TestSettings::writeObstacles()
{
    QFETCH(WriteSetup, setup);
    QFETCH(QString, message);
    const QString folder = fixture.textPath(QStringLiteral("dossier"));
    const QString path = QDir(folder).filePath(QString(speedFileName));
    // Longer than the new line: a rewrite in place must cut what is left of it.
    const QByteArray old("Vitesse=1\r\nune autre ligne\r\n");
    const bool readOnlyFolder =
        setup == WriteSetup::ReadOnlyFolder || setup == WriteSetup::ReadOnlyFolderAndFile;
    // In the two setups left out there is no old file to compare: one has a folder in its place,
    // the other not even the folder that should hold it.
    const bool existing = setup != WriteSetup::Folder && setup != WriteSetup::MissingFolder;
    if (setup == WriteSetup::Folder)
        QVERIFY(QDir().mkpath(path));
    if (existing) {
        QVERIFY(QDir().mkpath(folder));
        fixture.writeText(QStringLiteral("dossier/") + speedFileName, old);
        // ReadOnlyFolder is the one setup with an existing file that must stay writable, so that
        // rewriting it in place can succeed.
        if (setup != WriteSetup::ReadOnlyFolder)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    }
    std::optional<ReadOnlyFolder> lockedFolder;
    if (readOnlyFolder)
        lockedFolder.emplace(folder);
    const PermissionsEnforced permissions;
    if (!permissions.enforced())
        QSKIP("the administrator's right to write anywhere could not be lowered here");

    // The function returns the error text, and an empty string when the speed was written.
    QCOMPARE(writeSpeedFile(path, 2), message);
    if (existing)
        QCOMPARE(fileBytes(path), message.isEmpty() ? speedLine(2) : old);
    // The file must be alone in the folder, so no attempt at a temporary file has left anything
    // behind.
    if (readOnlyFolder)
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QString(speedFileName)});
}

void TestSettings::closingInAReadOnlyFolder_data()
{
    QTest::addColumn<bool>("fileWritable");
    QTest::newRow("the settings file writable: closes") << true;
    QTest::newRow("the settings file read-only: stays open") << false;
}

// The same two cases as in writeObstacles, here through the window's close: what the writer
// returns has to decide whether the window goes away.
void TestSettings::closingInAReadOnlyFolder()
{
    QFETCH(bool, fileWritable);
    fixture.writeText(QString(speedFileName), "Vitesse=2\r\n");
    // The file keeps its owner's read permission, so the start still reads 2 and opens no box;
    // only the save at close meets the obstacle.
    if (!fileWritable)
        QVERIFY(QFile::setPermissions(settingsPath(), QFile::ReadOwner));
    restart();
    press(Qt::Key_PageDown);
    {
        const ReadOnlyFolder lockedFolder(fixture.workDir());
        const PermissionsEnforced permissions;
        if (!permissions.enforced())
            QSKIP("the administrator's right to write anywhere could not be lowered here");
        QCOMPARE(Form1->close(), fileWritable);
    }
    QCOMPARE(Form1->isVisible(), !fileWritable);
    if (fileWritable) {
        QVERIFY(fixture.boxes().isEmpty());
        QCOMPARE(fileBytes(settingsPath()), QByteArray("Vitesse=4\r\n"));
        return;
    }
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().text, QStringLiteral("Accès au fichier refusé"));
    QCOMPARE(fileBytes(settingsPath()), QByteArray("Vitesse=2\r\n"));
    // The file is still read-only, but with the box unticked the close does not try to write it.
    mainParts().cb1->setChecked(false);
    QVERIFY(Form1->close());
}

// Two codes share the text for refused access, and a code without a text of its own is shown by
// its number, so EIO becomes error 5.
void TestSettings::fileErrorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("access denied") << EACCES << "Accès au fichier refusé";
    QTest::newRow("not permitted") << EPERM << "Accès au fichier refusé";
    QTest::newRow("not found") << ENOENT << "Fichier introuvable";
    QTest::newRow("disk full") << ENOSPC << "Disque plein";
    QTest::newRow("read-only file system") << EROFS << "Système de fichiers en lecture seule";
    QTest::newRow("any other, with its number") << EIO << "Erreur d'entrée-sortie 5";
}

void TestSettings::fileErrorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(fileErrorText(code), text);
}

void TestSettings::neverWrittenThroughALink_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("to a file the user can write") << true;
    QTest::newRow("to no file yet") << false;
}

// The pupil's settings name may be a link to someone else's file. The save must neither change
// that file, nor create it when the link leads nowhere, nor replace the link by a plain file.
void TestSettings::neverWrittenThroughALink()
{
    QFETCH(bool, targetExists);
    const QString target = fixture.textPath(QStringLiteral("notes.txt"));
    const QByteArray notes("Notes du professeur\r\n");
    if (targetExists)
        fixture.writeText(QStringLiteral("notes.txt"), notes);
    // The link holds a relative name, which is resolved from the folder of the link.
    // symLinkTarget() gives the full path, which is why it is compared with target below.
    QVERIFY(QFile::link(QStringLiteral("notes.txt"), settingsPath()));
    restart();
    press(Qt::Key_Down);
    // The start reads the linked file, and its text is not a number, so a box may already have
    // been recorded; only what the close reports counts from here.
    fixture.clearBoxes();

    QVERIFY(Form1->close());
    QCOMPARE(fixture.boxes().size(), 1);
    // An information and not an error: the window still closes although the speed was not saved,
    // unlike a failed write, which keeps it open.
    QCOMPARE(fixture.boxes().first().kind, MessageBox::Kind::Information);
    QCOMPARE(fixture.boxes().first().text,
             QStringLiteral("« parametrage.txt » est un lien symbolique vers un autre fichier.\n"
                            "La vitesse n'est pas enregistrée : « parametrage.txt » reste tel qu'il est."));
    QCOMPARE(QFileInfo(settingsPath()).symLinkTarget(), target);
    QCOMPARE(QFile::exists(target), targetExists);
    if (targetExists)
        QCOMPARE(fileBytes(target), notes);
    // The writer itself refuses a link too.
    QCOMPARE(writeSpeedFile(settingsPath(), 2), QStringLiteral("« parametrage.txt » est un lien symbolique"));
    QCOMPARE(QFile::exists(target), targetExists);
}

// A file is left alone when it is larger than 1024 bytes and also has no line that starts with the
// key. Either condition alone is not enough, and the rows try them one by one.
void TestSettings::notASettingsFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // empty: left as it was
    // One line has 24 bytes, so sixty make 1440, which is above the limit of 1024.
    const QByteArray text = QByteArray("Une lettre importante.\r\n").repeated(60);
    QTest::newRow("larger than 1 KB, no Vitesse= line") << text << QByteArray();
    // The limit itself still counts as small, so 1024 bytes are replaced. The text gives no
    // number, the start falls back to 1, and page down makes it 3.
    QTest::newRow("exactly 1 KB, no Vitesse= line: replaced")
        << text.left(1024) << QByteArray("Vitesse=3\r\n");
    QTest::newRow("larger than 1 KB, with a Vitesse= line: replaced")
        << QByteArray("Vitesse=2\r\n") + text << QByteArray("Vitesse=4\r\n");
    // 600 bytes are exactly 25 lines of 24, so the key stands at the start of a line, though not
    // the first. The start reads only the first line and falls back to 1, hence 3 in the end and
    // not 4.
    QTest::newRow("larger than 1 KB, its Vitesse= line after others: replaced")
        << text.left(600) + "Vitesse=2\r\n" + text << QByteArray("Vitesse=3\r\n");
    // The key in the middle of a sentence does not make this a settings file, so the text stays as
    // it was.
    QTest::newRow("larger than 1 KB, Vitesse= inside a line only")
        << "Le mot Vitesse=2 dans une phrase.\r\n" + text << QByteArray();
}

void TestSettings::notASettingsFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    fixture.writeText(QString(speedFileName), before);
    restart();
    press(Qt::Key_PageDown);
    // Several of these texts already cause an error box at the start, which says nothing about the
    // save.
    fixture.clearBoxes();

    QVERIFY(Form1->close());
    QCOMPARE(fileBytes(settingsPath()), after.isEmpty() ? before : after);
    if (!after.isEmpty()) {
        QVERIFY(fixture.boxes().isEmpty());
        return;
    }
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().kind, MessageBox::Kind::Information);
    QCOMPARE(fixture.boxes().first().text,
             QStringLiteral("« parametrage.txt » n'est pas un fichier de réglages : il n'a pas de ligne "
                            "« Vitesse= » et dépasse 1024 octets.\n"
                            "La vitesse n'est pas enregistrée : « parametrage.txt » reste tel qu'il est."));
}

// The file at close is compared with what the start found. If it has changed and the pupil has not
// moved the thumb, the other copy's speed is kept; a move by the pupil is written over it, so 1
// plus one press gives 2.
void TestSettings::anotherCopysChange_data()
{
    QTest::addColumn<QByteArray>("atStart");   // empty: no file
    QTest::addColumn<QByteArray>("byAnother"); // empty: no other copy wrote
    QTest::addColumn<int>("downPresses");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("the other copy's speed stays")
        << QByteArray("Vitesse=1\r\n") << QByteArray("Vitesse=4\r\n") << 0 << QByteArray("Vitesse=4\r\n");
    QTest::newRow("a file the other copy made stays")
        << QByteArray() << QByteArray("Vitesse=4\r\n") << 0 << QByteArray("Vitesse=4\r\n");
    QTest::newRow("this pupil's own choice wins")
        << QByteArray("Vitesse=1\r\n") << QByteArray("Vitesse=4\r\n") << 1 << QByteArray("Vitesse=2\r\n");
    QTest::newRow("no other copy: written as always")
        << QByteArray("Vitesse=3\r\n") << QByteArray() << 0 << QByteArray("Vitesse=3\r\n");
    QTest::newRow("no file, no other copy: made as always")
        << QByteArray() << QByteArray() << 0 << QByteArray("Vitesse=1\r\n");
}

void TestSettings::anotherCopysChange()
{
    QFETCH(QByteArray, atStart);
    QFETCH(QByteArray, byAnother);
    QFETCH(int, downPresses);
    QFETCH(QByteArray, after);
    if (!atStart.isEmpty())
        fixture.writeText(QString(speedFileName), atStart);
    restart();
    for (int i = 0; i < downPresses; ++i)
        press(Qt::Key_Down);
    // Written after the start has read its file, and before the close, as a second copy of the
    // program would do. Earlier, the start would simply have read it and there would be no change
    // to notice.
    if (!byAnother.isEmpty())
        fixture.writeText(QString(speedFileName), byAnother);

    QVERIFY(Form1->close());
    QVERIFY(fixture.boxes().isEmpty());
    QCOMPARE(fileBytes(settingsPath()), after);
}

// Runs the real program as a separate process, since the signal sent to the test's own process
// would reach the test itself.
void TestSettings::terminationSavesAsAClose()
{
    // A session that ends sends the termination signal: the program closes as the pupil's close
    // does, and saves the speed.
    // No settings file yet: the close makes one, which only a close does.
    const QDir work(fixture.workDir());
    QProcess program;
    program.setWorkingDirectory(work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program open its windows without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PORTAIL_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());
    // The signal is sent once the program catches it, as the system's status file says.
    const QString status = QStringLiteral("/proc/%1/status").arg(program.processId());
    // The status file shows the caught signals as a hexadecimal mask in which signal n has bit n -
    // 1. SIGTERM is 15, so the bit is 14, or 0x4000.
    constexpr quint64 terminationBit = quint64(1) << (SIGTERM - 1);
    // Asked again and again for up to 20 seconds, because a started process has not yet set its
    // handler. A signal sent too early would end the program at once, without a close and without
    // a file.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QFile file(status);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            for (const QByteArray &line : file.readAll().split('\n'))
                if (line.startsWith("SigCgt:"))
                    return (line.mid(7).trimmed().toULongLong(nullptr, 16) & terminationBit) != 0;
            return false;
        }(),
        20000);
    // No file may exist before the signal, otherwise the one found at the end would not prove that
    // the close wrote it.
    QVERIFY(!QFile::exists(settingsPath()));
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    // A process ended by the signal itself would be reported as a crash exit, so a normal exit
    // with code 0 shows that the program handled the signal and left by its own path.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Nobody moved the thumb, so the speed saved is the initial 1.
    QCOMPARE(fileBytes(settingsPath()), QByteArray("Vitesse=1\r\n"));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
