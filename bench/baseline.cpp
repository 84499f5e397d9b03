// The stand-alone baselines the program's costs are read against, built with the program's flags
// but none of its code, each drawing what the program must draw at least:
//   b1f    a bare 1016 x 741 window with an empty 10 ms timer, a 6 x 6 dot toggled every 250 ms
//          (2 Hz) and painted in place, and a caption with a clock changed every second;
//   b0f    three top-level windows with the sizes and places of the program's three, mapped in the
//          program's order, each showing a QLabel with a line of text in Liberation Sans 11 px;
//   movef  a 100 x 60 picture moved 4 px every 10 ms inside a 676 x 358 child, and a see-through
//          picture the size of the gate (280 x 152) moved 1 px at the same tick.
// Each prints its CPU share over the stretch as cpu_share does (bench/cpu_probe.h) and quits.
// Usage: baseline b1f|b0f|movef <seconds> [interval in ms, 10 by default]
#include "cpu_probe.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <array>
#include <memory>

namespace {
constexpr QSize mainSize(1016, 741);
constexpr int heartbeatMs = 250;
constexpr int clockMs = 1000;
constexpr char captionText[] = "Portail coulissant - Etude de la chaîne d'informations";
constexpr int captionGap = 23;

// A window that paints its own 6 x 6 dot, on or off.
class DotWindow : public QWidget {
public:
    DotWindow()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(mainSize);
    }
    void toggle()
    {
        m_on = !m_on;
        update(dot);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        if (m_on)
            painter.fillRect(dot, Qt::red);
    }

private:
    static constexpr QRect dot{391, 384, 6, 6};
    bool m_on = true;
};

// Pictures moved to and fro inside a child the size of the scene, each repainting only the
// rectangles it left and entered.
class MovingPictures : public QWidget {
public:
    explicit MovingPictures(QWidget *parent)
        : QWidget(parent), m_pictures{{{QImage(100, 60, QImage::Format_RGB32), {0, 149}, 4},
                                       {seeThrough(), {8, 89}, 1}}}
    {
        setGeometry(0, 0, 676, 358);
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_pictures[0].image.fill(Qt::darkBlue);
    }

    void step()
    {
        for (Moving &picture : m_pictures) {
            const QRect before = picture.place();
            if (picture.at.x() + picture.step < 0 || picture.place().right() + picture.step >= width())
                picture.step = -picture.step;
            picture.at.rx() += picture.step;
            update(before);
            update(picture.place());
        }
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        for (const Moving &picture : m_pictures)
            painter.drawImage(picture.at, picture.image);
    }

private:
    struct Moving {
        QImage image;
        QPoint at;
        int step;
        QRect place() const { return {at, image.size()}; }
    };

    // Bars and rails with clear gaps, about the gate's share of opaque pixels.
    static QImage seeThrough()
    {
        QImage image(280, 152, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const QColor metal(90, 90, 100);
        painter.fillRect(0, 10, 280, 8, metal);
        painter.fillRect(0, 130, 280, 8, metal);
        for (int x = 4; x < 280; x += 14)
            painter.fillRect(x, 10, 4, 128, metal);
        painter.fillRect(0, 138, 280, 14, QColor(40, 40, 40, 160));
        return image;
    }

    std::array<Moving, 2> m_pictures;
};

QString caption()
{
    return QString::fromUtf8(captionText) + QString(captionGap, QLatin1Char(' ')) +
           QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("b1f");
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 20;
    const int interval = argc > 3 ? QByteArray(argv[3]).toInt() : 10;

    std::vector<std::unique_ptr<QWidget>> windows;
    QTimer tick;
    QTimer heartbeat;
    QTimer clock;
    if (mode == QLatin1String("b0f")) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        QApplication::setFont(font);
        // The program's windows in the order it maps them (the variables, the mock-up, the main
        // one), at the client places the program gives them on a 1280 x 1024 screen under openbox.
        struct Place {
            const char *title;
            QRect geometry;
        };
        constexpr std::array<Place, 3> places = {{
            {"Variables système", {1, 580, 177, 190}},
            {"Maquette", {341, 91, 676, 526}},
            {captionText, {1, 20, 1016, 741}},
        }};
        for (const Place &place : places) {
            auto label = std::make_unique<QLabel>(QStringLiteral("Une ligne de texte dans cette fenêtre."));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWindowTitle(QString::fromUtf8(place.title));
            label->setGeometry(place.geometry);
            label->show();
            windows.push_back(std::move(label));
        }
    } else if (mode == QLatin1String("movef")) {
        auto window = std::make_unique<QWidget>();
        window->resize(mainSize);
        auto *scene = new MovingPictures(window.get());
        QObject::connect(&tick, &QTimer::timeout, scene, &MovingPictures::step);
        window->show();
        windows.push_back(std::move(window));
        tick.start(interval);
    } else {
        auto window = std::make_unique<DotWindow>();
        DotWindow *dotWindow = window.get();
        window->setWindowTitle(caption());
        window->show();
        windows.push_back(std::move(window));
        QObject::connect(&tick, &QTimer::timeout, [] {});
        QObject::connect(&heartbeat, &QTimer::timeout, dotWindow, &DotWindow::toggle);
        QObject::connect(&clock, &QTimer::timeout, dotWindow,
                         [dotWindow] { dotWindow->setWindowTitle(caption()); });
        tick.start(interval);
        heartbeat.start(heartbeatMs);
        clock.start(clockMs);
    }
    cpu_probe::measure(
        mode == QLatin1String("b0f") ? mode : QStringLiteral("%1, every %2 ms").arg(mode).arg(interval),
        seconds);
    return QApplication::exec();
}
