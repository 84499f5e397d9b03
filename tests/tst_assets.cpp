// The program's pictures as the resources hold them: sizes, their drawings for dense screens,
// white backgrounds without pale fringes, the two-state pieces, the icon and desktop entry, the
// picture reader and the JPEG decoder.
#include "widgets/jpeg_image.h"
#include "widgets/picture_file.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

constexpr QRgb white = qRgb(255, 255, 255);
constexpr QRgb olive = qRgb(128, 128, 0);
constexpr int nearWhite = 230;

bool isNearWhite(QRgb c)
{
    return c != white && qRed(c) >= nearWhite && qGreen(c) >= nearWhite && qBlue(c) >= nearWhite;
}

QImage load(const QString &path)
{
    return readPicture(path).convertToFormat(QImage::Format_RGB32);
}

struct Asset {
    const char *path;
    int width, height;
};

// Every picture and its size; each has its "@2x" drawing beside it, twice the size.
constexpr Asset assets[] = {
    {":/scene/Image1.png", 168, 119},
    {":/scene/Image2.png", 289, 197},
    {":/scene/Image3.png", 298, 182},
    {":/scene/Image4.png", 280, 152},
    {":/scene/Image5.png", 33, 134},
    {":/scene/Image6.png", 174, 109},
    {":/scene/Image7.png", 16, 21},
    {":/scene/Image8.png", 12, 14},
    {":/scene/Image9.png", 16, 21},
    {":/scene/Image10.png", 217, 91},
    {":/scene/Image11.png", 42, 36},
    {":/scene/Image12.png", 42, 37},
    {":/scene/Image13.png", 221, 60},
    {":/scene/Image14.png", 221, 60},
    {":/scene/Imgyro.png", 12, 14},
    {":/buttons/arrow_up.png", 16, 16},
    {":/buttons/arrow_down.png", 16, 16},
    {":/buttons/arrow_up_disabled.png", 16, 16},
    {":/buttons/arrow_down_disabled.png", 16, 16},
    {":/buttons/remote.png", 81, 44},
    {":/icon/portail.png", 32, 32},
    {":/diagram/chaine.jpg", 700, 400},
};

// The largest difference between two colours in one channel.
int distance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The mean colour of the 2x2 block of pixels from (x, y), edges repeated outside the picture.
QRgb blockMean(const QImage &image, int x, int y)
{
    int r = 0, g = 0, b = 0;
    for (int j = y; j < y + 2; ++j) {
        for (int i = x; i < x + 2; ++i) {
            const QRgb c =
                image.pixel(std::clamp(i, 0, image.width() - 1), std::clamp(j, 0, image.height() - 1));
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    }
    return qRgb(r / 4, g / 4, b / 4);
}

// The drawn pixels of the plain picture (those not of its top-left corner's colour) that the
// sharp one, halved, does not show: a pixel is shown when one of the 2x2 blocks of the sharp
// picture at its place, or one sharp pixel aside, has its colour within a fifth of the range.
// The aside blocks allow for outlines, which fall half a plain pixel apart at the two scales.
double unmatchedShare(const QImage &plain, const QImage &sharp)
{
    constexpr int tolerance = 48;
    const QRgb background = plain.pixel(0, 0);
    int drawn = 0, unmatched = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb c = plain.pixel(x, y);
            if (c == background)
                continue;
            ++drawn;
            int best = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    best = std::min(best, distance(c, blockMean(sharp, 2 * x + dx, 2 * y + dy)));
            unmatched += best > tolerance;
        }
    }
    return drawn ? double(unmatched) / drawn : 1.0;
}

QByteArray diagramBytes()
{
    QFile file(QStringLiteral(":/diagram/chaine.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void size_data();
    void size();
    void sharpIsTheSameDrawing_data();
    void sharpIsTheSameDrawing();
    void loaderFollowsTheRatio_data();
    void loaderFollowsTheRatio();
    void loaderRefusesAMismatchedSharpFile();
    void sharpPathNamesTheFileBeside_data();
    void sharpPathNamesTheFileBeside();
    void whiteWhereExpected_data();
    void whiteWhereExpected();
    void noPaleFringe_data();
    void noPaleFringe();
    void opaquePictures_data();
    void opaquePictures();
    void gateGapsAreWhite();
    void loopInsideIsWhite_data();
    void loopInsideIsWhite();
    void twoStatePiecesDiffer_data();
    void twoStatePiecesDiffer();
    void icon_data();
    void icon();
    void desktopEntry();
    void decodesDiagram();
    void captionsLeaveTheFlowsVisible_data();
    void captionsLeaveTheFlowsVisible();
    void decodeReportsBadData_data();
    void decodeReportsBadData();
};

void TestAssets::size_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("expected");
    for (const Asset &a : assets) {
        const QString path = QString::fromLatin1(a.path);
        QTest::newRow(a.path + 2) << path << QSize(a.width, a.height);
        const QString sharp = sharpPath(path);
        QTest::newRow(qPrintable(sharp.mid(2))) << sharp << QSize(a.width, a.height) * 2;
    }
}

void TestAssets::size()
{
    QFETCH(QString, path);
    QFETCH(QSize, expected);
    QString error;
    const QImage image = readPicture(path, &error);
    QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(": ") + error));
    QCOMPARE(image.size(), expected);
}

