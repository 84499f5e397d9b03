// The program's CPU share in a real window system, read from /proc over a stretch of its event
// loop: the program at rest on its first page, or animating a vehicle and the gate; and, as
// baselines, a bare window, alone ("bare"), woken by a timer with an empty slot ("timer"),
// blinking a 6 x 6 child at each timeout ("blink"), or moving a 100 x 60 picture 4 px at each
// timeout inside a 676 x 358 child, repainting only the rectangles left and entered ("move").
// With PORTAIL_SERVER_PID set to the X server's process, the server's share over the same
// stretch is printed too. bench/cpu_share.sh runs the modes interleaved and sums them up.
// Usage: cpu_share bare|timer|blink|move|idle|animate <seconds> [interval in ms, 10 by default]
#include "app/program.h"
#include "app/tform1.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {
struct Usage {
    double cpuSeconds = 0;
    long switches = 0;
};

// Time on a CPU, summed over the process's threads from the scheduler's own count
// (/proc/<process>/task/*/schedstat, in nanoseconds): small shares read true, where utime and stime
// are sampled at the clock tick. utime and stime stand in where the scheduler's count is missing.
// Context switches from the process's status.
Usage usage(const QString &process = QStringLiteral("self"))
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

// A picture the size of a vehicle, moved to and fro across a child the size of the scene.
class MovingPicture : public QWidget {
public:
    explicit MovingPicture(QWidget *parent) : QWidget(parent), m_picture(100, 60, QImage::Format_RGB32)
    {
        setGeometry(0, 0, 676, 358);
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_picture.fill(Qt::darkBlue);
    }

    void step()
    {
        const QRect before = place();
        if (m_left + m_step < 0 || m_left + m_step + m_picture.width() > width())
            m_step = -m_step;
        m_left += m_step;
        update(before);
        update(place());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.drawImage(place().topLeft(), m_picture);
    }

private:
    QRect place() const { return QRect(QPoint(m_left, 149), m_picture.size()); }

    QImage m_picture;
    int m_left = 0;
    int m_step = 4;
};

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

    const bool baseline = mode == QLatin1String("bare") || mode == QLatin1String("timer") ||
                          mode == QLatin1String("blink") || mode == QLatin1String("move");
    QWidget bare;
    QTimer wake;
    if (baseline) {
        bare.resize(1016, 741);
        auto *dot = new QWidget(&bare);
        dot->setGeometry(391, 384, 6, 6);
        dot->setStyleSheet(QStringLiteral("background: red"));
        bare.show();
        if (mode == QLatin1String("move")) {
            dot->hide();
            auto *scene = new MovingPicture(&bare);
            scene->show();
            QObject::connect(&wake, &QTimer::timeout, scene, &MovingPicture::step);
            wake.start(interval);
        } else if (mode != QLatin1String("bare")) {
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
    const QString server = qEnvironmentVariable("PORTAIL_SERVER_PID");
    Usage start;
    Usage serverStart;
    QTimer::singleShot(1000, [&] {
        start = usage();
        if (!server.isEmpty())
            serverStart = usage(server);
    });
    QTimer::singleShot(1000 + seconds * 1000, [&] {
        const Usage end = usage();
        const QString what =
            mode == QLatin1String("bare") ? mode : QStringLiteral("%1, every %2 ms").arg(mode).arg(interval);
        std::printf("%s, %d s: %.3f %% of one core, %.0f context switches/s", qPrintable(what), seconds,
                    100.0 * (end.cpuSeconds - start.cpuSeconds) / seconds,
                    double(end.switches - start.switches) / seconds);
        if (!server.isEmpty())
            std::printf("; X server %.3f %%",
                        100.0 * (usage(server).cpuSeconds - serverStart.cpuSeconds) / seconds);
        std::printf("\n");
        // Quitting closes the main window, which would keep the speed in the texts' folder.
        if (!baseline)
            Form1->cb1->setChecked(false);
        QApplication::quit();
    });
    const int code = QApplication::exec();
    if (!baseline)
        destroyWindows();
    return code;
}
