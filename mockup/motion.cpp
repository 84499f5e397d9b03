// The motion tick: the vehicles and the gate move, pass in front of or behind the gate and its
// posts, work the sensors, and collide.
#include "mockup/tfmaquette.h"

#include "mockup/scene.h"
#include "mockup/scene_members.h"
#include "mockup/sprite.h"
#include "variables/tfinfo.h"
#include "widgets/names.h"
#include "widgets/radio_group.h"
#include "widgets/resting_timer.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace {
using Piece = Sprite *Tfmaquette::*;

// Lefts from low to high, both included.
struct Range {
    int low;
    int high;
    constexpr bool holds(int left) const { return left >= low && left <= high; }
};

// A vehicle runs along a line that falls one pixel for every four it goes left.
constexpr int vehicleStepX = 4;
constexpr int vehicleStepY = 1;
// A vehicle whose left leaves this range has left the scene.
constexpr Range sceneLefts{-150, 680};

// The gate slides along a line that rises one pixel for every four it goes left.
constexpr int gateRiseEvery = 4;
constexpr QPoint gateClosed = SceneTable::piece("Image4").place.topLeft();
constexpr QPoint gateOpen{8, 43};
constexpr QPoint gateAgainstVehicle{134, 74};
// A moving gate past this left while a vehicle cuts the beam is stopped against the vehicle.
constexpr int gateStopsAbove = 134;

// What a tick brings to front, in order, as the scene table gives it.
constexpr auto incomingInFront = SceneTable::membersOf(SceneTable::incomingInFront);
constexpr auto outgoingInFront = SceneTable::membersOf(SceneTable::outgoingInFront);
constexpr auto gateInFront = SceneTable::membersOf(SceneTable::gateInFront);

constexpr std::string_view collisionMessage =
    "Dégagez le véhicule de la grille et cliquez sur \"Collision !\"";
} // namespace

// One vehicle's course through the scene: its picture, its state fields and group, and where
// along its left it works the sensors, passes the gate and collides with it.
struct VehicleTrack {
    Piece picture;
    bool Tfmaquette::*active;
    int Tfmaquette::*direction;
    RadioGroup *Tfmaquette::*group;
    Range beam;
    Range loop;
    int inFrontUpTo; // drawn in front of the gate while its left is at most this
    std::span<const Piece> inFront;
    bool disablesGroupOnLeaving;
    int collidesAbove; // in the beam, it collides with a gate whose left is above this
};

namespace {
// The incoming vehicle's steps run first, so the outgoing vehicle's writes stand.
constexpr std::array<VehicleTrack, 2> vehicleTracks = {{
    {.picture = SceneTable::memberOf(SceneTable::incoming.vehicle),
     .active = &Tfmaquette::entrantActif,
     .direction = &Tfmaquette::sensEntrant,
     .group = &Tfmaquette::rge,
     .beam = {241, 319},
     .loop = {101, 239},
     .inFrontUpTo = SceneTable::incoming.inFrontUpTo,
     .inFront = incomingInFront,
     .disablesGroupOnLeaving = false,
     .collidesAbove = 80},
    {.picture = SceneTable::memberOf(SceneTable::outgoing.vehicle),
     .active = &Tfmaquette::sortantActif,
     .direction = &Tfmaquette::sensSortant,
     .group = &Tfmaquette::rgs,
     .beam = {293, 389},
     .loop = {171, 319},
     .inFrontUpTo = SceneTable::outgoing.inFrontUpTo,
     .inFront = outgoingInFront,
     .disablesGroupOnLeaving = true,
     .collidesAbove = 140},
}};
} // namespace

void Tfmaquette::Timer1Timer()
{
    // A collision acknowledged since the last tick is over, even with the vehicle still there.
    const bool standing = m_colliding && collision;
    beat();
    for (const VehicleTrack &track : vehicleTracks)
        if (this->*track.active)
            driveVehicle(track);
    if (moteurActif)
        driveGate();
    bool colliding = false;
    for (const VehicleTrack &track : vehicleTracks)
        colliding |= stopAtCollision(track);
    // A vehicle left against the gate collides again on every tick: one collision, told at its start.
    if (colliding && !standing)
        emit collided();
    m_colliding = colliding;
    // Ticks that would only wait for the next beat cost a wake-up each: sleep until the beat.
    if (sceneAtRest())
        Timer1->restFor(int(std::max<qint64>(1, m_lastBeat + heartbeatPeriod - m_heartbeatClock())));
}

bool Tfmaquette::sceneAtRest() const
{
    return !entrantActif && !sortantActif && !moteurActif &&
           std::none_of(vehicleTracks.begin(), vehicleTracks.end(),
                        [this](const VehicleTrack &track) { return meetsGate(track); });
}

void Tfmaquette::wakeMotion()
{
    Timer1->wake();
}