// Halved, each "@2x" drawing shows what its plain picture shows; the two states of a piece, or
// two different pictures, do not pass for one another.
void TestAssets::sharpIsTheSameDrawing_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("sharp");
    QTest::addColumn<bool>("same");
    for (const Asset &a : assets) {
        const QString path = QString::fromLatin1(a.path);
        QTest::newRow(a.path + 2) << path << sharpPath(path) << true;
    }
    QTest::newRow("loop idle against detecting") << ":/scene/Image14.png"
                                                 << ":/scene/Image13@2x.png" << false;
    QTest::newRow("indicator lit against off") << ":/scene/Image7.png"
                                               << ":/scene/Image9@2x.png" << false;
    QTest::newRow("warning light lit against rest") << ":/scene/Image8.png"
                                                    << ":/scene/Imgyro@2x.png" << false;
    QTest::newRow("push button pressed against released") << ":/scene/Image11.png"
                                                          << ":/scene/Image12@2x.png" << false;
    QTest::newRow("arrow up against down") << ":/buttons/arrow_up.png"
                                           << ":/buttons/arrow_down@2x.png" << false;
}

void TestAssets::sharpIsTheSameDrawing()
{
    QFETCH(QString, plain);
    QFETCH(QString, sharp);
    QFETCH(bool, same);
    const QImage a = load(plain), b = load(sharp);
    QVERIFY(!a.isNull() && !b.isNull());
    const double share = unmatchedShare(a, b.copy(0, 0, a.width() * 2, a.height() * 2));
    QVERIFY2((share <= 0.1) == same, qPrintable(QString::number(share)));
}

// Above a ratio of 1 the "@2x" drawing is read, with its device pixel ratio; at 1 nothing is.
void TestAssets::loaderFollowsTheRatio_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("sharp");
    for (const char *path : {":/scene/Image1.png", ":/diagram/chaine.jpg"}) {
        QTest::addRow("%s at 1", path + 2) << QString::fromLatin1(path) << 1.0 << false;
        QTest::addRow("%s at 1.5", path + 2) << QString::fromLatin1(path) << 1.5 << true;
        QTest::addRow("%s at 2", path + 2) << QString::fromLatin1(path) << 2.0 << true;
    }
}

void TestAssets::loaderFollowsTheRatio()
{
    QFETCH(QString, path);
    QFETCH(qreal, ratio);
    QFETCH(bool, sharp);
    const QImage plain = readPicture(path);
    QVERIFY(!plain.isNull());
    QCOMPARE(plain.devicePixelRatio(), 1.0);
    const QImage drawing = sharpPicture(path, plain.size(), ratio);
    QCOMPARE(!drawing.isNull(), sharp);
    if (sharp) {
        QCOMPARE(drawing.size(), plain.size() * 2);
        QCOMPARE(drawing.devicePixelRatio(), 2.0);
        QCOMPARE(drawing.deviceIndependentSize(), QSizeF(plain.size()));
        QImage file = readPicture(sharpPath(path));
        file.setDevicePixelRatio(2.0);
        QCOMPARE(drawing, file);
    }
}

// A missing "@2x" file, or one of the wrong size, leaves the plain picture to be drawn.
void TestAssets::loaderRefusesAMismatchedSharpFile()
{
    QTemporaryDir dir;
    QImage plain(4, 3, QImage::Format_RGB32);
    plain.fill(Qt::red);
    QVERIFY(plain.save(dir.filePath(QStringLiteral("alone.png"))));
    QVERIFY(plain.save(dir.filePath(QStringLiteral("odd.png"))));
    QVERIFY(plain.scaled(7, 6).save(dir.filePath(QStringLiteral("odd@2x.png"))));
    QVERIFY(sharpPicture(dir.filePath(QStringLiteral("alone.png")), plain.size(), 2.0).isNull());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("odd@2x.png is not twice the size")));
    QVERIFY(sharpPicture(dir.filePath(QStringLiteral("odd.png")), plain.size(), 2.0).isNull());

    QString error;
    QVERIFY(readPicture(dir.filePath(QStringLiteral("none.png")), &error).isNull());
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(readPicture(dir.filePath(QStringLiteral("none.jpg")), &error).isNull());
    QVERIFY(!error.isEmpty());
}

