// The mock-up window's frame, its placement beside the main window, the scene's pieces and the
// controls of the window.
#include "mockup/tfmaquette.h"

#include "mockup/scene.h"
#include "mockup/scene_members.h"
#include "mockup/sprite.h"
#include "widgets/colors.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/picture_file.h"
#include "widgets/radio_group.h"
#include "widgets/see_through.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

#include <QAction>
#include <QGroupBox>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <string_view>

// Builds the mock-up window at fixed pixel positions and gives the rest of the program calls to
// run it. The constructor makes the scene, the controls, the text area with the remote panel over
// it, then the timers, and connects signals last, once the widgets exist. Constant tables pair
// each repeated widget with the window's member that holds it, so one loop creates a whole set.
// Later calls mostly change m_installation and then call showInstallation(), while Timer1 paces
// the motion. fmaquette points to the window built last, until that window is destroyed.
Tfmaquette *fmaquette = nullptr;

namespace {
// The fixed layout fits these two sizes: Memo1 ends at 416 + 257 = 673 across, and Panel2 at 364 +
// 162 = 526 down, flush with the bottom edge.
constexpr int clientWidth = 676;
constexpr int clientHeight = 526;
constexpr int activationOffsetY = 71;

// Radio groups: title, place in their parent, and whether they start enabled.
struct RadioPlace {
    // A pointer to member is a compile-time constant, so the table can name the field to fill
    // before a window exists.
    RadioGroup *MaquetteWidgets::*member;
    std::string_view name;
    std::string_view title;
    // Relative to the parent: rgb at (8, 24) inside gb1, itself at (136, 36), lands at (144, 60)
    // on Panel2.
    QRect place;
    bool enabled;
};

// rgb lies inside the group box gb1, the two others on the control panel.
constexpr std::array<RadioPlace, 3> radioGroups = {{
    {&MaquetteWidgets::rgs, "rgs", "Véhicule sortant ", {8, 36, 101, 89}, false},
    {&MaquetteWidgets::rgb, "rgb", "Portail ", {8, 24, 117, 81}, true},
    {&MaquetteWidgets::rge, "rge", "Véhicule entrant", {276, 36, 105, 89}, false},
}};

// Both item lists put this entry in the middle, which is why the single stopIndex fits the vehicle
// groups and the gate group alike. A new item placed before it would shift the index.
constexpr std::string_view stopItem = "Arrêt";
constexpr int stopIndex = 1;

// The arrow buttons: the left pair drives the outgoing vehicle, the right pair the incoming one.
struct ArrowButton {
    QToolButton *MaquetteWidgets::*member;
    std::string_view name;
    QPoint place;
    bool up;
};

// In each pair the up button comes first; with a height of 40, the one at 44 ends just before 84,
// leaving one pixel above the one at 85.
constexpr std::array<ArrowButton, 4> arrowButtons = {{
    {&MaquetteWidgets::SpeedButton1, "SpeedButton1", {112, 44}, true},
    {&MaquetteWidgets::SpeedButton2, "SpeedButton2", {112, 85}, false},
    {&MaquetteWidgets::SpeedButton4, "SpeedButton4", {384, 44}, true},
    {&MaquetteWidgets::SpeedButton3, "SpeedButton3", {384, 85}, false},
}};
constexpr QSize arrowButtonSize{23, 40};

// The digicode, row by row and left to right.
constexpr std::array<QPushButton * MaquetteWidgets::*, 12> keypadKeys = {
    &MaquetteWidgets::Button3,  &MaquetteWidgets::Button4,  &MaquetteWidgets::Button5,
    &MaquetteWidgets::Button6,  &MaquetteWidgets::Button7,  &MaquetteWidgets::Button8,
    &MaquetteWidgets::Button9,  &MaquetteWidgets::Button10, &MaquetteWidgets::Button11,
    &MaquetteWidgets::Button12, &MaquetteWidgets::Button13, &MaquetteWidgets::Button14};
// keypadKeys, keypadNames and keypadLabels are read with the same index, so an entry moved in one
// must move in all three. A key's label does not follow its name: Button3 carries 7.
constexpr std::array<std::string_view, 12> keypadNames = {"Button3",  "Button4",  "Button5",  "Button6",
                                                          "Button7",  "Button8",  "Button9",  "Button10",
                                                          "Button11", "Button12", "Button13", "Button14"};
constexpr std::array<char, 12> keypadLabels = {'7', '8', '9', '4', '5', '6', '1', '2', '3', 'A', '0', 'V'};
// Keys of 33 pixels stand 35 apart across and 34 apart down. The last one ends at 78 + 33 = 111
// and 118 + 33 = 151, inside the 121 by 153 group box.
constexpr std::array<int, 3> keypadColumns = {8, 43, 78};
constexpr std::array<int, 4> keypadRows = {16, 50, 84, 118};
constexpr int keySize = 33;

// Text colour over a filled background, for group boxes and radio groups. A disabled group
// greys its text; the radio dots keep their usual colours.
void colourBox(QGroupBox *box, QRgb background, QRgb text)
{
    // Starting from the box's own palette keeps the roles that are not set here.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, QColor(background));
    pal.setColor(QPalette::WindowText, QColor(text));
    // setColor() without a colour group writes all the groups, the disabled one included, so the
    // grey has to come after the plain colour or it would be overwritten.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(Colors::silver));
    // The group box's title is drawn in the Text role.
    pal.setColor(QPalette::Text, QColor(text));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(Colors::silver));
    box->setPalette(pal);
    // Without this a child widget does not fill its own background, and the Window colour set
    // above could stay unseen.
    box->setAutoFillBackground(true);
}

