#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

// Runs an action once after a delay in real time, which a paused or slowed
// game (time scale) does not stretch.
class WaitExtantion {
public:
    // The wait runs as a routine on `host` and ends with it.
    static eng::RoutineId Wait(eng::Component& host, float delay, std::function<void()> action);

private:
    static eng::Routine Waiting(float delay, std::function<void()> action);
};
