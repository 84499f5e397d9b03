// The five pages: their controls, the show and hide steps, the page signal, the visibility
// of the shared items, and the loading of the teaching texts.
#include "fixture.h"
#include "window_parts.h"

#include "app/tform1.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {
// The values are tab indexes handed straight to setCurrentIndex, and loops run from Presentation
// to About, so the order here has to match the order of the tabs.
enum Page { Presentation, QuizPage, Grafcet1, Grafcet2, About };

// The tab widget signals a page change only when the index really changes. Asking for the page
// already shown runs no show or hide step, so tests that need a fresh showing go to another page
// first.
void showPage(int page)
{
    mainParts().PageControl1->setCurrentIndex(page);
}

// Reads the colour of the board's panel, which the tests use to see whether the page signal was
// handled.
QRgb panelColor()
{
    return mainParts().pa_g->color();
}
} // namespace

// Each slot drives the real windows through Form1, mainParts() and mockupParts(), then reads the
// state of the controls. Qt Test finds the tests among the private slots and feeds each one the
// rows of the slot with the same name plus "_data". Since init() and cleanup() also run around
// every data row, a row starts from a newly started fixture and can't count on what the previous
// row left.
class TestPages : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void controlPlaces_data();
    void controlPlaces();
    void memos_data();
    void memos();
    void startsOnThePresentation();
    void pageSignal_data();
    void pageSignal();
    void aboutPageKeepsThePanelColour_data();
    void aboutPageKeepsThePanelColour();
    void sharedItemsFollowThePage_data();
    void sharedItemsFollowThePage();
    void presentationShowsTheMockupWhicheverPageWasLeft();
    void modeButtonsAreExclusiveAndMayAllBeUp();
    void grafcetPagesReleaseTheModeButtons();
    void quizPageShowsAgainAfterTheAboutPage();
    void textLoading_data();
    void textLoading();
    void editedTextSeenAtNextShow();
    void typedTextLostAtNextLoad();
    void unreadableText_data();
    void unreadableText();
    void missingTextStillPreparesThePage();
    void pageMadeOnItsFirstShowing_data();
    void pageMadeOnItsFirstShowing();
    void quizPageMadeLateShowsTheSame_data();
    void quizPageMadeLateShowsTheSame();
    void screenshots();
};

// Places are relative to each control's own parent. That is why sb2 and SpeedButton2 can share one
// rectangle: SpeedButton2 is on the GRAFCET n°2 page and has another parent. Their neighbours sb3
// and SpeedButton3 differ by 8 pixels, 440 against 432.
void TestPages::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(8, 12, 661, 381);
    QTest::newRow("Image1") << "Image1" << QRect(2, 15, 657, 362);
    QTest::newRow("Gauge1") << "Gauge1" << QRect(8, 404, 661, 21);
    QTest::newRow("Gauge2") << "Gauge2" << QRect(8, 428, 661, 21);
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(8, 452, 25, 25);
    QTest::newRow("Panel1") << "Panel1" << QRect(40, 452, 625, 25);
    QTest::newRow("sb2") << "sb2" << QRect(8, 596, 233, 45);
    QTest::newRow("sb3") << "sb3" << QRect(440, 596, 221, 45);
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(8, 596, 233, 45);
    QTest::newRow("SpeedButton3") << "SpeedButton3" << QRect(432, 596, 221, 45);
    QTest::newRow("tb1") << "tb1" << QRect(16, 176, 33, 150);
    QTest::newRow("cb1") << "cb1" << QRect(8, 352, 153, 17);
}

// The search goes down through all the pages of the tab widget, and the name is given as the
// failure text because a missing control would otherwise be hard to tell from a misplaced one.
void TestPages::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QWidget *control = mainParts().PageControl1->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->geometry(), place);
}

// Memo1 and Memo2 are read-only, while Memo3 and Memocdc1 accept typing; typedTextLostAtNextLoad
// relies on this for Memocdc1.
void TestPages::memos_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("verticalScroll");
    QTest::newRow("quiz") << "Memo1" << QRect(8, 484, 657, 221) << true << true;
    QTest::newRow("GRAFCET 1") << "Memo2" << QRect(8, 32, 657, 509) << true << false;
    QTest::newRow("GRAFCET 2") << "Memo3" << QRect(12, 12, 649, 309) << false << false;
    QTest::newRow("board, under the chart") << "Memocdc1" << QRect(2, 584, 335, 150) << false << true;
}

