// The GRAFCET evolution: one pass of the eight rules on either chart, what counts as a true
// receptivity, and the commands the GRAFCET timer writes for the active steps.
#include "fixture.h"
#include "window_parts.h"

#include "app/tform1.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {
using Steps = QList<int>;
using Slots = QList<int>;

constexpr int chartSteps = 6;

// Shows the chart's page; its show steps draw the board with every label in the panel's colour.
void showChart(int chart)
{
    const TForm1::Page page = chart == 1 ? TForm1::Page::Grafcet1 : TForm1::Page::Grafcet2;
    mainParts().PageControl1->setCurrentIndex(int(page));
    // The timer would run passes of its own between the steps of a test.
    mainParts().tg71->stop();
}

void setActive(const Steps &steps)
{
    for (int step = 0; step < chartSteps; ++step)
        Form1->board()->setActive(step, steps.contains(step));
}

Steps active()
{
    Steps steps;
    for (int step = 0; step < chartSteps; ++step)
        if (mainParts().jeton[step]->isVisibleTo(mainParts().pa_g))
            steps.append(step);
    return steps;
}

void colour(const Slots &labels, QRgb colour)
{
    for (int slot : labels)
        Form1->board()->paintLabels(slot, slot, colour);
}
} // namespace

class TestEvolution : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void pass_data();
    void pass();
    void onlyExactLimeIsTrue_data();
    void onlyExactLimeIsTrue();
    void secondPassGoesOn();
    void outputs_data();
    void outputs();
    void closingGoesOnWhenStepThreeReopens();
    void timerRunsTheHandler();
};

void TestEvolution::pass_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<Steps>("before");
    QTest::addColumn<Slots>("lime");
    QTest::addColumn<Steps>("after");

    // Rule 1, each label of its OR, and nothing further without copt, /copt or cpo.
    QTest::newRow("0: bp only to step 1") << 1 << Steps{0} << Slots{11} << Steps{1};
    QTest::newRow("0: digic") << 1 << Steps{0} << Slots{12} << Steps{1};
    QTest::newRow("0: telec") << 1 << Steps{0} << Slots{13} << Steps{1};
    QTest::newRow("0: boucle") << 1 << Steps{0} << Slots{14} << Steps{1};
    QTest::newRow("0: nothing true") << 1 << Steps{0} << Slots{} << Steps{0};
    QTest::newRow("0: later receptivities alone") << 1 << Steps{0} << Slots{15, 17, 19} << Steps{0};

    // Chained moves in one pass, as long as each further rule comes later.
    QTest::newRow("1: copt to step 2") << 1 << Steps{1} << Slots{15} << Steps{2};
    QTest::newRow("1: cpo through step 2 to step 3") << 1 << Steps{1} << Slots{16, 18} << Steps{3};
    QTest::newRow("1: cpo and cpf back to step 0") << 1 << Steps{1} << Slots{16, 18, 19} << Steps{0};
    QTest::newRow("0: bp, copt, /copt to step 3") << 1 << Steps{0} << Slots{11, 15, 17} << Steps{3};
    QTest::newRow("0: a whole turn stops at step 0")
        << 1 << Steps{0} << Slots{11, 15, 17, 19, 20} << Steps{0};
    QTest::newRow("2: /copt to step 3") << 1 << Steps{2} << Slots{17} << Steps{3};
    QTest::newRow("2: cpo of 1-2 alone") << 1 << Steps{2} << Slots{16} << Steps{2};

    // Step 3's choice.
    QTest::newRow("n1, 3: cpf to step 0") << 1 << Steps{3} << Slots{19} << Steps{0};
    QTest::newRow("n1, 3: lime copt hidden") << 1 << Steps{3} << Slots{20} << Steps{3};
    QTest::newRow("n2, 3: copt to step 4") << 2 << Steps{3} << Slots{20} << Steps{4};
    QTest::newRow("n2, 3: cpf wins over copt") << 2 << Steps{3} << Slots{19, 20} << Steps{0};
    QTest::newRow("n2, 3: copt then cpo to step 5") << 2 << Steps{3} << Slots{20, 21} << Steps{5};
    QTest::newRow("n2, 3: copt then /copt back to step 3") << 2 << Steps{3} << Slots{20, 23} << Steps{3};

    // Step 4's choice and step 5.
    QTest::newRow("n2, 4: cpo to step 5") << 2 << Steps{4} << Slots{21} << Steps{5};
    QTest::newRow("n2, 4: /copt to step 3") << 2 << Steps{4} << Slots{23} << Steps{3};
    QTest::newRow("n2, 4: cpo wins over /copt") << 2 << Steps{4} << Slots{21, 23} << Steps{5};
    QTest::newRow("n2, 4: cpo then /copt of 5-3") << 2 << Steps{4} << Slots{21, 22} << Steps{3};
    QTest::newRow("n2, 5: /copt to step 3") << 2 << Steps{5} << Slots{22} << Steps{3};
    QTest::newRow("n2, 5: /copt of 4-3 alone") << 2 << Steps{5} << Slots{23} << Steps{5};
    // Rule 5 comes after rule 4: a marker brought to step 3 by rule 8 goes no further.
    QTest::newRow("n2, 5: to 3 and no further") << 2 << Steps{5} << Slots{19, 20, 22} << Steps{3};

    // Without a marker nothing moves; each visible marker follows the rules by itself.
    QTest::newRow("no marker") << 2 << Steps{} << Slots{11, 15, 16, 17, 18, 19, 20, 21, 22, 23} << Steps{};
    QTest::newRow("two markers, each moves") << 1 << Steps{0, 2} << Slots{11, 17} << Steps{1, 3};
    QTest::newRow("two markers, one stays") << 2 << Steps{0, 4} << Slots{21} << Steps{0, 5};
    QTest::newRow("two markers merge") << 1 << Steps{0, 1} << Slots{11, 15} << Steps{2};
}