// The arrow pictures keep their olive background in the file; the button drops it.
QIcon arrowIcon(bool up, qreal ratio)
{
    const QString base = up ? QStringLiteral(":/buttons/arrow_up") : QStringLiteral(":/buttons/arrow_down");
    QIcon icon;
    addIconPicture(icon, base + QStringLiteral(".png"), ratio, QIcon::Normal, Colors::olive);
    // The greyed arrow is a picture of its own, registered for the disabled mode, so Qt need not
    // derive one from the normal picture.
    addIconPicture(icon, base + QStringLiteral("_disabled.png"), ratio, QIcon::Disabled, Colors::olive);
    return icon;
}
} // namespace

Tfmaquette::Tfmaquette(QWidget *mainWindow, int motionInterval) : ToolWindow(mainWindow)
{
    fmaquette = this;
    named(this, "fmaquette");
    setWindowTitle(QStringLiteral("Maquette"));
    setFixedSize(clientWidth, clientHeight);
    move(108, 110);

    createScene();
    createControlPanel();

    // Memo1 and Panel4 share the same corner of the window. Panel4 is created later and so lies
    // above: showing it covers the memo, hiding it uncovers the memo again.
    Memo1 = named(new TextMemo(this), "Memo1");
    Memo1->setGeometry(416, 368, 257, 149);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral("Memo1"));

    Panel4 = named(new Panel(this), "Panel4");
    Panel4->setGeometry(416, 368, 257, 153);
    Panel4->setColor(Colors::navy);
    createRemotePanel();
    // An explicit hide is needed, since a child that was never hidden appears together with its
    // window.
    Panel4->hide();

    createTimers(motionInterval);
    connectHovers();
    connectControls();
}

Tfmaquette::~Tfmaquette()
{
    // A window built later has already taken the pointer over; destroying the earlier one must not
    // clear it.
    if (fmaquette == this)
        fmaquette = nullptr;
}

