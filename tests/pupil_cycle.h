// A pupil's piloted cycle on GRAFCET n°2, as actions at motion ticks, and the program's two timers
// ticked by hand: the tests that play it and the tests that go back in time through it share them.
#pragma once

#include "window_parts.h"

#include "app/tform1.h"
#include "mockup/tfmaquette.h"
#include "model/session.h"

#include <QSet>
#include <QTest>
#include <QToolButton>
#include <array>

// The GRAFCET timer beats once a second, the motion timer every 10 ms at the fastest speed.
inline constexpr int motionTicksPerChartTick = 100;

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

// The motion timer ticked by hand, the GRAFCET timer every second of it, with what the ticks saw.
struct PupilClock {
    int tick = 0;
    QSet<int> visited;
    bool collided = false;

    void step()
    {
        fmaquette->Timer1Timer();
        if (++tick % motionTicksPerChartTick == 0)
            Form1->tg71Timer();
        visited += activeSteps();
        collided = collided || fmaquette->installation().collision;
    }
    // Ticks until `done` holds, at most limit times; whether it held.
    template <typename Done> bool runUntil(Done done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            step();
            if (done())
                return true;
        }
        return false;
    }
    // The session's clock counts the ticks, 10 ms each, from now.
    void driveSession(Session &session)
    {
        session.setClock([this] { return qint64(tick) * 10; });
    }
    // The cycle's actions played at their ticks up to the tick given.
    void playUntil(int lastTick)
    {
        for (std::size_t next = 0; tick < lastTick;) {
            while (next < incomingCycle.size() && incomingCycle[next].tick == tick)
                incomingCycle[next++].act();
            step();
        }
    }
};
