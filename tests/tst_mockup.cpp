// The mock-up window: its layout and start state, the scene's pieces and stacking, the mouse
// dispatch among the pieces, the hover explanations, the placement and the repaint economy.
#include "fixture.h"
#include "window_parts.h"

#include "app/tform1.h"
#include "mockup/scene.h"
#include "mockup/scene_table.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/radio_group.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

#include <QApplication>
#include <QGroupBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <optional>

namespace {
// Who received the scene's mouse events: a piece's name, or "Panel1" for the bare scene.
class MouseRecorder : public QObject {
public:
    // Connects the pieces present in the scene at this moment; one added later is not recorded.
    // The recorder is the context of the connections, so they end with it and a recorder can live
    // on a test's stack.
    explicit MouseRecorder(Scene *scene)
    {
        for (Sprite *sprite : scene->stackingOrder()) {
            connect(sprite, &Sprite::pressed, this, [this](Sprite *s, QPoint at) { record("press", s, at); });
            connect(sprite, &Sprite::moved, this, [this](Sprite *s, QPoint at) { record("move", s, at); });
            connect(sprite, &Sprite::released, this,
                    [this](Sprite *s, QPoint at) { record("release", s, at); });
        }
        // The scene speaks for itself when no piece takes the mouse. The null sprite makes record
        // write "Panel1".
        connect(scene, &Scene::pressed, this, [this](QPoint at) { record("press", nullptr, at); });
        connect(scene, &Panel::mouseMoved, this, [this](QPoint at) { record("move", nullptr, at); });
        connect(scene, &Scene::released, this, [this](QPoint at) { record("release", nullptr, at); });
    }
    // "press Image12 @10,12" and so on, in order.
    QStringList events;

private:
    // The point is written as the receiver got it: in the piece's own coordinates, or in the
    // scene's for the bare scene. It can be negative while the mouse is held outside the receiver.
    void record(const char *what, const Sprite *sprite, QPoint at)
    {
        events << QStringLiteral("%1 %2 @%3,%4")
                      .arg(QLatin1String(what), sprite ? sprite->objectName() : QStringLiteral("Panel1"))
                      .arg(at.x())
                      .arg(at.y());
    }
};

// A pointer move with no button held. QTest::mouseMove only moves the cursor then, and the
// offscreen platform turns that into no mouse event at all; the window system would send this.
void hoverTo(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers before it returns, so the caller can check the effect at once without
    // running the event loop.
    QApplication::sendEvent(widget, &move);
}

// Finds a piece by its object name, and gives null for a name the scene does not know. Pieces are
// children of the scene as objects, though they are not widgets.
Sprite *sprite(const QString &name)
{
    return mockupParts().Panel1->findChild<Sprite *>(name);
}

// A scene point where the piece receives the mouse and the test on the scene point holds.
std::optional<QPoint> pointOn(Sprite *piece, const std::function<bool(QPoint)> &test)
{
    // Pieces may reach outside the scene: Image1 starts at 629 and is 168 wide, while the scene is
    // 689 wide. The search keeps to the part inside, less one pixel along the scene's edge.
    const QRect area = piece->geometry() & mockupParts().Panel1->rect().adjusted(1, 1, -1, -1);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint at(x, y);
            // spriteAt leaves out the points where a higher piece covers this one. The scan goes
            // row by row from the top left, so the same scene yields the same point on every run.
            if (mockupParts().Panel1->spriteAt(at) == piece && test(at))
                return at;
        }
    return std::nullopt;
}

// The piece's own pixel under a scene point, exactly white or not.
bool whiteUnder(const Sprite *piece, QPoint at)
{
    // Taking off the piece's position turns the scene point into a point of the picture, so the
    // point must lie on the piece. pixel gives the picture's own colour, so white is seen as white
    // even in a transparent piece. A near white counts as drawn.
    return piece->pixel(at - piece->pos()) == Colors::white;
}

const QString incomingText = QStringLiteral("Véhicule entrant (ne fait pas partie du système)");
const QString outgoingText = QStringLiteral("Véhicule sortant (ne fait pas partie du système)");
const QString gateText = QStringLiteral("Grille du portail (Partie \"AGIR\" du système)");
const QString loopText = QStringLiteral("Boucle de détection au sol, sous l'enrobé (capteur inductif)");
const QString indicatorText =
    QStringLiteral("Témoin lumineux du capteur optique (invisible pour l'utilisateur)");
const QString warningText = QStringLiteral("Avertisseur lumineux visible par l'utilisateur");
const QString previousText = QStringLiteral("texte précédent");
} // namespace

class TestMockup : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Runs once, before the first test, while init and cleanup surround each test function and
    // each data row.
    void initTestCase() { Fixture::setUpApplication(); }
    void init()
    {
        fixture.start();
        // Tests below count paints and read the screen, which means nothing until the window is
        // really shown.
        QVERIFY(QTest::qWaitForWindowExposed(fmaquette));
    }
    // Runs after a failed test too, so a failure does not leave its window to the next one.
    void cleanup() { fixture.stop(); }

    void window();
    void pictureMadeWhenFirstDrawn();
    void scenePieces_data();
    void scenePieces();
    void controls_data();
    void controls();
    void startState();
    void buttonPictures();
    void missingPictureStandsInBlank();
    void dispatch_data();
    void dispatch();
    void pressKeepsTheMouseUntilRelease();
    void hover_data();
    void hover();
    void tooltips();
    void activationPlacesTheWindow();
    void stacking();
    void unchangedStateRepaintsNothing();
    void sceneMatchesItsPiecesThroughTheMotion();
    void screenshots();
};

