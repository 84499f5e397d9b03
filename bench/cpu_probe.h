// The CPU probe shared by cpu_share and the stand-alone baselines: the share of one core a process
// takes over a stretch of its event loop, read from /proc, and the same for the X server named by
// PORTAIL_SERVER_PID; printed as one line that bench/cpu_share.sh reads.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace cpu_probe {
struct Usage {
    double cpuSeconds = 0;
    long switches = 0;
};

// Time on a CPU, summed over the process's threads from the scheduler's own count
// (/proc/<process>/task/*/schedstat, in nanoseconds): small shares read true, where utime and stime
// are sampled at the clock tick. utime and stime stand in where the scheduler's count is missing.
// Context switches from the process's status.
inline Usage usage(const QString &process = QStringLiteral("self"))
{
    Usage result;
    const QString root = QStringLiteral("/proc/%1").arg(process);
    bool scheduled = false;
    for (const QString &task :
         QDir(root + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(root + QStringLiteral("/task/") + task + QStringLiteral("/schedstat"));
        if (!schedstat.open(QIODevice::ReadOnly))
            continue;
        result.cpuSeconds += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
        scheduled = true;
    }
    if (!scheduled) {
        QFile stat(root + QStringLiteral("/stat"));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            // Fields after the command name, which ends with the last ')'.
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            const double ticks = double(sysconf(_SC_CLK_TCK));
            result.cpuSeconds = (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
        }
    }
    QFile status(root + QStringLiteral("/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.contains("ctxt_switches"))
                result.switches += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    return result;
}

// Measures from one second after start, for the given seconds, prints the line naming `what`,
// runs `done` and quits the event loop.
inline void measure(const QString &what, int seconds, std::function<void()> done = {})
{
    struct Stretch {
        Usage start;
        Usage serverStart;
    };
    auto *stretch = new Stretch;
    const QString server = qEnvironmentVariable("PORTAIL_SERVER_PID");
    QTimer::singleShot(1000, [stretch, server] {
        stretch->start = usage();
        if (!server.isEmpty())
            stretch->serverStart = usage(server);
    });
    QTimer::singleShot(1000 + seconds * 1000, [stretch, server, what, seconds, done] {
        const Usage end = usage();
        std::printf("%s, %d s: %.3f %% of one core, %.0f context switches/s", qPrintable(what), seconds,
                    100.0 * (end.cpuSeconds - stretch->start.cpuSeconds) / seconds,
                    double(end.switches - stretch->start.switches) / seconds);
        if (!server.isEmpty())
            std::printf("; X server %.3f %%",
                        100.0 * (usage(server).cpuSeconds - stretch->serverStart.cpuSeconds) / seconds);
        std::printf("\n");
        std::fflush(stdout);
        delete stretch;
        if (done)
            done();
        QCoreApplication::quit();
    });
}
} // namespace cpu_probe
