// The program's CPU share in a real window system, read from /proc over a stretch of its event
// loop: the program at rest on its first page ("idle"), or animating a vehicle and the gate
// ("animate"), each alone or with "+chart" (the timing chart's window open), "+journal" (the
// journal's window open) or "+fault" (a sensor's fault active); and, as the former baselines kept
// for reference, this binary showing a bare window, alone ("bare"), woken by a timer with an empty
// slot ("timer"), blinking a 6 x 6 child at each timeout ("blink"), or moving a 100 x 60 picture
// 4 px at each timeout inside a 676 x 358 child, repainting only the rectangles left and entered
// ("move"). The baselines the figures are held against are stand-alone programs (baseline.cpp).
// With PORTAIL_SERVER_PID set to the X server's process, the server's share over the same
// stretch is printed too. bench/cpu_share.sh runs the modes side by side and sums them up.
// Usage: cpu_share bare|timer|blink|move|idle[+chart|+journal|+fault]|animate[+...] <seconds>
//        [interval in ms, 10 by default]
#include "app/fault_windows.h"
#include "app/faults.h"
#include "app/program.h"
#include "app/tform1.h"
#include "chrono/tfchrono.h"
#include "cpu_probe.h"
#include "journal/tfjournal.h"
#include "keep_animating.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "window_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace {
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
        mockupParts().Timer1->setInterval(interval);
        if (mode.startsWith(QLatin1String("animate"))) {
            fmaquette->Button1Click();
            QObject::connect(mockupParts().Timer1, &QTimer::timeout, [] { keepAnimating(*fmaquette); });
        }
        if (mode.endsWith(QLatin1String("+chart")))
            Fchrono->aChronoTrigger();
        else if (mode.endsWith(QLatin1String("+journal")))
            Fjournal->aJournalTrigger();
        else if (mode.endsWith(QLatin1String("+fault")))
            Fpannes->faults().setActive(Fault::Copt0, true);
    }

    const QString what =
        mode == QLatin1String("bare") ? mode : QStringLiteral("%1, every %2 ms").arg(mode).arg(interval);
    // Quitting closes the main window, which would keep the speed in the texts' folder.
    cpu_probe::measure(what, seconds, [baseline] {
        if (!baseline)
            mainParts().cb1->setChecked(false);
    });
    const int code = QApplication::exec();
    if (!baseline)
        destroyWindows();
    return code;
}