void Tfmaquette::beat()
{
    // Only a tick toggles the dot, so it stands still while the motion is stopped; at most every
    // heartbeatPeriod, so that it reads as a blink at every speed.
    const qint64 now = m_heartbeatClock();
    if (now - m_lastBeat < heartbeatPeriod)
        return;
    m_lastBeat = now;
    temoin->setBlank(!temoin->isBlank());
}

void Tfmaquette::setHeartbeatClock(Clock clock)
{
    if (!clock) {
        auto uptime = std::make_shared<QElapsedTimer>();
        uptime->start();
        clock = [uptime] { return uptime->elapsed(); };
    }
    m_heartbeatClock = std::move(clock);
    m_lastBeat = m_heartbeatClock();
}

void Tfmaquette::driveVehicle(const VehicleTrack &track)
{
    // A hidden vehicle moves and senses just the same.
    Sprite *vehicle = this->*track.picture;
    const int direction = this->*track.direction;
    vehicle->move(vehicle->left() + vehicleStepX * direction, vehicle->top() - vehicleStepY * direction);
    const int left = vehicle->left();
    bringToFrontInOrder(left <= track.inFrontUpTo ? track.inFront : std::span<const Piece>(gateInFront));

    if (!sceneLefts.holds(left)) {
        vehicle->hide();
        this->*track.active = false;
        RadioGroup *group = this->*track.group;
        group->setItemIndex(Stop);
        if (track.disablesGroupOnLeaving)
            group->setEnabled(false);
    }

    const bool inBeam = track.beam.holds(left);
    Image9->setVisible(!inBeam);
    sense("copt", inBeam, InputSource::Motion);
    const bool onLoop = track.loop.holds(left);
    Image14->setVisible(!onLoop);
    sense("boucle", onLoop, InputSource::Motion);
}

int Tfmaquette::gateOpening() const
{
    const int course = gateClosed.x() - gateOpen.x();
    return std::clamp((gateClosed.x() - Image4->left()) * 1000 / course, 0, 1000);
}

void Tfmaquette::driveGate()
{
    // Opening takes the gate away from whatever it ran into.
    if (sensMoteur == -1 && collision)
        collision = false;
    const int left = Image4->left() + sensMoteur;
    Image4->move(left, left % gateRiseEvery == 0 ? Image4->top() + sensMoteur : Image4->top());
    sense("cpf", false, InputSource::GateMoving);

    if (Image4->left() > gateClosed.x()) {
        Image4->move(gateClosed);
        moteurActif = false;
        stopGateControl();
        sense("cpf", true, InputSource::Motion);
    } else {
        sense("cpf", false, InputSource::GateLeaving);
    }

    if (Image4->left() < gateOpen.x()) {
        Image4->move(gateOpen);
        moteurActif = false;
        stopGateControl();
        sense("cpo", true, InputSource::Motion);
    } else {
        sense("cpo", false, InputSource::Motion);
    }

    for (const VehicleTrack &track : vehicleTracks)
        stopGateAgainst(track);
}

void Tfmaquette::stopGateAgainst(const VehicleTrack &track)
{
    // Whatever its direction: the lit indicator says a vehicle cuts the beam.
    if (Image4->left() <= gateStopsAbove || !(this->*track.picture)->isVisible() || Image9->isVisible())
        return;
    Image4->move(gateAgainstVehicle);
    moteurActif = false;
    collision = true;
    wakeIndicators();
    stopGateControl();
}

bool Tfmaquette::stopAtCollision(const VehicleTrack &track)
{
    // The beam is read from the variable, whoever wrote it last, not from the vehicle's place,
    // unless the program reads it another way.
    if (!meetsGate(track))
        return false;
    if (m_beamReading ? !m_beamReading() : m_variables->variable("copt") != QLatin1String("1"))
        return false;
    moteurActif = false;
    collision = true;
    wakeIndicators();
    this->*track.active = false;
    stopGateControl();
    mess->setText(toQString(collisionMessage));
    return true;
}

bool Tfmaquette::meetsGate(const VehicleTrack &track) const
{
    return (this->*track.picture)->isVisible() && Image4->left() > track.collidesAbove;
}

void Tfmaquette::bringToFrontInOrder(std::span<const Piece> pieces)
{
    // Most ticks find the order as the last one left it; leave the scene alone then.
    const QList<Sprite *> &order = Panel1->stackingOrder();
    const auto top = order.end() - qsizetype(pieces.size());
    if (std::equal(top, order.end(), pieces.begin(), pieces.end(),
                   [this](const Sprite *shown, Piece piece) { return shown == this->*piece; }))
        return;
    for (Piece piece : pieces)
        (this->*piece)->bringToFront();
}

void Tfmaquette::stopGateControl()
{
    if (rgb->setItemIndex(Stop))
        rgbClick();
}