void TestMockup::window()
{
    QCOMPARE(fmaquette->windowTitle(), QStringLiteral("Maquette"));
    QCOMPARE(fmaquette->size(), QSize(676, 526));
    QVERIFY(fmaquette->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(fmaquette->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(fmaquette->palette().color(QPalette::Window).rgb(), Colors::navy);
    QCOMPARE(mockupParts().Panel1->color(), Colors::white);
    QCOMPARE(mockupParts().Panel1->bevel(), Panel::Bevel::Raised);
    QCOMPARE(mockupParts().Panel2->color(), Colors::navy);
    QCOMPARE(mockupParts().Panel3->bevel(), Panel::Bevel::Lowered);
    // findChildren searches all levels below the scene, so a piece turned into a widget would show
    // up here beside sb1.
    QCOMPARE(mockupParts().Panel4->color(), Colors::navy);
    // The scene is one painted widget: its pieces are not widgets of their own.
    QCOMPARE(mockupParts().Panel1->findChildren<QWidget *>(), QList<QWidget *>{mockupParts().sb1});
    // Closing only hides.
    QVERIFY(fmaquette->close());
    QVERIFY(!fmaquette->isVisible());
    // The timers still run behind the hidden window, so the simulation goes on while the window is
    // closed.
    QVERIFY(mockupParts().Timer1->isActive());
    QVERIFY(mockupParts().Timer2->isActive());
}

// A piece can be given a function that makes its picture instead of the picture itself. The test
// counts the calls to pin down when that function runs: at the first drawing or the first reading,
// and once.
void TestMockup::pictureMadeWhenFirstDrawn()
{
    Scene scene;
    scene.resize(100, 100);
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Colors::red);
    // One white pixel among the red shows what transparency does: white is the colour left out.
    red.setPixel(0, 0, Colors::white);
    int made = 0;
    // The piece starts with a null picture, so its size has to be given for it to have a place
    // before the picture exists.
    Sprite *sprite = scene.addSprite(QStringLiteral("piece"), QImage(), red.size());
    sprite->setImageSource([&made, red] {
        ++made;
        return Sprite::Drawing{red, QImage()};
    });

    // Placing, showing, hiding and making it see-through make nothing.
    sprite->setTransparent(true);
    sprite->move(30, 40);
    sprite->hide();
    sprite->show();
    // The piece already answers that it has a picture, although none has been made yet.
    QVERIFY(sprite->hasPicture());
    QCOMPARE(made, 0);

    // Drawn once made, with the transparency set meanwhile; made once only.
    const QImage shot = scene.grab().toImage();
    QCOMPARE(made, 1);
    // The piece stands at (30, 40), so (31, 40) is its pixel (1, 0), which is red. Its white
    // corner at (30, 40) lets the scene's white through.
    QCOMPARE(shot.pixel(31, 40), Colors::red);
    QCOMPARE(shot.pixel(30, 40), Colors::white);
    QCOMPARE(sprite->pixel(0, 0), Colors::white);
    // The picture to draw has a fully transparent corner, while pixel on the line above still
    // gives the original white. The hover tests rely on that difference.
    QCOMPARE(sprite->image().pixel(0, 0), 0u);
    // Reading the pixel and the image after the paint made nothing new.
    QCOMPARE(made, 1);

    // A picture read first, before any paint, is made then.
    Sprite *read = scene.addSprite(QStringLiteral("read"), QImage(), red.size());
    read->setImageSource([&made, red] {
        ++made;
        return Sprite::Drawing{red, QImage()};
    });
    QCOMPARE(read->pixel(5, 5), Colors::red);
    QCOMPARE(made, 2);
}

// The rows follow the stacking order, so a row's number is the index its piece must have. Pairs at
// the same spot, such as Image11 and Image12 or Image7 and Image9, show one state or the other:
// hiding the upper one reveals the lower.
void TestMockup::scenePieces_data()
{
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("stackIndex");
    QTest::addColumn<bool>("hasPicture");
    struct Row {
        const char *name;
        QRect place;
        bool transparent;
        bool visible;
    };
    // Bottom of the stacking order first; sb1 is a real button and is checked apart.
    const Row rows[] = {
        {"Image15", {312, -4, 205, 93}, false, true}, {"Image13", {176, 224, 221, 60}, true, true},
        {"Image1", {629, 45, 168, 119}, true, false}, {"Image8", {451, 103, 12, 14}, true, true},
        {"Image2", {5, 1, 289, 197}, true, true},     {"Image4", {190, 89, 280, 152}, true, true},
        {"Image3", {448, 112, 298, 182}, true, true}, {"Image5", {231, 75, 33, 134}, true, true},
        {"Imgyro", {451, 103, 12, 14}, true, true},   {"Image7", {213, 69, 16, 21}, true, true},
        {"Image9", {213, 69, 16, 21}, true, true},    {"Image10", {308, -4, 217, 91}, true, false},
        {"Image11", {548, 168, 42, 36}, false, true}, {"Image12", {548, 168, 42, 37}, false, true},
        {"Image14", {176, 224, 221, 60}, true, true}, {"Image6", {1, 245, 174, 109}, true, false},
    };
    int index = 0;
    for (const Row &row : rows) {
        // Image15 is the one piece without a picture. It still has a place and a rank in the
        // stacking, because it takes the mouse.
        QTest::newRow(row.name) << row.place << row.transparent << row.visible << index
                                << (QByteArray(row.name) != "Image15");
        ++index;
    }
}

void TestMockup::scenePieces()
{
    QFETCH(QRect, place);
    QFETCH(bool, transparent);
    QFETCH(bool, visible);
    QFETCH(int, stackIndex);
    QFETCH(bool, hasPicture);
    // The row's name doubles as the object name of the piece to look up.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    Sprite *piece = sprite(name);
    QVERIFY(piece);
    const std::map<QString, Sprite *> members = {
        {"Image15", mockupParts().Image15}, {"Image13", mockupParts().Image13},
        {"Image1", mockupParts().Image1},   {"Image8", mockupParts().Image8},
        {"Image2", mockupParts().Image2},   {"Image4", mockupParts().Image4},
        {"Image3", mockupParts().Image3},   {"Image5", mockupParts().Image5},
        {"Imgyro", mockupParts().Imgyro},   {"Image7", mockupParts().Image7},
        {"Image9", mockupParts().Image9},   {"Image10", mockupParts().Image10},
        {"Image11", mockupParts().Image11}, {"Image12", mockupParts().Image12},
        {"Image14", mockupParts().Image14}, {"Image6", mockupParts().Image6}};
    // The piece found by name must be the very object the window's member points to. Comparing
    // properties alone would not notice two members swapped.
    QCOMPARE(members.at(name), piece);
    QCOMPARE(piece->geometry(), place);
    QCOMPARE(piece->transparent(), transparent);
    QCOMPARE(piece->isVisible(), visible);
    QCOMPARE(mockupParts().Panel1->stackingOrder().indexOf(piece), stackIndex);
    QCOMPARE(mockupParts().Panel1->stackingOrder().size(), 16);
    QCOMPARE(piece->image().isNull(), !hasPicture);
    if (hasPicture)
        QCOMPARE(piece->image().size(), place.size());
}

// Places are relative to the parent named in the row, not to the window. Panel1 starts at -15, so
// its left edge lies outside the window.
void TestMockup::controls_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    struct Row {
        const char *name;
        const char *parent;
        QRect place;
        QString caption;
    };
    const Row rows[] = {
        {"Panel1", "fmaquette", {-15, 4, 689, 355}, {}},
        {"sb1", "Panel1", {560, 316, 121, 33}, QStringLiteral("Etat des variables")},
        {"Panel2", "fmaquette", {0, 364, 413, 162}, {}},
        {"Panel3", "Panel2", {4, 4, 401, 29}, {}},
        {"temoin", "Panel3", {391, 20, 6, 6}, {}},
        {"rgs", "Panel2", {8, 36, 101, 89}, QStringLiteral("Véhicule sortant ")},
        {"SpeedButton1", "Panel2", {112, 44, 23, 40}, {}},
        {"SpeedButton2", "Panel2", {112, 85, 23, 40}, {}},
        {"Button1", "Panel2", {8, 130, 125, 25}, QStringLiteral("Véhicule sortant")},
        {"gb1", "Panel2", {136, 36, 137, 117}, QStringLiteral(" Commande manuelle ")},
        {"rgb", "gb1", {8, 24, 117, 81}, QStringLiteral("Portail ")},
        {"rge", "Panel2", {276, 36, 105, 89}, QStringLiteral("Véhicule entrant")},
        {"SpeedButton4", "Panel2", {384, 44, 23, 40}, {}},
        {"SpeedButton3", "Panel2", {384, 85, 23, 40}, {}},
        {"Button2", "Panel2", {276, 128, 130, 25}, QStringLiteral("Véhicule entrant")},
        {"Memo1", "fmaquette", {416, 368, 257, 149}, {}},
        {"Panel4", "fmaquette", {416, 368, 257, 153}, {}},
        {"GroupBox1", "Panel4", {0, 0, 121, 153}, QStringLiteral("Télécommande")},
        {"SpeedButton5", "GroupBox1", {16, 56, 89, 49}, {}},
        {"GroupBox2", "Panel4", {128, 0, 121, 153}, QStringLiteral("Digicode")},
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.parent) << row.place << row.caption;
    const char keys[] = "789456123A0V";
    const int columns[] = {8, 43, 78};
    const int tops[] = {16, 50, 84, 118};
    // Button3 to Button14 form the keypad, three to a row. For i = 4 the name is Button7, the key
    // is 5, the column is 4 % 3 = 1, at 43, and the row is 4 / 3 = 1, at 50.
    for (int i = 0; i < 12; ++i) {
        const QByteArray name = "Button" + QByteArray::number(i + 3);
        QTest::newRow(name.constData())
            << QStringLiteral("GroupBox2") << QRect(columns[i % 3], tops[i / 3], 33, 33)
            << QString(QLatin1Char(keys[i]));
    }
}

