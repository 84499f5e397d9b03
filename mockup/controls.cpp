// The mock-up's controls: vehicles, arrows, manual gate, push button, loop, remote, digicode,
// collision acknowledgement and variables button; the warning light and banner tick.
#include "mockup/tfmaquette.h"

#include "mockup/scene_table.h"
#include "mockup/sprite.h"
#include "variables/tfinfo.h"
#include "widgets/held_control.h"
#include "widgets/radio_group.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {
// The vehicle buttons put a vehicle a little left of and above the place the scene starts it at.
constexpr QPoint vehicleButtonShift{-5, -1};
constexpr QPoint outgoingStart =
    SceneTable::piece(SceneTable::outgoing.vehicle).place.topLeft() + vehicleButtonShift;
constexpr QPoint incomingStart =
    SceneTable::piece(SceneTable::incoming.vehicle).place.topLeft() + vehicleButtonShift;

} // namespace

void Tfmaquette::connectControls()
{
    connect(Timer1, &QTimer::timeout, this, &Tfmaquette::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Tfmaquette::Timer2Timer);

    connect(Button1, &QPushButton::clicked, this, &Tfmaquette::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfmaquette::Button2Click);
    connectHeld(SpeedButton1, &Tfmaquette::SpeedButton1MouseDown, &Tfmaquette::SpeedButton1MouseUp);
    connectHeld(SpeedButton2, &Tfmaquette::SpeedButton2MouseDown, &Tfmaquette::SpeedButton1MouseUp);
    connectHeld(SpeedButton4, &Tfmaquette::SpeedButton4MouseDown, &Tfmaquette::SpeedButton4MouseUp);
    connectHeld(SpeedButton3, &Tfmaquette::SpeedButton3MouseDown, &Tfmaquette::SpeedButton4MouseUp);
    connect(rgs, &RadioGroup::itemClicked, this, &Tfmaquette::rgsClick);
    connect(rge, &RadioGroup::itemClicked, this, &Tfmaquette::rgeClick);
    connect(rgb, &RadioGroup::choiceChanged, this, &Tfmaquette::rgbClick);

    connect(Image12, &Sprite::pressed, this,
            [this](Sprite *, QPoint, Qt::MouseButton button) { Image12MouseDown(button); });
    connect(Image12, &Sprite::released, this, &Tfmaquette::Image12MouseUp);
    connect(Image14, &Sprite::pressed, this, &Tfmaquette::Image14MouseDown);
    connect(Image14, &Sprite::released, this, &Tfmaquette::Image14MouseUp);
    connectHeld(SpeedButton5, &Tfmaquette::SpeedButton5MouseDown, &Tfmaquette::SpeedButton5MouseUp);
    connectHeld(Button14, &Tfmaquette::Button14MouseDown, &Tfmaquette::Button14MouseUp);

    // The banner blinks: while it is hidden, the bare area below it takes the click.
    connect(Image10, &Sprite::clicked, this, &Tfmaquette::Image10Click);
    connect(Image15, &Sprite::clicked, this, &Tfmaquette::Image10Click);
    connect(sb1, &QToolButton::clicked, this, &Tfmaquette::sb1Click);
}

void Tfmaquette::connectHeld(QAbstractButton *button, void (Tfmaquette::*down)(), void (Tfmaquette::*up)())
{
    auto *held = new HeldControl(button);
    connect(held, &HeldControl::pressed, this, down);
    connect(held, &HeldControl::released, this, up);
}

void Tfmaquette::Button1Click()
{
    VehicleState &outgoing = m_installation.vehicle(Vehicle::Outgoing);
    outgoing = {.place = outgoingStart, .shown = true, .moving = false, .direction = outgoing.direction};
    m_installation.vehicle(Vehicle::Incoming).shown = false;
    showInstallation();
    Image6->bringToFront();
    rgs->setItemIndex(Stop);
    rge->setEnabled(false);
    rgs->setEnabled(true);
    wakeMotion();
}

void Tfmaquette::Button2Click()
{
    // It starts behind the walls and the gate; the tick restacks it as it comes.
    VehicleState &incoming = m_installation.vehicle(Vehicle::Incoming);
    incoming = {.place = incomingStart, .shown = true, .moving = false, .direction = incoming.direction};
    m_installation.vehicle(Vehicle::Outgoing).shown = false;
    showInstallation();
    Image1->sendToBack();
    rge->setItemIndex(Stop);
    rgs->setEnabled(false);
    rge->setEnabled(true);
    wakeMotion();
}

void Tfmaquette::driveVehicle(Vehicle which, int direction)
{
    // Released, it stops and keeps no direction.
    VehicleState &vehicle = m_installation.vehicle(which);
    vehicle.direction = direction;
    vehicle.moving = direction != 0;
    showInstallation();
}

void Tfmaquette::SpeedButton1MouseDown()
{
    if (!m_installation.vehicle(Vehicle::Outgoing).shown)
        return;
    rgs->setItemIndex(Forward);
    driveVehicle(Vehicle::Outgoing, 1);
    wakeMotion();
    emit vehicleStartedForward();
}