void TestEvolution::pass()
{
    QFETCH(int, chart);
    QFETCH(Steps, before);
    QFETCH(Slots, lime);
    QFETCH(Steps, after);
    showChart(chart);
    setActive(before);
    colour(lime, Colors::lime);

    Form1->g7_1();

    QCOMPARE(active(), after);
    // A pass changes markers only.
    for (int slot = 0; slot < TForm1::boardLabelCount; ++slot)
        QCOMPARE(mainParts().lab[slot]->color(),
                 lime.contains(slot) ? Colors::lime : mainParts().pa_g->color());
}

void TestEvolution::onlyExactLimeIsTrue_data()
{
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<Steps>("after");
    QTest::newRow("lime") << Colors::lime << Steps{1};
    QTest::newRow("yellow") << Colors::yellow << Steps{0};
    QTest::newRow("one step short of lime") << qRgb(0, 254, 0) << Steps{0};
    QTest::newRow("lime with some red") << qRgb(1, 255, 0) << Steps{0};
    QTest::newRow("light green") << Colors::lightGreen << Steps{0};
    QTest::newRow("white") << Colors::white << Steps{0};
}

void TestEvolution::onlyExactLimeIsTrue()
{
    QFETCH(QRgb, colour);
    QFETCH(Steps, after);
    showChart(1);
    setActive({0});
    ::colour({11, 12, 13, 14}, colour);
    Form1->g7_1();
    QCOMPARE(active(), after);
}

void TestEvolution::secondPassGoesOn()
{
    // Rule 1 does not run again in the pass that brought the marker back to step 0; the next
    // pass takes it on.
    showChart(1);
    setActive({0});
    colour({11, 16, 18, 19}, Colors::lime);
    Form1->g7_1();
    QCOMPARE(active(), Steps{0});
    colour({19}, mainParts().pa_g->color());
    Form1->g7_1();
    QCOMPARE(active(), Steps{3});
}