void TestMockup::controls()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // The search covers the whole window. The check of the direct parent on the next lines is what
    // pins the control to its panel.
    auto *control = fmaquette->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), place);
    // The caption is a title for a group box and a text for a button. The other controls have
    // nothing to compare, so their row must leave it empty.
    if (auto *box = qobject_cast<QGroupBox *>(control))
        QCOMPARE(box->title(), caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->text(), caption);
    else
        QVERIFY(caption.isEmpty());
}

void TestMockup::startState()
{
    const QStringList vehicleItems = {"Marche avant", "Arrêt", "Marche arrière"};
    const struct {
        RadioGroup *group;
        QStringList items;
        bool enabled;
        QRgb background;
    } groups[] = {{mockupParts().rgs, vehicleItems, false, Colors::navy},
                  {mockupParts().rgb, {"OUVRIR", "Arrêt", "FERMER"}, true, Colors::teal},
                  {mockupParts().rge, vehicleItems, false, Colors::navy}};
    for (const auto &g : groups) {
        QCOMPARE(g.group->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(g.group->itemText(i), g.items[i]);
        // Index 1 is "Arrêt" in all three groups, which agrees with the zero directions checked at
        // the end.
        QCOMPARE(g.group->itemIndex(), 1);
        QVERIFY(g.group->item(1)->isChecked());
        QCOMPARE(g.group->isEnabled(), g.enabled);
        // The active colours are named explicitly, because the palette of a disabled group, as two
        // of these are, would answer with its disabled ones.
        QCOMPARE(g.group->palette().color(QPalette::Active, QPalette::WindowText).rgb(), Colors::white);
        QCOMPARE(g.group->palette().color(QPalette::Window).rgb(), g.background);
        QCOMPARE(g.group->font().pixelSize(), 11);
        // Every item shows its whole caption inside the group's frame.
        for (int i = 0; i < 3; ++i) {
            const QRadioButton *item = g.group->item(i);
            // The width an item needs is that of its round mark, the gap after it and the text,
            // all measured in the item's own style and font. An item narrower than this would cut
            // its caption.
            const int needed = item->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, item) +
                               item->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, item) +
                               item->fontMetrics().horizontalAdvance(item->text());
            QVERIFY2(needed <= item->width(), qPrintable(item->text()));
            QVERIFY(g.group->contentsRect().contains(item->geometry()));
        }
    }
    QCOMPARE(mockupParts().gb1->palette().color(QPalette::Window).rgb(), Colors::teal);
    QCOMPARE(mockupParts().gb1->palette().color(QPalette::WindowText).rgb(), Colors::white);

    for (QGroupBox *box : {mockupParts().GroupBox1, mockupParts().GroupBox2}) {
        QCOMPARE(box->palette().color(QPalette::Window).rgb(), Colors::navy);
        QCOMPARE(box->palette().color(QPalette::WindowText).rgb(), Colors::white);
        QVERIFY(box->font().bold());
        QCOMPARE(box->font().pixelSize(), 12);
        // QFontInfo tells the font really in use, while font() tells the one asked for. A
        // substitute for a missing font is therefore noticed here.
        QCOMPARE(QFontInfo(box->font()).family(), QStringLiteral("Liberation Sans"));
    }
    // The key gives no font of its own in this check: it must match that of the group it sits in.
    QCOMPARE(mockupParts().Button14->font(), mockupParts().GroupBox2->font());

    QVERIFY(mockupParts().sb1->isCheckable());
    QVERIFY(!mockupParts().sb1->isChecked());
    // Panel4 and Memo1 share the same corner and width, so one of them is shown at a time: the
    // memo at start.
    QVERIFY(!mockupParts().Panel4->isVisible());
    QVERIFY(mockupParts().Memo1->isVisible());

    QCOMPARE(mockupParts().temoin->kind(), Shape::Kind::Circle);
    QCOMPARE(mockupParts().temoin->brushColor(), Colors::red);
    QCOMPARE(mockupParts().temoin->penColor(), Colors::black);
    // The heartbeat is shown at creation; the motion timer has blinked it since.
    {
        // Keeps the fixture's window aside while a second one is created, and puts it back in the
        // global afterwards, so that the checks below and the cleanup deal with the fixture's own.
        Tfmaquette *running = fmaquette;
        const Tfmaquette fresh(Form1, mockupParts().Timer1->interval());
        // The second window is never shown, so isVisible would be false for everything in it.
        // isVisibleTo asks whether the lamp would show if its window did.
        QVERIFY(MockupParts(&fresh).temoin->isVisibleTo(&fresh));
        QVERIFY(!MockupParts(&fresh).temoin->isBlank());
        fmaquette = running;
    }
    QCOMPARE(mockupParts().mess->pos(), QPoint(8, 8));
    QCOMPARE(mockupParts().mess->text(), QString());

    // The timers must also be found by name, and be the same objects as the members.
    QCOMPARE(mockupParts().Timer1, fmaquette->findChild<QTimer *>(QStringLiteral("Timer1")));
    QCOMPARE(mockupParts().Timer2, fmaquette->findChild<QTimer *>(QStringLiteral("Timer2")));
    QCOMPARE(mockupParts().Timer1->interval(), 10);
    QCOMPARE(mockupParts().Timer2->interval(), 300);
    QVERIFY(mockupParts().Timer1->isActive());
    QVERIFY(mockupParts().Timer2->isActive());

    QVERIFY(!fmaquette->installation().vehicle(Vehicle::Incoming).moving &&
            !fmaquette->installation().vehicle(Vehicle::Outgoing).moving &&
            !fmaquette->installation().motorOn);
    QVERIFY(!fmaquette->installation().collision);
    QCOMPARE(fmaquette->installation().vehicle(Vehicle::Incoming).direction, 0);
    QCOMPARE(fmaquette->installation().vehicle(Vehicle::Outgoing).direction, 0);
    QCOMPARE(fmaquette->installation().motorDirection, 0);
}

