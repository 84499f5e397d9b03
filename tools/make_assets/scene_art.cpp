// The pictures of the mock-up scene. Each is drawn in the scene's one projection from its own
// place in the scene, so that walls, gate, posts, loop and karts line up when composed.
#include "art.h"

#include "mockup/scene_table.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace art {
namespace {

// Colours of the installation.
const QColor cyan(221, 255, 255);      // the walls' lit face
const QColor cyanShade(168, 214, 220); // the walls' face turned away from the light
const QColor cyanJoint(150, 200, 208); // mortar joints
const QColor cyanTop(198, 240, 246);   // coping
const QColor postRed(214, 24, 24);
const QColor gateGreen(0, 168, 0);
const QColor gateDark(0, 84, 0);
const QColor gateLight(96, 222, 96);

// Places of the pictures in the scene (left, top).
constexpr QPoint wallPlace = SceneTable::piece("Image2").place.topLeft();
constexpr QPoint rightSidePlace = SceneTable::piece("Image3").place.topLeft();
constexpr QPoint gatePlace = SceneTable::piece("Image4").place.topLeft();
constexpr QPoint frontPostPlace = SceneTable::piece("Image5").place.topLeft();
constexpr QPoint loopPlace = SceneTable::piece("Image14").place.topLeft();

// The gate grid: its ends along w when closed, and its heights in pixels.
constexpr double gateRightW = -117.25;
constexpr double gateLeftW = -47.75;
constexpr double gateBraceW = -61.0;

// The left wall runs along u = 1 .. 4 from its end towards the upper left.
constexpr double wallU0 = 1.0;
constexpr double wallU1 = 4.0;
constexpr double wallEndW = -66.5;
constexpr double wallHeight = 112.0;

void put(QImage &image, int x, int y, QColor color)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixel(x, y, color.rgb());
}

// A vertical run of pixels in column x covering the heights z0..z1 above the ground, whose row
// under a point of the column groundY gives. A picture drawn at scale s fills s pixel columns
// for each of its own, each from the ground under its own middle, so slopes stay fine.
void column(QImage &image, int x, const std::function<double(double)> &groundY, double z0, double z1,
            const std::function<QColor(double)> &colorAt)
{
    const int s = int(image.devicePixelRatio());
    for (int i = 0; i < s; ++i) {
        const double gy = s * groundY(x + (i + 0.5) / s);
        const int top = int(std::floor(gy - s * z1 + 0.5));
        const int bottom = int(std::floor(gy - s * z0 + 0.5)) - 1;
        for (int y = top; y <= bottom; ++y)
            put(image, x * s + i, y, colorAt(bottom == top ? 0.5 : double(y - top) / (bottom - top)));
    }
}

// Colour across a round tube: dark rim, light just above the middle, darker below.
QColor tube(QColor base, double t)
{
    if (t < 0.12 || t > 0.88)
        return shade(base, 0.5);
    if (t < 0.4)
        return mix(shade(base, 1.35), base, (t - 0.12) / 0.28);
    return mix(base, shade(base, 0.72), (t - 0.4) / 0.48);
}

// --- The sliding gate ---------------------------------------------------------------------