void TestPages::memos()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, readOnly);
    QFETCH(bool, verticalScroll);
    // A page's controls are made when it is first shown, so the memos have to be made here before
    // they can be looked up.
    Form1->makeAllPages();
    // Searched from the main window and not from the tab widget, because Memocdc1 lies on the
    // board.
    auto *memo = Form1->findChild<TextMemo *>(name);
    QVERIFY(memo);
    QCOMPARE(memo->geometry(), place);
    QCOMPARE(memo->isReadOnly(), readOnly);
    QCOMPARE(memo->verticalScrollBarPolicy(),
             verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void TestPages::startsOnThePresentation()
{
    QCOMPARE(mainParts().Memo1->color(), Colors::lightGreen);
    QCOMPARE(mainParts().Memo2->color(), Colors::white);
    QCOMPARE(mainParts().Memo3->color(), Colors::lightCyan);
    // Until their page is first shown, these two memos hold their own names as text; no teaching
    // text has been read into them yet.
    QCOMPARE(mainParts().Memo3->toPlainText(), QStringLiteral("Memo3"));
    QCOMPARE(mainParts().Memocdc1->toPlainText(), QStringLiteral("Memocdc1"));
    QCOMPARE(mainParts().Memocdc1->font().pixelSize(), 13);
    QVERIFY(mainParts().Memo1->toPlainText().isEmpty());
    QVERIFY(mainParts().SpeedButton1->isChecked());
    QCOMPARE(mainParts().SpeedButton1->toolTip(), QStringLiteral("Identifier les éléments du GRAFCET"));
    QCOMPARE(mainParts().mess->text(), QStringLiteral("mess"));
    QCOMPARE(mainParts().lacr->text(), QStringLiteral("Grandeurs\nphysiques\nà acquérir"));
    QCOMPARE(mainParts().laordre->text(), QStringLiteral("Ordres"));
    // The diagram is decoded at its natural size and cut to its control.
    QCOMPARE(mainParts().Image1->image().size(), QSize(700, 400));
    // The presentation's show steps ran at the first show: mock-up shown with its text.
    QVERIFY(fmaquette->isVisible());
    QVERIFY(mockupParts().Memo1->toPlainText().size() > 20);
    QVERIFY(fixture.boxes().isEmpty());
    // The quiz reports -1 as long as the pupil has picked nothing.
    QCOMPARE(Form1->quiz()->choice(), -1);
}

// The memo column names the control whose colour the panel must take. The presentation is checked
// against Memo2 because that memo is white, as startsOnThePresentation verifies.
void TestPages::pageSignal_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("memo");
    QTest::newRow("quiz") << int(QuizPage) << "Memo1";
    QTest::newRow("GRAFCET 1") << int(Grafcet1) << "Memo2";
    QTest::newRow("GRAFCET 2") << int(Grafcet2) << "Memo3";
    QTest::newRow("presentation after GRAFCET 2") << int(Presentation) << "Memo2";
}

void TestPages::pageSignal()
{
    QFETCH(int, page);
    QFETCH(QString, memo);
    // The application opens on the presentation, so going to GRAFCET 2 first makes the
    // presentation row a real page change. In the GRAFCET 2 row this first call is the change
    // under test and the next one does nothing.
    showPage(Grafcet2);
    showPage(page);
    QCOMPARE(panelColor(), Form1->findChild<TextMemo *>(memo)->color());
    // Every board label takes the panel's colour (white on the presentation).
    for (TagLabel *label : mainParts().lab)
        QCOMPARE(label->color(), panelColor());
}

void TestPages::aboutPageKeepsThePanelColour_data()
{
    QTest::addColumn<int>("before");
    QTest::newRow("from the quiz") << int(QuizPage);
    QTest::newRow("from GRAFCET 1") << int(Grafcet1);
    QTest::newRow("from GRAFCET 2") << int(Grafcet2);
}

void TestPages::aboutPageKeepsThePanelColour()
{
    QFETCH(int, before);
    showPage(before);
    // The state is recorded on the page being left and compared after the change, so one test
    // serves all the rows. From GRAFCET 1, for example, Image3 is visible and must stay so, while
    // Image4 stays hidden.
    const QRgb colour = panelColor();
    const bool image3 = mainParts().Image3->isVisible();
    const bool image4 = mainParts().Image4->isVisible();
    showPage(About);
    QCOMPARE(panelColor(), colour);
    QCOMPARE(mainParts().Image3->isVisible(), image3);
    QCOMPARE(mainParts().Image4->isVisible(), image4);
}