void TestMockup::buttonPictures()
{
    // The arrows' olive background and the remote key's white background are dropped.
    const struct {
        QToolButton *button;
        const char *file;
        QRgb background;
    } buttons[] = {{mockupParts().SpeedButton1, ":/buttons/arrow_up.png", Colors::olive},
                   {mockupParts().SpeedButton2, ":/buttons/arrow_down.png", Colors::olive},
                   {mockupParts().SpeedButton3, ":/buttons/arrow_down.png", Colors::olive},
                   {mockupParts().SpeedButton4, ":/buttons/arrow_up.png", Colors::olive},
                   {mockupParts().SpeedButton5, ":/buttons/remote.png", Colors::white}};
    for (const auto &b : buttons) {
        const QImage source(QString::fromLatin1(b.file));
        QVERIFY2(!source.isNull(), b.file);
        // The icon is asked for at the file's own size, so its pixels can be compared with the
        // file's one to one, without scaling.
        const QImage shown = b.button->icon().pixmap(source.size()).toImage();
        QCOMPARE(shown.size(), source.size());
        int dropped = 0;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                // Setting the alpha bits makes the comparison one of colour alone, whatever
                // transparency the file itself holds.
                const bool background = (source.pixel(x, y) | 0xff000000) == b.background;
                // The check works both ways: a background pixel must be fully transparent, and
                // another pixel must not be.
                QCOMPARE(qAlpha(shown.pixel(x, y)) == 0, background);
                dropped += background;
            }
        // Without this, a file that has no background pixel at all would pass the loop without
        // showing anything.
        QVERIFY(dropped > 0);
    }
    for (QToolButton *arrow : {mockupParts().SpeedButton1, mockupParts().SpeedButton2}) {
        const QImage disabled = arrow->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        const QImage normal = arrow->icon().pixmap(QSize(16, 16), QIcon::Normal).toImage();
        // The disabled arrow must look different from the normal one, and its corner must stay
        // transparent, so the dropped background does not come back when the button is greyed.
        QVERIFY(disabled != normal);
        QCOMPARE(qAlpha(disabled.pixel(0, 0)), 0);
    }
}

// A picture is accepted when the file can be read and has the size asked for. Otherwise a white
// one of that size is returned with a warning, so the window can still be built.
void TestMockup::missingPictureStandsInBlank()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("piece.png"));
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Colors::red);
    QVERIFY(red.save(path));
    QCOMPARE(pictureOrBlank(path, QSize(4, 3)).pixel(2, 1), Colors::red);

    // The two ways to fail: a file that exists but is 4 by 3 where 5 by 5 is asked for, and a file
    // that does not exist.
    for (const auto &[file, size] :
         {std::pair{path, QSize(5, 5)}, std::pair{dir.filePath("none.png"), QSize(7, 2)}}) {
        // The expected warning must be announced before the call. The test then fails if it does
        // not come, and the log stays quiet if it does.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("blank one stands in")));
        const QImage blank = pictureOrBlank(file, size);
        QCOMPARE(blank.size(), size);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                QCOMPARE(blank.pixel(x, y), Colors::white);
    }
}

void TestMockup::dispatch_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("receiver");
    QTest::newRow("wall alone") << QPoint(50, 50) << "Image2";
    QTest::newRow("gate over the wall") << QPoint(270, 150) << "Image4";
    // The point (240, 150) lies inside the places of Image2, Image4 and Image5, and the highest of
    // them takes the mouse.
    QTest::newRow("front post over gate and wall") << QPoint(240, 150) << "Image5";
    QTest::newRow("indicator off over lit") << QPoint(220, 75) << "Image9";
    QTest::newRow("warning light at rest over lit") << QPoint(455, 108) << "Imgyro";
    QTest::newRow("push button released over pressed") << QPoint(560, 180) << "Image12";
    QTest::newRow("idle loop over detecting loop") << QPoint(250, 250) << "Image14";
    // Image15 has no picture to draw, yet it receives the mouse over its whole place.
    QTest::newRow("bare click area, top middle") << QPoint(400, 20) << "Image15";
    QTest::newRow("bare scene, top right") << QPoint(600, 20) << "Panel1";
    // The point lies inside the place of Image6, which spans 1 to 174 across and 245 to 353 down.
    // A hidden piece lets the mouse through to the scene.
    QTest::newRow("hidden outgoing vehicle") << QPoint(20, 330) << "Panel1";
    QTest::newRow("hidden incoming vehicle") << QPoint(650, 60) << "Panel1";
}

