// The motion tick: the vehicles and the gate move, pass in front of or behind the gate and its
// posts, work the sensors, and collide.
#include "mockup/tfmaquette.h"

#include "mockup/scene.h"
#include "mockup/scene_members.h"
#include "mockup/sprite.h"
#include "model/variable_store.h"
#include "variables/tfinfo.h"
#include "widgets/flash.h"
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
#include <utility>

namespace {
using Piece = Sprite *MaquetteWidgets::*;

// The model's places are the scene table's.
static_assert(Installation::gateClosed == SceneTable::piece("Image4").place.topLeft());
static_assert(Installation::tracks[0].start ==
              SceneTable::piece(SceneTable::incoming.vehicle).place.topLeft());
static_assert(Installation::tracks[1].start ==
              SceneTable::piece(SceneTable::outgoing.vehicle).place.topLeft());

// Each vehicle's picture, radio group and stacking against the gate, in the model's track order.
struct VehicleView {
    Piece picture;
    RadioGroup *MaquetteWidgets::*group;
    int inFrontUpTo; // drawn in front of the gate while its left is at most this
    std::span<const Piece> inFront;
    bool disablesGroupOnLeaving;
};

// What a tick brings to front, in order, as the scene table gives it.
constexpr auto incomingInFront = SceneTable::membersOf(SceneTable::incomingInFront);
constexpr auto outgoingInFront = SceneTable::membersOf(SceneTable::outgoingInFront);
constexpr auto gateInFront = SceneTable::membersOf(SceneTable::gateInFront);

constexpr std::array<VehicleView, 2> vehicleViews = {{
    {SceneTable::memberOf(SceneTable::incoming.vehicle), &MaquetteWidgets::rge,
     SceneTable::incoming.inFrontUpTo, incomingInFront, false},
    {SceneTable::memberOf(SceneTable::outgoing.vehicle), &MaquetteWidgets::rgs,
     SceneTable::outgoing.inFrontUpTo, outgoingInFront, true},
}};
static_assert(Installation::tracks[0].vehicle == Vehicle::Incoming &&
              Installation::tracks[1].vehicle == Vehicle::Outgoing);

constexpr const VehicleView &viewOf(Vehicle vehicle)
{
    return vehicleViews[std::size_t(vehicle)];
}

constexpr std::string_view collisionMessage =
    "Dégagez le véhicule de la grille et cliquez sur \"Collision !\"";
} // namespace

void Tfmaquette::Timer1Timer()
{
    // A collision acknowledged since the last tick is over, even with the vehicle still there.
    const bool standing = m_colliding && m_installation.collision;
    beat();
    // Vehicles first, then the gate: what the vehicles sense reaches the inputs before the gate
    // moves, and the collision test reads the inputs as the step left them.
    const InstallationState before = m_installation;
    Installation::Events vehicles;
    Installation::moveVehicles(m_installation, vehicles);
    showInstallation();
    restackMoved(before);
    perform(vehicles);
    if (m_installation.motorOn) {
        Installation::Events gate;
        Installation::moveGate(m_installation, gate);
        showInstallation();
        perform(gate);
    }
    bool colliding = false;
    if (Installation::anyMeetsGate(m_installation)) {
        Installation::Events collisions;
        colliding = Installation::collide(m_installation, beamReadsCut(), collisions);
        showInstallation();
        perform(collisions);
    }
    // A vehicle left against the gate collides again on every tick: one collision, told at its start.
    if (colliding && !standing)
        emit collided();
    m_colliding = colliding;
    // Ticks that would only wait for the next beat cost a wake-up each: sleep until the beat.
    if (Installation::atRest(m_installation))
        Timer1->restFor(int(std::max<qint64>(1, m_lastBeat + heartbeatPeriod - m_heartbeatClock())));
}

void Tfmaquette::showInstallation()
{
    Image4->move(m_installation.gate);
    for (const Installation::Track &track : Installation::tracks) {
        const VehicleState &state = m_installation.vehicle(track.vehicle);
        Sprite *vehicle = this->*viewOf(track.vehicle).picture;
        vehicle->move(state.place);
        vehicle->setVisible(state.shown);
    }
    Image9->setVisible(!m_installation.beamLit);
    Image14->setVisible(!m_installation.loopLit);
    if (m_installation != m_toldInstallation) {
        const InstallationState before = std::exchange(m_toldInstallation, m_installation);
        emit installationChanged(before, m_installation);
    }
}

