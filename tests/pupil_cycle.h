// A pupil's piloted cycle on GRAFCET n°2, as actions at motion ticks: the tests that play it and
// the tests that go back in time through it share one script.
#pragma once

#include "window_parts.h"

#include "mockup/tfmaquette.h"

#include <QTest>
#include <QToolButton>
#include <array>

// A pupil's action at a motion tick; the ticks are 10 ms of the session's clock each.
struct PupilAction {
    int tick;
    void (*act)();
};

// GRAFCET n°2 piloted through a cycle with an incoming vehicle: the vehicle comes, the push
// button asks for the gate, the vehicle drives on once the opening gate leaves it room, and the
// chart closes behind it.
inline constexpr std::array<PupilAction, 7> incomingCycle = {{
    {0, [] { QTest::mouseClick(mainParts().SpeedButton3, Qt::LeftButton); }},
    {1, [] { fmaquette->Button2Click(); }},
    {2, [] { fmaquette->Image12MouseDown(Qt::LeftButton); }},
    {150, [] { fmaquette->Image12MouseUp(); }},
    {180, [] { fmaquette->SpeedButton4MouseDown(); }},
    {700, [] { fmaquette->SpeedButton4MouseUp(); }},
    {2500, [] {}},
}};