void TestMockup::dispatch()
{
    QFETCH(QPoint, at);
    QFETCH(QString, receiver);
    Scene *scene = mockupParts().Panel1;
    // The bare scene is written "Panel1" in the rows, and spriteAt gives null for it.
    Sprite *expected = receiver == "Panel1" ? nullptr : sprite(receiver);
    QCOMPARE(scene->spriteAt(at), expected);
    MouseRecorder recorder(scene);
    hoverTo(scene, at);
    QTest::mousePress(scene, Qt::LeftButton, {}, at);
    QTest::mouseRelease(scene, Qt::LeftButton, {}, at);
    // A piece gets the point in its own coordinates: (560, 180) on Image12, placed at (548, 168),
    // becomes (12, 12). The bare scene gets it unchanged.
    const QPoint local = expected ? at - expected->pos() : at;
    const QString where = QStringLiteral(" %1 @%2,%3").arg(receiver).arg(local.x()).arg(local.y());
    // The list is compared whole and in order, so an event sent to a second receiver as well would
    // also fail the test.
    QCOMPARE(recorder.events, QStringList({"move" + where, "press" + where, "release" + where}));
}

void TestMockup::pressKeepsTheMouseUntilRelease()
{
    Scene *scene = mockupParts().Panel1;
    Sprite *button = mockupParts().Image12;
    // The push button's press hides it, revealing the pressed picture below it.
    QSignalSpy clicks(button, &Sprite::clicked);
    MouseRecorder recorder(scene);

    // A point on the push button, and one on the bare scene, whose coordinates relative to the
    // button are 600 - 548 = 52 and 20 - 168 = -148.
    const QPoint on(560, 180);
    const QPoint away(600, 20);
    QTest::mousePress(scene, Qt::LeftButton, {}, on);
    QVERIFY(!button->isVisible());
    QCOMPARE(scene->spriteAt(on), mockupParts().Image11);
    // The button is hidden now and the piece below is the one found at the point, but the scene
    // remembers who got the press. Without that, the release would go to Image11 and the click
    // would be lost.
    QCOMPARE(scene->mouseGrabber(), button);
    QTest::mouseMove(scene, away);
    QTest::mouseMove(scene, on);
    QTest::mouseRelease(scene, Qt::LeftButton, {}, on);
    QCOMPARE(recorder.events, QStringList({"press Image12 @12,12", "move Image12 @52,-148",
                                           "move Image12 @12,12", "release Image12 @12,12"}));
    // Leaving the button and coming back before the release still makes a single click.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(scene->mouseGrabber(), nullptr);

    // Once released, the mouse goes to whatever lies on top: here, the pressed picture.
    button->hide();
    recorder.events.clear();
    // The right button is sent to the pieces in the same way as the left one.
    QTest::mousePress(scene, Qt::RightButton, {}, on);
    QTest::mouseRelease(scene, Qt::RightButton, {}, on);
    QCOMPARE(recorder.events, QStringList({"press Image11 @12,12", "release Image11 @12,12"}));

    // The bare scene keeps the mouse as well: a drag from it over the gate stays its own,
    // and a release outside the scene still comes back to it.
    mockupParts().mess->setText(previousText);
    recorder.events.clear();
    QTest::mousePress(scene, Qt::LeftButton, {}, away);
    QTest::mouseMove(scene, QPoint(270, 150));
    // The point is left of the scene and below it, as 400 exceeds its height of 355. The release
    // is reported with these coordinates unclipped.
    QTest::mouseRelease(scene, Qt::LeftButton, {}, QPoint(-30, 400));
    QCOMPARE(recorder.events,
             QStringList({"press Panel1 @600,20", "move Panel1 @270,150", "release Panel1 @-30,400"}));
    // The drag passed over the gate, which would have set its own explanation. The empty line
    // shows that the move counted as one over the bare scene.
    QCOMPARE(mockupParts().mess->text(), QString());
    QCOMPARE(clicks.count(), 1);
}

// An expected text equal to the previous one means that the piece leaves the line alone, while an
// empty one means that it clears it. The pixel column chooses where on the piece the pointer goes,
// since some pieces answer differently on white and on drawn pixels.
void TestMockup::hover_data()
{
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QString>("pixel"); // "white", "drawn", "any", "white over the drawn wall"
    // Names the pieces to hide first, when the receiver lies under another one at the same place.
    QTest::addColumn<QStringList>("hide");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor"); // shown over the receiver
    const QStringList none;
    constexpr int arrow = Qt::ArrowCursor;
    constexpr int hand = Qt::PointingHandCursor;
    QTest::newRow("incoming vehicle, drawn") << "Image1"
                                             << "drawn" << none << incomingText << arrow;
    QTest::newRow("incoming vehicle, white") << "Image1"
                                             << "white" << none << QString() << arrow;
    QTest::newRow("outgoing vehicle, drawn") << "Image6"
                                             << "drawn" << none << outgoingText << arrow;
    QTest::newRow("outgoing vehicle, white") << "Image6"
                                             << "white" << none << QString() << arrow;
    QTest::newRow("gate, drawn") << "Image4"
                                 << "drawn" << none << gateText << arrow;
    QTest::newRow("gate, white") << "Image4"
                                 << "white" << none << QString() << arrow;
    // The gate takes the mouse on its white pixels too and clears the line. Were the move passed
    // on to the wall behind, the previous text would have stayed.
    QTest::newRow("gate, white over the wall") << "Image4"
                                               << "white over the drawn wall" << none << QString() << arrow;
    QTest::newRow("indicator off, drawn") << "Image9"
                                          << "drawn" << none << indicatorText << arrow;
    // The indicator gives its explanation on white as well as on drawn pixels, unlike the gate and
    // the vehicles.
    QTest::newRow("indicator off, white") << "Image9"
                                          << "white" << none << indicatorText << arrow;
    QTest::newRow("warning light at rest") << "Imgyro"
                                           << "any" << none << warningText << arrow;
    QTest::newRow("loop outline: hand") << "Image14"
                                        << "drawn" << none << loopText << hand;
    // The same piece answers in two ways: on its outline it shows the hand and its text, on its
    // white inside the arrow, with the line left as it was.
    QTest::newRow("loop inside: arrow, line kept") << "Image14"
                                                   << "white" << none << previousText << arrow;
    QTest::newRow("indicator lit") << "Image7"
                                   << "any" << QStringList{"Image9"} << previousText << arrow;
    QTest::newRow("wall") << "Image2"
                          << "any" << none << previousText << arrow;
    QTest::newRow("right wall") << "Image3"
                                << "any" << none << previousText << arrow;
    QTest::newRow("front post") << "Image5"
                                << "any" << none << previousText << arrow;
    QTest::newRow("push button") << "Image12"
                                 << "any" << none << previousText << hand;
    QTest::newRow("pressed push button") << "Image11"
                                         << "any" << QStringList{"Image12"} << previousText << arrow;
    QTest::newRow("detecting loop") << "Image13"
                                    << "any" << QStringList{"Image14"} << previousText << arrow;
    QTest::newRow("bare click area") << "Image15"
                                     << "any" << none << previousText << arrow;
    QTest::newRow("collision banner") << "Image10"
                                      << "any" << none << previousText << arrow;
    QTest::newRow("bare scene") << "Panel1"
                                << "any" << none << QString() << arrow;
}