void TestEvolution::outputs_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("motorBefore");
    QTest::addColumn<bool>("motor");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("ouvrir");
    QTest::addColumn<QString>("fermer");

    // "-" is what the variables held before: a run that leaves it was not written. A direction
    // of 7 is one no routine writes.
    QTest::newRow("step 0") << Steps{0} << true << false << 0 << "0"
                            << "0";
    // A step that commands one direction writes the other direction's variable 0.
    QTest::newRow("step 1") << Steps{1} << false << true << -1 << "1"
                            << "0";
    QTest::newRow("step 2") << Steps{2} << true << false << 0 << "0"
                            << "-";
    QTest::newRow("step 3") << Steps{3} << false << true << 1 << "0"
                            << "1";
    QTest::newRow("step 4") << Steps{4} << false << true << -1 << "1"
                            << "0";
    QTest::newRow("step 5 writes nothing") << Steps{5} << true << true << 7 << "-"
                                           << "-";
    QTest::newRow("step 5 writes nothing, motor off") << Steps{5} << false << false << 7 << "-"
                                                      << "-";
    QTest::newRow("no marker writes nothing") << Steps{} << true << true << 7 << "-"
                                              << "-";
    // Later tests overwrite what earlier ones wrote.
    QTest::newRow("steps 0 and 4") << Steps{0, 4} << false << true << -1 << "1"
                                   << "0";
    QTest::newRow("steps 1 and 2") << Steps{1, 2} << false << false << 0 << "0"
                                   << "0";
    QTest::newRow("steps 1 and 3") << Steps{1, 3} << false << true << 1 << "0"
                                   << "1";
    QTest::newRow("steps 3 and 5") << Steps{3, 5} << false << true << 1 << "0"
                                   << "1";
}

void TestEvolution::outputs()
{
    QFETCH(Steps, steps);
    QFETCH(bool, motorBefore);
    QFETCH(bool, motor);
    QFETCH(int, direction);
    QFETCH(QString, ouvrir);
    QFETCH(QString, fermer);
    // On the second chart every step exists; no label is lime, so the pass moves nothing.
    showChart(2);
    setActive(steps);
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorOn = motorBefore; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorDirection = 7; });
    Finfo->setVariable("Ouvrir", QStringLiteral("-"));
    Finfo->setVariable("Fermer", QStringLiteral("-"));

    Form1->tg71Timer();

    QCOMPARE(active(), steps);
    QCOMPARE(fmaquette->installation().motorOn, motor);
    QCOMPARE(fmaquette->installation().motorDirection, direction);
    QCOMPARE(Finfo->variable("Ouvrir"), ouvrir);
    QCOMPARE(Finfo->variable("Fermer"), fermer);
}

void TestEvolution::closingGoesOnWhenStepThreeReopens()
{
    showChart(2);
    setActive({3});
    Form1->tg71Timer();
    QCOMPARE(Finfo->variable("Fermer"), QStringLiteral("1"));
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("0"));

    // A vehicle cuts the beam: step 4 reopens, and "Fermer" goes back to 0 as "Ouvrir" rises.
    colour({20}, Colors::lime);
    Form1->tg71Timer();
    QCOMPARE(active(), Steps{4});
    QCOMPARE(fmaquette->installation().motorDirection, -1);
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("1"));
    QCOMPARE(Finfo->variable("Fermer"), QStringLiteral("0"));

    // The mock-up stops the motor at the open end; the next run, still at step 4 and with the
    // stopping cpo not yet lime, writes it again.
    colour({20}, mainParts().pa_g->color());
    editInstallation(fmaquette, [&](InstallationState &s) { s.motorOn = false; });
    Form1->tg71Timer();
    QVERIFY(fmaquette->installation().motorOn);
}

void TestEvolution::timerRunsTheHandler()
{
    // The timer's own timeout runs the handler: the pass and the outputs.
    showChart(1);
    setActive({0});
    colour({11}, Colors::lime);
    QCOMPARE(mainParts().tg71->interval(), 1000);
    mainParts().tg71->start();
    QTimerEvent tick(mainParts().tg71->timerId());
    QCoreApplication::sendEvent(mainParts().tg71, &tick);
    QCOMPARE(active(), Steps{1});
    QCOMPARE(Finfo->variable("Ouvrir"), QStringLiteral("1"));
    QVERIFY(fmaquette->installation().motorOn);
}

QTEST_MAIN(TestEvolution)
#include "tst_evolution.moc"
