// The program's start, its main window frame, the clock, page dispatch and closing.
#include "fixture.h"
#include "window_parts.h"

#include "app/program.h"
#include "app/tform1.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/message_box.h"
#include "widgets/panel.h"
#include "widgets/text_memo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Drives the real windows through the globals Form1, fmaquette and Finfo, and checks what they
// show after a start, a page change, a resize, a clock tick and a close. Qt Test calls
// initTestCase once, then wraps each test function, and each data row of clockCaption, in init and
// cleanup, so a test may move, hide or close windows without affecting the next. Tests that need
// an event loop queue their actions with zero or short timers first, then enter the loop and check
// the results once it returns.
class TestApp : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void windowsBeforeTheFirstShow();
    void startState();
    void pages();
    // Qt Test pairs this with clockCaption by the _data suffix; renaming one without the other
    // leaves the test without its rows.
    void clockCaption_data();
    void clockCaption();
    void clockTick();
    void pageChangeRunsHideThenShow();
    void closingOnlyTheMainWindowEnds();
    void qtSpeaksFrench();
    void contentsFollowAResize();
    void messageBoxesCarryTheProgramsName();
};

void TestApp::windowsBeforeTheFirstShow()
{
    // Creation alone runs no page step: the mock-up stays hidden with its design text.
    fixture.stop();
    fixture.start();
    // A started fixture has already shown the windows, so they are destroyed and built again to
    // see them as creation alone leaves them.
    destroyWindows();
    createWindows();
    QVERIFY(Form1 && fmaquette && Finfo);
    QVERIFY(!Form1->isVisible());
    QVERIFY(!fmaquette->isVisible());
    QVERIFY(Finfo->isVisible());
    QCOMPARE(mockupParts().Memo1->toPlainText(), QStringLiteral("Memo1"));
    QCOMPARE(Finfo->pos(), QPoint(43, 505));
    QCOMPARE(mainParts().PageControl1->currentIndex(), 0);
}

void TestApp::startState()
{
    QCOMPARE(Form1->pos(), QPoint(0, 0));
    QCOMPARE(Form1->size(), QSize(1016, 741));
    QCOMPARE(mainParts().pa_g->geometry(), QRect(0, 0, 341, 741));
    QCOMPARE(mainParts().pa_g->color(), qRgb(255, 255, 255));
    // The panel and the pages share the width without a gap: 341 + 675 = 1016.
    QCOMPARE(mainParts().PageControl1->geometry(), QRect(341, 0, 675, 741));
    QCOMPARE(mainParts().PageControl1->currentIndex(), 0);
    // This title lasts only until the first tick of Timer1, which replaces it with the clock
    // caption.
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Portail - Etide de la chaîne d'informations"));
    QVERIFY(mainParts().Timer1->isActive());
    QCOMPARE(mainParts().Timer1->interval(), 1000);
    QVERIFY(mainParts().tg71->isActive());
    QCOMPARE(mainParts().tg71->interval(), 1000);
    // The first show ran the presentation page's show steps: the mock-up window is shown.
    QVERIFY(fmaquette->isVisible());
    QVERIFY(Finfo->isVisible());
    QVERIFY(!Form1->windowIcon().isNull());
}

void TestApp::pages()
{
    // The comparison is exact, so the trailing spaces of the last caption count.
    const QStringList captions = {
        QStringLiteral("Présentation du système"), QStringLiteral("Types d'informations"),
        QStringLiteral("Lecture du GRAFCET n°1"), QStringLiteral("Lecture du GRAFCET n°2"),
        QStringLiteral("A propos        ")};
    const QStringList names = {QStringLiteral("present"), QStringLiteral("type_info"),
                               QStringLiteral("Lecture1"), QStringLiteral("lecture2"),
                               QStringLiteral("TabSheet1")};
    QCOMPARE(mainParts().PageControl1->count(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(mainParts().PageControl1->tabText(i), captions[i]);
        QCOMPARE(mainParts().PageControl1->widget(i)->objectName(), names[i]);
    }
}

void TestApp::clockCaption_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("time");
    QTest::newRow("French, 24 hours") << "fr_FR"
                                      << "14:05:09";
    QTest::newRow("German, 24 hours") << "de_DE"
                                      << "14:05:09";
    QTest::newRow("American, 12 hours") << "en_US"
                                        << "2:05:09 PM";
}

void TestApp::clockCaption()
{
    QFETCH(QString, locale);
    QFETCH(QString, time);
    // Time and locale are passed in, so the expected text depends neither on the wall clock nor on
    // the machine's language.
    const QString caption = TForm1::clockCaption(QTime(14, 5, 9), QLocale(locale));
    QCOMPARE(caption, QStringLiteral("Portail coulissant - Etude de la chaîne d'informations") +
                          QString(23, u' ') + time);
}