void TestMockup::hover()
{
    QFETCH(QString, receiver);
    QFETCH(QString, pixel);
    QFETCH(QStringList, hide);
    QFETCH(QString, expected);
    QFETCH(int, cursor);
    Scene *scene = mockupParts().Panel1;
    for (const QString &name : hide)
        sprite(name)->hide();
    // This point is on the bare scene and serves the row that has no piece. The other rows replace
    // it.
    QPoint at(600, 20);
    if (receiver != "Panel1") {
        Sprite *piece = sprite(receiver);
        // The vehicles and the banner are hidden at start; the vehicles come into the middle
        // of the scene, on top, as when they are driven in.
        if (receiver == "Image1" || receiver == "Image6") {
            const bool incoming = receiver == "Image1";
            // The place is set through the installation's state, as the window draws a vehicle
            // where that state puts it.
            editInstallation(fmaquette, [incoming](InstallationState &s) {
                s.vehicle(incoming ? Vehicle::Incoming : Vehicle::Outgoing) = {
                    .place = incoming ? QPoint(400, 100) : QPoint(200, 193), .shown = true};
            });
            // At start the incoming vehicle is nearly at the bottom of the stacking, where the
            // gate and walls could take the mouse in its stead.
            piece->bringToFront();
        }
        piece->show();
        const std::optional<QPoint> found = pointOn(piece, [&](QPoint p) {
            // Here the wall must be drawn under the point, not just present, so that a piece
            // behind with something to show is really there.
            if (pixel == "white over the drawn wall")
                return whiteUnder(piece, p) && !whiteUnder(mockupParts().Image2, p);
            // For "drawn" the right side is false, so the pixel must not be white; for "white" it
            // is true. "any" accepts the first point where the piece takes the mouse.
            return pixel == "any" || whiteUnder(piece, p) == (pixel == "white");
        });
        // Must come before the dereference below, and names the piece and the kind of pixel that
        // were not found.
        QVERIFY2(found, qPrintable(receiver + " has no " + pixel + " pixel where it takes the mouse"));
        at = *found;
    }
    // Move in from the bare scene, which empties the line, then set the line the piece may keep.
    hoverTo(scene, QPoint(600, 20));
    QCOMPARE(mockupParts().mess->text(), QString());
    // The text goes in after the move over the bare scene and before the move over the piece. Set
    // earlier it would be cleared, and set later it would hide what the piece did.
    mockupParts().mess->setText(previousText);
    hoverTo(scene, at);
    QCOMPARE(mockupParts().mess->text(), expected);
    QCOMPARE(int(scene->cursor().shape()), cursor);
}

void TestMockup::tooltips()
{
    const QString copt = QStringLiteral("Témoin du capteur optique copt");
    QCOMPARE(mockupParts().Image9->toolTip(), copt);
    QCOMPARE(mockupParts().Image7->toolTip(), copt);
    QCOMPARE(mockupParts().Image12->toolTip(), QStringLiteral("Bouton poussoir (demande d'ouverture)"));
    QCOMPARE(mockupParts().Image12->cursor(), Qt::PointingHandCursor);
    QCOMPARE(mockupParts().Image4->toolTip(), QString());

    // The scene shows the tip of the piece under the pointer, the lit indicator's once the
    // unlit one is hidden, and none over a piece without one.
    Scene *scene = mockupParts().Panel1;
    // Sends the tooltip request directly, so the test does not wait for the delay a resting
    // pointer needs. A tip no longer visible reads as an empty string.
    const auto tipAt = [scene](QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, scene->mapToGlobal(at));
        QApplication::sendEvent(scene, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipAt(QPoint(220, 75)), copt);
    QCOMPARE(tipAt(QPoint(560, 180)), QStringLiteral("Bouton poussoir (demande d'ouverture)"));
    // The result is not read here, because Qt takes a tip down after a short delay. The next line
    // waits for it to go.
    tipAt(QPoint(270, 150));
    QTRY_VERIFY(!QToolTip::isVisible());
    editInstallation(fmaquette, [&](InstallationState &s) { s.beamLit = true; });
    // Both indicators carry the same text. As the tip had gone in between, this one was shown
    // anew, for the lit piece.
    QCOMPARE(tipAt(QPoint(220, 75)), copt);
}

void TestMockup::activationPlacesTheWindow()
{
    Form1->move(30, 20);
    // Puts the window well away from its expected place, so the checks can pass only if the
    // activation moves it.
    fmaquette->move(500, 400);
    QEvent activate(QEvent::WindowActivate);
    // The activation is sent by hand, so the test does not depend on the platform giving the
    // window the focus.
    QApplication::sendEvent(fmaquette, &activate);
    // The window's top goes 71 pixels below that of Form1, and the right edges line up. Both are
    // measured with the window frames included.
    QCOMPARE(fmaquette->frameGeometry().top(), Form1->frameGeometry().top() + 71);
    QCOMPARE(fmaquette->frameGeometry().right(), Form1->frameGeometry().right());
}

void TestMockup::stacking()
{
    Scene *scene = mockupParts().Panel1;
    const QList<Sprite *> start = scene->stackingOrder();
    // Comparing names instead of pointers makes a failure readable.
    auto names = [](const QList<Sprite *> &order) {
        QStringList list;
        for (const Sprite *s : order)
            list << s->objectName();
        return list;
    };

    mockupParts().Image1->bringToFront();
    // The expected order is worked out by moving one entry in a copy of the start order, so a
    // change in the rank of the other pieces is caught too.
    QList<Sprite *> expected = start;
    expected.removeOne(mockupParts().Image1);
    expected.append(mockupParts().Image1);
    QCOMPARE(names(scene->stackingOrder()), names(expected));

    mockupParts().Image6->sendToBack();
    expected.removeOne(mockupParts().Image6);
    expected.prepend(mockupParts().Image6);
    QCOMPARE(names(scene->stackingOrder()), names(expected));

    // Already on top, already at the bottom: nothing moves.
    mockupParts().Image1->bringToFront();
    mockupParts().Image6->sendToBack();
    QCOMPARE(names(scene->stackingOrder()), names(expected));

    // The order decides which piece takes the mouse, shown or not at that place.
    const QPoint overGate(270, 150);
    mockupParts().Image2->bringToFront();
    // The wall now lies above the gate and takes the point that belonged to the gate. Sent to the
    // back, it gives the point up again.
    QCOMPARE(scene->spriteAt(overGate), mockupParts().Image2);
    mockupParts().Image2->sendToBack();
    QCOMPARE(scene->spriteAt(overGate), mockupParts().Image4);
}

