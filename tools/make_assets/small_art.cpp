// The small pictures: lamps, push button, collision banner, arrow and remote buttons, icon.
#include "art.h"

#include <QFont>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace art {
namespace {

const QColor olive(128, 128, 0);

// The warning light: a dome on a black foot. At rest it is shaded from dark to bright red;
// lit, it is flat bright red.
QImage warningLight(bool lit, int scale)
{
    QImage image = canvas(12, 14, scale);
    QPainter p;
    beginCrisp(p, image);
    QPainterPath dome;
    dome.moveTo(1, 11);
    dome.lineTo(1, 6);
    dome.cubicTo(1, 0, 10, 0, 10, 6);
    dome.lineTo(10, 11);
    dome.closeSubpath();
    if (lit) {
        p.setBrush(QColor(255, 0, 0));
    } else {
        QRadialGradient g(QPointF(3.5, 3.5), 9);
        g.setColorAt(0, QColor(255, 70, 60));
        g.setColorAt(0.45, QColor(200, 0, 0));
        g.setColorAt(1, QColor(90, 0, 0));
        p.setBrush(g);
    }
    p.setPen(Qt::black);
    p.drawPath(dome);
    p.fillRect(QRect(0, 11, 12, 3), Qt::black);
    p.fillRect(QRect(1, 12, 10, 1), QColor(90, 90, 90));
    return image;
}

// The optical sensor's indicator: a round lamp in a black and grey ring on an olive plate
// that follows the slope of the wall.
QImage indicator(bool lit, int scale)
{
    QImage image = canvas(16, 21, scale);
    QPainter p;
    beginCrisp(p, image);
    fillPolygon(p, QPolygonF{QPointF(0, 0), QPointF(15, 3), QPointF(15, 20), QPointF(0, 17)}, olive,
                Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 0));
    p.drawRect(QRect(2, 15, 2, 2));
    p.drawRect(QRect(12, 17, 2, 1));
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawEllipse(QRect(1, 3, 13, 13));
    p.setBrush(QColor(150, 150, 150));
    p.drawEllipse(QRect(3, 5, 9, 9));
    if (lit) {
        QRadialGradient g(QPointF(6.5, 8.5), 5);
        g.setColorAt(0, QColor(255, 90, 80));
        g.setColorAt(1, QColor(255, 0, 0));
        p.setBrush(g);
    } else {
        p.setBrush(QColor(110, 0, 0));
    }
    p.setPen(QColor(60, 0, 0));
    p.drawEllipse(QRect(4, 6, 7, 7));
    if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 246, 240));
        p.drawRect(QRect(6, 7, 2, 2));
        p.drawRect(QRect(9, 10, 1, 1));
    } else {
        p.setPen(QColor(160, 40, 40));
        p.drawPoint(6, 8);
    }
    return image;
}