QImage gateGrid(int scale)
{
    QImage image = canvas(280, 152, scale);
    const Ground g = groundAt(gatePlace);
    const auto xOf = [&](double w) { return g.at(0, w).x(); };
    const auto groundY = [&](double x) { return g.origin.y() + (x - g.origin.x()) / 4.0; };
    const int xLeft = int(std::lround(xOf(gateLeftW)));
    const int xRight = int(std::lround(xOf(gateRightW))) - 1;
    const int xBrace = int(std::lround(xOf(gateBraceW)));

    constexpr double railLowZ0 = 6, railLowZ1 = 13;
    constexpr double railTopZ0 = 64, railTopZ1 = 71;
    constexpr double barTopZ = 76;
    const std::array<QColor, 4> barColors{gateDark, gateLight, gateGreen, shade(gateDark, 0.8)};

    // Vertical bars, 9 px apart, with a small spike above the top rail.
    for (int x0 = xLeft + 8; x0 + 4 < xRight - 4; x0 += 9) {
        for (int i = 0; i < 4; ++i) {
            const int x = x0 + i;
            const double top = (i == 1 || i == 2) ? barTopZ + 2 : barTopZ;
            column(image, x, groundY, railLowZ1, top, [&](double) { return barColors[size_t(i)]; });
        }
    }
    // The two rails, as horizontal tubes.
    for (int x = xLeft; x <= xRight; ++x) {
        column(image, x, groundY, railLowZ0, railLowZ1, [](double t) { return tube(gateGreen, t); });
        column(image, x, groundY, railTopZ0, railTopZ1, [](double t) { return tube(gateGreen, t); });
    }
    // The end stiles and the stile closing the braced panel at the left end.
    const auto stile = [&](int x0, int width) {
        for (int i = 0; i < width; ++i) {
            const double t = (i + 0.5) / width;
            column(image, x0 + i, groundY, railLowZ0, railTopZ1, [&](double) { return tube(gateGreen, t); });
        }
    };
    stile(xLeft, 5);
    stile(xRight - 4, 5);
    stile(xBrace - 2, 4);
    // The diagonal brace, from the foot of the left end up to the top of the panel's stile.
    for (int x = xLeft + 5; x < xBrace - 2; ++x) {
        const double t = double(x - xLeft - 5) / (xBrace - 2 - xLeft - 5);
        const double mid = railLowZ1 + 3 + t * (railTopZ0 - railLowZ1 - 6);
        column(image, x, groundY, mid - 3.5, mid + 3.5, [](double s) { return tube(gateGreen, s); });
    }
    // Two rollers under the bottom rail.
    QPainter p;
    beginCrisp(p, image);
    for (double w : {gateLeftW - 9.0, gateRightW + 8.0}) {
        const QPointF c = g.at(0, w, 3.5);
        p.setPen(Qt::black);
        p.setBrush(QColor(70, 70, 70));
        p.drawEllipse(QRectF(c.x() - 4, c.y() - 3.5, 8, 7));
        p.setBrush(QColor(150, 150, 150));
        p.drawEllipse(QRectF(c.x() - 1.5, c.y() - 1.5, 3, 3));
    }
    return image;
}

// --- The left wall with its guide post ----------------------------------------------------

void wallStones(QPainter &p, const Ground &g, const QPolygonF &face, double u, double w0, double w1,
                double height)
{
    p.save();
    p.setClipRegion(QRegion(face.toPolygon()));
    p.setPen(QPen(cyanJoint, 1));
    constexpr double course = 14.0;
    constexpr double stone = 5.5;
    int row = 0;
    for (double z = 0; z < height; z += course, ++row) {
        if (z > 0)
            p.drawLine(g.at(u, w0, z), g.at(u, w1, z));
        const double offset = (row % 2) * stone / 2;
        for (double w = w0 + offset; w < w1; w += stone)
            p.drawLine(g.at(u, w, z), g.at(u, w, std::min(z + course, height)));
    }
    p.restore();
}

