// Drawing helpers: canvases, colours, shaded boxes and wheels in the scene's projection.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

// Turns boxes and wheels given in ground units into flat polygons, faking the light by scaling one
// base colour per face. Ground::at projects each corner and fillPolygon paints the result; later
// polygons cover earlier ones, so the order of calls decides what shows. No state is kept here
// except the pen and brush left set on the caller's painter. A canvas of 700 x 400 at scale 2
// holds 1400 x 800 pixels, but its device pixel ratio lets painters keep using 700 x 400
// coordinates.
QImage canvas(int width, int height, int scale, QColor fill)
{
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

void beginCrisp(QPainter &painter, QImage &image)
{
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QColor shade(QColor color, double factor)
{
    // Above 1 the factor closes part of the gap to 255: a channel of 155 becomes 185 at 1.3, and
    // 105 at 0.68. A factor of 2 already gives white; the clamp holds anything beyond.
    const auto channel = [factor](int value) {
        const double scaled = factor <= 1.0 ? value * factor : value + (255 - value) * (factor - 1.0);
        return std::clamp(int(std::lround(scaled)), 0, 255);
    };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

QColor mix(QColor a, QColor b, double t)
{
    const auto channel = [t](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * t)), 0, 255); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

void fillPolygon(QPainter &painter, const QPolygonF &polygon, QColor fill, QColor outline)
{
    // An invalid colour, such as QColor(), means no outline.
    painter.setPen(outline.isValid() ? QPen(outline, 1) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawPolygon(polygon);
}

void drawBox(QPainter &painter, const Ground &ground, const Box &box, QColor outline)
{
    // The three faces meet at the corner (u0, w0, z1). They are the visible ones only while u0, w0
    // and z0 are the smaller bounds.
    const auto g = [&](double u, double w, double z) { return ground.at(u, w, z); };
    const QPolygonF front{g(box.u0, box.w0, box.z0), g(box.u0, box.w1, box.z0), g(box.u0, box.w1, box.z1),
                          g(box.u0, box.w0, box.z1)};
    const QPolygonF side{g(box.u0, box.w0, box.z0), g(box.u1, box.w0, box.z0), g(box.u1, box.w0, box.z1),
                         g(box.u0, box.w0, box.z1)};
    const QPolygonF top{g(box.u0, box.w0, box.z1), g(box.u1, box.w0, box.z1), g(box.u1, box.w1, box.z1),
                        g(box.u0, box.w1, box.z1)};
    fillPolygon(painter, front, box.color, outline);
    fillPolygon(painter, side, shade(box.color, 0.68), outline);
    fillPolygon(painter, top, shade(box.color, 1.3), outline);
}

static QPolygonF disc(const Ground &ground, const Wheel &wheel, double w, double scale)
{
    // The first point is not repeated at the end, because drawPolygon closes the outline itself.
    constexpr int steps = 28;
    QPolygonF points;
    for (int i = 0; i < steps; ++i) {
        const double a = 2.0 * std::numbers::pi * i / steps;
        points << ground.at(wheel.u + wheel.ru * scale * std::cos(a), w,
                            wheel.z + wheel.rz * scale * std::sin(a));
    }
    return points;
}

void drawWheel(QPainter &painter, const Ground &ground, const Wheel &wheel)
{
    const QPolygonF far = disc(ground, wheel, wheel.w1, 1.0);
    const QPolygonF near = disc(ground, wheel, wheel.w0, 1.0);
    // Painted from back to front: the hull of both faces gives the tread's silhouette, then the
    // near face, rim and hub cover its middle.
    fillPolygon(painter, convexHull(far + near), shade(wheel.tyre, 0.8), Qt::black);
    fillPolygon(painter, near, wheel.tyre, Qt::black);
    fillPolygon(painter, disc(ground, wheel, wheel.w0, 0.55), wheel.rim, Qt::black);
    fillPolygon(painter, disc(ground, wheel, wheel.w0, 0.2), shade(wheel.rim, 0.6), QColor());
}

QPolygonF convexHull(QPolygonF points)
{
    std::sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    const auto cross = [](const QPointF &o, const QPointF &a, const QPointF &b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    QPolygonF hull;
    for (int pass = 0; pass < 2; ++pass) {
        const qsizetype start = hull.size();
        for (const QPointF &p : points) {
            // A point that turns clockwise or lies on a straight line is dropped. Counting from
            // start keeps the second pass from eating into the first chain.
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull << p;
        }
        // The chain's last point also begins the next pass, so it is removed here to appear once.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

} // namespace art
