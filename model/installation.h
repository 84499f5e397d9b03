// The installation as data: the gate, the two vehicles, the sensors' indicators and the collision,
// with one motion step and the sensing as pure functions over it. The mock-up draws this state.
#pragma once

#include "model/elements.h"
#include "model/input_source.h"

#include <QPoint>
#include <array>
#include <cstddef>
#include <cstdint>

enum class Vehicle : std::uint8_t { Incoming, Outgoing };

struct VehicleState {
    QPoint place; // its picture's top-left corner in the scene
    bool shown = false;
    bool moving = false;
    int direction = 0; // -1 forward for the incoming vehicle, 1 forward for the outgoing one
    constexpr bool operator==(const VehicleState &) const = default;
};

struct InstallationState {
    QPoint gate; // the gate's top-left corner in the scene
    bool motorOn = false;
    int motorDirection = 0; // -1 opens, 1 closes; kept when the power is cut
    std::array<VehicleState, 2> vehicles{};
    bool beamLit = false; // the optical sensor's indicator: a vehicle cuts the beam
    bool loopLit = false; // the ground loop's picture: a vehicle, or the pupil's hand, on it
    bool collision = false;
    constexpr bool operator==(const InstallationState &) const = default;

    VehicleState &vehicle(Vehicle which) { return vehicles[std::size_t(which)]; }
    const VehicleState &vehicle(Vehicle which) const { return vehicles[std::size_t(which)]; }
};

namespace Installation {

// Lefts from low to high, both included.
struct Range {
    int low;
    int high;
    constexpr bool holds(int left) const { return left >= low && left <= high; }
};

// The gate slides along a line that rises one pixel for every four it goes left.
inline constexpr QPoint gateClosed{190, 89};
inline constexpr QPoint gateOpen{8, 43};
inline constexpr QPoint gateAgainstVehicle{134, 74};
inline constexpr int gateRiseEvery = 4;
// A moving gate past this left while a vehicle cuts the beam is stopped against the vehicle.
inline constexpr int gateStopsAbove = 134;

// A vehicle runs along a line that falls one pixel for every four it goes left.
inline constexpr int vehicleStepX = 4;
inline constexpr int vehicleStepY = 1;
// A vehicle whose left leaves this range has left the scene.
inline constexpr Range sceneLefts{-150, 680};

// Where along its left a vehicle works the sensors and collides with the gate.
struct Track {
    Vehicle vehicle;
    QPoint start; // where the scene starts it, hidden
    Range beam;
    Range loop;
    int collidesAbove; // in the beam, it collides with a gate whose left is above this
};

// The incoming vehicle moves first in a step, so the outgoing vehicle's sensing stands.
inline constexpr std::array<Track, 2> tracks = {{
    {Vehicle::Incoming, {629, 45}, {241, 319}, {101, 239}, 80},
    {Vehicle::Outgoing, {1, 245}, {293, 389}, {171, 319}, 140},
}};

// The top of a vehicle whose left is this, on the line through its track's start: a step of four
// pixels to the left lowers it by one.
constexpr int vehicleTop(const Track &track, int left)
{
    const int run = left - track.start.x();
    const int steps = run >= 0 ? run / vehicleStepX : -((vehicleStepX - 1 - run) / vehicleStepX);
    return track.start.y() - steps * vehicleStepY;
}
static_assert(tracks[0].vehicle == Vehicle::Incoming && tracks[1].vehicle == Vehicle::Outgoing);

// The installation at the program's start: the gate closed, both vehicles hidden at their places.
constexpr InstallationState startState()
{
    InstallationState state;
    state.gate = gateClosed;
    for (const Track &track : tracks)
        state.vehicle(track.vehicle).place = track.start;
    return state;
}

// What a step did besides changing the state, in the order it did it: the mock-up tells and
// shows these as they come.
struct Event {
    enum class Kind : std::uint8_t {
        Sensed,             // input, on, source
        GateControlStopped, // the gate stopped at an end or against a vehicle: the manual control to "Arrêt"
        VehicleLeft,        // vehicle: it left the scene, hidden
        Collided,           // vehicle: it stands against the gate
        Flashing,           // the collision picture must flash
    };
    Kind kind;
    Vehicle vehicle = Vehicle::Incoming;
    VariableName input = VariableName::at(0);
    bool on = false;
    InputSource source = InputSource::Motion;
};

// A step's events; no allocation on the moving tick. A whole step tells at most 19: three for each
// vehicle that moves, seven for the gate, three for each vehicle that collides.
class Events {
public:
    static constexpr std::size_t capacity = 24;
    void add(const Event &event)
    {
        Q_ASSERT(m_count < m_events.size());
        if (m_count < m_events.size())
            m_events[m_count++] = event;
    }
    void sense(VariableName input, bool on, InputSource source)
    {
        add({Event::Kind::Sensed, Vehicle::Incoming, input, on, source});
    }
    const Event *begin() const { return m_events.data(); }
    const Event *end() const { return m_events.data() + m_count; }
    std::size_t size() const { return m_count; }

private:
    std::array<Event, capacity> m_events{};
    std::size_t m_count = 0;
};

// A motion step is three parts, in this order; between them the mock-up passes what was sensed on
// to the inputs. The moving vehicles go a step, with what they make the sensors sense.
void moveVehicles(InstallationState &state, Events &events);
// The gate goes a step when its motor runs, stopping at its ends or against a vehicle in the beam.
void moveGate(InstallationState &state, Events &events);
// Last, the collision test, which reads the optical sensor as the inputs hold it (a fault may
// have changed it). A shown vehicle that meets the gate while the beam reads cut stands against it: the motor
// and the vehicle stop and the collision stands. True while one does.
bool collide(InstallationState &state, bool beamReadsCut, Events &events);

// A shown vehicle and a gate reaching into its course: a step may find them colliding.
bool meetsGate(const InstallationState &state, const Track &track);
bool anyMeetsGate(const InstallationState &state);
// The three parts in a row, for a beam read as a function of the state after the moves.
template <typename BeamReading>
bool step(InstallationState &state, Events &events, BeamReading &&beamReadsCut)
{
    moveVehicles(state, events);
    if (state.motorOn)
        moveGate(state, events);
    return anyMeetsGate(state) && collide(state, beamReadsCut(state), events);
}
// Nothing moves and nothing can collide: a step would change nothing.
bool atRest(const InstallationState &state);
// How far the gate stands open, in thousandths of its course: 0 closed, 1000 open.
int gateOpening(const InstallationState &state);

} // namespace Installation
