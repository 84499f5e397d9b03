// The evolution journal's costs, each beside a baseline of the same run: appending an event to
// a full journal; refreshing the transitions table after a step changed, against the change alone;
// with the window hidden, an evolution pass and an input change with the journal reading the
// session against the same without it.
#include "app/tform1.h"
#include "bench_main.h"
#include "chrono/tfchrono.h"
#include "journal/journal.h"
#include "journal/tfjournal.h"
#include "variables/tfinfo.h"
#include "window_parts.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {
// Through the session, as the program tells it: the change recorded, then read into a line.
void BM_AppendToFullJournal(benchmark::State &state)
{
    Session session;
    Journal journal(session);
    for (qsizetype i = 0; i < journal.capacity(); ++i)
        session.variableChanged(5, i & 1);
    int i = 0;
    for (auto _ : state)
        session.variableChanged(5, ++i & 1);
    state.counters["lines"] = double(journal.size());
}
BENCHMARK(BM_AppendToFullJournal);

void BM_AppendPassToFullJournal(benchmark::State &state)
{
    Session session;
    Journal journal(session);
    for (qsizetype i = 0; i < journal.capacity(); ++i)
        session.variableChanged(5, i & 1);
    for (auto _ : state) {
        session.ruleFired(1, 0b10);
        session.ruleFired(2, 0b10);
        session.passEnded(0b1000);
    }
}
BENCHMARK(BM_AppendPassToFullJournal);

// GRAFCET n°2 in manual mode, with every input the chart needs to go round once per pass:
// each pass fires 0 → 1 → 2 → 3 → 0 and writes a line.
void prepareRoundTrip()
{
    createWindows();
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
    mainParts().SpeedButton2->click();
    Form1->pauseEvolution();
    for (VariableName input : {VariableName("bp"), VariableName("cpo"), VariableName("cpf")})
        Form1->board()->setInput(input, true);
    Form1->board()->setInput("copt", true);
    QApplication::processEvents();
}

// The journal no longer reads the session, and its window no longer hears the board and the
// variables; the session still records.
void silenceJournal()
{
    for (QObject *sender : {static_cast<QObject *>(Form1->board()), static_cast<QObject *>(Finfo)})
        QObject::disconnect(sender, nullptr, Fjournal, nullptr);
    QObject::disconnect(Form1->findChild<Session *>(QStringLiteral("session")), nullptr, Fjournal->journal,
                        nullptr);
}

void passes(benchmark::State &state)
{
    for (auto _ : state)
        Form1->board()->evolve();
    state.counters["lines"] = double(Fjournal->journal->size());
}

void BM_BaselinePassWithoutJournal(benchmark::State &state)
{
    prepareRoundTrip();
    silenceJournal();
    passes(state);
    destroyWindows();
}
BENCHMARK(BM_BaselinePassWithoutJournal);

void BM_PassJournalHidden(benchmark::State &state)
{
    prepareRoundTrip();
    passes(state);
    destroyWindows();
}
BENCHMARK(BM_PassJournalHidden);

// A pass that fires nothing, the usual tick: no step active.
void BM_BaselineIdlePassWithoutJournal(benchmark::State &state)
{
    prepareRoundTrip();
    Form1->board()->clearSteps();
    silenceJournal();
    passes(state);
    destroyWindows();
}
BENCHMARK(BM_BaselineIdlePassWithoutJournal);

void BM_IdlePassJournalHidden(benchmark::State &state)
{
    prepareRoundTrip();
    Form1->board()->clearSteps();
    passes(state);
    destroyWindows();
}
BENCHMARK(BM_IdlePassJournalHidden);

void inputChanges(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state)
        Form1->board()->setInput("boucle", ++i & 1);
}

void BM_BaselineInputChangeWithoutJournal(benchmark::State &state)
{
    prepareRoundTrip();
    silenceJournal();
    inputChanges(state);
    destroyWindows();
}
BENCHMARK(BM_BaselineInputChangeWithoutJournal);

void BM_InputChangeJournalHidden(benchmark::State &state)
{
    prepareRoundTrip();
    inputChanges(state);
    destroyWindows();
}
BENCHMARK(BM_InputChangeJournalHidden);

// The window shown: step 3 turns active or not (its two transitions turn firable or waiting,
// their marks show or hide), and the events it posted run; then the same with the journal's
// table and marks following.
void BM_BaselineStepChange(benchmark::State &state)
{
    prepareRoundTrip();
    Fjournal->aJournalTrigger();
    QApplication::processEvents();
    silenceJournal();
    int i = 0;
    for (auto _ : state) {
        Form1->board()->setActive(3, ++i & 1);
        QApplication::processEvents();
    }
    destroyWindows();
}
BENCHMARK(BM_BaselineStepChange);

void BM_StepChangeAndTableRefresh(benchmark::State &state)
{
    prepareRoundTrip();
    Fjournal->aJournalTrigger();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        Form1->board()->setActive(3, ++i & 1);
        // The refresh the change queued runs.
        QApplication::processEvents();
    }
    destroyWindows();
}
BENCHMARK(BM_StepChangeAndTableRefresh);

// The refresh alone, with the table's rows to rewrite each time: step 3 changed beforehand.
void BM_TableRefreshAfterChange(benchmark::State &state)
{
    prepareRoundTrip();
    Fjournal->aJournalTrigger();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            const QSignalBlocker quiet(Form1->board());
            Form1->board()->setActive(3, ++i & 1);
        }
        state.ResumeTiming();
        Fjournal->refreshTable();
    }
    destroyWindows();
}
BENCHMARK(BM_TableRefreshAfterChange);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
