// The timing chart: what it records from the variables and the step markers, the ring's bound,
// the exports, the view's zoom, scrolling, pause and repaint economy, the reading cursor, and
// how the window opens.
#include "fixture.h"
#include "window_parts.h"

#include "app/exercises.h"
#include "app/tform1.h"
#include "chrono/chrono_chart.h"
#include "chrono/recorder.h"
#include "chrono/tfchrono.h"
#include "journal/journal.h"
#include "journal/tfjournal.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/shape.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <random>
#include <vector>

namespace {
// Watches one widget from outside as an event filter. It returns false, so the widget still gets
// the event and paints normally while the count goes up.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    // Left public so a test can set it back to 0 once the paints of its own setup have gone by,
    // then count from there.
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The recording as "time;signal;value" lines, oldest first.
QStringList recorded()
{
    // Reads the ring by position, 0 being the oldest change still held, so a test can compare a
    // whole recording with a plain list. A bp that went high at 100 ms gives "100;bp;1".
    QStringList lines;
    const Recorder *rec = Fchrono->rec;
    for (qsizetype i = 0; i < rec->size(); ++i) {
        const Recorder::Change change = rec->at(i);
        lines << QStringLiteral("%1;%2;%3")
                     .arg(change.time)
                     .arg(rec->signalName(change.signal))
                     .arg(int(change.value()));
    }
    return lines;
}

// Turns a signal over through the session, as its source would.
void toggle(int signal)
{
    const Recorder *rec = Fchrono->rec;
    // The recorder names the kind and subject a signal comes from, which is what the session needs
    // to log it. The value written is the opposite of the present one, so the write is a real
    // change and not a repeat that would be left out.
    const auto [kind, subject] = rec->signalSource(signal);
    Fixture::session().append(kind, subject, !Recorder::isHigh(rec->presentState(), signal));
}

// One step of a scenario: "time target value", the target a variable or a step marker "Xk".
void play(const QString &step, qint64 &now)
{
    const QStringList parts = step.split(QLatin1Char(' '));
    // A failed check leaves this helper alone, not the calling test, and the clock keeps its
    // earlier time.
    QCOMPARE(parts.size(), 3);
    // The clock moves before the write, because the session reads the caller's variable at the
    // moment of the change. Written the other way round, a change would carry the time of the step
    // before it.
    now = parts[0].toLongLong();
    const QString &target = parts[1];
    // The capital X picks the marker branch: "2000 X3 1" sets the clock to 2000 and calls
    // setActive(3, true). A marker value other than "1" counts as inactive, while a variable's
    // text is passed on as it stands.
    if (target.startsWith(QLatin1Char('X')))
        Form1->board()->setActive(target.mid(1).toInt(), parts[2] == QLatin1String("1"));
    else
        Finfo->setVariable(VariableName::at(VariableName::indexOf(target.toStdString())), parts[2]);
}

void moveMouse(QWidget *widget, QPoint at)
{
    // The event goes straight to the widget, without moving the real pointer, and is handled
    // before the call returns. No button is held, so it is a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void turnWheel(QWidget *widget, QPoint at, int notches, Qt::KeyboardModifiers modifiers)
{
    // Qt counts 120 units for one wheel notch. A call with 5 notches sends a single event of 600,
    // which is not the same test as five calls of one notch each; a negative count turns the other
    // way.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// What the screen holds of a widget: its part of the window's backing store, as painted so far.
QImage onScreen(QWidget *widget)
{
    // Updates asked for with update() are painted later by the event loop. The second pass catches
    // repaints that handling the first batch asked for.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QWidget *window = widget->window();
    // The window is grabbed at the widget's offset, which does not ask the widget to paint. A spot
    // the widget failed to refresh therefore keeps its old pixels here, whereas render() would
    // hide the fault by drawing it anew.
    const QPoint at = widget->mapTo(window, QPoint());
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of one size differ, as "x,y wxh".
QString differingArea(const QImage &a, const QImage &b)
{
    // The rectangle starts out null and grows to enclose each differing pixel. Differences at
    // (3,4) and (10,6) give "3,4 8x3", and equal pictures give "0,0 0x0". The second picture is
    // read at the first one's coordinates, so both must have the same size.
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
}

// The widget painted whole, afresh.
QImage repaintedWhole(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    // A loud background makes any spot the widget leaves unpainted stand out as a difference.
    image.fill(Qt::magenta);
    widget->render(&image);
    return image;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so the callers' comparisons with real content
    // fail instead of passing by accident.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Drives the whole program through the fixture, with time under the test's control. A typical test
// sets the clock, writes variables or markers, calls the chart's timer handler by hand, then reads
// the recorder, the chart and the scroll bar. Qt Test runs the private slots as tests and takes
// the rows from the slot with the same name ending in _data. Since init() starts the fixture again
// for each row, no row sees another's changes.
class TestChrono : public QObject {
    Q_OBJECT
    Fixture fixture;
    // The test's clock in milliseconds. The session's clock reads it through a captured pointer to
    // this object, so a plain assignment moves time for the whole program.
    qint64 now = 0;

    // The program's own timers are held, so that only the test writes and repaints; the
    // recording's clock is the test's.
    void takeOver()
    {
        // Hidden windows are among the top-level widgets too, so their timers are held as well.
        // Showing the chart starts its Timer1 again, which is why tests that count or compare
        // paints stop it once more after showChart().
        for (QWidget *window : QApplication::topLevelWidgets())
            for (QTimer *timer : window->findChildren<QTimer *>())
                timer->stop();
        // The value left by the previous row must go before the session starts reading this clock,
        // or the new recording would begin in the past row's time.
        now = 0;
        Fixture::session().setClock([this] { return now; });
    }

    void showChart()
    {
        // Opens the window through the handler of its action, as a user would, then waits until it
        // is really on screen, since sizes and paints depend on that. A timeout is marked as a
        // failure but returns from this helper only.
        Fchrono->aChronoTrigger();
        QVERIFY(QTest::qWaitForWindowExposed(Fchrono));
    }

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    // Qt Test calls this before each data row and cleanup() after it, even when the row failed.
    void init()
    {
        fixture.start();
        takeOver();
    }
    void cleanup() { fixture.stop(); }

    void window();
    void signalsAtStart();
    void recordsRealChangesOnly_data();
    void recordsRealChangesOnly();
    void markerShownWhileMainWindowHidden();
    void ringKeepsTheLastChanges();
    void csvExactBytes();
    void pngIsTheChartAsShown();
    void exportFailure_data();
    void exportFailure();
    void zoomLimits_data();
    void zoomLimits();
    void zoomKeepsTheTimeUnderTheMouse();
    void scrollLimits_data();
    void scrollLimits();
    void pauseFreezesTheViewAndResumeFollows();
    void heldViewRepaintsNothing();
    void partialPaintMatchesAFullPaint_data();
    void partialPaintMatchesAFullPaint();
    void shownPictureMatchesAWholeRepaint();
    void restingTickPaintsOnlyWhatMoved();
    void cursorValues_data();
    void cursorValues();
    void ctrlTOpensIt_data();
    void ctrlTOpensIt();
    void contextMenuOfTheVariablesWindow_data();
    void contextMenuOfTheVariablesWindow();
    void closingHidesAndRecordingGoesOn();
    void gateCycle();
    void exerciseStartsAFreshRecord();
};

// Checks the hidden window's words and shortcut first, then its state once opened. The texts are
// part of what is tested, so rewording a button means changing them here too.
void TestChrono::window()
{
    QVERIFY(!Fchrono->isVisible());
    QCOMPARE(Fchrono->windowTitle(), QStringLiteral("Chronogramme"));
    // A helping window takes its turn among the others.
    QVERIFY(!(Fchrono->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(Fchrono->bpause->text(), QStringLiteral("Figer le tracé"));
    QCOMPARE(Fchrono->breprise->text(), QStringLiteral("Reprendre"));
    QCOMPARE(Fchrono->bimage->text(), QStringLiteral("Exporter l'image…"));
    QCOMPARE(Fchrono->bdonnees->text(), QStringLiteral("Exporter les données…"));
    QCOMPARE(Fchrono->aChrono->text(), QStringLiteral("Chronogramme…"));
    QCOMPARE(Fchrono->aChrono->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(Fchrono->graphe->accessibleName(), QStringLiteral("Chronogramme"));
    QVERIFY(!Fchrono->defil->accessibleName().isEmpty());
    // The status line stays empty until the ring has dropped changes; ringKeepsTheLastChanges()
    // sees it filled.
    QVERIFY(Fchrono->etat->text().isEmpty());

    showChart();
    // A chart shorter than its span shows from zero, following the present.
    now = 12'000;
    QVERIFY(Fchrono->graphe->following());
    QCOMPARE(Fchrono->graphe->span(), ChronoChart::defaultSpan);
    // With 12 s recorded and a span of 30 s, the present minus the span would be -18 s. The view
    // is held at 0 instead, and the present lies inside the plot.
    QCOMPARE(Fchrono->graphe->viewStart(), 0);
    QVERIFY(!Fchrono->bpause->isHidden() && Fchrono->bpause->isEnabled());
    QVERIFY(!Fchrono->breprise->isEnabled());
    QVERIFY(Fchrono->Timer1->isActive());
    QVERIFY(Fchrono->graphe->height() >= Fchrono->graphe->minimumSizeHint().height());
    Fixture::saveShot(Fchrono, QStringLiteral("chrono-empty"));
}

void TestChrono::signalsAtStart()
{
    const Recorder *rec = Fchrono->rec;
    // The order matters as much as the names. Positions are used as bare numbers elsewhere: 6 for
    // bp, 9 for Ouvrir, 15 for telec, and the digit strings of cursorValues() follow the same
    // order. A signal inserted here shifts them.
    const QStringList names = {"X0",     "X1",     "X2",      "X3",   "X4",  "X5",  "bp",    "boucle",
                               "Fermer", "Ouvrir", "Avertir", "copt", "cpf", "cpo", "digic", "telec"};
    QCOMPARE(rec->signalCount(), names.size());
    for (int signal = 0; signal < names.size(); ++signal)
        QCOMPARE(rec->signalName(signal), names[signal]);
    using Kind = Recorder::Kind;
    // The kind is also half of a signal's address: toggle() hands it to the session with the
    // subject.
    const QList<Kind> kinds = {Kind::Step,   Kind::Step,   Kind::Step,   Kind::Step,
                               Kind::Step,   Kind::Step,   Kind::Input,  Kind::Input,
                               Kind::Output, Kind::Output, Kind::Output, Kind::Input,
                               Kind::Input,  Kind::Input,  Kind::Input,  Kind::Input};
    for (int signal = 0; signal < names.size(); ++signal)
        QCOMPARE(rec->signalKind(signal), kinds[signal]);
    QCOMPARE(rec->size(), 0);
    // Only the closed gate's sensor is on at start.
    QCOMPARE(rec->presentState(), quint32(1) << names.indexOf("cpf"));
    QCOMPARE(rec->originState(), rec->presentState());
    QCOMPARE(rec->originTime(), 0);
}

void TestChrono::recordsRealChangesOnly_data()
{
    // Each row starts from the program's opening state, where cpf is 1 and the others 0. That is
    // why writing 1 to cpf is no change while writing 0 is one.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("changed variable") << QStringList{"100 bp 1"} << QStringList{"100;bp;1"};
    QTest::newRow("unchanged variables")
        << QStringList{"100 bp 0", "200 cpf 1", "300 telec 0"} << QStringList{};
    QTest::newRow("same value written again")
        << QStringList{"100 copt 1", "200 copt 1", "300 copt 0", "400 copt 0"}
        << QStringList{"100;copt;1", "300;copt;0"};
    QTest::newRow("closed sensor leaves")
        << QStringList{"50 cpf 0", "60 cpf 1"} << QStringList{"50;cpf;0", "60;cpf;1"};
    QTest::newRow("marker shown") << QStringList{"100 X2 1"} << QStringList{"100;X2;1"};
    QTest::newRow("marker shown twice")
        << QStringList{"100 X0 1", "200 X0 1", "300 X0 0"} << QStringList{"100;X0;1", "300;X0;0"};
    QTest::newRow("hidden marker hidden again") << QStringList{"100 X5 0"} << QStringList{};
    // Changes sharing a time are all kept, in the order they were written; only the repeated
    // Ouvrir at 1100 is left out, as it finds the value already there.
    QTest::newRow("a step crossed, several changes at once")
        << QStringList{"100 X0 1", "1100 X0 0", "1100 X1 1", "1100 Ouvrir 1", "1100 Ouvrir 1"}
        << QStringList{"100;X0;1", "1100;X0;0", "1100;X1;1", "1100;Ouvrir;1"};
}

void TestChrono::recordsRealChangesOnly()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QSignalSpy changes(Fchrono->rec, &Recorder::changed);
    for (const QString &step : steps)
        play(step, now);
    QCOMPARE(recorded(), expected);
    // The signal goes out once per recorded change and not for a repeated value, so a listener
    // such as the chart is not woken for nothing.
    QCOMPARE(changes.count(), expected.size());
}

void TestChrono::markerShownWhileMainWindowHidden()
{
    // A step is active while its marker is set visible, whether its window shows or not.
    Form1->hide();
    now = 300;
    Form1->board()->setActive(3, true);
    // Qt calls a child of a hidden window not visible, whatever was set on it. The recorder must
    // therefore go by the marker's own setting, or the step would be missed here and recorded at
    // 300 ms only once the window came back.
    QVERIFY(!mainParts().jeton[3]->isVisible());
    QCOMPARE(recorded(), QStringList{"300;X3;1"});
    Form1->show();
    // Showing the window again makes the marker visible to Qt, yet the step was already active, so
    // nothing is added.
    QCOMPARE(recorded(), QStringList{"300;X3;1"});
}

void TestChrono::ringKeepsTheLastChanges()
{
    Recorder *rec = Fchrono->rec;
    const qsizetype capacity = rec->capacity();
    QCOMPARE(capacity, 200'000);
    // Even numbers write 1 and odd ones 0, starting from bp at 0, so each call is a real change
    // and takes one place in the ring. Call i is stamped i times 10 ms.
    const auto write = [this](qint64 i) {
        now = i * 10;
        Finfo->setVariable("bp", i % 2 ? QStringLiteral("0") : QStringLiteral("1"));
    };
    for (qint64 i = 0; i < capacity; ++i)
        write(i);
    // A ring that is exactly full has lost nothing yet; the first loss comes with the next change.
    QCOMPARE(rec->size(), capacity);
    QCOMPARE(rec->dropped(), 0);
    QVERIFY(Fchrono->etat->text().isEmpty());

    // Three more changes push out the three oldest: bp to 1 at 0 ms, to 0 at 10 ms and to 1 at 20
    // ms.
    for (qint64 i = capacity; i < capacity + 3; ++i)
        write(i);
    QCOMPARE(rec->size(), capacity);
    QCOMPARE(rec->dropped(), 3);
    // What is known now starts with the last change dropped: bp went to 1 at 20 ms.
    QCOMPARE(rec->originTime(), 20);
    // The next change is at 30 ms, so the state at 20 ms is the origin state itself. It has the
    // dropped changes folded in, which keeps later states right although their history is gone.
    QCOMPARE(rec->stateAt(20), rec->originState());
    QVERIFY(Recorder::isHigh(rec->originState(), 6));
    QCOMPARE(rec->at(0).time, 30);
    // The last call was number 200,002, stamped 2,000,020 ms.
    QCOMPARE(rec->at(capacity - 1).time, (capacity + 2) * 10);
    QVERIFY(Fchrono->etat->text().startsWith(QStringLiteral("Début effacé")));
    // The view cannot be scrolled to before the origin, where nothing is known any more.
    QCOMPARE(Fchrono->graphe->scrollMinimum(), 20);

    const QList<QByteArray> lines = rec->toCsv().split('\n');
    QCOMPARE(lines[1], QByteArray("20;X0;0\r"));
    QCOMPARE(lines[7], QByteArray("20;bp;1\r"));
    QCOMPARE(lines[13], QByteArray("20;cpf;1\r"));
    QCOMPARE(lines[17], QByteArray("30;bp;0\r"));
    // Header, 16 opening values, 200,000 changes, and the empty piece after the final line end.
    QCOMPARE(lines.size(), 1 + 16 + capacity + 1);
}

void TestChrono::csvExactBytes()
{
    for (const QString &step :
         QStringList{"1250 bp 1", "1500 bp 0", "2000 X0 1", "2000 Ouvrir 1", "65432 cpf 0"})
        play(step, now);
    const QString path = fixture.textPath(QStringLiteral("chronogramme.csv"));
    QVERIFY(Fchrono->exportData(path));
    QVERIFY(fixture.boxes().isEmpty());
    // The comparison is byte for byte, since other programs read the file: semicolons, CR LF line
    // ends, times in plain milliseconds. The opening block lets a reader rebuild any level without
    // knowing the program's start state, and changes at the same time keep their order.
    QCOMPARE(readAll(path),
             QByteArray("temps_ms;signal;valeur\r\n"
                        "0;X0;0\r\n0;X1;0\r\n0;X2;0\r\n0;X3;0\r\n0;X4;0\r\n0;X5;0\r\n"
                        "0;bp;0\r\n0;boucle;0\r\n0;Fermer;0\r\n0;Ouvrir;0\r\n0;Avertir;0\r\n"
                        "0;copt;0\r\n0;cpf;1\r\n0;cpo;0\r\n0;digic;0\r\n0;telec;0\r\n"
                        "1250;bp;1\r\n1500;bp;0\r\n2000;X0;1\r\n2000;Ouvrir;1\r\n65432;cpf;0\r\n"));
}

void TestChrono::pngIsTheChartAsShown()
{
    showChart();
    for (const QString &step : QStringList{"1000 bp 1", "4000 bp 0", "5000 X1 1"})
        play(step, now);
    now = 8000;
    // Brings the view to the present before the export, as the window's own timer would, so that
    // the saved picture and the one grabbed below show the same moment.
    Fchrono->Timer1Timer();
    const QString path = fixture.textPath(QStringLiteral("chronogramme.png"));
    QVERIFY(Fchrono->exportImage(path));
    QVERIFY(fixture.boxes().isEmpty());
    // The eight bytes that open any PNG file, checked so that the format is tested and not just
    // the file's name.
    QVERIFY(readAll(path).startsWith("\x89PNG\r\n\x1a\n"));
    const QImage saved(path);
    const QImage shown = Fchrono->graphe->grab().toImage();
    QCOMPARE(saved.size(), shown.size());
    // The picture is saved in physical pixels: at a device pixel ratio of 2 a chart 700 wide gives
    // an image 1400 wide.
    QCOMPARE(saved.size(), Fchrono->graphe->size() * Fchrono->graphe->devicePixelRatio());
    // A loaded file and a grabbed picture may use different pixel formats, and QImage compares
    // formats as well. Both are brought to one format so that only the colours count.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
}

void TestChrono::exportFailure_data()
{
    // The name is taken within the test's work folder. The missing folder is tried with both
    // exports, the other two reasons with one each.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("image");
    QTest::addColumn<QString>("reason");
    QTest::newRow("data, missing folder") << "absent/donnees.csv" << false << "le dossier n'existe pas";
    QTest::newRow("image, missing folder") << "absent/image.png" << true << "le dossier n'existe pas";
    QTest::newRow("data, folder's name") << "dossier" << false << "c'est le nom d'un dossier";
    QTest::newRow("image, no name") << "" << true << "aucun nom de fichier n'est donné";
}

void TestChrono::exportFailure()
{
    QFETCH(QString, name);
    QFETCH(bool, image);
    QFETCH(QString, reason);
    // Makes the third row's name exist as a folder, so that the export fails for that reason and
    // not for a missing path.
    QVERIFY(QDir(fixture.workDir()).mkdir(QStringLiteral("dossier")));
    play(QStringLiteral("100 bp 1"), now);
    // An empty name must stay an empty path. Joined to the work folder it would become a path, and
    // the row would test another failure.
    const QString path = name.isEmpty() ? QString() : fixture.textPath(name);

    QVERIFY(!(image ? Fchrono->exportImage(path) : Fchrono->exportData(path)));
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes()[0].kind, MessageBox::Kind::Error);
    const QString text = fixture.boxes()[0].text;
    // The message shows the path with the platform's own separators, so the expected text is
    // converted the same way.
    QVERIFY2(text.startsWith(QStringLiteral("Le fichier « %1 » n'a pas pu être enregistré : %2.")
                                 .arg(QDir::toNativeSeparators(path), reason)),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("L'enregistrement du chronogramme continue.")));

    // Nothing else is lost: the recording goes on and the next export works.
    play(QStringLiteral("200 bp 0"), now);
    QCOMPARE(recorded(), (QStringList{"100;bp;1", "200;bp;0"}));
    QVERIFY(Fchrono->exportData(fixture.textPath(QStringLiteral("ok.csv"))));
    // Still the one box from the failure: an export that works stays silent.
    QCOMPARE(fixture.boxes().size(), 1);
}

void TestChrono::zoomLimits_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("notches");
    QTest::addColumn<qint64>("span");
    // One notch in multiplies the span by 0.8 and one out divides by it: from 30 s to 24 s or to
    // 37.5 s. Forty notches would lead to about 4 ms, or to far more than ten minutes, so those
    // rows end at the limits.
    QTest::newRow("one notch in") << false << 1 << qint64(24'000);
    QTest::newRow("one notch out") << false << -1 << qint64(37'500);
    QTest::newRow("far in stops at 2 s") << false << 40 << ChronoChart::minSpan;
    QTest::newRow("far out stops at 10 min") << false << -40 << ChronoChart::maxSpan;
    QTest::newRow("paused, far in") << true << 40 << ChronoChart::minSpan;
    QTest::newRow("paused, far out") << true << -40 << ChronoChart::maxSpan;
}

void TestChrono::zoomLimits()
{
    QFETCH(bool, paused);
    QFETCH(int, notches);
    QFETCH(qint64, span);
    showChart();
    // Late enough for the widest view to fit: ten minutes back from 900 s still starts at 300 s,
    // so the start of the recording plays no part.
    now = 900'000;
    ChronoChart *chart = Fchrono->graphe;
    if (paused)
        Fchrono->bpauseClick();
    const QPoint middle = chart->plotRect().center();
    // The notches are sent one at a time, so the span passes through each step on its way and then
    // has to stay at its limit for the rest.
    for (int i = 0; i < std::abs(notches); ++i)
        turnWheel(chart, middle, notches > 0 ? 1 : -1, Qt::ControlModifier);
    QCOMPARE(chart->span(), span);
    // Zooming changes neither mode. A following view keeps its right end at the present, a held
    // one stays held.
    QCOMPARE(chart->following(), !paused);
    if (!paused)
        QCOMPARE(chart->viewEnd(), now);
    // The scroll bar works in milliseconds, so its page is the visible span.
    QCOMPARE(Fchrono->defil->pageStep(), int(span));
}

void TestChrono::zoomKeepsTheTimeUnderTheMouse()
{
    showChart();
    now = 100'000;
    ChronoChart *chart = Fchrono->graphe;
    // The view must be held first: while following, its right end is tied to the present, which
    // leaves no room to keep the time under the mouse in place.
    Fchrono->bpauseClick();
    const QPoint at(chart->timeToX(80'000), chart->plotRect().center().y());
    // Read back from the column and not taken as 80,000, because a column covers several
    // milliseconds and the conversion rounds.
    const qint64 anchor = chart->xToTime(at.x());
    turnWheel(chart, at, 1, Qt::ControlModifier);
    QCOMPARE(chart->span(), 24'000);
    QVERIFY(!chart->following());
    // One column's worth of time is the finest the chart can place, so the time under the mouse
    // may be off by that much.
    QVERIFY(std::abs(chart->xToTime(at.x()) - anchor) <= chart->span() / chart->plotRect().width());
    // The view narrowed around 80 s: from about 72 s to 96 s.
    QVERIFY(std::abs(chart->viewStart() - 72'000) <= 50);
}

void TestChrono::scrollLimits_data()
{
    QTest::addColumn<int>("notches");
    QTest::addColumn<bool>("pausedFirst");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<bool>("following");
    // The present is at 100 s and the span 30 s: the view starts at 70 s while following.
    QTest::newRow("one notch back") << 1 << false << qint64(67'000) << false;
    // At this span a notch moves the view by 3 s. A hundred would be 300 s back from 70 s, so the
    // view has to stop at the start of the recording.
    QTest::newRow("far back stops at the start") << 100 << false << qint64(0) << false;
    QTest::newRow("forward from the present") << -3 << false << qint64(70'000) << true;
    // Holding is a choice of the user: running into the present does not make a held view follow
    // again. The row before shows that a view already following stays so.
    QTest::newRow("paused, forward stops at the present") << -100 << true << qint64(70'000) << false;
}

void TestChrono::scrollLimits()
{
    QFETCH(int, notches);
    QFETCH(bool, pausedFirst);
    QFETCH(qint64, start);
    QFETCH(bool, following);
    showChart();
    now = 100'000;
    Fchrono->Timer1Timer();
    ChronoChart *chart = Fchrono->graphe;
    if (pausedFirst) {
        Fchrono->bpauseClick();
        // Here five notches come in one event, and the view moves by all five: 15 s back from 70
        // s.
        turnWheel(chart, chart->plotRect().center(), 5, Qt::NoModifier);
        QCOMPARE(chart->viewStart(), 55'000);
    }
    const int step = notches > 0 ? 1 : -1;
    for (int i = 0; i < std::abs(notches); ++i)
        turnWheel(chart, chart->plotRect().center(), step, Qt::NoModifier);
    QCOMPARE(chart->viewStart(), start);
    QCOMPARE(chart->following(), following);
    QCOMPARE(Fchrono->defil->value(), int(start));
    QCOMPARE(Fchrono->defil->minimum(), 0);
    // The bar's value is the view's start, so its maximum is the present less the span: 100 s less
    // 30 s. With the present as maximum, the view could run past it.
    QCOMPARE(Fchrono->defil->maximum(), 70'000);

    // The scroll bar moves the view too, within the same limits.
    Fchrono->defil->setValue(40'000);
    QCOMPARE(chart->viewStart(), 40'000);
    QVERIFY(!chart->following());
}

void TestChrono::pauseFreezesTheViewAndResumeFollows()
{
    showChart();
    ChronoChart *chart = Fchrono->graphe;
    now = 50'000;
    // Clicks the real button, which also tests its connection; other tests call the handler
    // directly. The view is held from 20 s to 50 s.
    QTest::mouseClick(Fchrono->bpause, Qt::LeftButton);
    QVERIFY(!chart->following());
    QVERIFY(!Fchrono->Timer1->isActive());
    QVERIFY(!Fchrono->bpause->isEnabled());
    QVERIFY(Fchrono->breprise->isEnabled());

    // Recording goes on while the view stays where it was.
    now = 61'000;
    Finfo->setVariable("digic", QStringLiteral("1"));
    QCOMPARE(recorded(), QStringList{"61000;digic;1"});
    now = 70'000;
    QCOMPARE(chart->viewStart(), 20'000);
    QCOMPARE(chart->viewEnd(), 50'000);
    // The scroll bar reaches the last change, no further.
    QCOMPARE(Fchrono->defil->maximum(), 31'000);

    QTest::mouseClick(Fchrono->breprise, Qt::LeftButton);
    QVERIFY(chart->following());
    QCOMPARE(chart->viewEnd(), 70'000);
    QVERIFY(Fchrono->Timer1->isActive());
    QVERIFY(Fchrono->bpause->isEnabled());
    QVERIFY(!Fchrono->breprise->isEnabled());
    now = 75'000;
    Fchrono->Timer1Timer();
    // The tick carries the bar along with the view: 75 s less the span of 30 s.
    QCOMPARE(Fchrono->defil->value(), 45'000);
}

void TestChrono::heldViewRepaintsNothing()
{
    showChart();
    ChronoChart *chart = Fchrono->graphe;
    now = 40'000;
    // Opening the window started the timer again. With it stopped, paints come from the test's own
    // calls and the count means something.
    Fchrono->Timer1->stop();
    // Clears any paint still due from the opening before the counter is attached.
    chart->repaint();
    QCoreApplication::processEvents();
    PaintCounter counter(chart);

    // Following, the tick repaints: the present moved on.
    now = 40'100;
    Fchrono->Timer1Timer();
    QTRY_VERIFY(counter.paints > 0);

    Fchrono->bpauseClick();
    // Holding the view may itself cause a paint. It is let through before the count goes back to
    // 0.
    QCoreApplication::processEvents();
    counter.paints = 0;
    now = 45'000;
    // The handler is called by hand although the timer is stopped, so the held chart has to refuse
    // the repaint itself and not merely rely on the tick not coming.
    Fchrono->Timer1Timer();
    // A change after the held view is recorded, and not painted.
    Finfo->setVariable("boucle", QStringLiteral("1"));
    now = 47'000;
    Fchrono->Timer1Timer();
    // An absence cannot be waited for, so a late repaint gets a short time to show up before the
    // count is checked.
    QTest::qWait(30);
    QCOMPARE(counter.paints, 0);
    QCOMPARE(Fchrono->rec->size(), 1);

    // The same counter sees a move of the view: the check above is not blind.
    turnWheel(chart, chart->plotRect().center(), 1, Qt::NoModifier);
    QTRY_VERIFY(counter.paints > 0);
}

void TestChrono::partialPaintMatchesAFullPaint_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    // Columns from the plot's left edge; the changes are dense in the first half.
    QTest::newRow("label column and plot start") << -40 << 90;
    QTest::newRow("inside the dense part") << 150 << 90;
    // The narrowest strip there is, in the dense part, where one column can hold several changes
    // and must not depend on its neighbours being painted.
    QTest::newRow("one column") << 201 << 1;
    QTest::newRow("where dense meets sparse") << 330 << 90;
    QTest::newRow("sparse part") << 500 << 37;
    // Reaches past the chart if the plot is narrower than 820 columns; the strip is then cut to
    // the chart's own rectangle.
    QTest::newRow("right edge") << 620 << 200;
}

void TestChrono::partialPaintMatchesAFullPaint()
{
    QFETCH(int, left);
    QFETCH(int, width);
    Recorder *rec = Fchrono->rec;
    // A fixed seed gives the same changes on each run, so a failure can be seen again.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> signal(0, rec->signalCount() - 1);
    // 3000 changes, 5 ms apart, fill 1.0 s to about 16 s. On a plot 600 columns wide, showing 30
    // s, a column covers 50 ms and so holds about ten of them.
    for (int i = 0; i < 3000; ++i) {
        now = 1000 + i * 5;
        toggle(signal(random));
    }
    // The sparse part: 40 changes, 317 ms apart, up to about 29.4 s, taking the 16 signals in
    // turn. At 30 s the view runs from 0 to 30 s and shows both parts.
    for (int i = 0; i < 40; ++i) {
        now = 17'000 + i * 317;
        toggle(i % 16);
    }
    showChart();
    now = 30'000;
    ChronoChart *chart = Fchrono->graphe;

    QImage full(chart->size(), QImage::Format_RGB32);
    chart->render(&full);
    const QRect strip = QRect(chart->plotRect().left() + left, 0, width, chart->height()) & chart->rect();
    QImage part(chart->size(), QImage::Format_RGB32);
    part.fill(Qt::magenta);
    // The strip is drawn at its own place in the picture, so the two copies below line up. What
    // the chart fails to draw within it stays magenta and differs.
    chart->render(&part, strip.topLeft(), QRegion(strip));
    QCOMPARE(part.copy(strip), full.copy(strip));
    Fixture::saveShot(Fchrono, QStringLiteral("chrono-dense"));
}

// The following view paints only what moved; at every moment a pupil may look, the screen holds
// what a whole repaint draws: steps and variables changing, the view following from its first
// seconds to scrolling, the reading cursor, a resize, a zoom, the view held and scrolled back.
void TestChrono::shownPictureMatchesAWholeRepaint()
{
    showChart();
    Fchrono->Timer1->stop();
    ChronoChart *chart = Fchrono->graphe;
    int compared = 0;
    int moved = 0;
    QImage previous;
    const auto compareNow = [&](const char *moment) {
        // The screen is read first, since rendering the chart whole afterwards would tell nothing
        // about what had reached the screen by itself.
        const QImage shown = onScreen(chart);
        const QImage whole = repaintedWhole(chart);
        if (shown != whole) {
            Fixture::saveShot(chart, QStringLiteral("chrono-whole"));
            if (const QByteArray dir = qgetenv("PORTAIL_SHOTS"); !dir.isEmpty())
                shown.save(QString::fromLocal8Bit(dir) + QStringLiteral("/chrono-shown.png"));
        }
        // In a lambda a failed check returns from the lambda alone. The callers therefore ask
        // currentTestFailed() and stop there.
        QVERIFY2(shown == whole, qPrintable(QStringLiteral("%1: differs within %2")
                                                .arg(QLatin1String(moment), differingArea(shown, whole))));
        // Counts comparisons whose picture differs from the one before; the first has none before
        // it and does not count.
        moved += int(!previous.isNull() && shown != previous);
        QVERIFY2(onScreen(Fchrono->defil) == repaintedWhole(Fchrono->defil),
                 qPrintable(QStringLiteral("%1: the scroll bar").arg(QLatin1String(moment))));
        previous = shown;
        ++compared;
    };
    // The window's own steps, each when its timer is due, and changes between them; a change is
    // shown by its own refresh at once, without waiting for the step.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, 99);
    // Plays time forward to the given moment. Each turn is either a burst of changes, with the
    // given chance in percent, or one full step of the timer, and the screen is compared after
    // each turn. A chance of 0 gives pure ticks, the view at rest.
    const auto run = [&](qint64 until, int changePercent, const char *moment) {
        const QStringList variables = {"bp", "boucle", "copt", "cpf", "cpo", "digic", "telec"};
        while (now < until) {
            if (pick(random) < changePercent) {
                // Changes fall between two ticks: a draw of 50 moves the clock by half the timer's
                // interval.
                now += pick(random) * Fchrono->Timer1->interval() / 100;
                // Bursts closer than a column merge into blocks at the present.
                const int burst = 1 + pick(random) % 3;
                // Changes dropped plus changes held is the number ever recorded. The size alone
                // would stop growing once the ring is full.
                const qint64 recordedBefore = Fchrono->rec->dropped() + Fchrono->rec->size();
                for (int i = 0; i < burst; ++i) {
                    now += 7;
                    // About three in ten changes act on a step marker's own visibility, the others
                    // on a variable. A drawn value may equal the present one, so a burst can end
                    // with nothing recorded.
                    if (pick(random) < 30)
                        mainParts().jeton[std::size_t(pick(random) % 6)]->setVisible(pick(random) % 2);
                    else
                        Finfo->setVariable(VariableName::at(VariableName::indexOf(
                                               variables[pick(random) % variables.size()].toStdString())),
                                           pick(random) % 2 ? QStringLiteral("1") : QStringLiteral("0"));
                }
                // The check applies only if something was really recorded and the view follows; a
                // held view need not show a new change.
                if (chart->following() && Fchrono->rec->dropped() + Fchrono->rec->size() > recordedBefore) {
                    // A step at the same moment finds the view at the present already.
                    const QImage shown = onScreen(chart);
                    Fchrono->Timer1Timer();
                    QVERIFY2(onScreen(chart) == shown,
                             qPrintable(QStringLiteral("%1: a change waited for the step").arg(moment)));
                }
            } else {
                now += Fchrono->Timer1->interval();
                Fchrono->Timer1Timer();
            }
            compareNow(moment);
            if (QTest::currentTestFailed())
                return;
        }
    };

    // The moments in order; the first failing one ends the test.
    const std::vector<std::function<void()>> steps = {
        [&] { compareNow("shown"); },
        [&] { run(6'000, 40, "the first seconds, the view starting at zero"); },
        [&] { run(45'000, 25, "following, the view scrolling"); },
        [&] { run(47'000, 0, "at rest"); },
        [&] {
            moveMouse(chart, {chart->plotRect().left() + 300, chart->plotRect().center().y()});
            compareNow("the reading cursor shown");
        },
        [&] { run(50'000, 30, "following under the reading cursor"); },
        [&] {
            // New columns are painted at the right edge, so a reading cursor standing there has to
            // survive being drawn over.
            moveMouse(chart, {chart->plotRect().right() - 3, chart->plotRect().top() + 5});
            run(52'000, 30, "the reading cursor at the right edge");
        },
        [&] {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(chart, &leave);
            compareNow("the reading cursor gone");
        },
        [&] {
            // A new width changes how much time a column covers, so columns already painted cannot
            // be reused as they are.
            Fchrono->resize(Fchrono->width() - 137, Fchrono->height());
            compareNow("narrower");
        },
        [&] { run(55'000, 30, "following, narrower"); },
        [&] {
            Fchrono->resize(Fchrono->width() + 260, Fchrono->height());
            run(58'000, 30, "following, wider");
        },
        [&] {
            turnWheel(chart, chart->plotRect().center(), 2, Qt::ControlModifier);
            compareNow("zoomed in");
        },
        [&] { run(61'000, 30, "following, zoomed in"); },
        [&] {
            turnWheel(chart, chart->plotRect().center(), -5, Qt::ControlModifier);
            run(70'000, 30, "following, zoomed out");
        },
        [&] {
            Fchrono->bpauseClick();
            compareNow("held");
        },
        [&] { run(74'000, 50, "held, changes after the view"); },
        [&] {
            turnWheel(chart, chart->plotRect().center(), 3, Qt::NoModifier);
            compareNow("held, scrolled back");
        },
        [&] {
            // Moves the view by an odd amount of time, not by the wheel's regular step.
            Fchrono->defil->setValue(Fchrono->defil->value() + 1234);
            compareNow("held, moved by the scroll bar");
        },
        [&] {
            Fchrono->brepriseClick();
            compareNow("following again");
        },
        [&] { run(120'000, 30, "following again, scrolling"); },
    };
    // Each moment starts from the state the previous one left, such as the cursor, the zoom or the
    // held view, so the order is part of the test and a failure makes the later ones meaningless.
    for (const std::function<void()> &step : steps) {
        step();
        if (QTest::currentTestFailed())
            return;
    }
    // Guards against a run that passes because its loops hardly turned.
    QVERIFY(compared > 300);
    // The comparisons saw the picture move, not one still picture.
    QVERIFY(moved > compared / 2);
    Fixture::saveShot(Fchrono, QStringLiteral("chrono-following"));
}

// At rest the following view's tick paints the columns it reaches, the axis's edges and nothing
// else; a tick that finds the present in the same column paints nothing.
void TestChrono::restingTickPaintsOnlyWhatMoved()
{
    // The last change is at 20 s, so from 40 s on no level changes and what a tick paints is due
    // to time passing alone.
    for (const QString &step : QStringList{"1000 bp 1", "4000 bp 0", "5000 X1 1", "20000 cpo 1"})
        play(step, now);
    showChart();
    Fchrono->Timer1->stop();
    ChronoChart *chart = Fchrono->graphe;
    now = 40'000;
    Fchrono->Timer1Timer();
    // Lets the paint of this tick reach the screen before the recorder is attached, so it is not
    // counted with the next.
    onScreen(chart);
    PaintRecorder recorder(chart);

    now += Fchrono->Timer1->interval();
    Fchrono->Timer1Timer();
    onScreen(chart);
    QVERIFY(recorder.paints > 0);
    // The rectangles of a region do not overlap, so their areas add up to the surface really
    // painted.
    qint64 area = 0;
    for (const QRect &rect : recorder.painted)
        area += qint64(rect.width()) * rect.height();
    // Two columns and the present's edge, the axis's right end: far less than a tenth.
    QVERIFY2(area * 10 < qint64(chart->width()) * chart->height(), qPrintable(QString::number(area)));
    // The label column shows values, and none has changed, so repainting it would be wasted work.
    QVERIFY(!recorder.painted.intersects(QRect(0, 0, ChronoChart::labelWidth, chart->plotRect().bottom())));

    // The present has not reached the next column: nothing to paint.
    recorder.clear();
    Fchrono->Timer1Timer();
    onScreen(chart);
    QCOMPARE(recorder.paints, 0);

    // Each step of the timer moves the view by the same whole columns, at most three times a
    // second, and each one paints: the timer never wakes for nothing.
    const qint64 restStart = now;
    int steps = 0;
    while (now < restStart + 10'000) {
        // A fixed time serves as the mark: how far 30 s shifts to the left is how far the view
        // moved. At the end of the loop the view starts at about 20 s, so the mark is still in the
        // plot.
        const int before = chart->timeToX(30'000);
        recorder.clear();
        now += Fchrono->Timer1->interval();
        Fchrono->Timer1Timer();
        onScreen(chart);
        ++steps;
        QCOMPARE(before - chart->timeToX(30'000), int(chart->stepColumns()));
        QVERIFY(recorder.paints > 0);
    }
    // At three steps a second, 10 s take 30, and one more covers the step that passes the end.
    // Moving several columns at once is what keeps the timer this slow.
    QVERIFY2(chart->stepColumns() > 1 && steps <= 31, qPrintable(QString::number(steps)));

    // A change shows its edge and its new value in the labels.
    Finfo->setVariable("digic", QStringLiteral("1"));
    Fchrono->Timer1Timer();
    onScreen(chart);
    QVERIFY(recorder.painted.intersects(QRect(0, 0, ChronoChart::labelWidth, chart->plotRect().bottom())));
    QVERIFY(recorder.painted.contains(QPoint(chart->plotRect().right(), chart->plotRect().center().y())));
}

void TestChrono::cursorValues_data()
{
    // One digit per row of the chart, in signal order: six for the steps, then ten for the
    // variables. The times lie well between changes, so reading one column off does not alter the
    // expected values.
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("values");
    // Rows X0..X5, then bp boucle Fermer Ouvrir Avertir copt cpf cpo digic telec.
    QTest::newRow("before any change") << qint64(500)
                                       << "100000"
                                          "0000001000";
    // bp was pressed at 1 s and let go at 3 s, so at 2 s its digit, the seventh, is 1; the other
    // variable at 1 is cpf, the closed sensor.
    QTest::newRow("push button held") << qint64(2'000)
                                      << "100000"
                                         "1000001000";
    QTest::newRow("opening") << qint64(5'000)
                             << "010000"
                                "0001000000";
    // cpo came on at 9 s, and Ouvrir stays at 1 until 15 s.
    QTest::newRow("open") << qint64(12'000)
                          << "010000"
                             "0001000100";
    QTest::newRow("after the last change") << qint64(25'000)
                                           << "000100"
                                              "0010100100";
}

void TestChrono::cursorValues()
{
    QFETCH(qint64, time);
    QFETCH(QString, values);
    // The clock still stands at 0, so X0 is active from the very start of the recording.
    Form1->board()->setActive(0, true);
    for (const QString &step : QStringList{
             "1000 bp 1", "3000 bp 0", "3000 X0 0", "3000 X1 1", "3000 Ouvrir 1", "3100 cpf 0", "9000 cpo 1",
             "15000 X1 0", "15000 X3 1", "15000 Ouvrir 0", "15000 Fermer 1", "15000 Avertir 1"})
        play(step, now);
    showChart();
    now = 28'000;
    ChronoChart *chart = Fchrono->graphe;
    QVERIFY(!chart->cursorTime());
    // Without a reading cursor the labels show the present values, here those after the last
    // change.
    QCOMPARE(chart->valuesShown().join(QString()), QStringLiteral("000100"
                                                                  "0010100100"));

    moveMouse(chart, QPoint(chart->timeToX(time), chart->plotRect().center().y()));
    QVERIFY(chart->cursorTime());
    // The cursor stands on a column, so its time can differ from the one asked for by up to a
    // column's worth.
    QVERIFY(std::abs(*chart->cursorTime() - time) <= chart->span() / chart->plotRect().width());
    QCOMPARE(chart->valuesShown().join(QString()), values);
    // What the labels show must also reach a screen reader. Character 6 of the expected string is
    // bp's value.
    const QString description = chart->accessibleDescription();
    QVERIFY2(description.contains(QStringLiteral("bp = %1, boucle").arg(values[6])), qPrintable(description));

    // Leaving the chart takes the cursor away.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    QVERIFY(!chart->cursorTime());
}

void TestChrono::ctrlTOpensIt_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "Form1";
    QTest::newRow("mock-up") << "fmaquette";
    QTest::newRow("variables") << "Finfo";
}

void TestChrono::ctrlTOpensIt()
{
    QFETCH(QString, window);
    QWidget *target = window == QLatin1String("Form1")       ? static_cast<QWidget *>(Form1)
                      : window == QLatin1String("fmaquette") ? static_cast<QWidget *>(fmaquette)
                                                             : static_cast<QWidget *>(Finfo);
    target->show();
    // Qt gives a shortcut to the active window, so the key is sent only once this window has
    // become active.
    target->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(target));
    QVERIFY(!Fchrono->isVisible());
    QTest::keyClick(target, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(Fchrono->isVisible());
}

void TestChrono::contextMenuOfTheVariablesWindow_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("header") << QPoint(30, 8);
    QTest::newRow("a name") << QPoint(30, 60);
    QTest::newRow("a state") << QPoint(150, 120);
}

void TestChrono::contextMenuOfTheVariablesWindow()
{
    QFETCH(QPoint, at);
    QVERIFY(QTest::qWaitForWindowExposed(Finfo));
    // Takes the innermost widget at the point, the one a real right click would reach; the menu
    // must open from there as well.
    QWidget *target = Finfo->childAt(at);
    QVERIFY(target);
    QStringList texts;
    // Becomes null if the action is destroyed along with the menu, so the check further down fails
    // cleanly instead of using a dead pointer.
    QPointer<QAction> chosen;
    // Cancels the reader below if no menu ever opened.
    QObject guard;
    // Queued before the event is sent, because the menu opens and closes within that call: the
    // reader runs while the menu is up, notes its texts, and closes it so that the call can
    // return.
    QTimer::singleShot(0, &guard, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions())
            texts << action->text();
        chosen = menu->actions().value(0);
        menu->close();
    });
    const QPoint local = target->mapFrom(Finfo, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &event);
    QCOMPARE(texts, (QStringList{QStringLiteral("Chronogramme…"), QStringLiteral("Journal d'évolution…"),
                                 QStringLiteral("Ouvrir un exercice…"),
                                 QStringLiteral("Commande externe (Modbus TCP)…")}));
    QVERIFY(chosen);
    // Triggered after the menu has closed, so the action has to work on its own and open the
    // chart.
    chosen->trigger();
    QVERIFY(Fchrono->isVisible());
}

void TestChrono::closingHidesAndRecordingGoesOn()
{
    showChart();
    QVERIFY(Fchrono->geometry().intersects(Form1->screen()->availableGeometry()));
    QVERIFY(Fchrono->close());
    QVERIFY(!Fchrono->isVisible());
    QVERIFY(Form1->isVisible());
    // A hidden chart has nothing to refresh, so its timer rests. Recording does not depend on it,
    // as the change at 5 s shows.
    QVERIFY(!Fchrono->Timer1->isActive());
    now = 5000;
    Finfo->setVariable("telec", QStringLiteral("1"));
    QCOMPARE(recorded(), QStringList{"5000;telec;1"});
    // Opened again, it stays where the pupil put it.
    showChart();
    Fchrono->move(40, 30);
    // Read back and not taken as (40, 30), since the window system may place the window a little
    // differently.
    const QPoint place = Fchrono->pos();
    QVERIFY(Fchrono->close());
    now = 6000;
    showChart();
    QCOMPARE(Fchrono->pos(), place);
    QVERIFY(Fchrono->Timer1->isActive());
    // Position 15 is telec, which changed while the window was closed: the chart catches up when
    // it opens again.
    QCOMPARE(Fchrono->graphe->valuesShown().at(15), QStringLiteral("1"));
}

void TestChrono::gateCycle()
{
    // A full cycle as a pupil piloting the mock-up makes it: a vehicle calls, the gate opens, the
    // vehicle passes, the gate closes with the light flashing.
    QStringList steps = {"500 X0 1",   "1500 boucle 1",  "2000 bp 1",      "2400 bp 0",    "3000 X0 0",
                         "3000 X1 1",  "3000 Ouvrir 1",  "3100 cpf 0",     "9000 cpo 1",   "10000 X1 0",
                         "10000 X2 1", "11000 copt 1",   "11200 boucle 0", "12500 copt 0", "13000 X2 0",
                         "13000 X3 1", "13000 Ouvrir 0", "13000 Fermer 1", "13100 cpo 0",  "19000 cpf 1",
                         "20000 X3 0", "20000 X0 1",     "20000 Fermer 0"};
    // The light changes over each 300 ms: 1 at 13,000, 0 at 13,300, and so on. The last turn, at
    // 19,900, is number 23, odd, so it already writes 0.
    for (int t = 13'000; t < 20'000; t += 300)
        steps << QStringLiteral("%1 Avertir %2").arg(t).arg((t - 13'000) / 300 % 2 ? 0 : 1);
    steps << QStringLiteral("20000 Avertir 0");
    // The clock must not run backwards, so the appended light steps are sorted in by time. The
    // sort is stable, which keeps steps of the same moment in the order written, such as X0 off
    // before X1 on at 3000.
    std::stable_sort(steps.begin(), steps.end(), [](const QString &a, const QString &b) {
        return a.split(' ')[0].toInt() < b.split(' ')[0].toInt();
    });
    for (const QString &step : steps)
        play(step, now);
    showChart();
    now = 24'000;
    Fchrono->Timer1Timer();
    ChronoChart *chart = Fchrono->graphe;
    QCoreApplication::processEvents();
    Fixture::saveShot(Fchrono, QStringLiteral("chrono-cycle"));

    // The trace of "Ouvrir" is drawn high while the gate opens and low elsewhere.
    const int ouvrir = 9;
    // Rows follow the signal order from the top of the plot, so the middle of row 9 is nine and a
    // half row heights down.
    const int middleY =
        chart->plotRect().top() + ouvrir * ChronoChart::rowHeight + ChronoChart::rowHeight / 2;
    const QImage image = chart->grab().toImage();
    const qreal ratio = chart->devicePixelRatio();
    // The grabbed picture is in physical pixels and the chart's coordinates are logical, so the
    // point is scaled by the device pixel ratio.
    const auto pixel = [&](qint64 time) {
        return image.pixel(QPointF(chart->timeToX(time), middleY).toPoint() * ratio);
    };
    // Ouvrir is 1 from 3 s to 13 s. 6,050 lies within; 1,250 and 16,750 lie before and after, so
    // those two must look alike.
    QVERIFY(pixel(6'050) != pixel(1'250));
    QCOMPARE(pixel(1'250), pixel(16'750));

    // At 11.5 s the vehicle has left the loop (11.2 s) and copt is still 1 until 12.5 s. With X2,
    // Ouvrir and cpo that makes the string below.
    moveMouse(chart, QPoint(chart->timeToX(11'500), chart->plotRect().center().y()));
    QCOMPARE(chart->valuesShown().join(QString()), QStringLiteral("001000"
                                                                  "0001010100"));
    Fixture::saveShot(Fchrono, QStringLiteral("chrono-cycle-cursor"));
    turnWheel(chart, chart->plotRect().center(), -3, Qt::ControlModifier);
    Fixture::saveShot(Fchrono, QStringLiteral("chrono-cycle-zoom-out"));
    for (int i = 0; i < 12; ++i)
        turnWheel(chart, QPoint(chart->timeToX(13'000), 100), 1, Qt::ControlModifier);
    Fixture::saveShot(Fchrono, QStringLiteral("chrono-cycle-zoom-in"));
}

// The class is declared in a source file, so the code Qt generates for its slots has to be
// included here by hand.
QTEST_MAIN(TestChrono)
#include "tst_chrono.moc"

void TestChrono::exerciseStartsAFreshRecord()
{
    for (const QString &step : QStringList{"100 bp 1", "200 X1 1", "300 copt 1"})
        play(step, now);
    // The journal must hold something first, or finding it empty after the start would prove
    // nothing.
    QVERIFY(Fjournal->journal->size() > 0);
    const quint32 before = Fchrono->rec->presentState();
    QSignalSpy changes(Fchrono->rec, &Recorder::changed);
    now = 5'000;
    exerciseDesk->start(Exercise{.title = QStringLiteral("Capteur"), .faults = {QStringLiteral("cpf1")}});
    // The timing chart and the journal show from the exercise's start, in the state it set.
    QCOMPARE(Fchrono->rec->size(), 0);
    QCOMPARE(Fchrono->rec->originTime(), 5'000);
    QCOMPARE(Fchrono->graphe->scrollMinimum(), 5'000);
    // The signal goes out although no change is recorded, so that listeners learn that the record
    // was cleared.
    QVERIFY(changes.count() >= 1);
    // Starting clears the history and not the levels: bp, X1 and copt are still 1 at the new
    // origin. That is what makes bp going to 0 below a real change.
    QCOMPARE(Fchrono->rec->originState(), before);
    QCOMPARE(Fjournal->journal->size(), 0);
    // What comes next is recorded as before.
    play(QStringLiteral("5100 bp 0"), now);
    QCOMPARE(recorded(), QStringList{"5100;bp;0"});
    // The journal gives the same moment in seconds with a decimal comma: 5100 ms reads 5,10 s. The
    // clock was not set back to 0 by the start.
    QCOMPARE(Fjournal->journal->line(0), QStringLiteral("5,10 s  bp passe à 0"));
}