void Tfmaquette::SpeedButton2MouseDown()
{
    // Backward needs no shown vehicle: a hidden one moves just the same.
    driveVehicle(Vehicle::Outgoing, -1);
    wakeMotion();
    rgs->setItemIndex(Backward);
}

void Tfmaquette::SpeedButton1MouseUp()
{
    rgs->setItemIndex(Stop);
    driveVehicle(Vehicle::Outgoing, 0);
}

void Tfmaquette::SpeedButton4MouseDown()
{
    if (!m_installation.vehicle(Vehicle::Incoming).shown)
        return;
    driveVehicle(Vehicle::Incoming, -1);
    wakeMotion();
    rge->setItemIndex(Forward);
    emit vehicleStartedForward();
}

void Tfmaquette::SpeedButton3MouseDown()
{
    driveVehicle(Vehicle::Incoming, 1);
    wakeMotion();
    rge->setItemIndex(Backward);
}

void Tfmaquette::SpeedButton4MouseUp()
{
    rge->setItemIndex(Stop);
    driveVehicle(Vehicle::Incoming, 0);
}

// The vehicle groups show the motion the arrows command; the pupil cannot choose in them.
void Tfmaquette::rgsClick()
{
    rgs->setItemIndex(Stop);
}

void Tfmaquette::rgeClick()
{
    rge->setItemIndex(Stop);
}

void Tfmaquette::rgbClick()
{
    wakeIndicators();
    switch (rgb->itemIndex()) {
    case Open:
        emit gateControlCommanded(-1);
        m_variables->setVariable("Ouvrir", true);
        m_variables->setVariable("Fermer", false);
        break;
    case Close:
        emit gateControlCommanded(1);
        m_variables->setVariable("Fermer", true);
        m_variables->setVariable("Ouvrir", false);
        break;
    default:
        emit gateControlCommanded(0);
        m_variables->setVariable("Ouvrir", false);
        m_variables->setVariable("Fermer", false);
        break;
    }
}

void Tfmaquette::Image12MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        return;
    Image12->hide();
    sense("bp", true, InputSource::PushButton);
}

void Tfmaquette::Image12MouseUp()
{
    // The press hid the picture; the release still comes back to it.
    Image12->show();
    sense("bp", false, InputSource::PushButton);
}

void Tfmaquette::Image14MouseDown()
{
    // The hover handler shows the hand over the loop's outline only: the white inside is no loop.
    if (Image14->cursor() != Qt::PointingHandCursor)
        return;
    m_installation.loopLit = true;
    showInstallation();
    sense("boucle", true, InputSource::Hand);
}

void Tfmaquette::Image14MouseUp()
{
    m_installation.loopLit = false;
    showInstallation();
    sense("boucle", false, InputSource::Hand);
}

void Tfmaquette::SpeedButton5MouseDown()
{
    sense("telec", true, InputSource::Remote);
}

void Tfmaquette::SpeedButton5MouseUp()
{
    sense("telec", false, InputSource::Remote);
}

void Tfmaquette::Button14MouseDown()
{
    sense("digic", true, InputSource::Remote);
}

void Tfmaquette::Button14MouseUp()
{
    sense("digic", false, InputSource::Remote);
}

void Tfmaquette::Image10Click()
{
    // Acknowledged whether or not a collision stands.
    m_installation.collision = false;
    showInstallation();
    Image10->hide();
    sense("copt", false, InputSource::Hand);
    emit collisionAcknowledged();
    quietStatus();
}

void Tfmaquette::flashWarningLight(bool on)
{
    // The lit picture shows while the one at rest is hidden.
    if (on)
        Imgyro->setVisible(!Imgyro->isVisible());
    else
        Imgyro->show();
}

void Tfmaquette::sb1Click()
{
    emit variablesWindowWanted(sb1->isChecked());
}

void Tfmaquette::Timer2Timer()
{
    // The light flashes while the gate is closed by hand or the chart warns that it closes, or
    // as a controller commands it.
    const bool warning = warningWanted();
    emit warningLightCommanded(warning);
    m_variables->setVariable("Avertir", warning);

    if (m_installation.collision)
        Image10->setVisible(!Image10->isVisible());
    else
        Image10->hide();
    // The ticks that would repeat the same dark state cost a wake-up each: rest until woken.
    if (indicatorsAtRest())
        Timer2->restFor(indicatorRestPeriod);
}

bool Tfmaquette::indicatorsAtRest() const
{
    return !warningWanted() && !m_installation.collision && !Image10->isVisible();
}

bool Tfmaquette::warningWanted() const
{
    return m_heldWarningLight.value_or(rgb->itemIndex() == Close || m_chartWarning);
}

void Tfmaquette::setChartWarning(bool on)
{
    if (m_chartWarning == on)
        return;
    m_chartWarning = on;
    if (on)
        wakeIndicators();
}

void Tfmaquette::holdWarningLight(std::optional<bool> flashing)
{
    if (flashing == m_heldWarningLight)
        return;
    m_heldWarningLight = flashing;
    wakeIndicators();
}

void Tfmaquette::wakeIndicators()
{
    Timer2->wake();
}
