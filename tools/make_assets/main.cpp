// make_assets <assets-folder> [--preview <folder>]: draws every picture of the program into
// the assets folder, checks each one's size and, for the transparent ones, that no near-white
// pixel touches the white background. With --preview it also composes the mock-up scene in a
// few states, as the program stacks it, for a look at the whole.
#include "art.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

struct Expected {
    const char *path;
    int width;
    int height;
};

// Every picture and its exact size.
constexpr std::array<Expected, 21> expectedSizes{{
    {"scene/Image1.png", 168, 119},   {"scene/Image2.png", 289, 197},  {"scene/Image3.png", 298, 182},
    {"scene/Image4.png", 280, 152},   {"scene/Image5.png", 33, 134},   {"scene/Image6.png", 174, 109},
    {"scene/Image7.png", 16, 21},     {"scene/Image8.png", 12, 14},    {"scene/Image9.png", 16, 21},
    {"scene/Image10.png", 217, 91},   {"scene/Image11.png", 42, 36},   {"scene/Image12.png", 42, 37},
    {"scene/Image13.png", 221, 60},   {"scene/Image14.png", 221, 60},  {"scene/Imgyro.png", 12, 14},
    {"buttons/arrow_up.png", 16, 16}, {"buttons/arrow_down.png", 16, 16},
    {"buttons/arrow_up_disabled.png", 16, 16}, {"buttons/arrow_down_disabled.png", 16, 16},
    {"buttons/remote.png", 81, 44},   {"icon/portail.png", 32, 32},
}};
constexpr QSize diagramSize{700, 400};

constexpr int nearWhite = 230;

bool isNearWhite(QRgb c)
{
    return c != qRgb(255, 255, 255) && qRed(c) >= nearWhite && qGreen(c) >= nearWhite && qBlue(c) >= nearWhite;
}

// Pixels that are almost but not exactly white and touch the white background: they would
// show as a pale fringe once white is drawn transparent.
int haloPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isNearWhite(image.pixel(x, y)))
                continue;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() &&
                    image.pixel(nx, ny) == qRgb(255, 255, 255)) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

QSize expectedSize(const QString &path)
{
    for (const Expected &e : expectedSizes) {
        if (path == QLatin1String(e.path))
            return QSize(e.width, e.height);
    }
    return {};
}

// --- Previews of the scene ------------------------------------------------------------------

struct Sprite {
    QString name;
    QPoint place;
    bool visible = true;
};

class Scene {
public:
    explicit Scene(const QHash<QString, QImage> &images) : m_images(images)
    {
        // Stacking at start, bottom first, as the mock-up window creates it.
        m_sprites = {{"Image13", {176, 224}}, {"Image1", {629, 45}, false}, {"Image8", {451, 103}},
                     {"Image2", {5, 1}},      {"Image4", {190, 89}},        {"Image3", {448, 112}},
                     {"Image5", {231, 75}},   {"Imgyro", {451, 103}},       {"Image7", {213, 69}},
                     {"Image9", {213, 69}},   {"Image10", {308, -4}, false}, {"Image11", {548, 168}},
                     {"Image12", {548, 168}}, {"Image14", {176, 224}},      {"sb1", {560, 316}},
                     {"Image6", {1, 245}, false}};
    }

    Sprite &operator[](const QString &name)
    {
        return *std::find_if(m_sprites.begin(), m_sprites.end(), [&](const Sprite &s) { return s.name == name; });
    }

    void bringToFront(std::initializer_list<const char *> names)
    {
        for (const char *name : names) {
            auto it = std::find_if(m_sprites.begin(), m_sprites.end(), [&](const Sprite &s) { return s.name == name; });
            const Sprite moved = *it;
            m_sprites.erase(it);
            m_sprites.push_back(moved);
        }
    }

    // The stacking the motion gives for the visible vehicles' places, incoming one first.
    void stackForVehicles()
    {
        if ((*this)["Image1"].visible) {
            if ((*this)["Image1"].place.x() < 316)
                bringToFront({"Image1", "Image3", "Image11", "Image12"});
            else
                bringToFront({"Image4", "Image5", "Image3", "Image11", "Image12"});
        }
        if ((*this)["Image6"].visible) {
            if ((*this)["Image6"].place.x() <= 372)
                bringToFront({"Image4", "Image5", "Image6", "Image3", "Image11", "Image12"});
            else
                bringToFront({"Image4", "Image5", "Image3", "Image11", "Image12"});
        }
    }

