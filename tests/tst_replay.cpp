// Going back in time through a piloted cycle: every window shows the instant, the controls hold,
// Escape gives the windows back pixel for pixel, Enter goes on from the instant.
#include "fixture.h"
#include "pupil_cycle.h"
#include "window_parts.h"

#include "app/replay.h"
#include "app/tform1.h"
#include "board/run_modes.h"
#include "chrono/chrono_chart.h"
#include "chrono/recorder.h"
#include "chrono/tfchrono.h"
#include "journal/tfjournal.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "model/session.h"
#include "variables/tfinfo.h"
#include "widgets/message_box.h"
#include "widgets/shape.h"

#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <vector>

namespace {
Replay &replay()
{
    auto *replay = Form1->findChild<Replay *>(QStringLiteral("replay"), Qt::FindDirectChildrenOnly);
    Q_ASSERT(replay);
    return *replay;
}

// The windows a pupil sees, as pictures.
std::vector<QImage> grabWindows()
{
    std::vector<QImage> shots;
    for (QWidget *window : std::initializer_list<QWidget *>{Form1, fmaquette, Finfo, Fchrono, Fjournal})
        shots.push_back(window->grab().toImage());
    return shots;
}

// The steps the session's record says were active at a time.
QSet<int> recordedSteps(qint64 time)
{
    const quint32 state = Fchrono->rec->stateAt(time);
    QSet<int> steps;
    for (int step = 0; step < 6; ++step)
        if (Recorder::isHigh(state, step))
            steps.insert(step);
    return steps;
}

// The steps that became active after a time, in their order.
QList<int> stepsEnteredAfter(const Session &session, std::uint32_t time)
{
    QList<int> steps;
    for (std::size_t i = 0; i < session.record().size(); ++i) {
        const Change &change = session.record().at(i);
        if (change.time > time && change.kind == Change::Kind::Step && change.value)
            steps << change.subject;
    }
    return steps;
}
} // namespace

class TestReplay : public QObject {
    Q_OBJECT
    Fixture fixture;
    PupilClock m_clock;

    template <typename Done> bool runUntil(Done done, int limit) { return m_clock.runUntil(done, limit); }
    void tick() { m_clock.step(); }
    // The pupil's cycle played until the tick, the session's clock counting the ticks.
    void playUntil(int lastTick)
    {
        mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
        m_clock.driveSession(Fixture::session());
        m_clock.playUntil(lastTick);
    }
    void openChart()
    {
        Fchrono->show();
        Fchrono->graphe->setFocus();
    }

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init()
    {
        fixture.start();
        m_clock = {};
        MessageBox::setAnswer(true);
    }
    void cleanup() { fixture.stop(); }

    void cycleSeenAgainAndTakenOver();
    void escapeGivesTheWindowsBack_data();
    void escapeGivesTheWindowsBack();
    void controlsHoldInTheReplay();
    void keysStopAtTheRecordsEnds();
    void takingOverAsksAndMayBeRefused();
    void noReplayWhileAControllerCommands();
};

