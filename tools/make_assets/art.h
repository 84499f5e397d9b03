// Drawing helpers shared by the pictures: the scene's ground projection, shaded boxes and
// cylinders drawn without anti-aliasing, and the list of pictures the tool writes.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPolygonF>
#include <QString>

#include <vector>

namespace art {

// The scene is one parallel projection of the installation. A ground point is given by u, along
// the vehicles' path (growing outwards, to the upper right: 4 px right and 1 px up per unit),
// and w, along the gate (growing to the upper left: 4 px left and 1 px up per unit); z is the
// height in pixels. The line u = 0 is the foot of the closed gate.
struct Ground {
    QPointF origin; // picture point of u = 0, w = 0, z = 0

    QPointF at(double u, double w, double z = 0.0) const
    {
        return origin + QPointF(4.0 * (u - w), -(u + w) - z);
    }
};

// Scene point of u = 0, w = 0: the closed gate's foot runs along y = 121.5 + x / 4.
inline constexpr QPointF sceneOrigin{0.0, 121.5};

// The projection as seen from a picture whose top-left corner lies at scenePlace.
inline Ground groundAt(QPoint scenePlace)
{
    return Ground{sceneOrigin - QPointF(scenePlace)};
}

// A picture of width x height filled with one colour (white for the transparent ones), drawn at
// the given scale: it holds scale x scale pixels for each of its own, and a painter on it draws
// in its own coordinates, so the same code draws the 1x and the 2x picture.
QImage canvas(int width, int height, int scale, QColor fill = QColor(255, 255, 255));

// A painter that never anti-aliases: edges against the white background stay crisp.
void beginCrisp(QPainter &painter, QImage &image);

// The colour scaled towards black (factor < 1) or towards white (factor > 1), kept in range.
QColor shade(QColor color, double factor);

// Blend of a and b, t = 0 gives a, t = 1 gives b.
QColor mix(QColor a, QColor b, double t);

void fillPolygon(QPainter &painter, const QPolygonF &polygon, QColor fill, QColor outline);

// An upright box of the scene, from u0 to u1, w0 to w1, z0 to z1. Only the faces that the
// viewer sees are drawn: the one facing -u (lit), the one facing -w (in shade) and the top.
struct Box {
    double u0, u1, w0, w1, z0, z1;
    QColor color;
};
void drawBox(QPainter &painter, const Ground &ground, const Box &box, QColor outline = Qt::black);

// A cylinder whose axis runs along w from w0 to w1; its round faces stand in the (u, z) plane,
// centred on (u, z) with radius ru units along u and rz pixels up. Wheels of the karts.
struct Wheel {
    double u, z, ru, rz, w0, w1;
    QColor tyre;
    QColor rim;
};
void drawWheel(QPainter &painter, const Ground &ground, const Wheel &wheel);

// The convex hull of a point set (for the tread between a wheel's two faces).
QPolygonF convexHull(QPolygonF points);

// One picture the tool writes, its path below the assets folder, and whether white is drawn
// transparent by the program (so its edges must not leave near-white halos).
struct Picture {
    QString path;
    QImage image;
    bool transparent;
};

std::vector<Picture> scenePictures(int scale);
std::vector<Picture> buttonPictures(int scale);
QImage iconPicture(int scale);
QImage diagramPicture(int scale);

// Writes an RGB JPEG through libjpeg's compression interface.
bool writeJpeg(const QImage &image, const QString &path, int quality, QString *error);

} // namespace art