QImage leftWall(int scale)
{
    QImage image = canvas(289, 197, scale);
    const Ground g = groundAt(wallPlace);
    QPainter p;
    beginCrisp(p, image);
    constexpr double farW = 8.0;
    constexpr double capZ = 7.0;

    const QPolygonF face{g.at(wallU0, wallEndW), g.at(wallU0, farW), g.at(wallU0, farW, wallHeight),
                         g.at(wallU0, wallEndW, wallHeight)};
    QLinearGradient light(g.at(wallU0, -30, wallHeight), g.at(wallU0, -30, 0));
    light.setColorAt(0, cyan);
    light.setColorAt(1, QColor(204, 244, 248));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPolygon(face);
    wallStones(p, g, face, wallU0, wallEndW, farW, wallHeight);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(face);

    const QPolygonF end{g.at(wallU0, wallEndW), g.at(wallU1, wallEndW), g.at(wallU1, wallEndW, wallHeight),
                        g.at(wallU0, wallEndW, wallHeight)};
    fillPolygon(p, end, cyanShade, Qt::black);

    // The coping: a slab slightly wider than the wall.
    drawBox(p, g,
            Box{wallU0 - 0.4, wallU1 + 0.4, wallEndW - 0.4, farW, wallHeight, wallHeight + capZ, cyanTop});

    // The guide post at the wall's end; its hook reaches over the gate's top rail.
    constexpr double postW0 = -70.5, postW1 = wallEndW;
    constexpr double postU0 = 1.2, postU1 = 3.0;
    constexpr double postZ = 90.0;
    drawBox(p, g, Box{postU0, postU1, postW0, postW1, 0, postZ, postRed});
    p.setPen(QPen(QColor(255, 120, 120), 1));
    p.drawLine(g.at(postU0, postW0 + 1.0, 3), g.at(postU0, postW0 + 1.0, postZ - 2));
    // The hook: a bent bar from the post's top over the gate's top rail, ending in a curl.
    const QPolygonF hook{g.at(postU0 + 0.9, -68.5, postZ - 3),
                         g.at(-1.2, -68.5, postZ - 3),
                         g.at(-1.9, -68.5, postZ - 6),
                         g.at(-1.9, -68.5, 79),
                         g.at(-1.2, -68.5, 76),
                         g.at(-0.4, -68.5, 78)};
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(hook);
    p.setPen(QPen(postRed, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(hook);
    p.setPen(QPen(QColor(255, 120, 120), 1));
    p.drawLine(hook[0] + QPointF(0, -1), hook[1] + QPointF(0, -1));
    return image;
}

// --- The front post -------------------------------------------------------------------------

void post(QPainter &p, const Ground &g, double u0, double w0, double size, double height, double capHeight)
{
    const double u1 = u0 + size, w1 = w0 + size;
    drawBox(p, g, Box{u0, u1, w0, w1, 0, height, postRed});
    // A light stripe down the lit face, a plinth line and a pyramid cap.
    p.setPen(QPen(QColor(255, 110, 100), 1));
    p.drawLine(g.at(u0, w0 + size * 0.3, 8), g.at(u0, w0 + size * 0.3, height - 3));
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.drawLine(g.at(u0, w0, 8), g.at(u0, w1, 8));
    p.drawLine(g.at(u0, w0, 8), g.at(u1, w0, 8));
    const QPointF apex = g.at(u0 + size / 2, w0 + size / 2, height + capHeight);
    fillPolygon(p, QPolygonF{g.at(u0, w0, height), g.at(u0, w1, height), apex}, QColor(236, 64, 56),
                Qt::black);
    fillPolygon(p, QPolygonF{g.at(u0, w0, height), g.at(u1, w0, height), apex}, QColor(160, 10, 10),
                Qt::black);
}

QImage frontPost(int scale)
{
    QImage image = canvas(33, 134, scale);
    const Ground g = groundAt(frontPostPlace);
    QPainter p;
    beginCrisp(p, image);
    post(p, g, -12.3, -74.2, 3.95, 116, 7);
    return image;
}

// --- The pedestrian gate and the curved right wall -----------------------------------------

QImage rightSide(int scale)
{
    QImage image = canvas(298, 182, scale);
    const Ground g = groundAt(rightSidePlace);
    QPainter p;
    beginCrisp(p, image);

    // The curved wall: it leaves the second post along the gate's line, then bends outwards.
    constexpr double startU = -0.75, startW = -130.0;
    constexpr double radius = 14.0, half = 1.25, height = 100.0, straight = 60.0;
    const QPointF centre(startU + radius, startW);
    struct Sample {
        double u, w;   // on the visible (outer) face
        double iu, iw; // on the inner face
        double light;  // 1 facing -u, 0 facing -w
    };
    std::vector<Sample> samples;
    constexpr int arcSteps = 24;
    for (int i = 0; i <= arcSteps; ++i) {
        const double a = (std::numbers::pi / 2) * i / arcSteps;
        const double cu = -std::cos(a), cw = -std::sin(a);
        samples.push_back({centre.x() + (radius + half) * cu, centre.y() + (radius + half) * cw,
                           centre.x() + (radius - half) * cu, centre.y() + (radius - half) * cw,
                           std::cos(a)});
    }
    for (double d = 4; d <= straight; d += 4) {
        const Sample &last = samples[arcSteps];
        samples.push_back({centre.x() + d, last.w, centre.x() + d, last.iw, 0.0});
    }
    const auto toFace = [&](const Sample &s, double z) { return g.at(s.u, s.w, z); };
    QPolygonF face;
    for (const Sample &s : samples)
        face << toFace(s, 0);
    for (auto it = samples.rbegin(); it != samples.rend(); ++it)
        face << toFace(*it, height);
    // Shade strip by strip, the part turned to the light the brightest.
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const QColor c = mix(cyanShade, cyan, 0.5 * (samples[i].light + samples[i + 1].light));
        const QPolygonF strip{toFace(samples[i], 0), toFace(samples[i + 1], 0),
                              toFace(samples[i + 1], height), toFace(samples[i], height)};
        p.setPen(QPen(c, 1));
        p.setBrush(c);
        p.drawPolygon(strip);
    }
    p.save();
    p.setClipRegion(QRegion(face.toPolygon()));
    p.setPen(QPen(cyanJoint, 1));
    constexpr double course = 14.0;
    int row = 0;
    for (double z = 0; z < height; z += course, ++row) {
        QPolygonF line;
        for (const Sample &s : samples)
            line << toFace(s, z);
        if (z > 0)
            p.drawPolyline(line);
        for (size_t i = (row % 2) * 2; i < samples.size(); i += 4)
            p.drawLine(toFace(samples[i], z), toFace(samples[i], std::min(z + course, height)));
    }
    p.restore();
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(face);
    // Its coping.
    QPolygonF top;
    for (const Sample &s : samples)
        top << g.at(s.u, s.w, height);
    for (auto it = samples.rbegin(); it != samples.rend(); ++it)
        top << g.at(it->iu, it->iw, height);
    fillPolygon(p, top, cyanTop, Qt::black);

    // The pedestrian gate between the two posts: a frame of tubes with bars and a handle.
    constexpr double gateW0 = -127.6, gateW1 = -116.4;
    const auto xOf = [&](double w) { return int(std::lround(g.at(0, w).x())); };
    const auto groundY = [&](double x) { return g.origin.y() + (x - g.origin.x()) / 4.0; };
    const int x0 = xOf(gateW1), x1 = xOf(gateW0);
    constexpr double low0 = 6, low1 = 11, high0 = 62, high1 = 67;
    for (int x = x0 + 5; x + 3 < x1 - 3; x += 6) {
        const std::array<QColor, 3> bar{gateDark, gateLight, gateGreen};
        for (int i = 0; i < 3; ++i)
            column(image, x + i, groundY, low1, high0, [&](double) { return bar[size_t(i)]; });
    }
    for (int x = x0; x <= x1; ++x) {
        column(image, x, groundY, low0, low1, [](double t) { return tube(gateGreen, t); });
        column(image, x, groundY, high0, high1, [](double t) { return tube(gateGreen, t); });
        column(image, x, groundY, 34, 38, [](double t) { return tube(gateGreen, t); });
    }
    for (int x : {x0, x1 - 3}) {
        for (int i = 0; i < 4; ++i)
            column(image, x + i, groundY, low0, high1,
                   [&](double) { return tube(gateGreen, (i + 0.5) / 4); });
    }
    p.setPen(Qt::black);
    p.setBrush(QColor(40, 40, 40));
    const QPointF handle = g.at(0, gateW0 + 1.6, 42);
    p.drawRect(QRectF(handle.x() - 2, handle.y() - 1, 5, 3));

    // The two posts; the lamp stands on the first one.
    post(p, g, -2.0, -130.0, 2.5, 112, 5);
    post(p, g, -2.0, -116.5, 2.5, 120, 0);
    return image;
}

// --- The ground loop ------------------------------------------------------------------------

QImage groundLoop(QColor outline, int scale)
{
    QImage image = canvas(221, 60, scale);
    const Ground g = groundAt(loopPlace);
    constexpr double u0 = -42.5, u1 = -18.0, w0 = -116.5, w1 = -87.0, r = 2.5;
    // The rounded rectangle, sampled in ground units then projected.
    QPolygonF outlinePoints;
    const std::array<QPointF, 4> corners{QPointF(u0 + r, w0 + r), QPointF(u1 - r, w0 + r),
                                         QPointF(u1 - r, w1 - r), QPointF(u0 + r, w1 - r)};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= 6; ++i) {
            const double a = std::numbers::pi * (1.0 + c * 0.5 + i / 12.0);
            outlinePoints << g.at(corners[size_t(c)].x() + r * std::cos(a),
                                  corners[size_t(c)].y() + r * std::sin(a));
        }
    }
    QPainter p;
    beginCrisp(p, image);
    p.setPen(QPen(outline, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outlinePoints);
    return image;
}

