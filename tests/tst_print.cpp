// Printing: each page's worksheet, the timing chart's and the journal's sheets, a table's rows as
// printed, read back from the PDF as pictures and text; the module that brings Qt Print Support
// on the first print only, its preview with its PDF output, and its absence told in French.
#include "fixture.h"
#include "window_parts.h"

#include "app/class_table.h"
#include "app/exercises.h"
#include "app/printing.h"
#include "app/tform1.h"
#include "chrono/chrono_chart.h"
#include "chrono/tfchrono.h"
#include "journal/tfjournal.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/text_memo.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {
using Page = TForm1::Page;

// The pictures are read at screen resolution: a figure that keeps its size on screen comes back
// pixel for pixel.
constexpr int readDpi = 96;
// A4 portrait in millimetres. The side margins leave 180 mm for a figure, which findFigure uses as
// the widest a printed picture can be.
constexpr double marginMillimetres = 15;
constexpr double paperWidth = 210;
constexpr double paperHeight = 297;

// An inch is 25.4 mm, so at 96 dots per inch the 210 mm paper width comes to 793.7 pixels. The
// result stays fractional; callers round it or allow for a tolerance.
double pixels(double millimetres)
{
    return millimetres * readDpi / 25.4;
}

// Looks the tool up in the PATH and gives an empty string when it isn't there, which initTestCase
// checks before any test reads a PDF.
QString poppler(const QString &tool)
{
    return QStandardPaths::findExecutable(tool);
}

// Both fields stay empty when the PDF can't be written out, so a caller comparing the page count
// fails there.
struct ReadPdf {
    QList<QImage> pages;
    QString text;
};

