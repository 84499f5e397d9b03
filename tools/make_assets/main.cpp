// make_assets <assets-folder> [--preview <folder>]: draws every picture of the program into
// the assets folder, at 1x and at 2x, checks each one's size and, for the transparent ones, that no
// near-white pixel touches the white background. With --preview it also composes the mock-up scene in a few
// states, as the program stacks it, for a look at the whole.
#include "art.h"

#include "mockup/scene_table.h"
#include "quiz/categories.h"
#include "widgets/colors.h"
#include "widgets/names.h"
#include "widgets/see_through.h"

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

// Every picture outside the scene and its exact size; a scene picture takes its place's size.
constexpr std::array<Expected, 6> expectedSizes{{
    {"buttons/arrow_up.png", 16, 16},
    {"buttons/arrow_down.png", 16, 16},
    {"buttons/arrow_up_disabled.png", 16, 16},
    {"buttons/arrow_down_disabled.png", 16, 16},
    {"buttons/remote.png", 81, 44},
    {"icon/portail.png", 32, 32},
}};
constexpr QSize diagramSize{700, 400};

constexpr int nearWhite = 230;

bool isNearWhite(QRgb c)
{
    return c != qRgb(255, 255, 255) && qRed(c) >= nearWhite && qGreen(c) >= nearWhite &&
           qBlue(c) >= nearWhite;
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

// The name of a picture drawn at the scale: "scene/Image1.png" at 2 is "scene/Image1@2x.png".
QString atScale(const QString &path, int scale)
{
    if (scale == 1)
        return path;
    const qsizetype dot = path.lastIndexOf('.');
    return path.left(dot) + QStringLiteral("@%1x").arg(scale) + path.mid(dot);
}

QSize expectedSize(const QString &path)
{
    for (const SceneTable::Piece &piece : SceneTable::pieces) {
        if (piece.hasPicture && path == QStringLiteral("scene/%1.png").arg(toQString(piece.name)))
            return piece.place.size();
    }
    for (const Expected &e : expectedSizes) {
        if (path == QLatin1String(e.path))
            return QSize(e.width, e.height);
    }
    return {};
}

// --- Previews of the scene ------------------------------------------------------------------

struct Sprite {
    std::string_view name;
    QPoint place;
    bool visible;
    bool transparent;
};

class Scene {
public:
    explicit Scene(const QHash<QString, QImage> &images) : m_images(images)
    {
        for (const SceneTable::Piece &piece : SceneTable::pieces) {
            if (piece.hasPicture)
                m_sprites.push_back({piece.name, piece.place.topLeft(), piece.visible, piece.transparent});
        }
    }

    Sprite &operator[](std::string_view name)
    {
        return *std::find_if(m_sprites.begin(), m_sprites.end(),
                             [&](const Sprite &s) { return s.name == name; });
    }

    void showAt(std::string_view name, QPoint place)
    {
        (*this)[name].place = place;
        (*this)[name].visible = true;
    }

    // The stacking the motion gives for the visible vehicles' places, incoming one first.
    void stackForVehicles()
    {
        for (const SceneTable::VehicleStacking &vehicle : SceneTable::vehicles) {
            const Sprite &sprite = (*this)[vehicle.vehicle];
            if (!sprite.visible)
                continue;
            for (std::string_view name : SceneTable::broughtToFront(vehicle, sprite.place.x())) {
                auto it = std::find_if(m_sprites.begin(), m_sprites.end(),
                                       [&](const Sprite &s) { return s.name == name; });
                std::rotate(it, it + 1, m_sprites.end());
            }
        }
    }

    // The scene panel as the window shows it: its first 15 columns lie outside the window.
    QImage render() const
    {
        QImage panel = art::canvas(689, 355, 1);
        QPainter p(&panel);
        for (const Sprite &s : m_sprites) {
            if (!s.visible)
                continue;
            const QImage image = m_images.value(toQString(s.name));
            p.drawImage(s.place, s.transparent ? withoutColour(image, Colors::white) : image);
        }
        // The button is a real one, over every piece.
        const QRect button = SceneTable::variablesButtonPlace;
        p.setPen(Qt::black);
        p.setBrush(QColor(240, 240, 240));
        p.drawRect(button.adjusted(0, 0, -1, -1));
        p.drawText(button, Qt::AlignCenter, QStringLiteral("Etat des variables"));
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
        scene.showAt("Image1", {449, 90});
        scene.showAt("Image6", {201, 195});
        scene.stackForVehicles();
        scene.render().save(folder + "/preview-open.png");
        scene["Image1"].place = {301, 127};
        scene["Image6"].place = {1, 245};
        scene.stackForVehicles();
        scene.render().save(folder + "/preview-open-in.png");
    }
    {
        Scene scene(images);
        scene.showAt("Image1", {317, 123});
        scene.showAt("Image6", {297, 171});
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
        scene.showAt("Image1", {201, 152});
        scene.stackForVehicles();
        scene.render().save(folder + "/preview-half.png");
    }
    // The diagram with the quiz's four captions where the page puts them.
    QImage page = art::canvas(661, 381, 1);
    {
        QPainter p(&page);
        p.drawImage(QPoint(2, 15), images.value("chaine").copy(0, 0, 657, 362));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        p.setFont(font);
        const QFontMetrics metrics(font);
        for (const QuizCategory &category : quizCategories) {
            const QString text = toQString(category.caption);
            const QRect box =
                metrics.boundingRect(QRect(category.left, category.top, 400, 400), Qt::AlignLeft, text);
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

    // Each picture twice from the same drawing code: "name.png" and, for screens of twice the
    // pixel density, "name@2x.png" with twice as many pixels each way.
    for (const int scale : {1, 2}) {
        std::vector<art::Picture> pictures = art::scenePictures(scale);
        for (art::Picture &picture : art::buttonPictures(scale))
            pictures.push_back(std::move(picture));
        pictures.push_back({QStringLiteral("icon/portail.png"), art::iconPicture(scale), false});

        for (const art::Picture &picture : pictures) {
            const QString name = atScale(picture.path, scale);
            if (picture.image.size() != expectedSize(picture.path) * scale) {
                std::fprintf(stderr, "%s: wrong size\n", qPrintable(name));
                ok = false;
            }
            if (picture.transparent) {
                if (const int halo = haloPixels(picture.image)) {
                    std::fprintf(stderr, "%s: %d near-white pixels touch the white background\n",
                                 qPrintable(name), halo);
                    ok = false;
                }
            }
            const QString path = root + '/' + name;
            QDir().mkpath(QFileInfo(path).path());
            if (!picture.image.save(path, "PNG")) {
                std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
                ok = false;
            }
            if (scale == 1)
                byName.insert(QFileInfo(picture.path).baseName(), picture.image);
        }

        const QImage diagram = art::diagramPicture(scale);
        const QString name = atScale(QStringLiteral("diagram/chaine.jpg"), scale);
        if (diagram.size() != diagramSize * scale) {
            std::fprintf(stderr, "%s: wrong size\n", qPrintable(name));
            ok = false;
        }
        QString error;
        QDir().mkpath(root + "/diagram");
        if (!art::writeJpeg(diagram, root + '/' + name, 90, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
            ok = false;
        }
        if (scale == 1)
            byName.insert(QStringLiteral("chaine"), diagram);
    }

    if (args.size() == 4)
        writePreviews(byName, args[3]);
    return ok ? 0 : 1;
}