// --- The karts ------------------------------------------------------------------------------

// A kart is modelled along s (forward) and l (to the driver's left), in ground units, with
// heights in pixels. The view scales it and turns it into the scene's u and w: the incoming
// kart heads for -u (towards the viewer), the outgoing one for +u.
struct KartView {
    Ground ground;
    int heading; // -1: incoming, +1: outgoing
    static constexpr double scale = 1.1;

    double u(double s) const { return heading * s * scale; }
    double w(double l) const { return heading * l * scale; }
    static double z(double height) { return height * scale; }
    QPointF at(double s, double l, double height) const { return ground.at(u(s), w(l), z(height)); }
    // Distance towards the viewer of a ground point, to draw the far parts first.
    double nearness(double s, double l) const { return -(u(s) + w(l)); }
};

const QColor kartBody(24, 96, 214);
const QColor kartYellow(250, 204, 0);
const QColor suit(255, 122, 0);
const QColor tyre(38, 38, 38);

struct Part {
    double depth;
    std::function<void(QPainter &)> draw;
};

void addBox(std::vector<Part> &parts, const KartView &v, double s0, double s1, double l0, double l1,
            double z0, double z1, QColor color)
{
    const double ua = v.u(s0), ub = v.u(s1), wa = v.w(l0), wb = v.w(l1);
    const Box box{
        std::min(ua, ub), std::max(ua, ub), std::min(wa, wb), std::max(wa, wb), v.z(z0), v.z(z1), color};
    parts.push_back(
        {v.nearness((s0 + s1) / 2, (l0 + l1) / 2), [v, box](QPainter &p) { drawBox(p, v.ground, box); }});
}