void TestAssets::sharpPathNamesTheFileBeside_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("picture") << ":/scene/Image1.png"
                             << ":/scene/Image1@2x.png";
    QTest::newRow("JPEG") << ":/diagram/chaine.jpg"
                          << ":/diagram/chaine@2x.jpg";
    QTest::newRow("dot in a folder name") << "/tmp/v1.2/picture"
                                          << "/tmp/v1.2/picture@2x";
    QTest::newRow("two dots") << "a/b.c.png"
                              << "a/b.c@2x.png";
}

void TestAssets::sharpPathNamesTheFileBeside()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(sharpPath(path), expected);
}

// Points of each transparent picture that lie outside the drawn object.
void TestAssets::whiteWhereExpected_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<QPoint>>("points");
    const auto corners = [](int w, int h) {
        return QList<QPoint>{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    };
    QTest::newRow("incoming kart") << ":/scene/Image1.png" << corners(168, 119);
    QTest::newRow("left wall") << ":/scene/Image2.png"
                               << QList<QPoint>{{288, 0}, {0, 196}, {288, 196}, {100, 190}};
    QTest::newRow("right side") << ":/scene/Image3.png" << corners(298, 182);
    QTest::newRow("gate") << ":/scene/Image4.png" << corners(280, 152);
    QTest::newRow("front post") << ":/scene/Image5.png" << QList<QPoint>{{32, 0}, {0, 133}, {32, 133}};
    QTest::newRow("outgoing kart") << ":/scene/Image6.png" << corners(174, 109);
    QTest::newRow("indicator lit") << ":/scene/Image7.png" << QList<QPoint>{{15, 0}, {0, 20}};
    QTest::newRow("warning light lit") << ":/scene/Image8.png" << QList<QPoint>{{0, 0}, {11, 0}};
    QTest::newRow("indicator off") << ":/scene/Image9.png" << QList<QPoint>{{15, 0}, {0, 20}};
    QTest::newRow("collision banner") << ":/scene/Image10.png" << corners(217, 91);
    QTest::newRow("loop detecting") << ":/scene/Image13.png" << corners(221, 60) + QList<QPoint>{{110, 30}};
    QTest::newRow("loop idle") << ":/scene/Image14.png" << corners(221, 60) + QList<QPoint>{{110, 30}};
    QTest::newRow("warning light at rest") << ":/scene/Imgyro.png" << QList<QPoint>{{0, 0}, {11, 0}};
    QTest::newRow("remote key") << ":/buttons/remote.png" << corners(81, 44);
}

void TestAssets::whiteWhereExpected()
{
    QFETCH(QString, path);
    QFETCH(QList<QPoint>, points);
    const QImage image = load(path);
    for (const QPoint &point : points)
        QVERIFY2(image.pixel(point) == white,
                 qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
    // And the object itself is there: not everything is white.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != white;
    }
    QVERIFY(drawn > image.width() * image.height() / 50);
}

// An anti-aliased edge leaves almost-white pixels next to the white background; once white is
// drawn transparent they show as a pale fringe. None may touch an exactly white pixel.
void TestAssets::noPaleFringe_data()
{
    QTest::addColumn<QString>("path");
    for (const char *name : {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8",
                             "Image9", "Image10", "Image13", "Image14", "Imgyro"}) {
        QTest::newRow(name) << QStringLiteral(":/scene/%1.png").arg(QLatin1String(name));
        QTest::addRow("%s@2x", name) << QStringLiteral(":/scene/%1@2x.png").arg(QLatin1String(name));
    }
    QTest::newRow("remote") << QStringLiteral(":/buttons/remote.png");
    QTest::newRow("remote@2x") << QStringLiteral(":/buttons/remote@2x.png");
}

void TestAssets::noPaleFringe()
{
    QFETCH(QString, path);
    const QImage image = load(path);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isNearWhite(image.pixel(x, y)))
                continue;
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint n = QPoint(x, y) + d;
                QVERIFY2(!image.rect().contains(n) || image.pixel(n) != white,
                         qPrintable(QStringLiteral("pale pixel at (%1, %2)").arg(x).arg(y)));
            }
        }
    }
}

