/*
 * Starts a coroutine on the host that sleeps in real time and then runs the action.
 */
#include "app/WaitExtantion.h"

eng::RoutineId WaitExtantion::Wait(eng::Component& host, float delay, std::function<void()> action) {
    return host.StartCoroutine(Waiting(delay, std::move(action)));
}

// The action is taken by value, so the coroutine keeps its own copy across the wait.
eng::Routine WaitExtantion::Waiting(float delay, std::function<void()> action) {
    co_await eng::WaitForSecondsRealtime(delay);
    if (action) action();
}
