#pragma once
// Waiting in the window tests for something the X server or the window
// manager does. The limit is time, not a number of turns of the event loop:
// a loaded machine can deliver a burst of unrelated events at once, which
// uses up any count of turns before the awaited answer has come.

#include <FL/Fl.H>

#include <chrono>

// Handles events until done() holds, for at most the given time; whether it
// holds in the end.
template <typename Done>
bool handleEventsUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(2))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Fl::wait(0.01);
    }
    return true;
}