// The document as poppler sees it: one picture a page, and its text with the spaces made single.
ReadPdf readPdf(const QByteArray &pdf)
{
    ReadPdf read;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        return read;
    // Closing flushes the buffered bytes to disk; the poppler tools open the file by name in their
    // own processes and must find it complete.
    out.close();
    QProcess::execute(poppler(QStringLiteral("pdftoppm")),
                      {QStringLiteral("-r"), QString::number(readDpi), QStringLiteral("-png"), file,
                       dir.filePath(QStringLiteral("page"))});
    // pdftoppm pads page numbers to a common width, as in page-01 to page-12, so sorting by name
    // gives the pages in print order.
    QStringList names = QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        read.pages.append(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    QProcess text;
    // The final "-" sends the text to standard output, so no second file has to be read back.
    text.start(poppler(QStringLiteral("pdftotext")),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    text.waitForFinished(30000);
    // Line breaks and runs of spaces become one space, so a phrase wrapped over two lines is still
    // found. Text searched for in it must be simplified the same way.
    read.text = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    return read;
}

// The pages as pictures into $PORTAIL_SHOTS (when set), as <name>-<page>.png.
void keep(const ReadPdf &read, const QString &name)
{
    const QString shots = qEnvironmentVariable("PORTAIL_SHOTS");
    if (!shots.isEmpty())
        for (qsizetype i = 0; i < read.pages.size(); ++i)
            read.pages[i].save(QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(name).arg(i + 1)));
}

// Adds up the gaps in red, green and blue and ignores alpha: black against white gives 3 × 255 =
// 765.
int channelDifference(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// How far the page is from the picture where it matches it best (mean difference of a pixel's
// three channels, 0 to 765), and from a white rectangle of the same size there.
struct Match {
    // Starts far above the possible maximum of 765, so the first position tried replaces it.
    double best = 1e9;
    double white = 0;
    QPoint at;
};

// Lays the picture, or a white area of its size, on the page with its top left corner at the given
// point, and averages the difference over its pixels. The caller must keep that area inside the
// page. The max with 1 prevents a division by zero for an empty picture.
double difference(const QImage &page, const QImage &picture, QPoint at, bool againstWhite)
{
    qint64 sum = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb expected = againstWhite ? qRgb(255, 255, 255) : picture.pixel(x, y);
            sum += channelDifference(page.pixel(at.x() + x, at.y() + y), expected);
        }
    return double(sum) / double(std::max(1, picture.width() * picture.height()));
}

// Thin lines drawn a fraction of a pixel apart differ pixel by pixel: both sides are compared
// four times smaller, where a line is a grey smudge at the same place.
constexpr int shrink = 4;

QImage shrunk(const QImage &image)
{
    // Smooth scaling averages neighbouring pixels, which turns a thin line into grey; a 400 × 200
    // picture becomes 100 × 50. The result goes back to RGB32 so that both sides are compared in
    // one format.
    return image.scaled(image.size() / shrink, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The figure is centred between the margins, at its size on screen or narrowed to the page; a
// see-through picture prints on white.
Match findFigure(const QImage &page, const QImage &figure)
{
    // Painting onto a white RGB32 image gives transparent areas the colour of the paper. The
    // temporary painter ends with its statement, leaving the picture free to be scaled afterwards.
    QImage picture(figure.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).drawImage(0, 0, figure);
    // The room is 180 mm, or 680.3 pixels: a figure 900 pixels wide is narrowed to 680 with its
    // height in proportion, while one 600 pixels wide keeps its size.
    const double room = pixels(paperWidth - 2 * marginMillimetres);
    if (picture.width() > room)
        picture = picture.scaledToWidth(int(room), Qt::SmoothTransformation);
    const QImage small = shrunk(picture);
    const QImage paper = shrunk(page);
    Match match;
    // Tries every place where the small picture fits entirely on the small page, and keeps the one
    // with the lowest mean difference. On a tie the first one found stays, since the comparison is
    // strict.
    for (int y = 0; y + small.height() <= paper.height(); ++y)
        for (int x = 0; x + small.width() <= paper.width(); ++x) {
            const double found = difference(paper, small, {x, y}, false);
            if (found < match.best) {
                match.best = found;
                match.at = {x, y};
            }
        }
    // Measured at the best place, this tells how much ink the figure has. Callers need the match
    // to be more than three times closer than white, so a blank patch of paper can't pass for a
    // drawn figure.
    match.white = difference(paper, small, match.at, true);
    // Brings the position back to the scale of the full page, to the nearest multiple of four
    // pixels.
    match.at *= shrink;
    return match;
}

bool isA4Portrait(const QImage &page)
{
    // The exact size is 793.7 by 1122.5 pixels and a picture has whole ones, hence the tolerance
    // of one pixel each way.
    return std::abs(page.width() - pixels(paperWidth)) <= 1 &&
           std::abs(page.height() - pixels(paperHeight)) <= 1;
}

// Skips leading blank lines and simplifies the line it returns, so that it can be searched for in
// ReadPdf::text, which is simplified too.
QString firstLine(const QString &text)
{
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            return line.simplified();
    return {};
}

// The program's maps: which libraries are loaded now.
QString mapsOf(const QString &pid)
{
    // Linux lists a process's mapped files here, shared libraries included. An unreadable entry
    // gives an empty string, in which a library also seems absent; a check for absence is
    // therefore stronger beside one for presence.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
}

// Runs `inside` once the modal dialog it waits for is up, then closes that dialog.
void whileModal(const std::function<void(QDialog *)> &inside)
{
    // Call this before the action that opens the dialog: exec() blocks its caller, and the timer
    // then fires inside the dialog's own event loop. If no dialog comes up in qWaitFor's default
    // time, `inside` isn't run.
    QTimer::singleShot(0, [inside] {
        QDialog *dialog = nullptr;
        const bool shown = QTest::qWaitFor([&dialog] {
            dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!shown)
            return;
        inside(dialog);
        // Rejecting the dialog ends its event loop, which lets the blocked call in the test go on.
        dialog->reject();
    });
}
} // namespace

// These macros specialise a Qt template and must stand at global scope, outside the anonymous
// namespace above. They let the types serve as columns of test data.
Q_DECLARE_METATYPE(TForm1::Page)
using FigureOf = std::function<QWidget *()>;
using TextOf = std::function<QString()>;
Q_DECLARE_METATYPE(FigureOf)
Q_DECLARE_METATYPE(TextOf)

class TestPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Fixture::setUpApplication();
        // A failure in initTestCase makes Qt Test skip all the test functions, so a missing tool
        // is told once and not as a series of empty PDFs.
        if (poppler(QStringLiteral("pdftoppm")).isEmpty() || poppler(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("poppler-utils is missing: run tools/setup.sh");
    }
    // Runs before each test function and each data row, so every one begins with a newly started
    // program.
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    // First: nothing has loaded the module in this process yet.
    void missingModuleIsTold();
    // Qt Test runs the slots in the order of their declaration. This one needs Print Support still
    // unloaded on entry, and leaves it loaded for those after it.
    void moduleLoadsOnFirstPrint();
    void programStartsWithoutPrintSupport();

    void pageSheets_data();
    void pageSheets();
    void pageSheetOfTheOnlyPageMade_data();
    void pageSheetOfTheOnlyPageMade();
    void chartSheet();
    void journalSheet();
    void tableRowsAsShown();
    void longTableRepeatsItsHeader();
    void actionsAndContextMenus();

private:
    Fixture fixture;
};

void TestPrint::missingModuleIsTold()
{
    QTemporaryDir empty;
    // An empty folder as the only place to look makes the search fail even where the build has
    // produced the module.
    Printing::setModuleFolders({empty.path()});
    mainParts().PageControl1->setCurrentIndex(int(Page::Grafcet2));
    printDesk->aImprimer->trigger();
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(
        fixture.boxes().last().text,
        QStringLiteral("L'impression n'est pas disponible : le module d'impression (libportail_print.so) est "
                       "introuvable.\nDossiers cherchés : %1")
            .arg(empty.path()));
    // A module that is not one is told too, and the program goes on.
    QFile fake(empty.filePath(Printing::moduleFileName()));
    // The file has the module's name but isn't a library, so the search now succeeds and the
    // loading fails, which leads to the second message.
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("not a library");
    fake.close();
    // Without this the count below would include the message from the first attempt.
    fixture.clearBoxes();
    printDesk->aImprimerChrono->trigger();
    QCOMPARE(fixture.boxes().size(), 1);
    // Only the start is compared, because the rest of the message gives the reason for the
    // failure.
    QVERIFY2(fixture.boxes().last().text.startsWith(
                 QStringLiteral("Le module d'impression %1 ne peut pas être chargé : ").arg(fake.fileName())),
             qPrintable(fixture.boxes().last().text));
    // Neither failed attempt may bring in Print Support; the next test runs in the same process
    // and starts from that state.
    QVERIFY(!mapsOf(QStringLiteral("self")).contains(QStringLiteral("libQt6PrintSupport")));
}

void TestPrint::moduleLoadsOnFirstPrint()
{
    QVERIFY(!mapsOf(QStringLiteral("self")).contains(QStringLiteral("libQt6PrintSupport")));
    Printing::setModuleFolders({QStringLiteral(PORTAIL_BUILD_DIR)});
    mainParts().PageControl1->setCurrentIndex(int(Page::Grafcet2));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("fiche.pdf"));
    QString title;
    QStringList unnamed;
    bool pdfAction = false;
    // Prepared before the print action is triggered, since trigger() doesn't return while the
    // preview is open. The locals captured by reference are still alive when the lambda runs.
    whileModal([&](QDialog *preview) {
        title = preview->windowTitle();
        for (QWidget *control : preview->findChildren<QWidget *>()) {
            // Only controls that are shown and can take the focus matter to a screen reader user;
            // a focus policy of zero is Qt::NoFocus.
            if (!control->isVisibleTo(preview) || !control->focusPolicy())
                continue;
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(control);
            // Notes each unnamed control as class/object name/parent class, so the failure message
            // is enough to find it.
            if (reader && reader->text(QAccessible::Name).isEmpty())
                unnamed << QString::fromLatin1(control->metaObject()->className()) + QLatin1Char('/') +
                               control->objectName() + QLatin1Char('/') +
                               QString::fromLatin1(control->parentWidget()->metaObject()->className());
        }
        // "Enregistrer en PDF…" asks for a file in the program's French dialog, then writes it.
        auto *save = preview->findChild<QAction *>(QStringLiteral("aPdf"));
        pdfAction = save && save->text() == QStringLiteral("Enregistrer en PDF…");
        if (!save)
            return;
        // Set up before save->trigger(), which blocks in turn in the file dialog's event loop.
        QTimer::singleShot(0, [pdf] {
            QFileDialog *dialog = nullptr;
            const bool shown = QTest::qWaitFor([&dialog] {
                // The preview is itself modal and may still be the active one. The cast gives null
                // for it, so the wait goes on until the file dialog is on top.
                dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                return dialog != nullptr;
            });
            if (!shown)
                return;
            dialog->selectFile(pdf);
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        save->trigger();
    });
    // Returns once the preview has been closed by whileModal; everything gathered in the lambda
    // can be checked from here on.
    printDesk->aImprimer->trigger();
    QCOMPARE(title, QStringLiteral("Aperçu avant impression — Lecture du GRAFCET n°2"));
    QVERIFY(fixture.boxes().isEmpty());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
    QVERIFY(pdfAction);
    QFile written(pdf);
    // Opening the file proves that the save action wrote to the chosen path, and reading it back
    // proves that it is a real PDF.
    QVERIFY(written.open(QIODevice::ReadOnly));
    const ReadPdf read = readPdf(written.readAll());
    QCOMPARE(read.pages.size(), 1);
    QVERIFY(read.text.contains(QStringLiteral("Lecture du GRAFCET n°2")));
    const QString maps = mapsOf(QStringLiteral("self"));
    QVERIFY(maps.contains(QStringLiteral("libQt6PrintSupport")));
    // The full path shows that the module came from the build folder and not from a copy installed
    // elsewhere.
    QVERIFY(maps.contains(QStringLiteral(PORTAIL_BUILD_DIR "/libportail_print.so")));
}

// Needs a separate process: this one has already loaded the print module in the test before, so
// its own maps no longer tell what a plain start loads.
void TestPrint::programStartsWithoutPrintSupport()
{
    QProcess program;
    program.setWorkingDirectory(fixture.workDir());
    program.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program open its windows on a machine without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }());
    program.start(QStringLiteral(PORTAIL_PROGRAM));
    QVERIFY(program.waitForStarted());
    // Its main window is up once the texts are read; the maps then hold what the start loaded.
    QTest::qWait(3000);
    // Read before the kill, because the entry under /proc goes away with the process.
    const QString maps = mapsOf(QString::number(program.processId()));
    program.kill();
    program.waitForFinished(5000);
    // Finding Qt Widgets proves that the maps were really read and that the program had got that
    // far; without it, empty maps would satisfy the two checks below.
    QVERIFY(maps.contains(QStringLiteral("libQt6Widgets")));
    QVERIFY(!maps.contains(QStringLiteral("libQt6PrintSupport")));
    QVERIFY(!maps.contains(QStringLiteral("libportail_print")));
}

void TestPrint::pageSheets_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("pages");
    // The data function runs before init() has started the program for a row, so the widgets are
    // given as functions, called once the row is running.
    QTest::addColumn<FigureOf>("figure");
    QTest::addColumn<TextOf>("text");

    // The quiz and both charts print the same board, whose content follows the page shown.
    const FigureOf board = [] { return mainParts().pa_g; };
    QTest::newRow("presentation") << Page::Presentation << "Présentation du système" << 2
                                  << FigureOf([] { return mockupParts().Panel1; })
                                  << TextOf([] { return mockupParts().Memo1->toPlainText(); });
    QTest::newRow("quiz") << Page::Quiz << "Types d'informations" << 2 << board
                          << TextOf([] { return mainParts().Memo1->toPlainText(); });
    QTest::newRow("grafcet 1") << Page::Grafcet1 << "Lecture du GRAFCET n°1" << 2 << board
                               << TextOf([] { return mainParts().Memocdc1->toPlainText(); });
    QTest::newRow("grafcet 2") << Page::Grafcet2 << "Lecture du GRAFCET n°2" << 1 << board
                               << TextOf([] { return mainParts().Memo3->toPlainText(); });
    QTest::newRow("about") << Page::About << "A propos" << 1 << FigureOf([] { return mainParts().Image5; })
                           << TextOf([] { return mainParts().Label4->text(); });
}

void TestPrint::pageSheets()
{
    // For each page, checks the sheet's title, page count, paper, text and footer, then looks for
    // its figure on the first page, comparing it with a fresh grab of the widget on screen.
    QFETCH(Page, page);
    QFETCH(QString, title);
    QFETCH(int, pages);
    QFETCH(FigureOf, figure);
    QFETCH(TextOf, text);
    Form1->show();
    mainParts().PageControl1->setCurrentIndex(int(page));
    QApplication::processEvents();
    const Worksheet sheet = Form1->pageSheet();
    QCOMPARE(sheet.title, title);
    const ReadPdf read = readPdf(Printing::pdf(sheet));
    keep(read, QStringLiteral("print-page%1").arg(int(page)));
    QCOMPARE(read.pages.size(), pages);
    for (const QImage &paper : read.pages)
        QVERIFY(isA4Portrait(paper));
    QVERIFY(read.text.startsWith(title));
    QVERIFY2(read.text.contains(firstLine(text())), qPrintable(firstLine(text())));
    // arg() replaces both %1 at once, so a sheet of two pages must contain "Page 2 / 2", the
    // number on its last page.
    QVERIFY(read.text.contains(QStringLiteral("Page %1 / %1").arg(pages)));

    // The figure on the first page is the widget as the window shows it, from its top down to
    // where the sheet cuts it, at the sheet's size.
    const Worksheet::Figure *printed = nullptr;
    // Keeps the first figure among the blocks; get_if gives null for a block of another kind, and
    // the search goes on.
    for (const Worksheet::Block &block : sheet.blocks)
        if (!printed)
            printed = std::get_if<Worksheet::Figure>(&block);
    QVERIFY(printed);
    QWidget *shown = figure();
    // Dividing by the scale turns the picture's pixels back into widget units: 800 × 600 at a
    // scale of 2 covers 400 × 300 of the widget. The width must be whole, while the height may be
    // cut short.
    const QSize cut = (QSizeF(printed->picture.size()) / printed->scale).toSize();
    QCOMPARE(cut.width(), shown->width());
    QVERIFY(cut.height() <= shown->height());
    QImage expected = shown->grab(QRect(QPoint(), cut)).toImage();
    // The zoom gives the size on paper: a part 400 wide with a zoom of 0.5 is looked for at 200
    // pixels.
    expected = expected.scaled((QSizeF(cut) * printed->zoom).toSize(), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
    const Match match = findFigure(read.pages.first(), expected);
    QVERIFY2(match.best * 3 < match.white,
             qPrintable(QStringLiteral("%1 against %2 for white").arg(match.best).arg(match.white)));
}

void TestPrint::pageSheetOfTheOnlyPageMade_data()
{
    QTest::addColumn<Page>("page");
    QTest::newRow("quiz") << Page::Quiz;
    QTest::newRow("grafcet 1") << Page::Grafcet1;
    QTest::newRow("grafcet 2, its board's memo not made") << Page::Grafcet2;
}

void TestPrint::pageSheetOfTheOnlyPageMade()
{
    // The page shown is made on its first showing, the others not: its sheet is the one it has
    // with every page made.
    QFETCH(Page, page);
    const auto sheetOf = [&](bool allMade) {
        // init() has already started a program, so it is stopped first. Each call then begins with
        // no page shown before, and the sheet is returned by value to outlive the next restart.
        fixture.stop();
        fixture.start();
        if (allMade)
            Form1->makeAllPages();
        Form1->pageControl()->setCurrentIndex(int(page));
        QApplication::processEvents();
        return Form1->pageSheet();
    };
    const Worksheet alone = sheetOf(false);
    const Worksheet all = sheetOf(true);
    QCOMPARE(alone.title, all.title);
    // Must come before the loop, which reads both lists with the same index.
    QCOMPARE(alone.blocks.size(), all.blocks.size());
    for (qsizetype i = 0; i < all.blocks.size(); ++i) {
        // QCOMPARE leaves the test when the kinds differ, so the std::get calls below can't meet
        // the wrong alternative.
        QCOMPARE(alone.blocks[i].index(), all.blocks[i].index());
        // Figures are compared by caption and picture, texts and headings by their words; for
        // another kind of block, only the kind is compared.
        if (const auto *figure = std::get_if<Worksheet::Figure>(&all.blocks[i])) {
            const auto &made = std::get<Worksheet::Figure>(alone.blocks[i]);
            QCOMPARE(made.caption, figure->caption);
            QVERIFY(made.picture == figure->picture);
        } else if (const auto *text = std::get_if<Worksheet::Text>(&all.blocks[i])) {
            QCOMPARE(std::get<Worksheet::Text>(alone.blocks[i]).text, text->text);
        } else if (const auto *heading = std::get_if<Worksheet::Heading>(&all.blocks[i])) {
            QCOMPARE(std::get<Worksheet::Heading>(alone.blocks[i]).text, heading->text);
        }
    }
}

void TestPrint::chartSheet()
{
    Fchrono->show();
    QApplication::processEvents();
    const ReadPdf read = readPdf(Printing::pdf(Printing::chartSheet(*Fchrono)));
    keep(read, QStringLiteral("print-chart"));
    QCOMPARE(read.pages.size(), 1);
    QVERIFY(isA4Portrait(read.pages.first()));
    QVERIFY(read.text.startsWith(QStringLiteral("Chronogramme Imprimé le ")));
    // The chart is grabbed whole, and findFigure narrows it as the sheet does when it is wider
    // than the 680 pixels between the margins.
    const Match match = findFigure(read.pages.first(), Fchrono->graphe->grab().toImage());
    QVERIFY2(match.best * 3 < match.white,
             qPrintable(QStringLiteral("%1 against %2 for white").arg(match.best).arg(match.white)));
}

void TestPrint::journalSheet()
{
    // Enough lines for a few pages: every one of them is printed, in order.
    for (int i = 0; i < 60; ++i)
        Fjournal->bpauseClick();
    QVERIFY(Fjournal->journal->size() >= 60);
    const ReadPdf read = readPdf(Printing::pdf(Printing::journalSheet(*Fjournal)));
    keep(read, QStringLiteral("print-journal"));
    QVERIFY(read.pages.size() >= 2);
    // The sheet's title followed directly by the table's three column headings, as they read once
    // line breaks have become spaces.
    QVERIFY(read.text.contains(QStringLiteral("Transitions du GRAFCET Transition Réceptivité État")));
    qsizetype from = 0;
    for (qsizetype line = 0; line < Fjournal->journal->size(); ++line) {
        // Searching from just after the previous match checks the order, and makes repeated lines
        // count: if one is found at 100, an identical next line must be found at 101 or later.
        const qsizetype at = read.text.indexOf(Fjournal->journal->line(line).simplified(), from);
        QVERIFY2(at >= 0, qPrintable(Fjournal->journal->line(line)));
        from = at + 1;
    }
    QVERIFY(read.text.contains(QStringLiteral("Page %1 / %1").arg(read.pages.size())));
}

void TestPrint::tableRowsAsShown()
{
    // Sorted by the pupil, one column hidden, one moved: printed as shown.
    QTableWidget table(3, 3);
    table.setHorizontalHeaderLabels(
        {QStringLiteral("Nom"), QStringLiteral("Classe"), QStringLiteral("Note")});
    const QList<QStringList> rows = {{QStringLiteral("Martin"), QStringLiteral("4A"), QStringLiteral("12")},
                                     {QStringLiteral("Bernard"), QStringLiteral("4B"), QStringLiteral("15")},
                                     {QStringLiteral("Durand"), QStringLiteral("4A"), QStringLiteral("9")}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            table.setItem(row, column, new QTableWidgetItem(rows[row][column]));
    // Sorting by name gives Bernard, Durand, Martin. Moving the third column to the front and
    // hiding "Classe" leaves Note, Nom; hiding row 2 after the sort removes Martin. Two rows
    // remain: 15 Bernard and 9 Durand.
    table.sortItems(0);
    table.horizontalHeader()->moveSection(2, 0);
    table.setColumnHidden(1, true);
    table.setRowHidden(2, true);
    const Worksheet::Table printed = tableOf(table);
    QCOMPARE(printed.header, (QStringList{QStringLiteral("Note"), QStringLiteral("Nom")}));
    QCOMPARE(printed.rows, (QList<QStringList>{{QStringLiteral("15"), QStringLiteral("Bernard")},
                                               {QStringLiteral("9"), QStringLiteral("Durand")}}));
    // A view with no model prints an empty table, not a crash.
    QTableView bare;
    // A QTableView has no model until one is set, so tableOf must cope with a null model.
    QVERIFY(tableOf(bare).header.isEmpty());
}

void TestPrint::longTableRepeatsItsHeader()
{
    QTableWidget table(150, 2);
    table.setHorizontalHeaderLabels({QStringLiteral("Élève"), QStringLiteral("Résultat")});
    for (int row = 0; row < table.rowCount(); ++row) {
        table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("Élève n°%1").arg(row + 1)));
        table.setItem(row, 1, new QTableWidgetItem(QStringLiteral("réussie")));
    }
    const ReadPdf read = readPdf(Printing::pdf({QStringLiteral("Bilan de la classe"), {tableOf(table)}}));
    keep(read, QStringLiteral("print-table"));
    QVERIFY(read.pages.size() >= 3);
    // The two headings follow each other directly only in a header row, since a body row has "n°"
    // and a number after "Élève". One match a page therefore means that each page repeats the
    // header.
    QCOMPARE(read.text.count(QStringLiteral("Élève Résultat")), read.pages.size());
    // The last row shows that the table is printed to its end and not cut at a page break.
    QVERIFY(read.text.contains(QStringLiteral("Élève n°150 réussie")));
    // A device with no page to paint on paints nothing.
    QPdfWriter writer(QStringLiteral("/nonexistent-folder/sheet.pdf"));
    // The folder doesn't exist, so the writer can't open its file; paintWorksheet must then report
    // 0 pages.
    QCOMPARE(paintWorksheet({QStringLiteral("x"), {Worksheet::Text{QStringLiteral("y")}}}, writer), 0);
}

void TestPrint::actionsAndContextMenus()
{
    // One row of the check: the print action, the window in which its shortcut works, and the
    // widgets whose context menu offers it.
    struct Expected {
        QAction *action;
        QWidget *window;
        QList<QWidget *> menus;
    };
    // The class table's window, made on the first "Bilan de la classe…", prints its table too.
    QString folder = QDir::tempPath();
    // The window has Form1 as its parent but is owned here. It is deleted at the end of the test,
    // before cleanup() stops the program, and Qt then takes it off its parent's list of children.
    const auto table = std::make_unique<TFbilan>(Form1, folder);
    TFbilan *classTable = table.get();
    // Emitted by hand, in place of opening the table from the program; the print action is looked
    // up under the window only after this.
    emit exerciseDesk->classTableCreated(classTable);
    auto *printTable = classTable->findChild<QAction *>(QStringLiteral("aImprimerTableau"));
    QVERIFY(printTable);
    // The journal's table and list are made on its first show.
    Fjournal->makeControls();
    for (const Expected &expected :
         {Expected{printDesk->aImprimer, Form1, {}}, Expected{printTable, classTable, {classTable->table()}},
          Expected{printDesk->aImprimerChrono, Fchrono, {Fchrono->graphe}},
          Expected{printDesk->aImprimerJournal, Fjournal, {Fjournal->tab, Fjournal->liste}}}) {
        QCOMPARE(expected.action->text(), QStringLiteral("Imprimer…"));
        QCOMPARE(expected.action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // The four actions share Ctrl+P. The window context keeps them apart: the shortcut
        // triggers the action of the window that is active.
        QCOMPARE(expected.action->shortcutContext(), Qt::WindowShortcut);
        // A shortcut works only if its action has been added to a widget, so having the right text
        // and keys isn't enough.
        QVERIFY(expected.window->actions().contains(expected.action));
        for (QWidget *menu : expected.menus) {
            // With this policy Qt builds the right-click menu from the widget's own actions, so
            // the action has to be in that list to appear.
            QCOMPARE(menu->contextMenuPolicy(), Qt::ActionsContextMenu);
            QVERIFY(menu->actions().contains(expected.action));
        }
    }
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