// The about page has no row because it has no fixed state of its own: it leaves Image3 and Image4
// as the previous page had them, which aboutPageKeepsThePanelColour covers.
void TestPages::sharedItemsFollowThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("mockup");
    QTest::addColumn<bool>("memocdc1");
    QTest::addColumn<bool>("image3");
    QTest::addColumn<bool>("image4");
    QTest::newRow("presentation") << int(Presentation) << true << false << false << false;
    QTest::newRow("quiz") << int(QuizPage) << false << false << false << false;
    QTest::newRow("GRAFCET 1") << int(Grafcet1) << false << true << true << false;
    QTest::newRow("GRAFCET 2") << int(Grafcet2) << false << false << false << true;
}

void TestPages::sharedItemsFollowThePage()
{
    QFETCH(int, page);
    QFETCH(bool, mockup);
    QFETCH(bool, memocdc1);
    QFETCH(bool, image3);
    QFETCH(bool, image4);
    // Arrive from each other page in turn, so every hide step has a chance to interfere.
    for (int before = Presentation; before <= About; ++before) {
        if (before == page)
            continue;
        showPage(before);
        // Panel4 is shown by hand so that finding it hidden after leaving a GRAFCET page proves
        // that a step of the page change hid it.
        mockupParts().Panel4->show();
        // Lighting the loop takes Image14 off the mock-up. If it is visible after the change, the
        // page just shown must have put it back.
        editInstallation(fmaquette, [&](InstallationState &s) { s.loopLit = true; });
        showPage(page);
        // Names the page that was left, since the data row only tells which page was being shown
        // when a check fails.
        const QString where = QStringLiteral("from page %1").arg(before);
        QVERIFY2(fmaquette->isVisible() == mockup, qPrintable(where));
        QVERIFY2(mainParts().Memocdc1->isVisible() == memocdc1, qPrintable(where));
        QVERIFY2(mainParts().Image3->isVisible() == image3, qPrintable(where));
        QVERIFY2(mainParts().Image4->isVisible() == image4, qPrintable(where));
        if (before == Grafcet1 || before == Grafcet2)
            QVERIFY2(!mockupParts().Panel4->isVisible(), qPrintable(where));
        // The GRAFCET pages show the idle ground loop again; the others leave it alone.
        QVERIFY2(mockupParts().Image14->isVisible() == (page == Grafcet1 || page == Grafcet2),
                 qPrintable(where));
    }
}

void TestPages::presentationShowsTheMockupWhicheverPageWasLeft()
{
    // The presentation is missing from the list because it is where each round ends; starting from
    // it would change no page.
    for (int before : {QuizPage, Grafcet1, Grafcet2, About}) {
        showPage(before);
        showPage(Presentation);
        QVERIFY(fmaquette->isVisible());
        QCOMPARE(Form1->quiz()->choice(), -1);
    }
}

// An ordinary exclusive button group refuses to release its checked button on a click. Here a
// second click must release it, so the states run: sb2 down, then sb3 down with sb2 up, then both
// up.
void TestPages::modeButtonsAreExclusiveAndMayAllBeUp()
{
    showPage(Grafcet1);
    QTest::mouseClick(mainParts().sb2, Qt::LeftButton);
    QVERIFY(mainParts().sb2->isChecked());
    QTest::mouseClick(mainParts().sb3, Qt::LeftButton);
    QVERIFY(mainParts().sb3->isChecked());
    QVERIFY(!mainParts().sb2->isChecked());
    QTest::mouseClick(mainParts().sb3, Qt::LeftButton);
    QVERIFY(!mainParts().sb3->isChecked());
    QVERIFY(!mainParts().sb2->isChecked());
}

void TestPages::grafcetPagesReleaseTheModeButtons()
{
    showPage(Grafcet2);
    mainParts().sb3->setChecked(true);
    mainParts().SpeedButton3->setChecked(true);
    // The about page is a neutral stop. As sb3 is still down there, neither leaving GRAFCET 2 nor
    // showing the about page releases it, and the release seen next belongs to the change to
    // GRAFCET 1.
    showPage(About);
    QVERIFY(mainParts().sb3->isChecked());
    showPage(Grafcet1);
    QVERIFY(!mainParts().sb2->isChecked());
    QVERIFY(!mainParts().sb3->isChecked());
    // GRAFCET n°2's own buttons show the mode too: it ended.
    QVERIFY(!mainParts().SpeedButton3->isChecked());
    QVERIFY(!mainParts().SpeedButton1->isChecked());
}