void Tfmaquette::createScene()
{
    Panel1 = named(new Scene(this), "Panel1");
    // The scene starts 15 pixels left of the window, so window x is scene x minus 15: a piece at
    // left 5 begins at -10 and loses its first 10 columns. The right edge falls at 689 - 15 = 674.
    Panel1->setGeometry(-15, 4, 689, 355);
    const qreal ratio = devicePixelRatioF();
    for (const SceneTable::Piece &piece : SceneTable::pieces) {
        const QString name = toQString(piece.name);
        const QString path = QStringLiteral(":/scene/%1.png").arg(name);
        // Each sprite starts with a null image and only a size. Image15, which has no picture in
        // the table, stays that way and serves as a click area.
        Sprite *sprite = Panel1->addSprite(name, QImage(), piece.place.size());
        if (piece.hasPicture)
            sprite->setImageSource([path, size = piece.place.size(), ratio] {
                // This runs long after the loop, hence the captures by value. Sprite::picture()
                // stores the result without resizing the sprite's rectangle, so the picture must
                // have exactly the table's size; pictureOrBlank() ensures it, with a white picture
                // if need be.
                const QImage picture = pictureOrBlank(path, size);
                // A null sharp picture passes through opaqueOnWhite() still null, which tells the
                // sprite to show the ordinary picture.
                return Sprite::Drawing{picture, opaqueOnWhite(sharpPicture(path, size, ratio))};
            });
        sprite->setTransparent(piece.transparent);
        // Placed before the first paint, the piece is not marked as moved, so the scene may keep
        // it in its still layers.
        sprite->move(piece.place.topLeft());
        // Sprites are created visible, so this only changes the pieces the table hides: Image1,
        // Image10 and Image6.
        sprite->setVisible(piece.visible);
        // The lookup runs at run time here, but the static_assert beside memberOf() has already
        // checked every name in the table, so its throw is not reached.
        this->*SceneTable::memberOf(piece.name) = sprite;
    }

    const QString copt = QStringLiteral("Témoin du capteur optique copt");
    // Image7 and Image9 occupy the same rectangle; both carry the text, so it appears whichever of
    // them is under the pointer.
    Image7->setToolTip(copt);
    Image9->setToolTip(copt);
    Image12->setToolTip(QStringLiteral("Bouton poussoir (demande d'ouverture)"));
    Image12->setCursor(Qt::PointingHandCursor);

    sb1 = named(new QToolButton(Panel1), "sb1");
    sb1->setGeometry(SceneTable::variablesButtonPlace);
    sb1->setText(QStringLiteral("Etat des variables"));
    sb1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sb1->setCheckable(true);
}

void Tfmaquette::createControlPanel()
{
    Panel2 = named(new Panel(this), "Panel2");
    Panel2->setGeometry(0, 364, 413, 162);
    Panel2->setColor(Colors::navy);

    Panel3 = named(new Panel(Panel2), "Panel3");
    Panel3->setGeometry(4, 4, 401, 29);
    Panel3->setBevel(Panel::Bevel::Lowered);
    Panel3->setColor(palette().color(QPalette::Button).rgb());

    mess = named(new TagLabel(Panel3), "mess");
    mess->setTransparent(true);
    mess->move(8, 8);

    temoin = named(new Shape(Panel3), "temoin");
    temoin->setKind(Shape::Kind::Circle);
    temoin->setGeometry(391, 20, 6, 6);
    temoin->setBrushColor(Colors::red);
    temoin->setPenColor(Colors::black);

    // gb1 must exist before the loop over radioGroups, which uses it as the parent of rgb.
    gb1 = named(new QGroupBox(QStringLiteral(" Commande manuelle "), Panel2), "gb1");
    gb1->setGeometry(136, 36, 137, 117);
    colourBox(gb1, Colors::teal, Colors::white);

    const QStringList vehicleItems = {QStringLiteral("Marche avant"), toQString(stopItem),
                                      QStringLiteral("Marche arrière")};
    const QStringList gateItems = {QStringLiteral("OUVRIR"), toQString(stopItem), QStringLiteral("FERMER")};
    for (const RadioPlace &group : radioGroups) {
        // The member pointer itself identifies the gate's group, and decides its parent, its items
        // and its background.
        const bool gate = group.member == &MaquetteWidgets::rgb;
        QWidget *parent = gate ? static_cast<QWidget *>(gb1) : Panel2;
        auto *radio = named(new RadioGroup(toQString(group.title), gate ? gateItems : vehicleItems, parent),
                            group.name);
        radio->setGeometry(group.place);
        colourBox(radio, gate ? Colors::teal : Colors::navy, Colors::white);
        // The radio dots are drawn in the Text role, which the title's white must not reach.
        for (int i = 0; i < radio->count(); ++i) {
            // Read after colourBox(), so the item keeps what it inherits from the group and only
            // its Text role changes.
            QPalette itemPalette = radio->item(i)->palette();
            itemPalette.setColor(QPalette::Text, QColor(Colors::black));
            radio->item(i)->setPalette(itemPalette);
        }
        // The group's frame leaves little room beside the dots: the items take all of it.
        radio->layout()->setContentsMargins(1, 0, 0, 2);
        radio->setItemIndex(stopIndex);
        radio->setEnabled(group.enabled);
        this->*group.member = radio;
    }

    for (const ArrowButton &arrow : arrowButtons) {
        auto *button = named(new QToolButton(Panel2), arrow.name);
        button->setGeometry(QRect(arrow.place, arrowButtonSize));
        button->setIcon(arrowIcon(arrow.up, devicePixelRatioF()));
        button->setIconSize(QSize(16, 16));
        this->*arrow.member = button;
    }

    Button1 = named(new QPushButton(QStringLiteral("Véhicule sortant"), Panel2), "Button1");
    Button1->setGeometry(8, 130, 125, 25);
    Button2 = named(new QPushButton(QStringLiteral("Véhicule entrant"), Panel2), "Button2");
    Button2->setGeometry(276, 128, 130, 25);
}