// Counts the scene's paints to check that writing an unchanged state costs none, that a change
// repaints just the area concerned, and that these partial repaints add up to the right picture.
void TestMockup::unchangedStateRepaintsNothing()
{
    // The motion tick blinks the heartbeat below the scene; stopped, the screen and a fresh
    // drawing of the window compared below show the same heartbeat.
    mockupParts().Timer1->stop();
    Scene *scene = mockupParts().Panel1;
    // A repaint still waiting for the screen's next frame is painted first.
    QTRY_VERIFY(!scene->framePacer().isPending());
    QCoreApplication::processEvents();
    PaintRecorder recorder(scene);

    // The motion tick's rewrites of the same state, and a restacking that ends as it began.
    for (Sprite *piece : scene->stackingOrder()) {
        piece->move(piece->pos());
        piece->setLeft(piece->left());
        piece->setTop(piece->top());
        piece->setVisible(piece->isVisible());
        piece->setTransparent(piece->transparent());
    }
    // These four are the top of the start order, taken from lower to higher. Raising each in turn
    // passes through other orders but ends with the same one.
    for (Sprite *piece :
         {mockupParts().Image11, mockupParts().Image12, mockupParts().Image14, mockupParts().Image6})
        piece->bringToFront();
    mockupParts().Image15->sendToBack();
    mockupParts().Image14->setCursor(mockupParts().Image14->cursor());
    // A missing repaint cannot be waited for, so this leaves 30 ms for an unwanted one to arrive.
    QTest::qWait(30);
    QCOMPARE(recorder.paints, 0);

    // A move repaints the rectangle left and the one entered, and nothing else.
    const QRect before = mockupParts().Image4->geometry();
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = QPoint(189, 88); });
    QTRY_VERIFY(recorder.paints > 0);
    // The gate goes from (190, 89) to (189, 88). The painted region must equal the union of both
    // places, cut to the scene: less would leave traces, more would be wasted work.
    QCOMPARE(recorder.painted, QRegion(before).united(mockupParts().Image4->geometry()) & scene->rect());

    // A restack repaints where the piece now covers, or is covered by, another one.
    recorder.clear();
    mockupParts().Image2->bringToFront();
    QTRY_VERIFY(recorder.paints > 0);
    // The bounds are loose on purpose: the repaint must stay within the raised wall, and must
    // cover at least the part it shares with the gate, where the picture changes.
    QVERIFY(QRegion(mockupParts().Image2->geometry()).contains(recorder.painted.boundingRect()));
    QVERIFY(recorder.painted.contains(mockupParts().Image2->geometry() & mockupParts().Image4->geometry()));

    // What the partial repaints left on screen is the picture a full repaint draws.
    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).place = QPoint(-4, 244); });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).shown = true; });
    // The vehicle starts at (-4, 244) and moves by 4 and -1 at each step, so after 60 steps it
    // stands at (236, 184), having passed in front of much of the scene.
    for (int step = 0; step < 60; ++step) {
        editInstallation(fmaquette, [&](InstallationState &s) {
            s.vehicle(Vehicle::Outgoing).place =
                QPoint(mockupParts().Image6->left() + 4, mockupParts().Image6->top() - 1);
        });
        // Lets repaints happen between the steps. Without it they could merge into one, and errors
        // that build up from one partial repaint to the next would not show.
        QCoreApplication::processEvents();
    }
    // The last steps join the screen's next frame.
    QTRY_VERIFY(!scene->framePacer().isPending());
    QCoreApplication::processEvents();
    const QImage onScreen = fmaquette->screen()->grabWindow(fmaquette->winId()).toImage();
    QVERIFY(!onScreen.isNull());
    // The left side is what the screen holds after the partial repaints, the right side a fresh
    // drawing. Both go to one pixel format, so a difference in format alone does not count.
    QCOMPARE(onScreen.convertToFormat(QImage::Format_RGB32),
             fmaquette->grab().toImage().convertToFormat(QImage::Format_RGB32));
    // The vehicle is hidden and its last repaint finished before the recorder is cleared, so the
    // moves that follow concern hidden pieces.
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).shown = false; });
    QTRY_VERIFY(!scene->framePacer().isPending());
    QCoreApplication::processEvents();

    // Hidden pieces move without a repaint.
    recorder.clear();
    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).place = QPoint(400, 100); });
    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).place = QPoint(200, 193); });
    QTest::qWait(30);
    QCOMPARE(recorder.paints, 0);
}