void TestPages::quizPageShowsAgainAfterTheAboutPage()
{
    showPage(QuizPage);
    QVERIFY(mainParts().SpeedButton1->isChecked());
    // The file is rewritten while the quiz page is open, so the new words can only come from a
    // second reading when the page is shown again.
    fixture.writeText(QStringLiteral("consigne1.txt"), "second");
    showPage(About);
    // SpeedButton1 must come up on the about page; otherwise finding it down at the end would not
    // show that the quiz page's steps ran again.
    QVERIFY(!mainParts().SpeedButton1->isChecked());
    showPage(QuizPage);
    QCOMPARE(mainParts().Memo1->toPlainText(), QStringLiteral("second"));
    QVERIFY(mainParts().SpeedButton1->isChecked());
}

void TestPages::textLoading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QByteArray("un\r\ndeux\r\n") << "un\ndeux\n";
    QTest::newRow("lone CR") << QByteArray("un\rdeux") << "un\ndeux";
    QTest::newRow("lone LF") << QByteArray("un\ndeux") << "un\ndeux";
    // CR LF counts as one line end, and a lone CR or LF as one each. After "a" come CR LF and CR,
    // giving two line ends; after "b" come LF and CR LF, giving two more.
    QTest::newRow("mixed, blank lines") << QByteArray("a\r\n\rb\n\r\nc") << "a\n\nb\n\nc";
    // The bytes 80, 9c and 92 are the euro sign, the oe ligature and the curly apostrophe in
    // windows-1252 but control codes in Latin-1, so this row tells the two encodings apart.
    QTest::newRow("windows-1252") << QByteArray("\xe9t\xe9 \x80 \x9cuvre l\x92\xe9l\xe8ve")
                                  << QString::fromUtf8("été € œuvre l’élève");
    // An empty file is valid: it gives an empty memo and no error box, unlike a missing file.
    QTest::newRow("empty") << QByteArray() << "";
    // The length 5 is given on both sides because a plain C string would end at the NUL, leaving
    // only "a" to test.
    QTest::newRow("NUL and control bytes")
        << QByteArray("a\0b\x01\x1b", 5) << QString::fromUtf8("a\0b\x01\x1b", 5);
}

void TestPages::textLoading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The text is read when the page is shown, so the file has to be written before that.
    fixture.writeText(QStringLiteral("consigne1.txt"), bytes);
    showPage(QuizPage);
    QVERIFY(fixture.boxes().isEmpty());
    // A NUL byte may not survive the text box; everything around it must.
    QString shown = mainParts().Memo1->toPlainText();
    QCOMPARE(shown.remove(QChar(0)), text.remove(QChar(0)));
}

void TestPages::editedTextSeenAtNextShow()
{
    fixture.writeText(QStringLiteral("cdc2.txt"), "avant");
    showPage(Grafcet2);
    QCOMPARE(mainParts().Memo3->toPlainText(), QStringLiteral("avant"));
    fixture.writeText(QStringLiteral("cdc2.txt"), "apr\xe8s");
    // Showing GRAFCET 2 while it is already open would read nothing, hence the detour through
    // another page.
    showPage(Grafcet1);
    showPage(Grafcet2);
    QCOMPARE(mainParts().Memo3->toPlainText(), QStringLiteral("après"));
}

void TestPages::typedTextLostAtNextLoad()
{
    showPage(Grafcet1);
    const QString loaded = mainParts().Memocdc1->toPlainText();
    QTest::keyClicks(mainParts().Memocdc1, QStringLiteral("xyz"));
    // Proves that the keys reached the memo. Without this check the last comparison would also
    // pass if nothing had been typed.
    QVERIFY(mainParts().Memocdc1->toPlainText() != loaded);
    showPage(QuizPage);
    showPage(Grafcet1);
    QCOMPARE(mainParts().Memocdc1->toPlainText(), loaded);
}

// A folder bearing the file's name gives the same message as a missing file; only the size limit
// has a message of its own.
void TestPages::unreadableText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing"
                             << "Impossible d'ouvrir le fichier consigne1.txt";
    QTest::newRow("a folder of that name") << "folder"
                                           << "Impossible d'ouvrir le fichier consigne1.txt";
    QTest::newRow("too large") << "large"
                               << "Le fichier consigne1.txt est trop volumineux pour être affiché";
}