void Tfmaquette::createRemotePanel()
{
    QFont boxFont(QStringLiteral("Arial"));
    // A size in pixels, not points, keeps the text in step with the fixed geometry whatever the
    // screen's font resolution.
    boxFont.setPixelSize(12);
    boxFont.setBold(true);

    GroupBox1 = named(new QGroupBox(QStringLiteral("Télécommande"), Panel4), "GroupBox1");
    GroupBox1->setGeometry(0, 0, 121, 153);
    GroupBox2 = named(new QGroupBox(QStringLiteral("Digicode"), Panel4), "GroupBox2");
    GroupBox2->setGeometry(128, 0, 121, 153);
    for (QGroupBox *box : {GroupBox1, GroupBox2}) {
        box->setFont(boxFont);
        colourBox(box, Colors::navy, Colors::white);
    }

    SpeedButton5 = named(new QToolButton(GroupBox1), "SpeedButton5");
    SpeedButton5->setGeometry(16, 56, 89, 49);
    QIcon remote;
    const QSize remoteSize = addIconPicture(remote, QStringLiteral(":/buttons/remote.png"),
                                            devicePixelRatioF(), QIcon::Normal, Colors::white);
    // With an empty size the button simply keeps no icon, and its icon size stays the default.
    if (!remoteSize.isEmpty()) {
        SpeedButton5->setIcon(remote);
        SpeedButton5->setIconSize(remoteSize);
    }

    // The keys take the group box's font.
    for (std::size_t i = 0; i < keypadKeys.size(); ++i) {
        auto *key = named(new QPushButton(QString(QLatin1Char(keypadLabels[i])), GroupBox2), keypadNames[i]);
        // Column from the remainder, row from the quotient: index 10, the key 0, gives 10 % 3 = 1
        // and 10 / 3 = 3, hence (43, 118).
        key->setGeometry(keypadColumns[i % 3], keypadRows[i / 3], keySize, keySize);
        this->*keypadKeys[i] = key;
    }
}

void Tfmaquette::createTimers(int motionInterval)
{
    // Both run from start; their ticks are the motion and the indicators.
    setHeartbeatClock({});
    Timer1 = named(new RestingTimer(this), "Timer1");
    Timer1->setInterval(motionInterval);
    Timer1->start();
    Timer2 = named(new RestingTimer(this), "Timer2");
    Timer2->setInterval(300);
    Timer2->start();
}

QWidget *Tfmaquette::sceneView() const
{
    return Panel1;
}

void Tfmaquette::FormActivate()
{
    // Outer edges: the right edges of the frames line up.
    const QRect main = mainWindow()->frameGeometry();
    // Left plus width is used because QRect::right() is one pixel less. For a main window at left
    // 100, 800 wide, and an outer width of 682 here, the new left is 218 and both frames end at
    // 900.
    moveOuter({main.left() + main.width() - outerSize().width(), main.top() + activationOffsetY});
}

