// A long run of the program under its own controls: piloting GRAFCET n°2, vehicles driven in and
// out through the opening gate at the fastest speed, for the minutes given. Prints one CSV line a
// minute (resident memory, the clock's longest gap, cycles, collisions, warnings).
// Usage: `soak <minutes>`, run from the folder of the teaching texts, under a real X server or
// offscreen.
#include "app/program.h"
#include "app/tform1.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "widgets/message_box.h"
#include "widgets/shape.h"
#include "window_parts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <unistd.h>

namespace {
int warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++warnings;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

void sendMouse(QWidget *target, QEvent::Type type, QPoint at)
{
    const QPointF local(at);
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QPoint centreOf(const Sprite *sprite)
{
    return sprite->geometry().center();
}

// The driver's steps, polled every 50 ms.
enum class Phase { Place, PressButton, ReleaseButton, WaitOpening, Drive, WaitClosed };

class Driver : public QObject {
public:
    explicit Driver(int minutes) : m_minutes(minutes)
    {
        connect(&m_poll, &QTimer::timeout, this, &Driver::step);
        connect(&m_minute, &QTimer::timeout, this, &Driver::report);
        connect(mainParts().Timer1, &QTimer::timeout, this, &Driver::clockTicked);
        m_poll.start(50);
        m_minute.start(60 * 1000);
        m_phaseClock.start();
        m_clock.start();
        std::printf("minute,rss_kib,longest_clock_gap_ms,cycles,collisions,warnings\n");
        report();
    }

private:
    void clockTicked() { m_longestGap = std::max(m_longestGap, m_clock.restart()); }

    void report()
    {
        std::printf("%d,%ld,%lld,%d,%d,%d\n", m_reported++, residentKiB(), m_longestGap, m_cycles,
                    m_collisions, warnings);
        std::fflush(stdout);
        m_longestGap = 0;
        if (m_reported > m_minutes)
            QApplication::quit();
    }

    void enter(Phase phase)
    {
        m_phase = phase;
        m_phaseClock.restart();
    }

    Sprite *vehicle() const { return m_incoming ? mockupParts().Image1 : mockupParts().Image6; }
    QToolButton *forward() const
    {
        return m_incoming ? mockupParts().SpeedButton4 : mockupParts().SpeedButton1;
    }

    void step()
    {
        if (fmaquette->installation().collision) {
            // Acknowledge at the banner's place, as a pupil would.
            ++m_collisions;
            const QPoint banner = mockupParts().Image15->geometry().center();
            sendMouse(mockupParts().Panel1, QEvent::MouseButtonPress, banner);
            sendMouse(mockupParts().Panel1, QEvent::MouseButtonRelease, banner);
        }
        // A phase that never ends (a vehicle stuck behind the gate) starts the cycle again.
        if (m_phaseClock.elapsed() > 30 * 1000) {
            sendMouse(forward(), QEvent::MouseButtonRelease, forward()->rect().center());
            enter(Phase::Place);
        }
        switch (m_phase) {
        case Phase::Place:
            (m_incoming ? mockupParts().Button2 : mockupParts().Button1)->click();
            enter(Phase::PressButton);
            break;
        case Phase::PressButton:
            sendMouse(mockupParts().Panel1, QEvent::MouseButtonPress, centreOf(mockupParts().Image12));
            enter(Phase::ReleaseButton);
            break;
        case Phase::ReleaseButton:
            // Held past one GRAFCET tick, so the request is seen.
            if (m_phaseClock.elapsed() > 1200) {
                sendMouse(mockupParts().Panel1, QEvent::MouseButtonRelease, centreOf(mockupParts().Image12));
                enter(Phase::WaitOpening);
            }
            break;
        case Phase::WaitOpening:
            // Far enough open that the vehicle reaches the beam after the gate has cleared it.
            if (mockupParts().Image4->left() <= 120) {
                sendMouse(forward(), QEvent::MouseButtonPress, forward()->rect().center());
                enter(Phase::Drive);
            }
            break;
        case Phase::Drive:
            if (!vehicle()->isVisible()) {
                sendMouse(forward(), QEvent::MouseButtonRelease, forward()->rect().center());
                enter(Phase::WaitClosed);
            }
            break;
        case Phase::WaitClosed:
            if (mockupParts().Image4->left() == 190 && !mainParts().jeton[0]->isHidden()) {
                ++m_cycles;
                m_incoming = !m_incoming;
                enter(Phase::Place);
            }
            break;
        }
    }

    int m_minutes;
    QTimer m_poll;
    QTimer m_minute;
    QElapsedTimer m_phaseClock;
    QElapsedTimer m_clock;
    qint64 m_longestGap = 0;
    Phase m_phase = Phase::Place;
    bool m_incoming = true;
    int m_reported = 0;
    int m_cycles = 0;
    int m_collisions = 0;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int minutes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 60;
    if (minutes <= 0) {
        std::fprintf(stderr, "usage: soak <minutes>\n");
        return 2;
    }
    qInstallMessageHandler(countWarnings);
    setUpApplication();
    MessageBox::setRecorder([](MessageBox::Kind, const QString &text) {
        ++warnings;
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    createWindows();
    Form1->show();
    QApplication::processEvents();
    mainParts().PageControl1->setCurrentIndex(int(TForm1::Page::Grafcet2));
    mainParts().SpeedButton3->click();
    Driver driver(minutes);
    const int status = QApplication::exec();
    destroyWindows();
    return status;
}