// The push button: a grey box on a dark mounting plate, with a round green button that
// stands out of it or is pushed in.
QImage pushButton(int height, bool pressed, int scale)
{
    QImage image = canvas(42, height, scale, QColor(44, 46, 56));
    QPainter p;
    beginCrisp(p, image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The box: front face, its right side and top, seen a little from above and the right.
    const QRectF front(6, 8, 27, height - 13);
    fillPolygon(p, QPolygonF{QPointF(6, 8), QPointF(10, 4), QPointF(37, 4), QPointF(33, 8)},
                QColor(214, 214, 218), QColor(20, 20, 20));
    fillPolygon(p,
                QPolygonF{QPointF(33, 8), QPointF(37, 4), QPointF(37, height - 9), QPointF(33, height - 5)},
                QColor(120, 120, 126), QColor(20, 20, 20));
    QLinearGradient face(front.topLeft(), front.bottomRight());
    face.setColorAt(0, QColor(196, 196, 202));
    face.setColorAt(1, QColor(140, 140, 148));
    p.setPen(QColor(20, 20, 20));
    p.setBrush(face);
    p.drawRect(front);
    // Screws.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 86));
    for (QPointF c : {QPointF(9, 11), QPointF(30, 11), QPointF(9, height - 8.0), QPointF(30, height - 8.0)})
        p.drawEllipse(c, 1.2, 1.2);
    // The button: a green cylinder; its side shows while it stands out.
    const QPointF centre(19.5, height / 2.0 + 1);
    const double depth = pressed ? 0.6 : 3.5;
    p.setPen(QColor(0, 40, 0));
    p.setBrush(QColor(0, 70, 0));
    p.drawEllipse(centre, 9.0, 9.0);
    p.setBrush(QColor(0, 120, 0));
    p.drawEllipse(centre + QPointF(-depth / 2, -depth / 2), 7.5, 7.5);
    QRadialGradient cap(centre + QPointF(-depth - 2.5, -depth - 2.5), 9);
    cap.setColorAt(0, pressed ? QColor(60, 170, 60) : QColor(140, 255, 140));
    cap.setColorAt(1, pressed ? QColor(0, 100, 0) : QColor(0, 176, 0));
    p.setBrush(cap);
    p.drawEllipse(centre + QPointF(-depth, -depth), 7.0, 7.0);
    return image;
}

// The collision banner: a red star burst with the words in (almost) white. Pure white would
// be drawn transparent, so the letters use a white one step off.
QImage collisionBanner(int scale)
{
    QImage image = canvas(217, 91, scale);
    QPainter p;
    beginCrisp(p, image);
    constexpr int spikes = 18;
    constexpr std::array<double, 6> jitter{1.0, 0.86, 0.95, 0.8, 1.0, 0.9};
    QPolygonF outer, inner;
    for (int i = 0; i < 2 * spikes; ++i) {
        const double a = std::numbers::pi * i / spikes - std::numbers::pi / 2;
        const bool tip = i % 2 == 0;
        const double k = tip ? jitter[size_t(i / 2) % jitter.size()] : 0.7;
        outer << QPointF(108 + 107.5 * k * std::cos(a), 45 + 44.5 * k * std::sin(a));
        inner << QPointF(108 + 92 * k * std::cos(a), 45 + 36 * k * std::sin(a));
    }
    fillPolygon(p, outer, QColor(210, 0, 0), QColor(110, 0, 0));
    fillPolygon(p, inner, QColor(255, 36, 24), QColor());
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(27);
    font.setBold(true);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Collision !"));
    const QRectF box = text.boundingRect();
    text.translate(108 - box.center().x(), 46 - box.center().y());
    p.setPen(QPen(QColor(120, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text.translated(1.5, 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 252, 252));
    p.drawPath(text);
    return image;
}

// The arrow buttons' pictures: an arrow on olive, which the button treats as transparent.
QImage arrow(bool up, bool disabled, int scale)
{
    QImage image = canvas(16, 16, scale, olive);
    QPainter p;
    beginCrisp(p, image);
    QPolygonF shape{QPointF(7.5, 1), QPointF(14, 7.5), QPointF(10, 7.5), QPointF(10, 14),
                    QPointF(5, 14),  QPointF(5, 7.5),  QPointF(1, 7.5)};
    if (!up) {
        for (QPointF &point : shape)
            point.setY(15 - point.y());
    }
    if (disabled) {
        fillPolygon(p, shape.translated(1, 1), olive, QColor(192, 192, 192));
        fillPolygon(p, shape, olive, QColor(128, 128, 128));
    } else {
        fillPolygon(p, shape, QColor(255, 0, 0), Qt::black);
        p.setPen(QColor(255, 140, 140));
        p.drawLine(QPointF(6, up ? 8.5 : 6.5), QPointF(6, up ? 12.5 : 2.5));
    }
    return image;
}

// The remote control's key: a green gate grid crossed by a red arrow pointing left.
QImage remoteKey(int scale)
{
    QImage image = canvas(81, 44, scale);
    QPainter p;
    beginCrisp(p, image);
    const QColor green(0, 160, 0), dark(0, 90, 0);
    for (int x = 12; x <= 68; x += 6) {
        p.fillRect(QRect(x, 6, 2, 32), green);
        p.fillRect(QRect(x + 2, 6, 1, 32), dark);
    }
    p.fillRect(QRect(7, 4, 68, 3), green);
    p.fillRect(QRect(7, 36, 68, 3), green);
    p.fillRect(QRect(7, 4, 3, 35), green);
    p.fillRect(QRect(72, 4, 3, 35), green);
    p.setPen(dark);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(6, 3, 69, 36));
    const QPolygonF shape{QPointF(2, 21.5), QPointF(22, 9),  QPointF(22, 16), QPointF(78, 16),
                          QPointF(78, 27),  QPointF(22, 27), QPointF(22, 34)};
    fillPolygon(p, shape, QColor(255, 0, 0), Qt::black);
    p.setPen(QColor(255, 150, 150));
    p.drawLine(QPointF(23, 18), QPointF(76, 18));
    return image;
}

} // namespace

std::vector<Picture> buttonPictures(int scale)
{
    std::vector<Picture> pictures;
    pictures.push_back({QStringLiteral("scene/Image7.png"), indicator(true, scale), true});
    pictures.push_back({QStringLiteral("scene/Image9.png"), indicator(false, scale), true});
    pictures.push_back({QStringLiteral("scene/Image8.png"), warningLight(true, scale), true});
    pictures.push_back({QStringLiteral("scene/Imgyro.png"), warningLight(false, scale), true});
    pictures.push_back({QStringLiteral("scene/Image10.png"), collisionBanner(scale), true});
    pictures.push_back({QStringLiteral("scene/Image11.png"), pushButton(36, true, scale), false});
    pictures.push_back({QStringLiteral("scene/Image12.png"), pushButton(37, false, scale), false});
    pictures.push_back({QStringLiteral("buttons/arrow_up.png"), arrow(true, false, scale), false});
    pictures.push_back({QStringLiteral("buttons/arrow_down.png"), arrow(false, false, scale), false});
    pictures.push_back({QStringLiteral("buttons/arrow_up_disabled.png"), arrow(true, true, scale), false});
    pictures.push_back({QStringLiteral("buttons/arrow_down_disabled.png"), arrow(false, true, scale), false});
    pictures.push_back({QStringLiteral("buttons/remote.png"), remoteKey(scale), true});
    return pictures;
}

// The program's icon, in the sixteen colours of a classic palette: a lime gate grid above a
// red double-headed arrow, on black.
QImage iconPicture(int scale)
{
    QImage image = canvas(32, 32, scale, Qt::black);
    QPainter p;
    beginCrisp(p, image);
    const QColor lime(0, 255, 0), green(0, 128, 0), red(255, 0, 0), maroon(128, 0, 0);
    // Frame and bars, with a dark green shade on their right.
    for (int x = 7; x <= 25; x += 3) {
        p.fillRect(QRect(x, 5, 1, 12), lime);
        p.fillRect(QRect(x + 1, 5, 1, 12), green);
    }
    p.fillRect(QRect(3, 3, 26, 2), lime);
    p.fillRect(QRect(3, 16, 26, 2), lime);
    p.fillRect(QRect(3, 3, 2, 15), lime);
    p.fillRect(QRect(27, 3, 2, 15), lime);
    p.fillRect(QRect(5, 18, 25, 1), green);
    p.fillRect(QRect(29, 4, 1, 15), green);
    // The double-headed arrow.
    const QPolygon arrow{QPoint(2, 25),  QPoint(7, 21),  QPoint(7, 23),  QPoint(24, 23), QPoint(24, 21),
                         QPoint(29, 25), QPoint(24, 29), QPoint(24, 27), QPoint(7, 27),  QPoint(7, 29)};
    p.setPen(red);
    p.setBrush(red);
    p.drawPolygon(arrow);
    p.setPen(maroon);
    p.drawLine(8, 27, 23, 27);
    return image;
}

} // namespace art