// The scene draws its still layers once into a picture and the moving pieces over it: at every
// moment, on screen and drawn whole, it shows the bare panel with each shown piece drawn over it
// in stacking order, as the gate slides, the lights blink and the vehicles pass in front of the
// gate and behind it.
void TestMockup::sceneMatchesItsPiecesThroughTheMotion()
{
    // With both timers stopped, the pieces and the heartbeat change at the test's own steps alone,
    // and the two pictures compared show the same moment.
    mockupParts().Timer1->stop();
    mockupParts().Timer2->stop();
    Scene *scene = mockupParts().Panel1;
    int compared = 0;
    const auto compareNow = [&](const QString &moment) {
        // A failed check inside this lambda leaves the lambda but not the test. So it returns
        // early once something has failed, and the loops below look at the same flag.
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!scene->framePacer().isPending());
        QCoreApplication::processEvents();
        // The pieces drawn one by one over the bare panel.
        Panel bare;
        // The reference panel takes its colour, bevel and size from the scene but has no pieces,
        // so it draws the background by itself.
        bare.setColor(scene->color());
        bare.setBevel(scene->bevel());
        bare.resize(scene->size());
        QImage expected(scene->size(), QImage::Format_RGB32);
        bare.render(&expected);
        {
            QPainter painter(&expected);
            // Draws from the bottom up, without the cached still layers, which makes this a plain
            // reference for the scene's faster way. The inner block ends the painter before the
            // picture is compared.
            for (const Sprite *piece : scene->stackingOrder())
                if (piece->isVisible() && piece->hasPicture())
                    painter.drawImage(piece->pos(), piece->image());
        }
        QImage drawn(scene->size(), QImage::Format_RGB32);
        // A colour foreign to the scene, so that a pixel the scene forgets to paint shows as a
        // difference.
        drawn.fill(Qt::magenta);
        // The flag leaves out child widgets: sb1 sits on the scene and would appear here but not
        // in the reference.
        scene->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        QVERIFY2(drawn == expected, qPrintable(moment + QStringLiteral(": the scene drawn whole")));
        const QImage onScreen = fmaquette->screen()->grabWindow(fmaquette->winId()).toImage();
        QVERIFY2(onScreen.convertToFormat(QImage::Format_RGB32) ==
                     fmaquette->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 qPrintable(moment + QStringLiteral(": the screen")));
        // Reached only when both comparisons passed, so the count is that of moments really
        // checked.
        ++compared;
    };
    // The motion's stacking for a vehicle at its place.
    const auto stack = [](const SceneTable::VehicleStacking &vehicle, int left) {
        // The table's names are views that carry their own length, so the size is passed along.
        // The pieces are raised in the order given, and the last one ends on top.
        for (std::string_view name : SceneTable::broughtToFront(vehicle, left))
            sprite(QString::fromLatin1(name.data(), qsizetype(name.size())))->bringToFront();
    };
    Sprite *gate = mockupParts().Image4;
    // The two periods differ so that the lights combine: at steps 0 to 3 of the gate's opening,
    // Imgyro and Image9 are off and on, on and off, both off, then both on.
    const auto blink = [](int step) {
        mockupParts().Imgyro->setVisible(step % 2);
        mockupParts().Image9->setVisible(step % 3 == 0);
    };

    compareNow(QStringLiteral("at start"));
    // Twelve steps of 9 pixels take the gate from 190 to 298.
    for (int step = 0; step < 12 && !QTest::currentTestFailed(); ++step) {
        gate->setLeft(gate->left() + 9);
        blink(step);
        compareNow(QStringLiteral("the gate opening, step %1").arg(step));
    }
    Sprite *incoming = mockupParts().Image1;
    incoming->show();
    // Twenty steps, from 640 down to 146. The gate slides back by 3 at each one, from 298 to 238,
    // so that both move at once.
    for (int left = 640; left > 120 && !QTest::currentTestFailed(); left -= 26) {
        incoming->setLeft(left);
        // Restacked after each move, because which pieces lie in front of the vehicle depends on
        // how far it has come.
        stack(SceneTable::incoming, left);
        gate->setLeft(gate->left() - 3);
        blink(left);
        compareNow(QStringLiteral("the incoming vehicle at %1").arg(left));
    }
    incoming->hide();
    compareNow(QStringLiteral("the incoming vehicle gone"));
    Sprite *outgoing = mockupParts().Image6;
    outgoing->show();
    for (int left = 0; left < 480 && !QTest::currentTestFailed(); left += 24) {
        // The vehicle climbs as it goes right: 24 pixels across give 24 / 8 = 3 up, from 245 at
        // the left to 188 at the last step, where left is 456.
        outgoing->move(left, 245 - left / 8);
        stack(SceneTable::outgoing, left);
        gate->setLeft(gate->left() + 2);
        blink(left);
        compareNow(QStringLiteral("the outgoing vehicle at %1").arg(left));
    }
    // A still piece over which the gate passes changes: the still layers change with it.
    mockupParts().Image8->setVisible(!mockupParts().Image8->isVisible());
    // A change of transparency alters the wall's picture without moving it, so the stored still
    // layers must be redrawn for this as well as for the visibility on the line above.
    mockupParts().Image2->setTransparent(!mockupParts().Image2->transparent());
    compareNow(QStringLiteral("still pieces changed"));
    outgoing->hide();
    // Takes the gate's start place from the scene's table, so the last comparison is made with the
    // gate where it began.
    gate->move(SceneTable::piece("Image4").place.topLeft());
    compareNow(QStringLiteral("back at the start"));
    // A full run makes 56 comparisons: 1 at start, 12 for the gate, 20 and 20 for the vehicles,
    // and 3 single ones. The check catches loops that ended early without a failure.
    if (!QTest::currentTestFailed())
        QVERIFY(compared > 50);
}

// Saves pictures to be looked at. Apart from a few conditions needed to go on, nothing about their
// content is checked here.
void TestMockup::screenshots()
{
    // Placed as the vehicle buttons and the motion leave them.
    Fixture::saveShot(fmaquette, QStringLiteral("mockup-start"));
    // Looks for a drawn pixel, because over a white one the gate would clear the explanation that
    // the picture is meant to show.
    const std::optional<QPoint> onGate =
        pointOn(mockupParts().Image4, [](QPoint p) { return !whiteUnder(mockupParts().Image4, p); });
    QVERIFY(onGate);
    hoverTo(mockupParts().Panel1, *onGate);
    Fixture::saveShot(fmaquette, QStringLiteral("mockup-hover-gate"));

    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).place = QPoint(400, 100); });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).shown = true; });
    // These pieces stand in front of a vehicle coming in, so they are raised above it, from the
    // lowest to the highest.
    for (Sprite *piece : {mockupParts().Image4, mockupParts().Image5, mockupParts().Image3,
                          mockupParts().Image11, mockupParts().Image12})
        piece->bringToFront();
    Fixture::saveShot(fmaquette, QStringLiteral("mockup-incoming"));
    // Each vehicle is hidden again before the next picture, as the state carries over within the
    // test.
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).shown = false; });

    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).place = QPoint(200, 193); });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).shown = true; });
    mockupParts().Image6->bringToFront();
    Fixture::saveShot(fmaquette, QStringLiteral("mockup-outgoing"));
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Outgoing).shown = false; });

    // Brings the gate from its start at (190, 89) to the open position, leaving the way free for
    // the vehicle placed next.
    editInstallation(fmaquette, [&](InstallationState &s) { s.gate = QPoint(8, 43); });
    editInstallation(fmaquette,
                     [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).place = QPoint(260, 135); });
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).shown = true; });
    // Image1 comes first and the gate is left out of the list, so the vehicle passes in front of
    // the gate and behind the right wall.
    for (Sprite *piece :
         {mockupParts().Image1, mockupParts().Image3, mockupParts().Image11, mockupParts().Image12})
        piece->bringToFront();
    editInstallation(fmaquette, [&](InstallationState &s) { s.loopLit = true; });
    editInstallation(fmaquette, [&](InstallationState &s) { s.beamLit = true; });
    // Reveals Image8, the lit warning light, which lies at the same place underneath.
    mockupParts().Imgyro->hide();
    mockupParts().Image10->show();
    Fixture::saveShot(fmaquette, QStringLiteral("mockup-open-incoming-in-front"));

    // The panel takes the place where the memo stands at start, as their top left corners and
    // widths are the same.
    mockupParts().Panel4->show();
    Fixture::saveShot(fmaquette, QStringLiteral("mockup-panel4"));
    QVERIFY(mockupParts().Panel4->isVisible());
}

// Unlike the link's test, this one needs a full widget application, for its windows, palettes and
// tooltips.
QTEST_MAIN(TestMockup)
#include "tst_mockup.moc"
