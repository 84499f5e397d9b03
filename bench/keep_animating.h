// The benchmarks' animation: the outgoing vehicle to and fro over the loop, short of the beam,
// and the gate from end to end, so that both move on every motion tick and nothing collides.
#pragma once

#include "mockup/tfmaquette.h"

inline void keepAnimating(Tfmaquette &mockup)
{
    InstallationState state = mockup.installation();
    VehicleState &outgoing = state.vehicle(Vehicle::Outgoing);
    const int left = outgoing.place.x();
    if (left >= 276 || left <= 0)
        outgoing.direction = left >= 276 ? -1 : 1;
    outgoing.moving = true;
    if (!state.motorOn) {
        state.motorOn = true;
        state.motorDirection = state.gate.x() <= Installation::gateOpen.x() ? 1 : -1;
    }
    mockup.place(state);
}
