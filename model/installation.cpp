// One motion step of the installation: the vehicles and the gate move, work the sensors, and
// collide.
#include "model/installation.h"

#include <algorithm>

namespace Installation {
namespace {

void driveVehicle(InstallationState &state, const Track &track, Events &events)
{
    // A hidden vehicle moves and senses just the same.
    VehicleState &vehicle = state.vehicle(track.vehicle);
    // One step is four pixels along and one up or down: the incoming vehicle with direction -1
    // goes from (629, 45) to (625, 46).
    vehicle.place += QPoint(vehicleStepX * vehicle.direction, -vehicleStepY * vehicle.direction);
    const int left = vehicle.place.x();
    if (!sceneLefts.holds(left)) {
        vehicle.shown = false;
        vehicle.moving = false;
        events.add({Event::Kind::VehicleLeft, track.vehicle});
    }
    const bool inBeam = track.beam.holds(left);
    state.beamLit = inBeam;
    events.sense("copt", inBeam, InputSource::Motion);
    const bool onLoop = track.loop.holds(left);
    state.loopLit = onLoop;
    events.sense("boucle", onLoop, InputSource::Motion);
}

// Called once the gate has gone past an end. Setting the exact end also settles the top: closing
// from (8, 43) the steps reach a top of only 88 at left 190, and this puts it at 89. The motor's
// direction is kept.
void stopGate(InstallationState &state, QPoint at, Events &events)
{
    state.gate = at;
    state.motorOn = false;
    events.add({Event::Kind::GateControlStopped});
}

// The comparison is strict, so a gate put back at left 134 no longer qualifies: when the first
// track stops it, the second returns at once and the step flashes once.
void stopGateAgainst(InstallationState &state, const Track &track, Events &events)
{
    // Whatever its direction: the lit indicator says a vehicle cuts the beam.
    if (state.gate.x() <= gateStopsAbove || !state.vehicle(track.vehicle).shown || !state.beamLit)
        return;
    state.gate = gateAgainstVehicle;
    state.motorOn = false;
    state.collision = true;
    events.add({Event::Kind::Flashing});
    events.add({Event::Kind::GateControlStopped});
}

void driveGate(InstallationState &state, Events &events)
{
    const int direction = state.motorDirection;
    // Opening takes the gate away from whatever it ran into.
    if (direction == -1)
        state.collision = false;
    const int left = state.gate.x() + direction;
    state.gate = {left, left % gateRiseEvery == 0 ? state.gate.y() + direction : state.gate.y()};
    // Told before the ends are tested, so that on reaching the closed end the later "cpf" true is
    // the one that stands.
    events.sense("cpf", false, InputSource::GateMoving);

    // The end is reached one step beyond its place: at left 190 "cpf" is still told off, and the
    // step to 191 brings the gate back to 190 and tells it on.
    if (state.gate.x() > gateClosed.x()) {
        stopGate(state, gateClosed, events);
        events.sense("cpf", true, InputSource::Motion);
    } else {
        events.sense("cpf", false, InputSource::GateLeaving);
    }

    if (state.gate.x() < gateOpen.x()) {
        stopGate(state, gateOpen, events);
        events.sense("cpo", true, InputSource::Motion);
    } else {
        events.sense("cpo", false, InputSource::Motion);
    }

    for (const Track &track : tracks)
        stopGateAgainst(state, track, events);
}

} // namespace

void moveVehicles(InstallationState &state, Events &events)
{
    // A vehicle standing still senses nothing, so the indicators keep their last values.
    for (const Track &track : tracks)
        if (state.vehicle(track.vehicle).moving)
            driveVehicle(state, track, events);
}

void moveGate(InstallationState &state, Events &events)
{
    if (state.motorOn)
        driveGate(state, events);
}

// Nothing is remembered from one call to the next: while a vehicle still meets the gate and the
// beam reads cut, each call adds the three events again. The gate's place is left alone.
bool collide(InstallationState &state, bool beamReadsCut, Events &events)
{
    bool colliding = false;
    for (const Track &track : tracks) {
        if (!meetsGate(state, track) || !beamReadsCut)
            continue;
        state.motorOn = false;
        state.collision = true;
        state.vehicle(track.vehicle).moving = false;
        events.add({Event::Kind::Flashing});
        events.add({Event::Kind::GateControlStopped});
        events.add({Event::Kind::Collided, track.vehicle});
        colliding = true;
    }
    return colliding;
}

// The vehicle's own place is not tested here; the beam reading given to collide() stands for it.
// For the incoming vehicle, a gate at left 80 is clear and one at 81 meets it.
bool meetsGate(const InstallationState &state, const Track &track)
{
    return state.vehicle(track.vehicle).shown && state.gate.x() > track.collidesAbove;
}

bool anyMeetsGate(const InstallationState &state)
{
    return std::ranges::any_of(tracks, [&state](const Track &track) { return meetsGate(state, track); });
}

// A shown vehicle that meets the gate prevents rest even when both stand still, because the beam
// reading comes from outside and can change without any motion.
bool atRest(const InstallationState &state)
{
    return !state.motorOn &&
           std::ranges::none_of(state.vehicles, [](const VehicleState &vehicle) { return vehicle.moving; }) &&
           !anyMeetsGate(state);
}

int gateOpening(const InstallationState &state)
{
    const int course = gateClosed.x() - gateOpen.x();
    // The course is 182 pixels, so a gate at left 99 gives 91 * 1000 / 182 = 500. Multiplying
    // first keeps the integer division from giving 0.
    return std::clamp((gateClosed.x() - state.gate.x()) * 1000 / course, 0, 1000);
}

} // namespace Installation