void TestReplay::cycleSeenAgainAndTakenOver()
{
    playUntil(2500);
    const QList<int> firstRun = stepsEnteredAfter(Fixture::session(), 0);
    QVERIFY(m_clock.visited.contains(3));
    openChart();

    // The session's start: step 0, the variables as they started, the gate closed, no vehicle.
    QTest::keyClick(Fchrono->graphe, Qt::Key_Home);
    QVERIFY(replay().active());
    QCOMPARE(*replay().time(), 0u);
    QCOMPARE(activeSteps(), QSet<int>{0});
    QCOMPARE(Finfo->variable("cpf"), QStringLiteral("1"));
    for (const char *off : {"copt", "Ouvrir", "Fermer", "Avertir", "bp", "boucle", "cpo"})
        QCOMPARE(Finfo->variable(VariableName::at(VariableName::indexOf(off))), QStringLiteral("0"));
    QCOMPARE(mockupParts().Image4->pos(), Installation::gateClosed);
    QVERIFY(!mockupParts().Image1->isVisible() && !mockupParts().Image6->isVisible());
    QVERIFY(mainParts().etat->text().startsWith(QStringLiteral("Relecture à 0,0 s — Échap")));
    QCOMPARE(Finfo->windowTitle(), Replay::noticeAt(0));

    // Change by change until the vehicle cuts the beam: it stands in it, the board as it was then.
    for (int i = 0; i < 2000 && Finfo->variable("copt") != QLatin1String("1"); ++i)
        QTest::keyClick(Fchrono->graphe, Qt::Key_Right);
    QCOMPARE(Finfo->variable("copt"), QStringLiteral("1"));
    const std::uint32_t time = *replay().time();
    const VehicleState vehicle = fmaquette->installation().vehicle(Vehicle::Incoming);
    QVERIFY(vehicle.shown && vehicle.moving);
    QVERIFY(Installation::tracks[0].beam.holds(vehicle.place.x()));
    QCOMPARE(mockupParts().Image1->pos(), vehicle.place);
    QCOMPARE(activeSteps(), recordedSteps(time));
    QCOMPARE(Fchrono->graphe->replayTime(), std::optional<qint64>(time));

    // Going on from there drops what came after, asked first, and the clock reads the instant.
    fixture.clearBoxes();
    QTest::keyClick(Fchrono->graphe, Qt::Key_Return);
    QVERIFY(!replay().active());
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes()[0].kind, MessageBox::Kind::Question);
    QCOMPARE(fixture.boxes()[0].text,
             QStringLiteral("Effacer les %1 s qui suivent ?").arg(qRound((25'000 - time) / 1000.0)));
    const Session &session = Fixture::session();
    QCOMPARE(session.now(), qint64(time));
    QVERIFY(session.record().at(session.record().size() - 1).time <= time);
    QVERIFY(Fchrono->rec->lastChangeTime() <= time);
    const Journal &journal = *Fjournal->journal;
    QVERIFY(journal.size() > 0 && journal.at(journal.size() - 1).time <= time);
    QVERIFY(mainParts().etat->isHidden());
    QVERIFY(!mockupParts().mess->text().startsWith(QStringLiteral("Relecture")));
    QCOMPARE(Finfo->windowTitle(), QStringLiteral("Variables système"));

    // The vehicle and the gate go on, and the chart goes through the steps it went through.
    m_clock.visited.clear();
    QVERIFY(runUntil([] { return !fmaquette->installation().vehicle(Vehicle::Incoming).shown; }, 600));
    QVERIFY(
        runUntil([] { return activeSteps() == QSet<int>{0} && !fmaquette->installation().motorOn; }, 2500));
    QCOMPARE(fmaquette->installation().gate, Installation::gateClosed);
    QCOMPARE(stepsEnteredAfter(session, time),
             firstRun.mid(firstRun.size() - stepsEnteredAfter(session, time).size()));
    QVERIFY(m_clock.visited.contains(3));
}

void TestReplay::escapeGivesTheWindowsBack_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("fromJournal");
    QTest::newRow("opening, from the chart") << 300 << false << false;
    QTest::newRow("closing, from the chart") << 1100 << false << false;
    QTest::newRow("paused, from the chart") << 300 << true << false;
    QTest::newRow("opening, from the journal") << 300 << false << true;
}

void TestReplay::escapeGivesTheWindowsBack()
{
    QFETCH(int, ticks);
    QFETCH(bool, paused);
    QFETCH(bool, fromJournal);
    playUntil(ticks);
    openChart();
    Fjournal->show();
    if (paused)
        Fjournal->bpauseClick();
    const bool evolutionRan = Form1->evolutionRunning();
    const bool motionRan = fmaquette->motionRunning();
    const InstallationState live = fmaquette->installation();
    // The line before the last, in sight as the list follows the newest. A double-click comes
    // after the press and release of its first click, which selects the line live.
    QListView *list = Fjournal->liste;
    const int row = list->model()->rowCount() - 2;
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    if (fromJournal)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    const std::vector<QImage> before = grabWindows();

    if (fromJournal) {
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(replay().active());
        QCOMPARE(qint64(*replay().time()), Fjournal->journal->at(row).time);
        QCOMPARE(list->currentIndex().row(), row);
    } else {
        QTest::keyClick(Fchrono->graphe, Qt::Key_Left);
        QVERIFY(replay().active());
        QTest::keyClick(Fchrono->graphe, Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(Fchrono->graphe, Qt::Key_Home);
        QTest::keyClick(Fchrono->graphe, Qt::Key_Right);
        QVERIFY(fmaquette->installation() != live);
    }
    QVERIFY(!Form1->evolutionRunning() && !fmaquette->motionRunning());
    QVERIFY(!Fixture::session().recording());

    QTest::keyClick(fmaquette, Qt::Key_Escape);
    QVERIFY(!replay().active());
    QCOMPARE(fmaquette->installation(), live);
    QCOMPARE(Form1->evolutionRunning(), evolutionRan);
    QCOMPARE(fmaquette->motionRunning(), motionRan);
    QVERIFY(Fixture::session().recording());
    const std::vector<QImage> after = grabWindows();
    for (std::size_t i = 0; i < before.size(); ++i)
        QVERIFY2(after[i] == before[i], qPrintable(QStringLiteral("window %1 differs").arg(i)));
}

void TestReplay::controlsHoldInTheReplay()
{
    playUntil(300);
    openChart();
    QTest::keyClick(Fchrono->graphe, Qt::Key_Home);
    const InstallationState shown = fmaquette->installation();
    const QString notice = mainParts().etat->text();

    // The pupil's controls change nothing in the past; the status lines flash instead.
    QTest::mouseClick(mockupParts().Button1, Qt::LeftButton);
    QTest::keyClick(Form1, Qt::Key_F9);
    QTest::mouseClick(mainParts().SpeedButton3, Qt::LeftButton);
    QCOMPARE(fmaquette->installation(), shown);
    QVERIFY(!Fjournal->paused());
    QVERIFY(Form1->piloting());
    QVERIFY(replay().active());
    QCOMPARE(mainParts().etat->text(), notice);
    QVERIFY(mainParts().etat->autoFillBackground());
    QVERIFY(mainParts().etat->palette().color(QPalette::Window) == QColor(255, 236, 140));

    // The timing chart's keys still move the instant, and "Direct" goes back.
    QTest::keyClick(Fchrono->graphe, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(*replay().time(), 1000u);
    QVERIFY(Fchrono->bdirect->isVisible());
    QTest::mouseClick(Fchrono->bdirect, Qt::LeftButton);
    QVERIFY(!replay().active());
    QVERIFY(!Fchrono->bdirect->isVisible());
}

void TestReplay::keysStopAtTheRecordsEnds()
{
    playUntil(300);
    openChart();
    // Live, there is nothing later to see.
    QTest::keyClick(Fchrono->graphe, Qt::Key_Right);
    QVERIFY(!replay().active());
    // Nothing before the start, nothing after the last change but the present.
    QTest::keyClick(Fchrono->graphe, Qt::Key_Home);
    QTest::keyClick(Fchrono->graphe, Qt::Key_Left);
    QTest::keyClick(Fchrono->graphe, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(*replay().time(), 0u);
    const std::uint32_t last = std::uint32_t(Fchrono->rec->lastChangeTime());
    replay().show(last);
    QTest::keyClick(Fchrono->graphe, Qt::Key_Right);
    QCOMPARE(*replay().time(), last);
    QTest::keyClick(Fchrono->graphe, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(qint64(*replay().time()), Fixture::session().now());
    // An instant asked beyond the present shows the present.
    replay().show(Fixture::session().now() + 5000);
    QCOMPARE(qint64(*replay().time()), Fixture::session().now());
}

void TestReplay::takingOverAsksAndMayBeRefused()
{
    playUntil(1500);
    openChart();
    const std::size_t recorded = Fixture::session().record().size();

    // Declined, the instant stays shown and nothing is dropped.
    MessageBox::setAnswer(false);
    QTest::keyClick(Fchrono->graphe, Qt::Key_Home);
    QTest::keyClick(Fchrono->graphe, Qt::Key_Right);
    QTest::keyClick(Fchrono->graphe, Qt::Key_Return);
    QVERIFY(replay().active());
    QCOMPARE(Fixture::session().record().size(), recorded);

    // An instant before piloting started cannot be gone on from while piloting.
    fixture.stop();
    fixture.start();
    m_clock = {};
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
    m_clock.driveSession(Fixture::session());
    for (int i = 0; i < 50; ++i)
        tick();
    QTest::mouseClick(mainParts().SpeedButton3, Qt::LeftButton);
    for (int i = 0; i < 50; ++i)
        tick();
    openChart();
    fixture.clearBoxes();
    QTest::keyClick(Fchrono->graphe, Qt::Key_Home);
    QVERIFY(replay().active());
    QVERIFY(activeSteps().isEmpty());
    QVERIFY(!replay().takeOver());
    QVERIFY(replay().active());
    QCOMPARE(fixture.boxes().size(), 1);
    QVERIFY(fixture.boxes()[0].text.startsWith(QStringLiteral("Impossible de reprendre d'ici")));

    // A short way back goes on at once, unasked.
    MessageBox::setAnswer(true);
    fixture.clearBoxes();
    replay().show(Fixture::session().now() - 300);
    QVERIFY(replay().takeOver());
    QVERIFY(fixture.boxes().isEmpty());
}

void TestReplay::noReplayWhileAControllerCommands()
{
    playUntil(200);
    openChart();
    Form1->runModes()->holdForExternalControl(QStringLiteral("automate"));
    QTest::keyClick(Fchrono->graphe, Qt::Key_Home);
    QVERIFY(!replay().active());
    QCOMPARE(fixture.boxes().size(), 1);
    QCOMPARE(fixture.boxes()[0].text,
             QStringLiteral("La relecture n'est pas possible pendant qu'un automate commande la maquette."));
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