void TestPages::unreadableText()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    showPage(QuizPage);
    // Gives the memo a known content, so that a failed load which cleared or partly filled it
    // would be noticed at the end.
    mainParts().Memo1->setPlainText(QStringLiteral("before"));
    showPage(About);
    // The existing file goes first in every case, because a folder can't be made while a file
    // holds its name. The "large" case then writes one byte more than maxTextFileBytes, just past
    // the limit.
    fixture.removeText(QStringLiteral("consigne1.txt"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(fixture.workDir()).mkdir(QStringLiteral("consigne1.txt")));
    else if (kind == QLatin1String("large"))
        fixture.writeText(QStringLiteral("consigne1.txt"), QByteArray(int(maxTextFileBytes) + 1, 'a'));
    // Drops any box shown so far, so the count of one below is for this showing alone.
    fixture.clearBoxes();
    showPage(QuizPage);
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().kind, MessageBox::Kind::Error);
    QCOMPARE(fixture.boxes().first().text, message);
    QCOMPARE(mainParts().Memo1->toPlainText(), QStringLiteral("before"));
    // The rest of the page is prepared all the same.
    QCOMPARE(panelColor(), mainParts().Memo1->color());
    QVERIFY(mainParts().SpeedButton1->isChecked());
}

void TestPages::missingTextStillPreparesThePage()
{
    // Starting from GRAFCET 2 puts Image4 on the board, which lets the end of the test see it
    // replaced by Image3 despite the error.
    showPage(Grafcet2);
    QVERIFY(mainParts().Image4->isVisible());
    // GRAFCET 1 loads three files: pilote1.txt into the mock-up's Memo1, consigne2.txt into Memo2
    // and cdc1.txt into Memocdc1. Only the first is missing, and the other two must still arrive.
    fixture.removeText(QStringLiteral("pilote1.txt"));
    fixture.writeText(QStringLiteral("consigne2.txt"), "questions");
    fixture.writeText(QStringLiteral("cdc1.txt"), "cahier");
    mockupParts().Memo1->setPlainText(QStringLiteral("kept"));
    fixture.clearBoxes();
    showPage(Grafcet1);
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes().first().text, QStringLiteral("Impossible d'ouvrir le fichier pilote1.txt"));
    QCOMPARE(mockupParts().Memo1->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(mainParts().Memo2->toPlainText(), QStringLiteral("questions"));
    QCOMPARE(mainParts().Memocdc1->toPlainText(), QStringLiteral("cahier"));
    QVERIFY(mainParts().Memocdc1->isVisible());
    QVERIFY(mainParts().Image3->isVisible());
    QVERIFY(!mainParts().Image4->isVisible());
}

// Memocdc1 is listed with GRAFCET 1 although it lies on the board: it is made together with that
// page and not with the window.
void TestPages::pageMadeOnItsFirstShowing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("othersStillToMake");
    const QStringList quiz = {"GroupBox1", "Image1",       "lacr",   "laordre", "Gauge1",
                              "Gauge2",    "SpeedButton1", "Panel1", "mess",    "Memo1"};
    QTest::newRow("quiz") << int(QuizPage) << quiz << QStringList{"Memo2", "Memocdc1", "Memo3"};
    QTest::newRow("GRAFCET 1") << int(Grafcet1) << QStringList{"Memo2", "Memocdc1"}
                               << (QStringList{"Memo3"} + quiz);
    QTest::newRow("GRAFCET 2") << int(Grafcet2) << QStringList{"Memo3"}
                               << (QStringList{"Memo2", "Memocdc1"} + quiz);
}

// Works on Form1 directly and counts controls by name, so a control made too early, never made or
// made twice shows up as a count other than the expected 0 or 1.
void TestPages::pageMadeOnItsFirstShowing()
{
    QFETCH(int, page);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, othersStillToMake);
    // Inside the main window only: the mock-up window has controls of the same names.
    const auto count = [](const QString &name) { return WindowParts::namedIn(Form1, name).size(); };
    for (const QString &name : controls)
        QVERIFY2(count(name) == 0, qPrintable(name));

    Form1->pageControl()->setCurrentIndex(page);
    for (const QString &name : controls) {
        QCOMPARE(count(name), 1);
        QVERIFY2(WindowParts::find<QWidget>(Form1, name)->isVisible(), qPrintable(name));
    }
    for (const QString &name : othersStillToMake)
        QVERIFY2(count(name) == 0, qPrintable(name));

    // Shown again, the page keeps the controls it has.
    QWidget *first = WindowParts::find<QWidget>(Form1, controls.first());
    Form1->pageControl()->setCurrentIndex(About);
    Form1->pageControl()->setCurrentIndex(page);
    // The same pointer means the controls were kept and not made anew; the count then rules out a
    // second set beside them.
    QCOMPARE(WindowParts::find<QWidget>(Form1, controls.first()), first);
    QCOMPARE(count(controls.first()), 1);
}

