// The Modbus link's costs. One client reading the discrete inputs 1,000 times a second: the
// program's CPU time beyond the same program at rest with the link listening, over the same
// length of time, measured alternately; one request's answer alone; and from a coil write on
// loopback to the gate's motion, counted in motion ticks.
#include "app/external_control.h"
#include "bench_main.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "window_parts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {
quint16 port = 0;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The program's own loop runs for the given time, as it would between a pupil's actions.
void runFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_AnswerReadInputs(benchmark::State &state)
{
    ControllerLink &link = externalControl->link();
    const QByteArray request("\x00\x00\x00\x07", 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(link.answer(2, request));
}
BENCHMARK(BM_AnswerReadInputs);

// Rounds of: `seconds` at rest, then `seconds` with the client. Counters: the share of one core
// at rest and under load, the difference, and the CPU time per request.
void BM_ThousandRequestsASecond(benchmark::State &state)
{
    constexpr double seconds = 5;
    constexpr int rate = 1000;
    double rest = 0, load = 0;
    qint64 answered = 0;
    for (auto _ : state) {
        const double beforeRest = cpuSeconds();
        runFor(seconds);
        rest += cpuSeconds() - beforeRest;

        QProcess client;
        client.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(PORTAIL_BENCH_DIR "/modbus_load.py"), QString::number(port),
                      QString::number(rate), QString::number(seconds)});
        client.waitForStarted();
        const double beforeLoad = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QObject::connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
        if (client.state() != QProcess::NotRunning)
            loop.exec();
        load += (cpuSeconds() - beforeLoad) * seconds * 1000 / double(clock.elapsed());
        answered += client.readAllStandardOutput().trimmed().toLongLong();
    }
    const double total = seconds * double(state.iterations());
    state.counters["rest_share"] = rest / total;
    state.counters["load_share"] = load / total;
    state.counters["beyond_rest_share"] = (load - rest) / total;
    state.counters["requests_per_s"] = double(answered) / total;
    state.counters["us_per_request"] = answered > 0 ? (load - rest) * 1e6 / double(answered) : 0;
}
BENCHMARK(BM_ThousandRequestsASecond)->Iterations(3)->Unit(benchmark::kSecond);

// A write of Ouvrir from a client on loopback, then motion ticks until the gate has moved.
void BM_CoilWriteToMotion(benchmark::State &state)
{
    QTcpSocket client;
    client.connectToHost(QStringLiteral("127.0.0.1"), port);
    while (client.state() != QAbstractSocket::ConnectedState)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    ControllerLink &link = externalControl->link();
    qint64 ticks = 0, writes = 0, worst = 0;
    quint16 transaction = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The gate back closed, every coil off.
        fmaquette->stopMotor();
        InstallationState closed = fmaquette->installation();
        closed.gate = Installation::gateClosed;
        fmaquette->place(closed);
        mockupParts().Timer1->stop();
        state.ResumeTiming();
        // The gate's place before the write: the motion timer may take the first tick itself while
        // the request travels, which counts as that first tick.
        const int left = mockupParts().Image4->left();
        for (bool open : {true, false}) {
            const QByteArray request = QByteArray("\x00\x00\x00\x00\x00\x06\x01\x05\x00\x00", 10) +
                                       QByteArray(open ? "\xFF\x00" : "\x00\x00", 2);
            QByteArray framed = request;
            framed[0] = char(++transaction >> 8);
            framed[1] = char(transaction & 0xFF);
            client.write(framed);
            client.flush();
            while (link.coil(RegisterMap::Ouvrir) != open)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            if (!open)
                break;
            int count = mockupParts().Image4->left() == left ? 0 : 1;
            while (mockupParts().Image4->left() == left && count < 100) {
                fmaquette->Timer1Timer();
                ++count;
            }
            ticks += count;
            worst = std::max<qint64>(worst, count);
            ++writes;
        }
        while (client.bytesAvailable() < 24)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        client.readAll();
    }
    state.counters["ticks_to_motion"] = double(ticks) / double(writes);
    state.counters["worst_ticks"] = double(worst);
}
BENCHMARK(BM_CoilWriteToMotion);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(
        argc, argv,
        [] {
            createWindows();
            QCoreApplication::processEvents();
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            port = probe.serverPort();
            probe.close();
            externalControl->useModuleFolders({QStringLiteral(PORTAIL_BUILD_DIR)});
            const QString error = externalControl->start(QStringLiteral("127.0.0.1"), port);
            if (!error.isEmpty())
                qFatal("%s", qPrintable(error));
        },
        destroyWindows);
}