// The push button is shown as it is, and the arrow pictures sit on olive.
void TestAssets::opaquePictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRgb>("corner");
    QTest::newRow("push button pressed") << ":/scene/Image11.png" << qRgb(44, 46, 56);
    QTest::newRow("push button released") << ":/scene/Image12.png" << qRgb(44, 46, 56);
    QTest::newRow("arrow up") << ":/buttons/arrow_up.png" << olive;
    QTest::newRow("arrow down") << ":/buttons/arrow_down.png" << olive;
    QTest::newRow("arrow up disabled") << ":/buttons/arrow_up_disabled.png" << olive;
    QTest::newRow("arrow down disabled") << ":/buttons/arrow_down_disabled.png" << olive;
}

void TestAssets::opaquePictures()
{
    QFETCH(QString, path);
    QFETCH(QRgb, corner);
    const QImage image = load(path);
    const int w = image.width() - 1, h = image.height() - 1;
    for (const QPoint p : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
        QCOMPARE(image.pixel(p), corner);
    bool hasRed = false;
    for (int y = 0; y <= h; ++y) {
        for (int x = 0; x <= w; ++x) {
            QVERIFY(image.pixel(x, y) != white);
            hasRed |= image.pixel(x, y) == qRgb(255, 0, 0);
        }
    }
    QCOMPARE(hasRed,
             path.contains(QLatin1String("arrow_up.png")) || path.contains(QLatin1String("arrow_down.png")));
}

// The wall must show between the gate's bars: across its middle the gate alternates between
// bars and white gaps.
void TestAssets::gateGapsAreWhite()
{
    const QImage image = load(QStringLiteral(":/scene/Image4.png"));
    for (int x : {40, 140, 240}) {
        // A slanted line through the middle of the grid, parallel to its rails.
        int gaps = 0;
        bool inGap = false;
        for (int dx = -30; dx <= 30; ++dx) {
            const int px = x + dx;
            const int py = 40 + px / 4;
            const bool isWhite = image.pixel(px, py) == white;
            gaps += isWhite && !inGap;
            inGap = isWhite;
        }
        QVERIFY2(gaps >= 5, qPrintable(QString::number(gaps)));
    }
}

// The hover test reads exact white: inside the loop's outline everything is white, and the
// outline itself is one colour.
void TestAssets::loopInsideIsWhite_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRgb>("outline");
    QTest::newRow("idle") << ":/scene/Image14.png" << qRgb(255, 176, 0);
    QTest::newRow("detecting") << ":/scene/Image13.png" << qRgb(230, 0, 0);
}

void TestAssets::loopInsideIsWhite()
{
    QFETCH(QString, path);
    QFETCH(QRgb, outline);
    const QImage image = load(path);
    int outlinePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        int crossings = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == white)
                continue;
            QCOMPARE(c, outline);
            ++outlinePixels;
            crossings += x == 0 || image.pixel(x - 1, y) == white;
        }
        // A row crosses the outline at most twice: nothing is drawn inside.
        QVERIFY2(crossings <= 2, qPrintable(QStringLiteral("row %1").arg(y)));
    }
    QVERIFY(outlinePixels > 400);
    QCOMPARE(image.pixel(110, 30), white);
}

// Each two-state piece shows a visible change between its pictures.
void TestAssets::twoStatePiecesDiffer_data()
{
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QString>("active");
    QTest::newRow("loop") << ":/scene/Image14.png"
                          << ":/scene/Image13.png";
    QTest::newRow("warning light") << ":/scene/Imgyro.png"
                                   << ":/scene/Image8.png";
    QTest::newRow("indicator") << ":/scene/Image9.png"
                               << ":/scene/Image7.png";
    QTest::newRow("push button") << ":/scene/Image12.png"
                                 << ":/scene/Image11.png";
}

void TestAssets::twoStatePiecesDiffer()
{
    QFETCH(QString, rest);
    QFETCH(QString, active);
    const QImage a = load(rest), b = load(active);
    QCOMPARE(a.width(), b.width());
    int differing = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    }
    QVERIFY(differing > 10);
}

void TestAssets::icon_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("plain") << 1;
    QTest::newRow("@2x") << 2;
}

void TestAssets::icon()
{
    QFETCH(int, scale);
    const QString path = QStringLiteral(":/icon/portail.png");
    const QImage image = load(scale == 1 ? path : sharpPath(path));
    const int side = 32 * scale;
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(side - 1, side - 1), qRgb(0, 0, 0));
    // The sixteen-colour look: every pixel is one of the classic palette's colours.
    const QList<QRgb> palette{qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                              qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                              qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                              qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    int lime = 0, red = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb c = image.pixel(x, y);
            QVERIFY(palette.contains(c));
            // The grid above, the arrow below.
            lime += c == qRgb(0, 255, 0) && y < 20 * scale;
            red += c == qRgb(255, 0, 0) && y >= 20 * scale;
        }
    }
    QVERIFY(lime > 60 * scale * scale);
    QVERIFY(red > 40 * scale * scale);
}