// The state is shown first, then the motion woken so that the new direction is acted on.
void Tfmaquette::driveMotor(int direction)
{
    m_installation.motorOn = true;
    m_installation.motorDirection = direction;
    showInstallation();
    wakeMotion();
}

void Tfmaquette::stopMotor()
{
    m_installation.motorOn = false;
    m_installation.motorDirection = 0;
    showInstallation();
}

// Unlike stopMotor(), this leaves motorDirection as it was, so the last direction can still be
// read.
void Tfmaquette::cutPower()
{
    m_installation.motorOn = false;
    showInstallation();
}

void Tfmaquette::setStatusNotice(const QString &notice)
{
    if (notice == m_statusNotice)
        return;
    // Compared before m_statusNotice is replaced: the old notice on display means no other message
    // is showing. If mess holds something else, that text stays and the new notice is only
    // remembered.
    const bool quiet = mess->text() == m_statusNotice;
    m_statusNotice = notice;
    if (quiet)
        quietStatus();
}

void Tfmaquette::addMenuAction(QAction *action)
{
    // Adding the action to the window as well lets its shortcut work without opening the menu.
    addAction(action);
    if (m_menuActions.isEmpty()) {
        // Only the menu's own entries: the window also holds keys without a caption.
        setContextMenuPolicy(Qt::CustomContextMenu);
        // Connected once, on the first action. The handler reads m_menuActions when the menu is
        // requested, so actions added later appear too.
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](QPoint at) { QMenu::exec(m_menuActions, mapToGlobal(at), nullptr, this); });
        // The scene neither opens a menu nor passes the request to the window, so right-button
        // presses reach it as ordinary mouse events.
        Panel1->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    m_menuActions.append(action);
}

void Tfmaquette::resetScene()
{
    hide();
    m_installation.motorOn = false;
    // Gives back the manual gate control that startPiloting() disabled.
    rgb->setEnabled(true);
    // Each vehicle is hidden and returned to its track's start. The gate's position is not touched
    // here; startPiloting() sets it.
    for (const Installation::Track &track : Installation::tracks) {
        VehicleState &vehicle = m_installation.vehicle(track.vehicle);
        vehicle.shown = false;
        vehicle.place = track.start;
    }
    m_installation.collision = false;
    // The vehicles are back at places no sensor reaches: nothing cuts the beam or stands on the
    // loop, or the next opening would stop against a vehicle far from the gate.
    m_installation.beamLit = false;
    m_installation.loopLit = false;
    showInstallation();
    m_colliding = false;
    setChartWarning(false);
}

void Tfmaquette::startPiloting()
{
    // The closed gate is put into the scene before the window is shown, so it does not appear with
    // the gate's earlier position.
    m_installation.gate = Installation::gateClosed;
    showInstallation();
    show();
    Timer1->start();
    rgb->setEnabled(false);
}

void Tfmaquette::stopMotion()
{
    // Only the motion pauses; Timer2, which drives the indicators, is left alone.
    Timer1->stop();
}

void Tfmaquette::resumeMotion()
{
    // Starting a running timer would begin its interval again, and repeated calls could keep
    // postponing the tick.
    if (!Timer1->isActive())
        Timer1->start();
}

bool Tfmaquette::motionRunning() const
{
    // Answers for the timer, not for the motor: m_installation.motorOn is not consulted.
    return Timer1->isActive();
}

void Tfmaquette::setMotionInterval(int milliseconds)
{
    // Giving a running timer any interval restarts it; the same one must change nothing.
    if (Timer1->interval() != milliseconds)
        Timer1->setInterval(milliseconds);
}

void Tfmaquette::showRemote(bool shown)
{
    Panel4->setVisible(shown);
}

void Tfmaquette::showLoopIdle()
{
    // Only the loop's indicator is cleared; beamLit and the vehicles keep their state.
    m_installation.loopLit = false;
    showInstallation();
}

void Tfmaquette::sense(VariableName input, bool on, InputSource source)
{
    // Only passes the event on, with its source; m_installation is not changed here, so any effect
    // is up to whatever is connected to the signal.
    emit inputSensed(input, on, source);
}