void addWheel(std::vector<Part> &parts, const KartView &v, double s, double l0, double l1, double radius)
{
    const double wa = v.w(l0), wb = v.w(l1);
    const double r = radius * KartView::scale;
    const Wheel wheel{v.u(s),           r * 4.0,          r,    r * 4.0,
                      std::min(wa, wb), std::max(wa, wb), tyre, QColor(170, 170, 176)};
    parts.push_back(
        {v.nearness(s, (l0 + l1) / 2), [v, wheel](QPainter &p) { drawWheel(p, v.ground, wheel); }});
}

// centre: where the kart's middle, on the ground, lies in the picture.
QImage kart(int width, int height, QPointF centre, int heading, int scale)
{
    QImage image = canvas(width, height, scale);
    const KartView v{Ground{centre}, heading};
    const bool frontView = heading < 0;
    QPainter p;
    beginCrisp(p, image);

    // Shadow on the ground.
    const QColor shadow(176, 176, 176);
    fillPolygon(p,
                QPolygonF{v.at(10.2, 8.2, 0), v.at(10.2, -8.2, 0), v.at(-10.2, -8.2, 0), v.at(-10.2, 8.2, 0)},
                shadow, shadow);

    std::vector<Part> parts;
    // Wheels: wide at the back.
    addWheel(parts, v, 6.8, 5.6, 7.6, 1.7);
    addWheel(parts, v, 6.8, -7.6, -5.6, 1.7);
    addWheel(parts, v, -6.8, 5.0, 7.9, 2.0);
    addWheel(parts, v, -6.8, -7.9, -5.0, 2.0);
    // Floor pan, nose fairing, dashboard, side pods, rear bumper, engine with its exhaust.
    addBox(parts, v, -8.5, 7.0, -4.2, 4.2, 4, 8, shade(kartBody, 0.8));
    addBox(parts, v, 7.0, 10.0, -4.6, 4.6, 4, 13, kartBody);
    addBox(parts, v, 2.0, 7.0, -2.4, 2.4, 8, 17, kartBody);
    addBox(parts, v, -4.5, 4.5, 4.2, 5.5, 5, 12, kartYellow);
    addBox(parts, v, -4.5, 4.5, -5.5, -4.2, 5, 12, kartYellow);
    addBox(parts, v, -10.2, -9.0, -5.5, 5.5, 5, 11, QColor(120, 120, 128));
    addBox(parts, v, -7.5, -4.2, -4.2, -1.8, 8, 22, QColor(136, 136, 146));
    addBox(parts, v, -9.6, -7.5, -3.6, -2.8, 12, 15, QColor(90, 90, 96));
    // Seat, driver's legs, body and shoulders.
    addBox(parts, v, -5.2, -2.2, -2.4, 2.4, 8, 23, QColor(40, 40, 44));
    addBox(parts, v, -1.0, 3.2, -2.0, 2.0, 12, 19, suit);
    addBox(parts, v, -3.8, -1.2, -2.0, 2.0, 12, 33, suit);
    addBox(parts, v, -3.9, -1.1, -2.6, 2.6, 33, 38, shade(suit, 1.1));
    // Arms reaching for the steering wheel.
    for (double side : {1.0, -1.0}) {
        const QPointF shoulder = v.at(-2.4, 2.3 * side, 35), hand = v.at(2.4, 1.3 * side, 25);
        parts.push_back({v.nearness(0.0, 1.8 * side), [shoulder, hand](QPainter &q) {
                             q.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
                             q.drawLine(shoulder, hand);
                             q.setPen(QPen(shade(suit, 0.85), 3, Qt::SolidLine, Qt::RoundCap));
                             q.drawLine(shoulder, hand);
                         }});
    }
    const QPointF wheelCentre = v.at(2.6, 0, 25);
    parts.push_back({v.nearness(2.6, 0), [wheelCentre](QPainter &q) {
                         q.setPen(QPen(Qt::black, 2));
                         q.setBrush(Qt::NoBrush);
                         q.drawEllipse(wheelCentre, 6.5, 3.2);
                     }});
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part &a, const Part &b) { return a.depth < b.depth; });
    for (const Part &part : parts)
        part.draw(p);

    // The race number on the nose, seen from the front.
    if (frontView) {
        const QPolygonF plate{v.at(10.0, 3.0, 6), v.at(10.0, -3.0, 6), v.at(10.0, -3.0, 12),
                              v.at(10.0, 3.0, 12)};
        fillPolygon(p, plate, kartYellow, Qt::black);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(v.at(10.0, 0.9, 10.5), v.at(10.0, -0.7, 10.5));
        p.drawLine(v.at(10.0, -0.7, 10.5), v.at(10.0, 0.5, 7));
    }

    // The helmet, drawn last: it stands above everything else.
    const QPointF head = v.at(-2.4, 0, 45);
    constexpr double radius = 7.5;
    QRadialGradient helmet(head + QPointF(-2.5, -3.5), 10);
    helmet.setColorAt(0, QColor(255, 238, 130));
    helmet.setColorAt(1, QColor(206, 150, 0));
    p.setPen(Qt::black);
    p.setBrush(helmet);
    p.drawEllipse(head, radius, radius);
    if (frontView) {
        // Visor facing forward, to the lower left.
        fillPolygon(p,
                    QPolygonF{head + QPointF(-7.5, -1.5), head + QPointF(-1.5, -3.5),
                              head + QPointF(2.5, 0.5), head + QPointF(-5.5, 4.0)},
                    QColor(30, 30, 70), Qt::black);
        p.setPen(QColor(120, 150, 220));
        p.drawLine(head + QPointF(-5.5, -1), head + QPointF(-2.5, -2));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 30, 30));
        p.drawRect(QRectF(head.x() - 6.5, head.y() - 1.5, 13, 3));
    }
    return image;
}

} // namespace

std::vector<Picture> scenePictures(int scale)
{
    std::vector<Picture> pictures;
    const auto add = [&](const QString &name, QImage image, bool transparent = true) {
        pictures.push_back({QStringLiteral("scene/%1.png").arg(name), std::move(image), transparent});
    };
    // The karts' centres put the incoming lane at w = -89 and the outgoing one at w = -105,
    // both between the gateway's posts, and bring each nose to the closed gate where the
    // motion stops it (incoming at left 316, outgoing at left 296).
    add("Image1", kart(168, 119, QPointF(84, 76), -1, scale));
    add("Image2", leftWall(scale));
    add("Image3", rightSide(scale));
    add("Image4", gateGrid(scale));
    add("Image5", frontPost(scale));
    add("Image6", kart(174, 109, QPointF(87, 65), +1, scale));
    add("Image13", groundLoop(QColor(230, 0, 0), scale));
    add("Image14", groundLoop(QColor(255, 176, 0), scale));
    return pictures;
}

} // namespace art