void Tfmaquette::restackMoved(const InstallationState &before)
{
    for (const Installation::Track &track : Installation::tracks)
        if (before.vehicle(track.vehicle).moving)
            restack(track.vehicle);
}

void Tfmaquette::restack(Vehicle vehicle)
{
    const VehicleView &view = viewOf(vehicle);
    const int left = m_installation.vehicle(vehicle).place.x();
    bringToFrontInOrder(left <= view.inFrontUpTo ? view.inFront : std::span<const Piece>(gateInFront));
}

void Tfmaquette::perform(const Installation::Events &events)
{
    using Kind = Installation::Event::Kind;
    for (const Installation::Event &event : events) {
        switch (event.kind) {
        case Kind::Sensed: sense(event.input, event.on, event.source); break;
        case Kind::GateControlStopped: stopGateControl(); break;
        case Kind::VehicleLeft: {
            const VehicleView &view = viewOf(event.vehicle);
            RadioGroup *group = this->*view.group;
            group->setItemIndex(Stop);
            if (view.disablesGroupOnLeaving)
                group->setEnabled(false);
            break;
        }
        case Kind::Collided: mess->setText(toQString(collisionMessage)); break;
        case Kind::Flashing: wakeIndicators(); break;
        }
    }
}

bool Tfmaquette::beamReadsCut() const
{
    // The beam is read from the variable, whoever wrote it last, not from the vehicle's place,
    // unless the program reads it another way.
    return m_beamReading ? m_beamReading() : m_variables->store().isOn("copt");
}

void Tfmaquette::place(const InstallationState &state)
{
    if (m_installation == state)
        return;
    m_installation = state;
    showInstallation();
    if (!Installation::atRest(state))
        wakeMotion();
    if (state.collision)
        wakeIndicators();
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

Tfmaquette::SceneView Tfmaquette::holdStill()
{
    SceneView view{m_installation, Panel1->stackingOrder(), !Imgyro->isVisible(), Image10->isVisible(),
                   mess->text(),   Timer2->isActive()};
    Timer2->stop();
    return view;
}

void Tfmaquette::showInstant(const InstallationState &state, bool warningLit, const QString &status)
{
    m_installation = state;
    showInstallation();
    for (const Installation::Track &track : Installation::tracks)
        if (state.vehicle(track.vehicle).shown)
            restack(track.vehicle);
    Imgyro->setVisible(!warningLit);
    Image10->setVisible(state.collision);
    mess->setText(status);
}

void Tfmaquette::flashStatus()
{
    flashHighlight(mess);
}

void Tfmaquette::showView(const SceneView &view)
{
    m_installation = view.installation;
    showInstallation();
    for (Sprite *sprite : view.order)
        sprite->bringToFront();
    Imgyro->setVisible(!view.warningLit);
    Image10->setVisible(view.bannerShown);
    mess->setText(view.status);
    if (view.indicatorsRan)
        Timer2->start();
}

void Tfmaquette::takeOver(const InstallationState &state)
{
    m_installation = state;
    m_colliding = state.collision;
    showInstallation();
    // The vehicles' groups show the motion; only the group of the vehicle shown can be used.
    const auto item = [](const VehicleState &vehicle, int forward) {
        return !vehicle.moving ? Stop : vehicle.direction == forward ? Forward : Backward;
    };
    const VehicleState &incoming = state.vehicle(Vehicle::Incoming);
    const VehicleState &outgoing = state.vehicle(Vehicle::Outgoing);
    rge->setItemIndex(item(incoming, -1));
    rgs->setItemIndex(item(outgoing, 1));
    if (incoming.shown || outgoing.shown) {
        rge->setEnabled(incoming.shown);
        rgs->setEnabled(outgoing.shown);
    }
    // The gate control shows the motor it commands, where the chart does not hold it.
    if (rgb->isEnabled())
        rgb->setItemIndex(!state.motorOn ? Stop : state.motorDirection < 0 ? Open : Close);
    quietStatus();
    // The motion runs again as the simulation does; the indicators tick at once.
    Timer2->start();
}