    // The scene panel as the window shows it: its first 15 columns lie outside the window.
    QImage render() const
    {
        QImage panel = art::canvas(689, 355);
        QPainter p(&panel);
        for (const Sprite &s : m_sprites) {
            if (!s.visible)
                continue;
            if (s.name == QLatin1String("sb1")) {
                p.setPen(Qt::black);
                p.setBrush(QColor(240, 240, 240));
                p.drawRect(QRect(s.place, QSize(120, 32)));
                p.drawText(QRect(s.place, QSize(121, 33)), Qt::AlignCenter, QStringLiteral("Etat des variables"));
                continue;
            }
            QImage image = m_images.value(s.name).convertToFormat(QImage::Format_ARGB32);
            const bool opaque = s.name == QLatin1String("Image11") || s.name == QLatin1String("Image12");
            for (int y = 0; y < image.height() && !opaque; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if (line[x] == qRgb(255, 255, 255))
                        line[x] = 0;
                }
            }
            p.drawImage(s.place, image);
        }
        return panel.copy(15, 0, 674, 355);
    }

private:
    QHash<QString, QImage> m_images;
    std::vector<Sprite> m_sprites;
};

void writePreviews(const QHash<QString, QImage> &images, const QString &folder)
{
    QDir().mkpath(folder);
    {
        Scene scene(images);
        scene.render().save(folder + "/preview-start.png");
    }
    {
        Scene scene(images);
        scene["Image4"].place = {8, 43};
        scene["Image1"] = {"Image1", {449, 90}, true};
        scene["Image6"] = {"Image6", {201, 195}, true};
        scene.stackForVehicles();
        scene.render().save(folder + "/preview-open.png");
        scene["Image1"].place = {301, 127};
        scene["Image6"].place = {1, 245};
        scene.stackForVehicles();
        scene.render().save(folder + "/preview-open-in.png");
    }
    {
        Scene scene(images);
        scene["Image1"] = {"Image1", {317, 123}, true};
        scene["Image6"] = {"Image6", {297, 171}, true};
        scene["Image9"].visible = false;
        scene["Image14"].visible = false;
        scene["Imgyro"].visible = false;
        scene["Image10"].visible = true;
        scene["Image12"].visible = false;
        scene.stackForVehicles();
        scene.render().save(folder + "/preview-collision.png");
    }
    {
        Scene scene(images);
        scene["Image4"].place = {100, 66};
        scene["Image1"] = {"Image1", {201, 152}, true};
        scene.stackForVehicles();
        scene.render().save(folder + "/preview-half.png");
    }
    // The diagram with the quiz's four captions where the page puts them.
    QImage page = art::canvas(661, 381);
    {
        QPainter p(&page);
        p.drawImage(QPoint(2, 15), images.value("chaine").copy(0, 0, 657, 362));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        p.setFont(font);
        const QFontMetrics metrics(font);
        const std::array<std::pair<QPoint, QString>, 4> captions{{
            {{16, 40}, QStringLiteral("Grandeurs\nphysiques\nà acquérir")},
            {{12, 160}, QStringLiteral("Informations\nissues d'autres\nsystèmes\nd'interfaces H/M")},
            {{524, 36}, QStringLiteral("Informations destinées\nà d'autres systèmes et\naux interfaces H/M")},
            {{460, 208}, QStringLiteral("Ordres")},
        }};
        for (const auto &[place, text] : captions) {
            const QRect box = metrics.boundingRect(QRect(place, QSize(400, 400)), Qt::AlignLeft, text);
            p.fillRect(box, Qt::white);
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignLeft, text);
        }
    }
    page.save(folder + "/preview-diagram.png");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--preview"))) {
        std::fprintf(stderr, "usage: make_assets <assets-folder> [--preview <folder>]\n");
        return 2;
    }
    const QString root = args[1];
    bool ok = true;
    QHash<QString, QImage> byName;

    std::vector<art::Picture> pictures = art::scenePictures();
    for (art::Picture &picture : art::buttonPictures())
        pictures.push_back(std::move(picture));
    pictures.push_back({QStringLiteral("icon/portail.png"), art::iconPicture(), false});

    for (const art::Picture &picture : pictures) {
        const QString path = root + '/' + picture.path;
        if (picture.image.size() != expectedSize(picture.path)) {
            std::fprintf(stderr, "%s: wrong size\n", qPrintable(picture.path));
            ok = false;
        }
        if (picture.transparent) {
            if (const int halo = haloPixels(picture.image)) {
                std::fprintf(stderr, "%s: %d near-white pixels touch the white background\n",
                             qPrintable(picture.path), halo);
                ok = false;
            }
        }
        QDir().mkpath(QFileInfo(path).path());
        if (!picture.image.save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
            ok = false;
        }
        byName.insert(QFileInfo(picture.path).baseName(), picture.image);
    }

    const QImage diagram = art::diagramPicture();
    if (diagram.size() != diagramSize) {
        std::fprintf(stderr, "diagram/chaine.jpg: wrong size\n");
        ok = false;
    }
    QString error;
    QDir().mkpath(root + "/diagram");
    if (!art::writeJpeg(diagram, root + "/diagram/chaine.jpg", 90, &error)) {
        std::fprintf(stderr, "diagram/chaine.jpg: %s\n", qPrintable(error));
        ok = false;
    }
    byName.insert(QStringLiteral("chaine"), diagram);

    if (args.size() == 4)
        writePreviews(byName, args[3]);
    return ok ? 0 : 1;
}
