// Where a change of an input comes from. The board decides from it whether the input's labels
// show the change; the mock-up names it with every input it senses.
#pragma once

enum class InputSource {
    Motion,      // a vehicle or the gate moved: labels follow while piloting on a GRAFCET board
    GateMoving,  // the gate took a step, "cpf" off: the labels stay until the gate is placed
    GateLeaving, // the gate is away from its closed place: labels follow on a GRAFCET board
    PushButton,  // the push button: labels follow while piloting on a GRAFCET board
    Remote,      // the remote control or the digicode: labels follow on a GRAFCET board
    Hand,        // the loop pressed by hand, a collision acknowledged: the labels stay
};