void TestAssets::desktopEntry()
{
    QFile file(QStringLiteral(PORTAIL_SOURCE_DIR "/packaging/portail.desktop"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
    // The menu starts the launcher, which gives the program the user's own working folder, with
    // the exercise file it opens.
    for (const char *line :
         {"Type=Application", "Name=Portail coulissant", "Exec=portail-lanceur %f", "Icon=portail",
          "Categories=Education;", "MimeType=application/x-portail-exercice;"})
        QVERIFY2(lines.contains(QLatin1String(line)), line);
}

void TestAssets::decodesDiagram()
{
    QString error;
    const QImage image = decodeJpeg(diagramBytes(), &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QVERIFY(error.isEmpty());
    QCOMPARE(image.size(), QSize(700, 400));
    QVERIFY(!image.isGrayscale());
    // The colours of the diagram's parts, within what JPEG compression keeps.
    const auto near = [&](QPoint p, QRgb expected) {
        const QRgb c = image.pixel(p);
        return std::abs(qRed(c) - qRed(expected)) < 24 && std::abs(qGreen(c) - qGreen(expected)) < 24 &&
               std::abs(qBlue(c) - qBlue(expected)) < 24;
    };
    QVERIFY(near({300, 160}, qRgb(196, 226, 255))); // the information chain
    QVERIFY(near({300, 320}, qRgb(208, 208, 208))); // the energy chain
    QVERIFY(near({630, 120}, qRgb(255, 150, 20)));  // AGIR
    QVERIFY(near({680, 390}, qRgb(255, 255, 255))); // outside the part the page shows
}

// The quiz's four captions lie on the diagram on white; where they lie, the picture must be
// (nearly) blank, so that no flow hides under a caption.
void TestAssets::captionsLeaveTheFlowsVisible_data()
{
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("lacr") << QPoint(16, 40) << QStringLiteral("Grandeurs\nphysiques\nà acquérir");
    QTest::newRow("lacons") << QPoint(12, 160)
                            << QStringLiteral("Informations\nissues d'autres\nsystèmes\nd'interfaces H/M");
    QTest::newRow("lavisu") << QPoint(524, 36)
                            << QStringLiteral(
                                   "Informations destinées\nà d'autres systèmes et\naux interfaces H/M");
    QTest::newRow("laordre") << QPoint(460, 208) << QStringLiteral("Ordres");
}

void TestAssets::captionsLeaveTheFlowsVisible()
{
    QFETCH(QPoint, place);
    QFETCH(QString, caption);
    const QImage image = decodeJpeg(diagramBytes());
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    // The picture starts at (2, 15) in the group box that holds the captions.
    const QRect box = QFontMetrics(font).boundingRect(QRect(place - QPoint(2, 15), QSize(400, 400)),
                                                      Qt::AlignLeft, caption);
    QVERIFY(QRect(0, 0, 657, 362).contains(box));
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            dark += std::min({qRed(c), qGreen(c), qBlue(c)}) < 200;
        }
    }
    QVERIFY2(dark <= box.width() * box.height() / 50, qPrintable(QString::number(dark)));
}

void TestAssets::decodeReportsBadData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray diagram = diagramBytes();
    QRandomGenerator random(20240611);
    QByteArray noise(4096, '\0');
    for (char &c : noise)
        c = char(random.bounded(256));
    QByteArray damaged = diagram;
    for (qsizetype i = 2000; i < damaged.size(); i += 97)
        damaged[i] = char(0xFF);
    QFile png(QStringLiteral(":/icon/portail.png"));
    QVERIFY(png.open(QIODevice::ReadOnly));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << diagram.left(diagram.size() / 2);
    QTest::newRow("header only") << diagram.left(600);
    QTest::newRow("random bytes") << noise;
    QTest::newRow("random after the start marker") << QByteArray("\xFF\xD8\xFF", 3) + noise;
    QTest::newRow("damaged data") << damaged;
    QTest::newRow("a PNG") << png.readAll();
}

void TestAssets::decodeReportsBadData()
{
    QFETCH(QByteArray, bytes);
    QString error;
    const QImage image = decodeJpeg(bytes, &error);
    QVERIFY(image.isNull());
    QVERIFY(!error.isEmpty());
    // Without a place for the message it fails just the same.
    QVERIFY(decodeJpeg(bytes).isNull());
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