void TestApp::clockTick()
{
    Form1->Timer1Timer();
    const QString prefix =
        QStringLiteral("Portail coulissant - Etude de la chaîne d'informations") + QString(23, u' ');
    QVERIFY(Form1->windowTitle().startsWith(prefix));
    // This must come before the at() call below, which needs a character at that index. A
    // non-space there proves that the time follows exactly 23 spaces.
    QVERIFY(Form1->windowTitle().size() > prefix.size());
    QVERIFY(!Form1->windowTitle().at(prefix.size()).isSpace());
    // The real timer rewrites it within a second.
    Form1->setWindowTitle(QString());
    // The title was emptied first, so the direct call above cannot satisfy this check. The 2500 ms
    // leave room for two intervals of 1000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(Form1->windowTitle().startsWith(prefix), 2500);
}

void TestApp::pageChangeRunsHideThenShow()
{
    // GRAFCET n°1's hide steps hide the mock-up; the presentation's show steps, run after
    // them, show it again.
    mainParts().PageControl1->setCurrentIndex(2);
    QVERIFY(!fmaquette->isVisible());
    mainParts().PageControl1->setCurrentIndex(0);
    // With the two steps in the opposite order the mock-up would end up hidden here.
    QVERIFY(fmaquette->isVisible());
    // Picking the page already shown does nothing.
    fmaquette->hide();
    // QTabWidget signals no change when the index stays the same. The mock-up was hidden by hand
    // so that a repeated show step would be noticed.
    mainParts().PageControl1->setCurrentIndex(0);
    QVERIFY(!fmaquette->isVisible());
}

void TestApp::closingOnlyTheMainWindowEnds()
{
    bool runningAfterOthersClosed = false;
    QTimer::singleShot(0, [] {
        Finfo->close();
        fmaquette->close();
    });
    // If closing the other two windows ended the loop, this would not run within exec() and the
    // flag would stay false.
    QTimer::singleShot(100, [&] {
        runningAfterOthersClosed = true;
        // A failed QVERIFY returns from the lambda only, so Form1 stays open and the watchdog has
        // to end the loop.
        QVERIFY(!Finfo->isVisible());
        QVERIFY(!fmaquette->isVisible());
        QVERIFY(Form1->isVisible());
        Form1->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Exit code 2 turns a hang into a failed comparison with 0 below.
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(runningAfterOthersClosed);
    // The windows live on until the program destroys them.
    QVERIFY(Finfo && fmaquette && Form1);
}

void TestApp::contentsFollowAResize()
{
    const QRect modeButton = mainParts().sb2->geometry();
    const QRect memo = mainParts().Memo2->geometry();
    Form1->resize(1500, 900);
    QCOMPARE(mainParts().pa_g->geometry(), QRect(0, 0, 341, 900));
    // The left panel keeps its width and the pages take the rest: 1500 - 341 = 1159.
    QCOMPARE(mainParts().PageControl1->geometry(), QRect(341, 0, 1159, 900));
    // The pages' own controls keep their places.
    QCOMPARE(mainParts().sb2->geometry(), modeButton);
    QCOMPARE(mainParts().Memo2->geometry(), memo);
    // Shrinking back must restore the starting layout exactly, so no offset may build up across
    // resizes.
    Form1->resize(1016, 741);
    QCOMPARE(mainParts().pa_g->geometry(), QRect(0, 0, 341, 741));
    QCOMPARE(mainParts().PageControl1->geometry(), QRect(341, 0, 675, 741));
}

void TestApp::messageBoxesCarryTheProgramsName()
{
    // The title comes from the program's name, never appended to the windows' own titles.
    MessageBox::setRecorder({});
    QString title;
    QString text;
    // Queued before the box opens, because error() does not return until the box is closed; the
    // timer fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        title = box->windowTitle();
        // qt_msgbox_label is the object name Qt gives the text label of a QMessageBox. The text is
        // copied out before the box closes.
        text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
        box->close();
    });
    MessageBox::error(QStringLiteral("Impossible d'ouvrir le fichier cdc1.txt"));
    QCOMPARE(title, QStringLiteral("Portail coulissant"));
    QCOMPARE(text, QStringLiteral("Impossible d'ouvrir le fichier cdc1.txt"));
    // Qt falls back to the application name when no display name is set, which gives this
    // equality.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QApplication::applicationName());
}

void TestApp::qtSpeaksFrench()
{
    // A folder without Qt's translations is no error: nothing is loaded and nothing is said.
    QVERIFY(!loadQtTranslations(fixture.workDir()));
    QVERIFY(fixture.boxes().isEmpty());

    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(QDir(folder).filePath(QStringLiteral("qtbase_fr.qm"))))
        QSKIP("Qt's French translations are not installed (tools/setup.sh installs them)");
    // Loaded at start: Qt's own dialogs name their buttons in French.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    QFileDialog dialog(Form1);
    // Without a translator both sides would be the English source text and still match, so the
    // next check also requires the label to differ from it.
    QCOMPARE(dialog.labelText(QFileDialog::LookIn), QCoreApplication::translate("QFileDialog", "Look in:"));
    QVERIFY(dialog.labelText(QFileDialog::LookIn) != QStringLiteral("Look in:"));
}

// The macro creates the application object before the test object, so initTestCase can rely on it.
// The moc include below is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestApp)
#include "tst_app.moc"
