// The program's CPU share in a real window system, read from /proc over a stretch of its event
// loop: the program at rest on its first page, or animating a vehicle and the gate; and, as
// baselines, a bare window, alone ("bare"), woken by a timer with an empty slot ("timer"), or
// blinking a 6 x 6 child at each timeout ("blink").
// Usage: cpu_share bare|timer|blink|idle|animate <seconds> [interval in ms, 10 by default]
#include "app/program.h"
#include "app/tform1.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {
struct Usage {
    double cpuSeconds = 0;
    long switches = 0;
};

// utime and stime of /proc/self/stat, and the context switches of /proc/self/status.
Usage usage()
{
    Usage result;
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        // Fields after the command name, which ends with the last ')'.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        const double ticks = double(sysconf(_SC_CLK_TCK));
        result.cpuSeconds = (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.contains("ctxt_switches"))
                result.switches += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    return result;
}

// The outgoing vehicle goes to and fro over the loop, short of the beam; the gate runs from end
// to end. Run after each tick.
void keepAnimating()
{
    Tfmaquette *m = fmaquette;
    const int left = m->Image6->left();
    if (left >= 276 || left <= 0)
        m->sensSortant = left >= 276 ? -1 : 1;
    m->sortantActif = true;
    if (!m->moteurActif) {
        m->moteurActif = true;
        m->sensMoteur = m->Image4->left() <= 8 ? 1 : -1;
    }
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("idle");
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 20;
    const int interval = argc > 3 ? QByteArray(argv[3]).toInt() : 10;

    const bool baseline =
        mode == QLatin1String("bare") || mode == QLatin1String("timer") || mode == QLatin1String("blink");
    QWidget bare;
    QTimer wake;
    if (baseline) {
        bare.resize(1016, 741);
        auto *dot = new QWidget(&bare);
        dot->setGeometry(391, 384, 6, 6);
        dot->setStyleSheet(QStringLiteral("background: red"));
        bare.show();
        if (mode != QLatin1String("bare")) {
            const bool blink = mode == QLatin1String("blink");
            QObject::connect(&wake, &QTimer::timeout, dot, [dot, blink] {
                if (blink)
                    dot->setVisible(!dot->isVisible());
            });
            wake.start(interval);
        }
    } else {
        QDir::setCurrent(QStringLiteral(PORTAIL_TEXTS_DIR));
        setUpApplication();
        createWindows();
        Form1->show();
        fmaquette->Timer1->setInterval(interval);
        if (mode == QLatin1String("animate")) {
            fmaquette->Button1Click();
            QObject::connect(fmaquette->Timer1, &QTimer::timeout, &keepAnimating);
        }
    }

    // Start-up settles for a second before the measured stretch.
    Usage start;
    QTimer::singleShot(1000, [&start] { start = usage(); });
    QTimer::singleShot(1000 + seconds * 1000, [&] {
        const Usage end = usage();
        const QString what =
            mode == QLatin1String("bare") ? mode : QStringLiteral("%1, every %2 ms").arg(mode).arg(interval);
        std::printf("%s, %d s: %.2f %% of one core, %.0f context switches/s\n", qPrintable(what), seconds,
                    100.0 * (end.cpuSeconds - start.cpuSeconds) / seconds,
                    double(end.switches - start.switches) / seconds);
        QApplication::quit();
    });
    const int code = QApplication::exec();
    if (!baseline)
        destroyWindows();
    return code;
}