// Each row carries a function to run before the quiz page opens, so a sequence of actions can be
// replayed identically in both runs of the test.
void TestPages::quizPageMadeLateShowsTheSame_data()
{
    // What the pupil does before ever opening the quiz page, where "?" and the message line of
    // that page already count.
    QTest::addColumn<std::function<void()>>("before");
    QTest::newRow("nothing") << std::function<void()>([] {});
    QTest::newRow("an element named on the presentation")
        << std::function<void()>([] { Form1->Shape4MouseDown(); });
    // Tries points every 8 pixels, row by row, and moves the mouse over the first one that no
    // child control covers. The return leaves the function there, so the failure line is reached
    // only when the whole board is covered.
    QTest::newRow("named, then the bare board") << std::function<void()>([] {
        Form1->Shape4MouseDown();
        Panel *board = Form1->board()->panel();
        for (int y = 0; y < board->height(); y += 8)
            for (int x = 0; x < board->width(); x += 8)
                if (!board->childAt(x, y))
                    return Form1->pa_gMouseMove(QPoint(x, y));
        QFAIL("no bare place on the board");
    });
    QTest::newRow("named on GRAFCET n°1, help up") << std::function<void()>([] {
        Form1->pageControl()->setCurrentIndex(Grafcet1);
        Form1->Shape7MouseDown();
    });
    // Here the page changes come first and the element is named back on the presentation, whereas
    // the row above names it while GRAFCET 1 is still open.
    QTest::newRow("help put up, then named") << std::function<void()>([] {
        Form1->pageControl()->setCurrentIndex(Grafcet2);
        Form1->pageControl()->setCurrentIndex(Presentation);
        Form1->Shape14MouseDown();
    });
}

// Plays the same actions in two fresh sessions, one with all pages made at the start and one with
// the quiz page made when it is opened, and expects the same message, button state and window
// image.
void TestPages::quizPageMadeLateShowsTheSame()
{
    QFETCH(std::function<void()>, before);
    struct Seen {
        QImage page;
        QString message;
        bool help;
    };
    const auto run = [&](bool madeAtStart) {
        // init() has already started the fixture, so it is stopped before the new start. Each run
        // leaves it started, which is what the next run and cleanup() expect.
        fixture.stop();
        fixture.start();
        // The pages must be made before the actions are played, so that the early quiz page exists
        // while they happen and can follow them as they come.
        if (madeAtStart)
            Form1->makeAllPages();
        before();
        Form1->pageControl()->setCurrentIndex(QuizPage);
        // Lets pending events be handled before the window is captured, so the two images are
        // taken in the same settled state.
        QCoreApplication::processEvents();
        return Seen{Form1->grab().toImage(),
                    WindowParts::find<TagLabel>(Form1, QStringLiteral("mess"))->text(),
                    WindowParts::find<QToolButton>(Form1, QStringLiteral("SpeedButton1"))->isChecked()};
    };
    const Seen early = run(true);
    const Seen late = run(false);
    // Message and button are compared first because a difference there says what went wrong, while
    // unequal images only say that something did.
    QCOMPARE(late.message, early.message);
    QCOMPARE(late.help, early.help);
    QVERIFY(late.page == early.page);
}

void TestPages::screenshots()
{
    // Indexed by the page number, so the order must follow the Page enum: page 2, Grafcet1, is
    // saved as "page-Lecture1".
    const QStringList names = {"present", "type_info", "Lecture1", "lecture2", "TabSheet1"};
    // The presentation is left for last, because it is saved together with the mock-up window that
    // it shows.
    for (int page = QuizPage; page <= About; ++page) {
        showPage(page);
        Fixture::saveShot(Form1, QStringLiteral("page-") + names[page]);
    }
    showPage(Presentation);
    Fixture::saveShot(Form1, QStringLiteral("page-present"));
    Fixture::saveShot(fmaquette, QStringLiteral("page-present-mockup"));
    QVERIFY(fixture.boxes().isEmpty());
}

// Generates the main function with a QApplication, which widgets need. The moc file included after
// it is required because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPages)
#include "tst_pages.moc"
